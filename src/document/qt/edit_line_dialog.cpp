/*
 * Shows one record of the active view in a text field and writes the field back over it when
 * Modify is clicked. The constructor picks the record and keeps a guarded pointer to the view's
 * widget and a WatchedRecord; modify() resolves both again, since the document can change while
 * the dialog is open. Scrolling, caret moves, focus changes and mouse moves refresh the two column
 * boxes, which share one scroll offset and one column width.
 */
#include "document/qt/edit_line_dialog.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

#include <cmath>
#include <string>
#include <string_view>

#include "document/document_host.h"
#include "document/edit_line.h"
#include "document/watched_record.h"
#include "settings/layout_state.h"
#include "settings/qt/record_text.h"
#include "settings/user_settings.h"

// A box that paints one column number in its colour on pale grey, or nothing while it has none.
class ColumnBox : public QWidget {
public:
  ColumnBox(const QString& id, const QFont& font, QColor colour, QWidget* parent)
      : QWidget(parent), m_font(font), m_colour(colour)
  {
    setObjectName(id);
    const QFontMetrics metrics(font);
    setMinimumSize(metrics.horizontalAdvance(QStringLiteral("00000")) + 8, metrics.height() + 4);
  }
  // Hides QWidget::show(): it takes a column to paint, and 0 empties the box. An unchanged column
  // causes no repaint, as mouse moves within one column call this repeatedly.
  void show(int column)
  {
    if (column != m_column) {
      m_column = column;
      update();
    }
  }
  int column() const { return m_column; }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (m_column <= 0)
      return;
    painter.setFont(m_font);
    const QString text = QString::number(m_column);
    const QRect box = painter.fontMetrics().boundingRect(rect(), Qt::AlignCenter, text);
    painter.fillRect(box, QColor(0xCC, 0xCC, 0xCC));
    painter.setPen(m_colour);
    painter.drawText(rect(), Qt::AlignCenter, text);
  }

private:
  QFont m_font;
  QColor m_colour;
  int m_column = 0;
};

namespace {

constexpr int TextLimit = 16384;

// Ten characters a group: a dot at columns 5, 15, 25 and a bar at 10, 20, 30, up to 80.
const char* const RulerText = "    .    |    .    |    .    |    .    |    .    |    .    |    .    |    .    |";

// The view of ActiveView and its slot, or nothing when there is none or it has no records.
ViewSlot* activeSlot()
{
  const std::optional<int> index = slotOfClient(Layout.ActiveView);
  if (!index || ViewSlots[*index].recordCount < 1)
    return nullptr;
  return &ViewSlots[*index];
}

// A scroll area paints on its viewport, whose height leaves out frame and scroll bars, so both the
// row count and update() need the viewport. A null client comes back as null.
QWidget* textArea(WindowHandle client)
{
  auto* widget = static_cast<QWidget*>(client);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
    return area->viewport();
  return widget;
}

int32_t recordToEdit(const ViewSlot& slot)
{
  const QWidget* area = textArea(slot.client);
  return editLineRecord(slot, area != nullptr ? area->height() : 0, UserSettings.lineHeight);
}

} // namespace

// The record is loaded last, when the signals are already connected. Without a usable active view
// the field stays empty and m_record null, which makes modify() return at once.
EditLineDialog::EditLineDialog(const QFont& viewFont, DocumentHost& host, QWidget* owner)
    : QDialog(owner), m_host(host)
{
  setObjectName(QStringLiteral("1200"));
  setWindowTitle(QStringLiteral("Edit Line"));
  // Closing deletes the dialog, so it has to be created with new.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);

  auto* ruler = new QLabel(QString::fromLatin1(RulerText), this);
  ruler->setObjectName(QStringLiteral("1205"));
  // The ruler's columns stand over the field's only in the field's font.
  ruler->setFont(viewFont);
  layout->addWidget(ruler);

  m_entry = new QPlainTextEdit(this);
  m_entry->setObjectName(QStringLiteral("1204"));
  m_entry->setFont(viewFont);
  // Column numbers are worked out from x alone, which holds only while a line is never wrapped.
  m_entry->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_entry->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_entry->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_entry->setTabStopDistance(10.0 * columnWidth());
  // Room for the ruler's 80 columns and two more, beside the vertical bar that is always there.
  m_entry->setMinimumWidth(static_cast<int>(82 * columnWidth()) + m_entry->verticalScrollBar()->sizeHint().width());
  // Without tracking, moves arrive only while a button is held and the Pointer box would stand
  // still.
  m_entry->viewport()->setMouseTracking(true);
  m_entry->viewport()->installEventFilter(this);
  // Mouse moves go to the viewport but focus events to the field itself, so both are watched.
  m_entry->installEventFilter(this);
  layout->addWidget(m_entry);
  ruler->setContentsMargins(textLeft() + m_entry->frameWidth(), 0, 0, 0);

  auto* row = new QHBoxLayout;
  auto* modifyButton = new QPushButton(QStringLiteral("Modify"), this);
  modifyButton->setObjectName(QStringLiteral("1201"));
  modifyButton->setDefault(true);
  auto* cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  cancelButton->setObjectName(QStringLiteral("1202"));
  auto* undoButton = new QPushButton(QStringLiteral("Undo"), this);
  undoButton->setObjectName(QStringLiteral("1203"));
  // Enter in the field breaks the line; only a click presses Modify.
  modifyButton->setAutoDefault(false);
  cancelButton->setAutoDefault(false);
  undoButton->setAutoDefault(false);
  auto* pointerLabel = new QLabel(QStringLiteral("Pointer"), this);
  pointerLabel->setObjectName(QStringLiteral("110"));
  m_pointerBox = new ColumnBox(QStringLiteral("1206"), viewFont, QColor(0x00, 0x80, 0x00), this);
  auto* cursorLabel = new QLabel(QStringLiteral("Cursor"), this);
  cursorLabel->setObjectName(QStringLiteral("111"));
  m_cursorBox = new ColumnBox(QStringLiteral("1207"), viewFont, QColor(0x80, 0x00, 0x00), this);
  row->addWidget(modifyButton);
  row->addWidget(cancelButton);
  row->addWidget(undoButton);
  row->addStretch();
  row->addWidget(pointerLabel);
  row->addWidget(m_pointerBox);
  row->addWidget(cursorLabel);
  row->addWidget(m_cursorBox);
  layout->addLayout(row);

  connect(modifyButton, &QPushButton::clicked, this, &EditLineDialog::modify);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::close);
  // Takes back typing in the field only; the document's undo history is not involved.
  connect(undoButton, &QPushButton::clicked, m_entry, &QPlainTextEdit::undo);
  connect(m_entry->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    m_scrollPosition = value;
    m_cursorBox->show(cursorColumn());
  });
  connect(m_entry, &QPlainTextEdit::cursorPositionChanged, this, [this] { m_cursorBox->show(cursorColumn()); });
  // The field holds at most 16384 characters: what goes past is taken off the end of the
  // insertion that brought it.
  connect(m_entry, &QPlainTextEdit::textChanged, this, [this] {
    // characterCount() includes the final paragraph separator, hence the 1. With 16390 characters
    // the excess is 6, and 6 positions before the caret are removed. The removal fires textChanged
    // again, which then finds no excess and returns.
    const int excess = m_entry->document()->characterCount() - 1 - TextLimit;
    if (excess <= 0)
      return;
    QTextCursor cursor = m_entry->textCursor();
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, excess);
    cursor.removeSelectedText();
  });

  if (const ViewSlot* slot = activeSlot()) {
    // editLineRecord() counts from 1, LocateRecord() and WatchedRecord from 0.
    const int32_t recordIndex = recordToEdit(*slot) - 1;
    if (const std::optional<RecordPosition> position = LocateRecord(*slot, recordIndex)) {
      // The dialog is modeless: by Modify the cursor, the active view and the records above may
      // all have changed, and the field still shows this record of this view.
      m_view = static_cast<QWidget*>(slot->client);
      // reloadDocument() reports the old records as gone through WatchedRecord::followChange(), so
      // after a reload modify() does not write this text over a new record.
      m_record = std::make_unique<WatchedRecord>(*slot, recordIndex);
      const SourceRecord& record = position->record();
      const std::string_view text(record.text() != nullptr ? record.text() : "",
                                  record.text() != nullptr ? static_cast<size_t>(record.length()) : 0);
      m_entry->setPlainText(recordText(text, slot->textEncoding()));
      m_entry->selectAll();
    }
  }
  m_entry->setFocus();
}

EditLineDialog::~EditLineDialog() = default;

// Whole pixels, at least 1 because the column formulas divide by it: an advance of 7.8 gives 8.
int EditLineDialog::columnWidth() const
{
  const double advance = QFontMetricsF(m_entry->font()).horizontalAdvance(QLatin1Char('0'));
  return std::max(1, static_cast<int>(std::lround(advance)));
}

int EditLineDialog::textLeft() const
{
  return static_cast<int>(m_entry->document()->documentMargin());
}

int EditLineDialog::cursorColumn() const
{
  // The field has a caret while it is the dialog's focus widget.
  if (focusWidget() != m_entry)
    return 0;
  // With a scroll of 80, a caret 16 pixels right of the text's edge and columns 8 wide, (80 + 16)
  // / 8 + 1 gives column 13.
  const int x = m_entry->cursorRect().left() - textLeft();
  return (m_scrollPosition + std::max(0, x)) / columnWidth() + 1;
}

bool EditLineDialog::eventFilter(QObject* watched, QEvent* event)
{
  switch (event->type()) {
  case QEvent::MouseMove:
    if (watched == m_entry->viewport()) {
      const int x = static_cast<QMouseEvent*>(event)->position().toPoint().x() - textLeft();
      m_pointerColumn = (std::max(0, x) + m_scrollPosition) / columnWidth() + 1;
      m_pointerBox->show(m_pointerColumn);
    }
    break;
  case QEvent::FocusIn:
  case QEvent::FocusOut:
    // Queued, so that focusWidget() is asked once the focus change is over, not in the middle of
    // it.
    if (watched == m_entry)
      QMetaObject::invokeMethod(this, [this] { m_cursorBox->show(cursorColumn()); }, Qt::QueuedConnection);
    break;
  default:
    break;
  }
  return QDialog::eventFilter(watched, event);
}

// Checks the view, then the record, then converts every line before the document is touched; each
// early return leaves the dialog open with its text.
void EditLineDialog::modify()
{
  if (m_record == nullptr)
    return;
  // A freed slot may hold a new view whose client lies where the old one did: the guard tells.
  const std::optional<int> index = m_view.isNull() ? std::nullopt : slotOfClient(m_view.data());
  if (!index) {
    m_host.infoBox(ViewClosedText, "Warning");
    return;
  }
  ViewSlot* slot = &ViewSlots[*index];
  const std::optional<int32_t> recordIndex = m_record->index();
  if (!recordIndex || *recordIndex >= slot->recordCount) {
    m_host.infoBox(RecordGoneText, "Warning");
    return;
  }
  const int32_t recordNumber = *recordIndex + 1;
  std::string text;
  int lines = 0;
  // Each block is one line: blocks A and B give A, CR LF, B and a count of 2. An empty field still
  // has one block, so the record becomes one empty line.
  for (QTextBlock block = m_entry->document()->begin(); block.isValid(); block = block.next()) {
    if (lines++ > 0)
      text += "\r\n";
    char32_t refused = 0;
    const std::optional<std::string> bytes = recordBytes(block.text(), slot->textEncoding(), &refused);
    if (!bytes) {
      // The record stays as it was and the field keeps the text, to be put right.
      m_host.infoBox(refusedCharacterMessage(refused, slot->textEncoding()), RefusedCharacterTitle);
      return;
    }
    text += *bytes;
  }
  // If this throws std::bad_alloc, close() is not reached and the field keeps its text.
  if (modifyEditedRecord(*slot, recordNumber, lines, text.data(), static_cast<int64_t>(text.size()))) {
    // Every view of the document shows the record.
    for (const ViewSlot& view : ViewSlots)
      if (sameDocument(*slot, view))
        if (QWidget* area = textArea(view.client))
          area->update();
  } else {
    m_host.infoBox("Too many records.", "Warning");
  }
  close();
}
