#pragma once
// The modal "has been modified !" prompt: CONTINUE goes on, CANCEL keeps the view.

#include <QDialog>

class ModifiedPrompt : public QDialog {
  Q_OBJECT
public:
  ModifiedPrompt(const QString& fileName, QWidget* owner);

  // Runs the prompt modally: PromptCancel or PromptContinue.
  static int ask(const QString& fileName, QWidget* owner);

protected:
  void showEvent(QShowEvent* event) override;
};
