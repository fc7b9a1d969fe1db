#pragma once
// The Command dialog: locates a string in the active view in one of three modes, replaces the
// string found, or moves the view to a record number. Modeless; its buttons act on the view that
// is active when they are pressed.

#include <QDialog>

#include <optional>
#include <string>

class QComboBox;
class QLineEdit;
class QRadioButton;

class CommandDialog : public QDialog {
  Q_OBJECT
public:
  explicit CommandDialog(QWidget* owner = nullptr);

private:
  void locate();
  void replace();
  void goTo();
  // Checks the choice of the mode in force.
  void showMode();
  // The combo box's or the entry field's text as the program reads it: bytes, 31 at most;
  // nothing when the view's encoding cannot hold one of its characters (`refused`).
  std::optional<std::string> typedText(char32_t& refused) const;
  std::optional<std::string> replacementText(char32_t& refused) const;

  QComboBox* m_argument;
  QLineEdit* m_replacement;
  QRadioButton* m_normal;
  QRadioButton* m_caseSensitive;
  QRadioButton* m_columnOne;
};
