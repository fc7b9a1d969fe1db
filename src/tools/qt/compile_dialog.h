#pragma once
// The Compile dialog: runs one of the three stored compile commands on the file of a view and
// shows what the program writes, the newest run on top.

#include <QDialog>
#include <QString>
#include <string>
#include <vector>

#include "tools/qt/child_program.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTextBlock;

class CompileDialog : public QDialog {
  Q_OBJECT
public:
  // For the view of slot `slotIndex`: its file name in the File field and the command of its
  // language selected. Modeless; deletes itself when closed.
  CompileDialog(int slotIndex, QWidget* owner);
  ~CompileDialog() override;

  // Execute (1301): stores the command as edited into its slot, runs it on the File text and
  // waits for it, the window painting meanwhile.
  void execute();
  // Cancel (1302): stops a program still running, closes the dialog and repaints the active view.
  void reject() override;

  bool isRunning() const { return m_child.isRunning(); }

protected:
  // Closing the window is Cancel; while a program runs the dialog stays until the run ends.
  void closeEvent(QCloseEvent* event) override;
  // A double click or Enter on a line of the output follows the compiler's message there.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void finishClosing();
  std::string fileBytes() const;
  // Shows the record and column a line of the output names in the view of its file, opening the
  // file when no view shows it; nothing for a line that names no place.
  void followMessage(const QTextBlock& line);
  // The folder the run that wrote output line `blockNumber` ran in.
  std::string folderOfLine(int blockNumber) const;

  QComboBox* m_command = nullptr;
  QLineEdit* m_file = nullptr;
  QPlainTextEdit* m_output = nullptr;
  QLabel* m_status = nullptr;
  ChildProgram m_child;
  // The view's name as bytes, kept whole: used while the File field still shows it unchanged.
  std::string m_viewFileName;
  QString m_viewFileText;
  bool m_closeAfterRun = false;
  // Each run's folder and the output lines it added, the newest run first as the output shows
  // them: relative names in a message are relative to where its compiler ran.
  struct Run {
    std::string folder;
    int lines = 0;
  };
  std::vector<Run> m_runs;
};
