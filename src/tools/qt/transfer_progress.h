#pragma once
// The wait for the host transfer program. The program runs with its output kept; when it takes
// longer than a moment a small window says what runs and offers Cancel, which stops it (as do
// Escape and closing that window). Nothing else takes input while the program runs.

#include <QDialog>

#include <string>

#include "tools/qt/child_program.h"

struct TransferRequest;

class TransferProgress : public QDialog {
  Q_OBJECT
public:
  // How long the program runs before the window shows: a quick transfer shows none.
  static constexpr int ShowAfterMs = 500;

  explicit TransferProgress(QWidget* owner);
  ~TransferProgress() override;

  // Runs `request`'s program in the current directory and waits for it; `lastLines` receives
  // the last lines it wrote (both channels), for the box that tells of a failure.
  ChildResult run(const TransferRequest& request, std::string& lastLines);

  // Cancel, Escape and closing the window: stop the program.
  void reject() override;

private:
  ChildProgram m_child;
};
