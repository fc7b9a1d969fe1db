/*
 * Holds the shared default character box and resets it to 8 by 16.
 */
#include "settings/character_box.h"

CharacterBox DefaultCharacterBox;

void resetDefaultCharacterBox()
{
  DefaultCharacterBox = CharacterBox{};
}
