#pragma once
// The default character box: width and height of the system font, read when the main window is
// created. List dialogs measure their lines with it.

struct CharacterBox {
  int width = 8;
  int height = 16;
};

extern CharacterBox DefaultCharacterBox;

void resetDefaultCharacterBox();
