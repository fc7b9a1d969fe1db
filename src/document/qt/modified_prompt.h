#pragma once
// The modal "has been modified !" prompt: CONTINUE goes on, CANCEL keeps the view, and where the
// caller can save first, SAVE saves the document and goes on.

#include <QDialog>

class ModifiedPrompt : public QDialog {
  Q_OBJECT
public:
  ModifiedPrompt(const QString& fileName, QWidget* owner, bool offerSave = false);

  // Runs the prompt modally: PromptCancel or PromptContinue, or PromptSave when offered.
  static int ask(const QString& fileName, QWidget* owner, bool offerSave = false);

protected:
  void showEvent(QShowEvent* event) override;
};
