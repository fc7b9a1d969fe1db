// The Allocate dialog offscreen, opened with F4 in a temporary directory: opening files from the
// list and typed, moving between directories and volumes, recording the profile, the host
// transfer program as real scripts of tests/data/tools, and a directory of 100,000 files.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dialog_fixture.h"

#include "document/view_slot.h"
#include "language/file_type_list.h"
#include "language/language_profile.h"
#include "tools/allocate_history.h"
#include "tools/qt/allocate_dialog.h"
#include "tools/qt/allocate_name_model.h"
#include "tools/qt/allocate_volume_spin_box.h"
#include "tools/qt/compile_dialog.h"

namespace {

AllocateDialog* openDialog()
{
  return qobject_cast<AllocateDialog*>(shownTopLevel(QStringLiteral("101")));
}

QStringList rows(QListView* list)
{
  QStringList names;
  for (int row = 0; row < list->model()->rowCount(); ++row)
    names << list->model()->index(row, 0).data().toString();
  return names;
}

QStringList comboItems(QComboBox* combo)
{
  QStringList items;
  for (int i = 0; i < combo->count(); ++i)
    items << combo->itemText(i);
  return items;
}

bool touch(const QString& path, const QByteArray& bytes = "int x;\n")
{
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class AllocateTest : public QObject, public DialogFixture {
  Q_OBJECT

  QString m_startDir;
  QString m_work;  // the directory each test starts in
  QByteArray m_path;

  // Opens Allocate with F4 and waits until its lists are read.
  AllocateDialog* allocate()
  {
    QTest::keyClick(m_window.get(), Qt::Key_F4);
    AllocateDialog* dialog = openDialog();
    if (dialog != nullptr && dialog->listing()) {
      QSignalSpy refreshed(dialog, &AllocateDialog::listsRefreshed);
      refreshed.wait(5000);
    }
    return dialog;
  }

  // The slot of the active view, or -1.
  int activeSlot()
  {
    QMdiSubWindow* frame = m_window->client()->activeSubWindow();
    if (frame == nullptr)
      return -1;
    return slotOfClient(frame->widget()).value_or(-1);
  }

  // Makes `target` the transfer program found on PATH as HOSTXFR, in a directory of its own.
  void useTransferProgram(const char* target)
  {
    const QString bin = m_dir.filePath(QStringLiteral("bin-") + QLatin1String(target));
    QDir().mkpath(bin);
    if (target[0] != '\0')
      QFile::link(QStringLiteral(TAVIX_TEST_DATA "/tools/") + QLatin1String(target), bin + "/HOSTXFR");
    qputenv("PATH", QFile::encodeName(bin) + ":" + m_path);
  }

private slots:
  void initTestCase()
  {
    m_startDir = QDir::currentPath();
    m_path = qgetenv("PATH");
  }

  void init()
  {
    resetFileTypeList();
    resetLanguageProfile();
    resetAllocateHistory();
    QVERIFY(startMainWindow());
    m_work = m_dir.filePath(QStringLiteral("work-") + QTest::currentTestFunction());
    QVERIFY(QDir().mkpath(m_work + "/sub"));
    QVERIFY(touch(m_work + "/prog.c"));
    QVERIFY(touch(m_work + "/LIB.OLD.C"));
    QVERIFY(touch(m_work + "/sub/inner.pas"));
    QVERIFY(touch(m_work + "/.hidden"));
    QVERIFY(QDir::setCurrent(m_work));
  }

  void cleanup()
  {
    // Dialogs still open are the main window's and go with it.
    stopMainWindow();
    QDir::setCurrent(m_startDir);
    qputenv("PATH", m_path);
  }

  void f4OpensAllocateAndADoubleClickOpensTheListedFile()
  {
    AllocateDialog* dialog = allocate();
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->windowTitle(), QDir::currentPath());
    // The first Allocate of a run offers three blank names.
    QCOMPARE(comboItems(control<QComboBox>(dialog, "102")), (QStringList{" ", " ", " "}));
    QCOMPARE(rows(control<QListView>(dialog, "105")), (QStringList{"LIB.OLD.C", "prog.c"}));
    QCOMPARE(rows(control<QListView>(dialog, "106")), (QStringList{".", "..", "sub"}));

    doubleClickListed(control<QListView>(dialog, "105"), "prog.c");
    QTRY_VERIFY(openDialog() == nullptr);
    const int slot = activeSlot();
    QVERIFY(slot >= 0);
    QCOMPARE(m_window->frameTitle(ViewSlots[slot].frame), std::string("prog.c"));
    QCOMPARE(ViewSlots[slot].language, 5);
    QCOMPARE(ViewSlots[slot].recordCount, 1);
    QVERIFY(m_boxes.isEmpty());
    // A name picked from the list does not go into the history.
    QCOMPARE(AllocateHistory.index, 0);
  }

  // A user's path through the tools: F4, a file picked from the list, and the compile key with
  // the default command of C run by the system's compiler.
  void aFileOpenedFromTheListCompiles()
  {
    AllocateDialog* dialog = allocate();
    QVERIFY(dialog != nullptr);
    doubleClickListed(control<QListView>(dialog, "105"), "prog.c");
    QTRY_VERIFY(openDialog() == nullptr);
    QMdiSubWindow* frame = m_window->client()->activeSubWindow();
    QVERIFY(frame != nullptr && frame->widget() != nullptr);
    frame->widget()->setFocus();
    QTest::keyClick(frame->widget(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    auto* compile = m_window->findChild<CompileDialog*>();
    QVERIFY(compile != nullptr);
    QCOMPARE(compile->findChild<QComboBox*>("1303")->currentText(), QStringLiteral("cc -c -Wall %"));
    QTest::mouseClick(compile->findChild<QPushButton*>("1301"), Qt::LeftButton);
    QCOMPARE(compile->findChild<QLabel*>("1305")->text(), QStringLiteral("Return code=000"));
    QVERIFY(QFile::exists(m_work + "/prog.o"));
    QVERIFY(m_boxes.isEmpty());
    compile->close();

    // The view was opened by the name "prog.c"; once Allocate has moved to another folder, the
    // compile and the save still reach that file, not one of the same name in the new folder.
    QTRY_VERIFY(m_window->findChild<CompileDialog*>() == nullptr || !m_window->findChild<CompileDialog*>()->isVisible());
    dialog = allocate();
    QVERIFY(dialog != nullptr);
    QSignalSpy refreshed(dialog, &AllocateDialog::listsRefreshed);
    doubleClickListed(control<QListView>(dialog, "106"), "sub");
    QVERIFY(refreshed.wait(5000));
    QTest::mouseClick(control<QPushButton>(dialog, "110"), Qt::LeftButton);
    QCOMPARE(QDir::currentPath(), QDir(m_work + "/sub").canonicalPath());
    const int slot = activeSlot();
    QVERIFY(slot >= 0);
    QCOMPARE(m_window->frameTitle(ViewSlots[slot].frame), std::string("prog.c"));
    view(slot)->setFocus();
    QTest::keyClick(view(slot), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    compile = m_window->findChild<CompileDialog*>();
    QVERIFY(compile != nullptr);
    QTest::mouseClick(compile->findChild<QPushButton*>("1301"), Qt::LeftButton);
    QCOMPARE(compile->findChild<QLabel*>("1305")->text(), QStringLiteral("Return code=000"));
    QVERIFY(QFile::exists(m_work + "/sub/prog.o"));
    compile->close();
    QTest::mouseClick(text(slot), Qt::LeftButton, {}, cell(1, 1));
    QTest::keyClicks(view(slot), "int x;");
    QTest::keyClick(view(slot), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QPointer<QWidget> save = shownTopLevel("1250");
    QVERIFY(save != nullptr);
    QTest::mouseClick(control<QPushButton>(save, "1253"), Qt::LeftButton);
    QTRY_VERIFY(save.isNull() || !save->isVisible());
    QVERIFY(!QFile::exists(m_work + "/sub/prog.c"));
    QFile saved(m_work + "/prog.c");
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().startsWith("int x;"));
    QVERIFY(m_boxes.isEmpty());
  }

  void enterOpensTheTypedNameOrTheSelectedFile()
  {
    AllocateDialog* dialog = allocate();
    QVERIFY(dialog != nullptr);
    control<QComboBox>(dialog, "102")->setEditText("LIB.OLD.C");
    QTest::mouseClick(control<QPushButton>(dialog, "109"), Qt::LeftButton);
    QTRY_VERIFY(openDialog() == nullptr);
    int slot = activeSlot();
    QVERIFY(slot >= 0);
    QCOMPARE(ViewSlots[slot].language, 0);

    // Typed in lower case and entered with the Enter key: C all the same.
    dialog = allocate();
    QVERIFY(dialog != nullptr);
    QComboBox* name = control<QComboBox>(dialog, "102");
    QCOMPARE(comboItems(name), (QStringList{" ", " ", "LIB.OLD.C"}));
    name->setFocus();
    QTest::keyClicks(name->lineEdit(), "prog.c");
    QTest::keyClick(name->lineEdit(), Qt::Key_Return);
    QTRY_VERIFY(openDialog() == nullptr);
    slot = activeSlot();
    QCOMPARE(m_window->frameTitle(ViewSlots[slot].frame), std::string("prog.c"));
    QCOMPARE(ViewSlots[slot].language, 5);
    QCOMPARE(AllocateHistory.sorted(), (std::vector<std::string>{" ", "LIB.OLD.C", "prog.c"}));

    // Nothing typed: the selected file; nothing selected either: the dialog stays open.
    dialog = allocate();
    QVERIFY(dialog != nullptr);
    QTest::mouseClick(control<QPushButton>(dialog, "109"), Qt::LeftButton);
    QCOMPARE(openDialog(), dialog);
    QListView* files = control<QListView>(dialog, "105");
    files->setCurrentIndex(files->model()->index(1, 0));
    QTest::mouseClick(control<QPushButton>(dialog, "109"), Qt::LeftButton);
    QTRY_VERIFY(openDialog() == nullptr);
    QCOMPARE(m_window->frameTitle(ViewSlots[activeSlot()].frame), std::string("prog.c"));
    QCOMPARE(AllocateHistory.index, 2);
  }

  void aFileThatVanishedAfterItWasListedIsReported()
  {
    QVERIFY(touch(m_work + "/gone.c"));
    AllocateDialog* dialog = allocate();
    QVERIFY(dialog != nullptr);
    QVERIFY(QFile::remove(m_work + "/gone.c"));
    doubleClickListed(control<QListView>(dialog, "105"), "gone.c");
    QTRY_VERIFY(openDialog() == nullptr);
    QCOMPARE(m_boxes, (QStringList{"error|Tavix - can not allocate file !|gone.c"}));
    QCOMPARE(activeSlot(), -1);
  }

  void directoriesAndVolumesChangeTheCurrentDirectory()
  {
    AllocateDialog* dialog = allocate();
    QVERIFY(dialog != nullptr);
    QSignalSpy refreshed(dialog, &AllocateDialog::listsRefreshed);
    QListView* files = control<QListView>(dialog, "105");
    QListView* directories = control<QListView>(dialog, "106");
    doubleClickListed(directories, "sub");
    QVERIFY(refreshed.wait(5000));
    QCOMPARE(QDir::currentPath(), QDir(m_work + "/sub").canonicalPath());
    QCOMPARE(dialog->windowTitle(), QDir::currentPath());
    QCOMPARE(rows(files), (QStringList{"inner.pas"}));

    // Enter on ".." goes up, and only there: the dialog's Enter button is not pressed.
    directories->setFocus();
    directories->setCurrentIndex(directories->model()->index(1, 0));
    QTest::keyClick(directories, Qt::Key_Return);
    QVERIFY(refreshed.wait(5000));
    QCOMPARE(QDir::currentPath(), QDir(m_work).canonicalPath());
    QCOMPARE(rows(files), (QStringList{"LIB.OLD.C", "prog.c"}));
    QCOMPARE(openDialog(), dialog);

    // The volume spin button shows the volume of the current directory; spinning changes
    // nothing, Ok goes to the volume shown.
    auto* volume = control<QSpinBox>(dialog, "103");
    QString root = QStorageInfo(QDir::currentPath()).rootPath();
    if (root.isEmpty())
      root = QStringLiteral("/");  // no mount table (a chroot): the root stands for the volume
    QCOMPARE(volume->text(), root);
    volume->stepUp();
    QCOMPARE(QDir::currentPath(), QDir(m_work).canonicalPath());
    volume->stepDown();
    QTest::mouseClick(control<QPushButton>(dialog, "112"), Qt::LeftButton);
    QVERIFY(refreshed.wait(5000));
    QCOMPARE(QDir::currentPath(), root);
    QCOMPARE(dialog->windowTitle(), root);

    // Spun with the arrow key to another volume, Ok goes there, not to the one it started on.
    auto* volumes = qobject_cast<AllocateVolumeSpinBox*>(volume);
    QVERIFY(volumes != nullptr);
    QString other;
    for (const QString& mount : volumes->volumes())
      if (mount != root && QDir(mount).isReadable())
        other = mount;
    QVERIFY2(!other.isEmpty(), "the machine has one volume only");
    volume->setFocus();
    for (int i = 0; i < volumes->volumes().size() && volume->text() != other; ++i)
      QTest::keyClick(volume, Qt::Key_Up);
    QCOMPARE(volume->text(), other);
    QTest::mouseClick(control<QPushButton>(dialog, "112"), Qt::LeftButton);
    QVERIFY(refreshed.wait(5000));
    QCOMPARE(QDir::currentPath(), QDir(other).canonicalPath());
    QCOMPARE(volume->text(), QStorageInfo(QDir::currentPath()).rootPath());
  }

  // Folders that are awkward to be in: a name that is no valid text is entered by its own
  // bytes; one that may be entered but not read still lists "..", says it cannot be read and
  // is left again; a long path never makes the dialog wider than the screen.
  void awkwardFoldersAreEnteredAndLeft()
  {
    const QByteArray work = QFile::encodeName(m_work);
    const QByteArray latin = work + "/caf\xe9";
    QCOMPARE(::mkdir(latin.constData(), 0755), 0);
    const QByteArray locked = latin + "/locked";
    QCOMPARE(::mkdir(locked.constData(), 0311), 0);
    const QString longName(200, QLatin1Char('d'));
    QVERIFY(QDir().mkpath(m_work + "/" + longName + "/" + longName));

    AllocateDialog* dialog = allocate();
    QVERIFY(dialog != nullptr);
    QSignalSpy refreshed(dialog, &AllocateDialog::listsRefreshed);
    QListView* files = control<QListView>(dialog, "105");
    QListView* directories = control<QListView>(dialog, "106");
    doubleClickListed(directories, QFile::decodeName("caf\xe9"));
    QVERIFY(refreshed.wait(5000));
    char here[4096];
    QVERIFY(::getcwd(here, sizeof here) != nullptr);
    QCOMPARE(QByteArray(here), latin);
    QVERIFY(rows(directories).contains("locked"));

    // Root reads every folder: the folder is entered as a user who may only pass through it.
    const uid_t root = ::geteuid();
    if (root == 0)
      QCOMPARE(::seteuid(65534), 0);
    doubleClickListed(directories, "locked");
    const bool listed = refreshed.wait(5000);
    const QStringList lockedFiles = rows(files);
    const QStringList lockedDirectories = rows(directories);
    doubleClickListed(directories, "..");
    const bool left = refreshed.wait(5000);
    if (root == 0)
      QCOMPARE(::seteuid(root), 0);
    QVERIFY(listed && left);
    QCOMPARE(lockedDirectories, QStringList{".."});
    QCOMPARE(lockedFiles, QStringList{"(this folder cannot be read)"});
    QVERIFY(::getcwd(here, sizeof here) != nullptr);
    QCOMPARE(QByteArray(here), latin);
    // The line that says so is no file: a double click on it opens nothing.
    doubleClickListed(directories, "..");
    QVERIFY(refreshed.wait(5000));

    // A long path opened through the entry field joins the list of names: the next Allocate
    // shows it and still fits the screen.
    const int screenWidth = dialog->screen()->availableGeometry().width();
    for (int i = 0; i < 2; ++i) {
      doubleClickListed(directories, longName);
      QVERIFY(refreshed.wait(5000));
    }
    const QString longFile = QDir::currentPath() + "/" + longName + ".c";
    QVERIFY(touch(longFile));
    control<QComboBox>(dialog, "102")->setEditText(longFile);
    QTest::mouseClick(control<QPushButton>(dialog, "109"), Qt::LeftButton);
    QTRY_VERIFY(openDialog() == nullptr);
    dialog = allocate();
    QVERIFY(dialog != nullptr);
    QVERIFY(comboItems(control<QComboBox>(dialog, "102")).contains(longFile));
    QTest::qWait(50);
    QVERIFY2(dialog->frameGeometry().width() <= screenWidth,
             qPrintable(QString("%1 > %2").arg(dialog->frameGeometry().width()).arg(screenWidth)));
    // The folders the system cannot name as text are taken away by their bytes.
    QVERIFY(::rmdir(locked.constData()) == 0);
    QVERIFY(::rmdir(latin.constData()) == 0);
  }

  void profileRecordsTheTypedNameEvenAnEmptyOne()
  {
    AllocateDialog* dialog = allocate();
    QVERIFY(dialog != nullptr);
    control<QComboBox>(dialog, "102")->setEditText("my.prf");
    QTest::mouseClick(control<QPushButton>(dialog, "114"), Qt::LeftButton);
    QTRY_VERIFY(openDialog() == nullptr);
    QCOMPARE(m_store->readString("Profile"), std::optional<std::string>("my.prf"));

    dialog = allocate();
    QVERIFY(dialog != nullptr);
    QTest::mouseClick(control<QPushButton>(dialog, "114"), Qt::LeftButton);
    QTRY_VERIFY(openDialog() == nullptr);
    QCOMPARE(m_store->readString("Profile"), std::optional<std::string>(""));
  }

  void profileButtonDrawsItself()
  {
    AllocateDialog* dialog = allocate();
    QVERIFY(dialog != nullptr);
    auto* button = control<QPushButton>(dialog, "114");
    const auto count = [](const QImage& image, QRgb colour) {
      int n = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
      return n;
    };
    QImage up = button->grab().toImage();
    const int w = up.width(), h = up.height();
    QCOMPARE(up.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    QCOMPARE(up.pixel(w - 1, h - 1) & 0xFFFFFF, 0xFF0000u);
    QVERIFY(count(up, 0xCCCCCC) > 0);   // red text on pale grey
    QCOMPARE(count(up, 0x800000), 0);
    button->setDown(true);
    const QImage down = button->grab().toImage();
    button->setDown(false);
    QCOMPARE(down.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    QCOMPARE(down.pixel(1, 1) & 0xFFFFFF, 0x808080u);      // sunken: dark grey top left
    QCOMPARE(down.pixel(w - 2, h - 2) & 0xFFFFFF, 0xFFFFFFu);  // white bottom right
    QVERIFY(count(down, 0x800000) > 0);  // on dark red
    QCOMPARE(count(down, 0xCCCCCC), 0);
  }

  void aSuccessfulTransferEmptiesTheEntryAndRemembersTheText()
  {
    useTransferProgram("transfer_ok");
    AllocateDialog* dialog = allocate();
    QVERIFY(dialog != nullptr);
    QComboBox* name = control<QComboBox>(dialog, "102");
    const QString typed = QStringLiteral("H:TAVIX TXT A \"temp file.txt\" $(x);y");
    name->setEditText(typed);
    // While the program runs the window keeps turning its event loop, under the wait pointer.
    bool waitPointer = false;
    QTimer::singleShot(0, this, [&] {
      const QCursor* cursor = QGuiApplication::overrideCursor();
      waitPointer = cursor != nullptr && cursor->shape() == Qt::WaitCursor;
    });
    QTest::mouseClick(control<QPushButton>(dialog, "115"), Qt::LeftButton);
    QVERIFY(waitPointer);
    QCOMPARE(m_boxes, (QStringList{"info|Host transfer successful !|Transfer Ok !"}));
    // It ran in the current directory with the typed text in words.
    QFile arguments(m_work + "/transfer.args");
    QVERIFY(arguments.open(QIODevice::ReadOnly));
    QCOMPARE(arguments.readAll(), QByteArray("H:TAVIX\nTXT\nA\ntemp file.txt\n$(x);y\n"));
    QCOMPARE(name->currentText(), QString());
    QCOMPARE(comboItems(name), (QStringList{" ", " ", " ", typed}));
    QCOMPARE(AllocateHistory.names[0], typed.toStdString());
    // The dialog stays open and the fetched file is not listed until the lists are read again.
    QCOMPARE(openDialog(), dialog);
    QVERIFY(!rows(control<QListView>(dialog, "105")).contains("transfer.args"));

    // A second text takes its place in the list in order, not at its end.
    m_boxes.clear();
    name->setEditText(QStringLiteral("B:SECOND"));
    QTest::mouseClick(control<QPushButton>(dialog, "115"), Qt::LeftButton);
    QCOMPARE(m_boxes, (QStringList{"info|Host transfer successful !|Transfer Ok !"}));
    QCOMPARE(comboItems(name), (QStringList{" ", " ", " ", "B:SECOND", typed}));
  }

  void aFailedTransferKeepsTheText_data()
  {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("box");
    QTest::newRow("exit code 3") << "transfer_exit3"
                                 << "info|Transfer programme failed ! \n Terminate=00000  Result=00003.|Transfer error !";
    // What the program wrote last says why.
    QTest::newRow("refused") << "transfer_refused"
                             << "info|Transfer programme failed ! \n Terminate=00000  Result=00001.\n\n"
                                "connecting to host H\nlogin refused: no such user|Transfer error !";
    QTest::newRow("missing") << ""
                             << "info|Transfer programme failed, \n DosExecPgm rc=00002 ! \n |Transfer error !";
  }

  void aFailedTransferKeepsTheText()
  {
    QFETCH(QString, program);
    QFETCH(QString, box);
    useTransferProgram(program.toLatin1().constData());
    AllocateDialog* dialog = allocate();
    QVERIFY(dialog != nullptr);
    QComboBox* name = control<QComboBox>(dialog, "102");
    name->setEditText("H:TAVIX TXT A");
    QTest::mouseClick(control<QPushButton>(dialog, "115"), Qt::LeftButton);
    QCOMPARE(m_boxes, (QStringList{box}));
    QCOMPARE(name->currentText(), QStringLiteral("H:TAVIX TXT A"));
    QCOMPARE(comboItems(name), (QStringList{" ", " ", " "}));
    QCOMPARE(AllocateHistory.index, 0);
    QCOMPARE(openDialog(), dialog);
  }

  void aDirectoryOf100000FilesListsWhileTheWindowGoesOn()
  {
    const QString big = m_work + "/big";
    QVERIFY(QDir().mkpath(big));
    const QByteArray base = QFile::encodeName(big) + "/f";
    for (int i = 0; i < 100000; ++i) {
      const QByteArray path = base + QByteArray::number(100000 + i);
      const int fd = ::open(path.constData(), O_WRONLY | O_CREAT, 0600);
      QVERIFY(fd >= 0);
      ::close(fd);
    }
    QVERIFY(QDir::setCurrent(big));
    QTest::keyClick(m_window.get(), Qt::Key_F4);
    AllocateDialog* dialog = openDialog();
    QVERIFY(dialog != nullptr);
    // The lists are read a slice at a time: the event loop turns many times meanwhile.
    QVERIFY(dialog->listing());
    int turns = 0;
    QTimer ticks;
    ticks.setInterval(0);
    connect(&ticks, &QTimer::timeout, this, [&] { ++turns; });
    ticks.start();
    QSignalSpy refreshed(dialog, &AllocateDialog::listsRefreshed);
    QVERIFY(refreshed.wait(60000));
    ticks.stop();
    QVERIFY2(turns >= 10, qPrintable(QString::number(turns)));
    QListView* files = control<QListView>(dialog, "105");
    QCOMPARE(files->model()->rowCount(), 100000);
    QCOMPARE(files->model()->index(0, 0).data().toString(), QStringLiteral("f100000"));
    QCOMPARE(files->model()->index(99999, 0).data().toString(), QStringLiteral("f199999"));
    doubleClickListed(files, "f100000");
    QTRY_VERIFY(openDialog() == nullptr);
    QCOMPARE(ViewSlots[activeSlot()].recordCount, 1);  // the empty file's one empty record
  }
};

QTEST_MAIN(AllocateTest)
#include "allocate_test.moc"
