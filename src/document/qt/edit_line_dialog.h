#pragma once
// The Edit Line dialog: one record of the active view in an entry field under a column ruler,
// with boxes that show the column under the mouse pointer and at the caret; "Modify" replaces the
// record with the field's lines.

#include <QDialog>
#include <QFont>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class DocumentHost;
class QPlainTextEdit;
class ColumnBox;
class WatchedRecord;

class EditLineDialog : public QDialog {
  Q_OBJECT
public:
  // Shows the record to edit of ActiveView in `viewFont`, its bytes as the characters the view
  // shows; "Modify" replaces that record of that view, wherever it has moved since. Messages go
  // to `host`.
  EditLineDialog(const QFont& viewFont, DocumentHost& host, QWidget* owner = nullptr);
  ~EditLineDialog() override;

  // What "Modify" says, changing nothing and keeping the field's text, when what it would change
  // is no longer there.
  static constexpr const char* ViewClosedText = "The view of the line being edited has been closed.";
  static constexpr const char* RecordGoneText = "The line being edited has been deleted.";

  // The columns the two boxes show; 0 when a box shows nothing.
  int pointerColumn() const { return m_pointerColumn; }
  int cursorColumn() const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void modify();
  int columnWidth() const;
  int textLeft() const;

  DocumentHost& m_host;
  // The view and the record the dialog was opened for; no record when there was none to edit.
  QPointer<QWidget> m_view;
  std::unique_ptr<WatchedRecord> m_record;
  QPlainTextEdit* m_entry;
  ColumnBox* m_pointerBox;
  ColumnBox* m_cursorBox;
  int m_scrollPosition = 0;
  int m_pointerColumn = 0;
};
