#include "tools/qt/allocate_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <unistd.h>

#include "settings/settings_store.h"
#include "tools/allocate_choice.h"
#include "tools/allocate_history.h"
#include "tools/allocate_listing.h"
#include "tools/qt/allocate_name_model.h"
#include "tools/qt/allocate_profile_button.h"
#include "tools/qt/allocate_volume_spin_box.h"
#include "tools/qt/transfer_progress.h"
#include "tools/transfer_outcome.h"
#include "tools/transfer_request.h"
#include "view/view_owner.h"

namespace {

// Directory entries read between two turns of the event loop.
constexpr int ListingSlice = 2048;

QString textOf(const std::string& bytes)
{
  return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

QLabel* label(const char* id, const QString& text, QWidget* parent)
{
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(id));
  return l;
}

QPushButton* button(const char* id, const QString& text, QWidget* parent)
{
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(id));
  return b;
}

// The view does not take ownership of the model; both are children of the dialog, which passes
// itself as parent for each, and go with it.
QListView* nameList(const char* id, AllocateNameModel* model, QWidget* parent)
{
  auto* list = new QListView(parent);
  list->setObjectName(QString::fromLatin1(id));
  list->setModel(model);
  // Every row is one line of one font: the view need not measure a hundred thousand of them.
  list->setUniformItemSizes(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return list;
}

} // namespace

AllocateDialog::AllocateDialog(SettingsStore& store, QWidget* owner) : QDialog(owner), m_store(store)
{
  setObjectName(QStringLiteral("101"));
  setWindowTitle(QStringLiteral("Dialog Title"));
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);

  QLabel* nameLabel = label("111", QStringLiteral("Open file name"), this);
  m_name = new QComboBox(this);
  m_name->setObjectName(QStringLiteral("102"));
  m_name->setEditable(true);
  // The list is the history; what is typed joins it only through Enter or a transfer.
  m_name->setInsertPolicy(QComboBox::NoInsert);
  // Long paths in the history or the field scroll inside it; they never widen the dialog.
  m_name->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  m_name->setMinimumContentsLength(24);
  for (const std::string& name : AllocateHistory.sorted())
    m_name->addItem(textOf(name));
  m_name->setCurrentIndex(-1);
  m_name->clearEditText();
  nameLabel->setBuddy(m_name);

  QLabel* volumeLabel = label("104", QStringLiteral("Drive"), this);
  m_volume = new AllocateVolumeSpinBox(this);
  m_volume->setObjectName(QStringLiteral("103"));
  volumeLabel->setBuddy(m_volume);
  QPushButton* okButton = button("112", QStringLiteral("Ok"), this);

  m_files = new AllocateNameModel(this);
  m_directories = new AllocateNameModel(this);
  QLabel* fileLabel = label("107", QStringLiteral("File"), this);
  m_fileList = nameList("105", m_files, this);
  fileLabel->setBuddy(m_fileList);
  QLabel* directoryLabel = label("108", QStringLiteral("Directory"), this);
  m_directoryList = nameList("106", m_directories, this);
  directoryLabel->setBuddy(m_directoryList);

  QPushButton* enterButton = button("109", QStringLiteral("Enter"), this);
  enterButton->setDefault(true);
  QPushButton* cancelButton = button("110", QStringLiteral("Cancel"), this);
  QPushButton* transferButton = button("115", QStringLiteral("Transfer"), this);
  auto* profileButton = new AllocateProfileButton(this);
  profileButton->setObjectName(QStringLiteral("114"));

  auto* grid = new QGridLayout(this);
  grid->addWidget(nameLabel, 0, 0, 1, 2);
  grid->addWidget(m_name, 1, 0, 1, 2);
  auto* volumeRow = new QHBoxLayout;
  volumeRow->addWidget(volumeLabel);
  volumeRow->addWidget(m_volume, 1);
  volumeRow->addWidget(okButton);
  grid->addLayout(volumeRow, 2, 0, 1, 2);
  grid->addWidget(fileLabel, 3, 0);
  grid->addWidget(directoryLabel, 3, 1);
  grid->addWidget(m_fileList, 4, 0);
  grid->addWidget(m_directoryList, 4, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {enterButton, cancelButton, transferButton, static_cast<QPushButton*>(profileButton)})
    buttons->addWidget(b);
  grid->addLayout(buttons, 5, 0, 1, 2);
  resize(460, 360);
  // However long the names it shows, the dialog stays within the screen.
  if (QScreen* screen = owner != nullptr && owner->screen() != nullptr ? owner->screen() : QGuiApplication::primaryScreen())
    setMaximumSize(screen->availableGeometry().size() - QSize(16, 48));

  connect(okButton, &QPushButton::clicked, this, &AllocateDialog::changeVolume);
  connect(enterButton, &QPushButton::clicked, this, &AllocateDialog::enter);
  connect(cancelButton, &QPushButton::clicked, this, &AllocateDialog::close);
  connect(transferButton, &QPushButton::clicked, this, &AllocateDialog::transfer);
  connect(profileButton, &QPushButton::clicked, this, &AllocateDialog::recordProfile);
  connect(m_fileList, &QListView::doubleClicked, this, [this](const QModelIndex& index) { openListed(index.row()); });
  connect(m_directoryList, &QListView::doubleClicked, this,
          [this](const QModelIndex& index) { enterDirectory(index.row()); });
  // Enter on a list item acts on the item, as a double click does, and goes no further: the
  // dialog would otherwise press its default button as well.
  m_fileList->installEventFilter(this);
  m_directoryList->installEventFilter(this);

  m_slices.setInterval(0);
  connect(&m_slices, &QTimer::timeout, this, &AllocateDialog::readListingSlice);
  refreshFileLists();
}

// Defined here because the header only declares AllocateListing, and the unique_ptr needs the full
// type to delete it.
AllocateDialog::~AllocateDialog() = default;

void AllocateDialog::refreshFileLists()
{
  setWindowTitle(QDir::currentPath());
  m_files->setNames({});
  m_files->setNote({});
  m_directories->setNames({});
  m_listing = std::make_unique<AllocateListing>(".");
  m_slices.start();

  int current = 0;
  const QStringList volumes = AllocateVolumeSpinBox::mountedVolumes(&current);
  m_volume->setVolumes(volumes, current);
}

void AllocateDialog::readListingSlice()
{
  if (m_listing == nullptr || !m_listing->readSome(ListingSlice))
    return;
  m_slices.stop();
  m_files->setNames(m_listing->files());
  m_files->setNote(m_listing->unreadable() ? QStringLiteral("(this folder cannot be read)") : QString());
  m_directories->setNames(m_listing->directories());
  m_listing.reset();
  emit listsRefreshed();
}

bool AllocateDialog::eventFilter(QObject* watched, QEvent* event)
{
  // The test of the watched object also makes the cast below valid. With no current row, Return is
  // passed on and can reach the default button.
  if (event->type() == QEvent::KeyPress && (watched == m_fileList || watched == m_directoryList)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    auto* list = static_cast<QListView*>(watched);
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && list->currentIndex().isValid()) {
      const int row = list->currentIndex().row();
      if (list == m_fileList)
        openListed(row);
      else
        enterDirectory(row);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void AllocateDialog::changeVolume()
{
  // Spinning alone changes nothing; Ok moves to the volume shown. A volume that cannot be
  // entered leaves everything as it was.
  const QString volume = m_volume->currentVolume();
  if (!volume.isEmpty() && QDir::setCurrent(volume))
    refreshFileLists();
}

void AllocateDialog::enterDirectory(int row)
{
  if (row < 0 || static_cast<size_t>(row) >= m_directories->names().size())
    return;
  // Relative to the current directory, so ".." goes up, and by the name's own bytes: a name that
  // is not valid text would not survive the trip through a QString. A directory that cannot be
  // entered is not reported; the lists show whichever directory is current.
  if (::chdir(m_directories->name(row).c_str()) != 0)
    return;
  refreshFileLists();
}

void AllocateDialog::enter()
{
  // Typed text and selected row are both handed over and enterChoice() decides between them; when
  // it returns nothing, the dialog stays open.
  const std::optional<AllocateChoice> choice = enterChoice(typedText(), selectedFile());
  if (choice)
    open(choice->fileName, choice->language);
}

void AllocateDialog::openListed(int row)
{
  if (row < 0 || static_cast<size_t>(row) >= m_files->names().size())
    return;
  const AllocateChoice choice = listedChoice(m_files->name(row));
  open(choice.fileName, choice.language);
}

// close() only schedules the deletion, so viewOwner() can still be called on this object
// afterwards. The name lives in the caller's local choice, not in the model.
void AllocateDialog::open(const std::string& fileName, int language)
{
  close();
  if (ViewOwner* owner = viewOwner())
    owner->openFile(fileName, language);
}

void AllocateDialog::transfer()
{
  if (m_transferring)
    return;
  const std::string typed = typedText();
  const std::optional<TransferRequest> request = transferRequest(typed);
  if (!request)
    return;
  // The program runs in the current directory as this dialog's choices left it, and the dialog
  // waits for it; what it wrote last tells why it failed.
  m_transferring = true;
  std::string lastLines;
  const ChildResult result = TransferProgress(this).run(*request, lastLines);
  m_transferring = false;
  const TransferOutcome outcome =
      transferOutcome(result.started, result.errorNumber, result.exitCode, result.crashed, lastLines);
  if (outcome.succeeded) {
    AllocateHistory.store(typed);
    addToNameList(typed);
  }
  if (ViewOwner* owner = viewOwner())
    owner->infoBox(outcome.text, outcome.title);
  else
    QMessageBox::information(parentWidget(), textOf(outcome.title), textOf(outcome.text));
  // The fetched file is not listed until the directory is read again.
  if (outcome.succeeded)
    m_name->clearEditText();
}

void AllocateDialog::recordProfile()
{
  // Takes effect at the next start; an empty name means no language profile then.
  m_store.writeString("Profile", typedText());
  close();
}

std::string AllocateDialog::typedText() const
{
  const QByteArray bytes = QFile::encodeName(m_name->currentText());
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

std::optional<std::string> AllocateDialog::selectedFile() const
{
  // The bytes come from the model rather than the displayed text, as decoding and encoding again
  // might not give the same name back.
  const QModelIndexList selected = m_fileList->selectionModel()->selectedIndexes();
  if (selected.isEmpty())
    return std::nullopt;
  return m_files->name(selected.first().row());
}

// Inserts before the first entry that is not smaller, comparing encoded bytes, not text. With "a"
// and "c" in the list, "b" stops at row 1; a name greater than all goes to the end.
void AllocateDialog::addToNameList(const std::string& name)
{
  const QString text = textOf(name);
  int row = 0;
  while (row < m_name->count() && QFile::encodeName(m_name->itemText(row)).toStdString() < name)
    ++row;
  m_name->insertItem(row, text);
}
