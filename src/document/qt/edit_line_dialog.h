#pragma once
// The Edit Line dialog: one record of the active view in an entry field under a column ruler,
// with boxes that show the column under the mouse pointer and at the caret; "Modify" replaces the
// record with the field's lines.

#include <QDialog>
#include <QFont>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class DocumentHost;
class QPlainTextEdit;
class ColumnBox;
class WatchedRecord;

class EditLineDialog : public QDialog {
  Q_OBJECT
public:
  // How record bytes become the field's characters and back: the view's own mapping.
  struct Codec {
    std::function<QString(std::string_view)> toText;
    std::function<std::string(const QString&)> toBytes;
  };

  // Shows the record to edit of ActiveView in `viewFont`; "Modify" replaces that record of that
  // view, wherever it has moved since. Messages go to `host`.
  EditLineDialog(const QFont& viewFont, Codec codec, DocumentHost& host, QWidget* owner = nullptr);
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

  Codec m_codec;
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
