#pragma once
// The program's QApplication, which keeps a command that runs out of memory from ending the
// program with the user's edits.

#include <QApplication>

class TavixApplication : public QApplication {
public:
  TavixApplication(int& argc, char** argv);

  // Delivers `event` as QApplication does. When its handler runs out of memory (std::bad_alloc
  // comes out of it), the user is told that the command failed and the event counts as not
  // handled; the program goes on. Commands change records only once they have the memory for
  // the whole change, so the document is as it was.
  bool notify(QObject* receiver, QEvent* event) override;
};
