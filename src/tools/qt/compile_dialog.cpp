#include "tools/qt/compile_dialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdlib>
#include <unistd.h>

#include "document/view_slot.h"
#include "language/file_type_list.h"
#include "language/qt/view_repaint.h"
#include "settings/layout_state.h"
#include "tools/compile_commands.h"
#include "tools/compile_invocation.h"
#include "tools/compile_message.h"
#include "tools/compile_output_budget.h"
#include "tools/compile_status.h"
#include "view/qt/view_font.h"
#include "view/view_owner.h"

namespace {

// The line between one run's output and the earlier runs' below it.
const QString RunSeparator = QString(40, QChar(0x2500));

QString textOf(const std::string& bytes)
{
  return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The way back from textOf(). A character the locale cannot express is lost here, so the round
// trip is exact only for text the locale knows.
std::string bytesOf(const QString& text)
{
  const QByteArray bytes = text.toLocal8Bit();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// Auto-default is turned off because a dialog otherwise makes the focused button its default, and
// Return would no longer mean Execute.
QPushButton* button(const char* id, const QString& text, QWidget* parent)
{
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(id));
  b->setAutoDefault(false);
  return b;
}

QLabel* label(const char* id, const QString& text, QWidget* parent)
{
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(id));
  return l;
}

} // namespace

CompileDialog::CompileDialog(int slotIndex, QWidget* owner) : QDialog(owner)
{
  setObjectName(QStringLiteral("1300"));
  setWindowTitle(QStringLiteral("Compile"));
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);

  m_command = new QComboBox(this);
  m_command->setObjectName(QStringLiteral("1303"));
  m_command->setEditable(true);
  // An edited command replaces its slot at Execute; the list never grows.
  m_command->setInsertPolicy(QComboBox::NoInsert);
  m_command->lineEdit()->setMaxLength(128);
  m_command->setMinimumContentsLength(40);
  m_file = new QLineEdit(this);
  m_file->setObjectName(QStringLiteral("1304"));
  m_output = new QPlainTextEdit(this);
  m_output->setObjectName(QStringLiteral("1306"));
  m_output->setReadOnly(true);
  m_output->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_output->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_output->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The arrow keys move through the output too, so that Enter can follow the line they reach.
  m_output->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  m_output->installEventFilter(this);
  m_output->viewport()->installEventFilter(this);
  // The face the views use, fixed pitch: a compiler's "^~~~" stands under the column it marks.
  ViewFont viewFont;
  m_output->setFont(viewFont.font1());
  m_status = label("1305", QString(), this);
  QPushButton* executeButton = button("1301", QStringLiteral("Execute"), this);
  executeButton->setDefault(true);
  QPushButton* cancelButton = button("1302", QStringLiteral("Cancel"), this);

  auto* fields = new QGridLayout;
  fields->addWidget(label("102", QStringLiteral("Command"), this), 0, 0);
  fields->addWidget(m_command, 0, 1);
  fields->addWidget(label("104", QStringLiteral("File"), this), 1, 0);
  fields->addWidget(m_file, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(executeButton);
  buttons->addWidget(cancelButton);
  buttons->addWidget(m_status, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(label("104", QStringLiteral("Output"), this));
  layout->addWidget(m_output, 1);
  layout->addLayout(buttons);
  resize(560, 360);

  int language = -1;
  if (slotIndex >= 0 && slotIndex < ViewSlotCount && ViewSlots[slotIndex].inUse()) {
    const ViewSlot& slot = ViewSlots[slotIndex];
    // The field shows the name as the view was opened with; the program is given the file by
    // its absolute path, whatever folder Allocate has moved to since.
    const std::string_view shown = slot.fileName();
    m_viewFileName = std::string(slot.filePath());
    m_viewFileText = QFile::decodeName(QByteArray(shown.data(), static_cast<qsizetype>(shown.size())));
    m_file->setText(m_viewFileText);
    language = slot.language;
  }
  for (int i = 0; i < CompileCommands::Slots; ++i)
    m_command->addItem(textOf(CompileCommands::command(i)));
  m_command->setCurrentIndex(CompileCommands::slotForLanguage(language));

  // Only a pick from the list is remembered, not the preselection.
  connect(m_command, &QComboBox::activated, this, [](int index) { CompileCommands::setLastChosenSlot(index); });
  connect(executeButton, &QPushButton::clicked, this, &CompileDialog::execute);
  connect(cancelButton, &QPushButton::clicked, this, &CompileDialog::reject);
  // During a run this window alone takes input: Cancel, Escape and its close stop the program.
  m_child.setInputWindow(this);
}

CompileDialog::~CompileDialog() = default;

// While the field still shows the view's name, the bytes kept by the constructor are returned; an
// edited name is encoded anew. With no view both texts start empty, so an empty field gives an
// empty name.
std::string CompileDialog::fileBytes() const
{
  // A name that is not text in the locale would not survive a round trip through the field.
  if (m_file->text() == m_viewFileText)
    return m_viewFileName;
  const QByteArray bytes = QFile::encodeName(m_file->text());
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

void CompileDialog::execute()
{
  if (m_child.isRunning())
    return;
  const std::string file = fileBytes();
  int slot = m_command->currentIndex();
  if (slot < 0)
    slot = CompileCommands::lastChosenSlot();
  CompileCommands::setCommand(slot, bytesOf(m_command->currentText()));
  const QString stored = textOf(CompileCommands::command(slot));
  m_command->setItemText(slot, stored);
  m_command->setEditText(stored);

  const CompileInvocation invocation = expandCompileCommand(CompileCommands::command(slot), file);
  m_status->setText(QString::fromLatin1(CompileExecutingText));
  // The program runs in the current folder; its messages name files from there.
  Run run;
  if (char* here = ::getcwd(nullptr, 0)) {
    run.folder = here;
    std::free(here);
  }
  const int linesBefore = m_output->document()->blockCount();

  // This run's output goes in at the top, ahead of what earlier runs wrote, in the order read.
  QTextCursor insertion(m_output->document());
  insertion.setPosition(0);
  const bool earlierRuns = !m_output->document()->isEmpty();
  QStringDecoder outDecoder(QStringDecoder::System);
  QStringDecoder errDecoder(QStringDecoder::System);
  CompileOutputBudget budget;
  bool lineEnded = true;
  // The pieces go into the window a few times a second, not one by one: each insertion lays out
  // the line it lands in again, and a long line laid out for every 4 kB piece is quadratic.
  QString pending;
  const auto showPending = [&] {
    if (!pending.isEmpty())
      insertion.insertText(pending);
    pending.clear();
  };
  QTimer showing;
  connect(&showing, &QTimer::timeout, this, showPending);
  showing.start(100);
  const ChildResult result =
      m_child.run(invocation.program, invocation.arguments, std::string(),
                  [&](ChildProgram::Channel channel, const char* data, std::size_t size) {
                    size = budget.keep(data, size);
                    if (size == 0)
                      return;
                    lineEnded = data[size - 1] == '\n';
                    QStringDecoder& decoder = channel == ChildProgram::Channel::Output ? outDecoder : errDecoder;
                    pending += decoder.decode(QByteArrayView(data, static_cast<qsizetype>(size)));
                  });
  showing.stop();
  if (budget.cut())
    pending += (lineEnded ? QString() : QStringLiteral("\n")) + QString::fromLatin1(budget.note().c_str()) +
               QStringLiteral("\n");
  showPending();
  if (earlierRuns) {
    const int end = insertion.position();
    const bool openLine = end > 0 && m_output->document()->characterAt(end - 1) != QChar::ParagraphSeparator;
    insertion.insertText((openLine ? QStringLiteral("\n") : QString()) + RunSeparator + QStringLiteral("\n"));
  }
  m_output->moveCursor(QTextCursor::Start);
  run.lines = m_output->document()->blockCount() - linesBefore;
  m_runs.insert(m_runs.begin(), std::move(run));

  const CompileStatus status = compileStatus(result.started, result.errorNumber, result.exitCode);
  if (status.colour != CompileStatus::Colour::Keep) {
    QPalette palette = m_status->palette();
    palette.setColor(QPalette::WindowText,
                     status.colour == CompileStatus::Colour::Red ? QColor(255, 0, 0) : QColor(128, 0, 0));
    m_status->setPalette(palette);
  }
  m_status->setText(QString::fromLatin1(status.text.c_str()));

  if (m_closeAfterRun)
    finishClosing();
}

// During a run this only asks for the end: cancel() sends the kill and returns, and the closing
// follows when run() comes back to execute().
void CompileDialog::reject()
{
  if (m_child.isRunning()) {
    // The run is still on the stack: it ends first, then the dialog goes.
    m_closeAfterRun = true;
    hide();
    m_child.cancel();
    return;
  }
  finishClosing();
}

// With no child running, the base class calls reject() for a visible dialog, so the window's close
// button takes the same path as Cancel.
void CompileDialog::closeEvent(QCloseEvent* event)
{
  if (m_child.isRunning()) {
    // A close accepted now would delete the dialog under the run that waits in execute().
    event->ignore();
    reject();
    return;
  }
  QDialog::closeEvent(event);
}

bool CompileDialog::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == m_output->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    const auto* click = static_cast<QMouseEvent*>(event);
    if (click->button() == Qt::LeftButton) {
      followMessage(m_output->cursorForPosition(click->position().toPoint()).block());
      return true;
    }
  } else if (watched == m_output && event->type() == QEvent::KeyPress) {
    // Enter here follows the line rather than pressing Execute.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      followMessage(m_output->textCursor().block());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

std::string CompileDialog::folderOfLine(int blockNumber) const
{
  for (const Run& run : m_runs) {
    if (blockNumber < run.lines)
      return run.folder;
    blockNumber -= run.lines;
  }
  return m_runs.empty() ? std::string() : m_runs.back().folder;
}

void CompileDialog::followMessage(const QTextBlock& line)
{
  if (!line.isValid() || m_child.isRunning())
    return;
  const QByteArray text = line.text().toLocal8Bit();
  const std::optional<CompileMessage> message =
      parseCompileMessage(std::string_view(text.constData(), static_cast<size_t>(text.size())));
  if (!message)
    return;
  const std::string path = compileMessagePath(message->file, folderOfLine(line.blockNumber()));
  std::optional<int> index = viewShowingFile(path, slotOfClient(Layout.ActiveView));
  if (!index) {
    // Opening tells why when the file cannot be opened.
    if (ViewOwner* owner = viewOwner())
      owner->openFile(path, languageOfOpenedFile(path));
    index = viewShowingFile(path);
    if (!index)
      return;
  }
  ViewSlot& slot = ViewSlots[*index];
  if (!showMessagePlace(slot, message->line, message->column))
    return;
  auto* frame = static_cast<QMdiSubWindow*>(slot.frame);
  auto* view = static_cast<QWidget*>(slot.client);
  if (frame == nullptr || view == nullptr)
    return;
  // The view comes forward in the main window, which comes forward itself; the Compile window
  // stays open behind it for the next message.
  if (frame->isMinimized())
    frame->showNormal();
  if (QMdiArea* area = frame->mdiArea())
    area->setActiveSubWindow(frame);
  Layout.ActiveView = view;
  QWidget* main = frame->window();
  main->raise();
  main->activateWindow();
  view->setFocus();
  repaintView(view);
}

// The base class's reject() is named explicitly; the plain call would come back through the
// override above without end.
void CompileDialog::finishClosing()
{
  if (Layout.ActiveView != nullptr && slotOfClient(Layout.ActiveView))
    repaintView(Layout.ActiveView);
  QDialog::reject();
}
