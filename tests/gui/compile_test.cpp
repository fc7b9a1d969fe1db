// The Compile dialog on an open view, opened with the compile key and driven by its buttons,
// running real programs: small scripts of tests/data/tools found on PATH, and the system's C
// compiler.

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>

#include "main_window_fixture.h"
#include "queued_input.h"

#include "tools/compile_commands.h"
#include "tools/qt/compile_dialog.h"
#include "view/qt/view_font.h"

// The line between the output of one run and that of the earlier runs below it.
const QString Separator = QString(40, QChar(0x2500)) + "\n";

class CompileTest : public QObject, public MainWindowFixture {
  Q_OBJECT

  QString m_startDir;

  // Opens `path` as a view of `language` and presses the compile key in it.
  CompileDialog* compile(const QString& path, int language)
  {
    m_window->openFile(path, language);
    QMdiSubWindow* frame = m_window->client()->activeSubWindow();
    if (frame == nullptr)
      return nullptr;
    QWidget* view = frame->widget();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    return m_window->findChild<CompileDialog*>();
  }
  QString writeFile(const QString& name, const QByteArray& bytes = "int x;\n")
  {
    return MainWindowFixture::writeFile(name, bytes);
  }
  static QComboBox* command(CompileDialog* d) { return d->findChild<QComboBox*>("1303"); }
  static QLineEdit* file(CompileDialog* d) { return d->findChild<QLineEdit*>("1304"); }
  static QString output(CompileDialog* d) { return d->findChild<QPlainTextEdit*>("1306")->toPlainText(); }
  static QLabel* status(CompileDialog* d) { return d->findChild<QLabel*>("1305"); }
  static QColor statusColour(CompileDialog* d) { return status(d)->palette().color(QPalette::WindowText); }
  static void run(CompileDialog* d, const QString& text)
  {
    command(d)->setEditText(text);
    QTest::mouseClick(d->findChild<QPushButton*>("1301"), Qt::LeftButton);
  }

private slots:
  void initTestCase()
  {
    qputenv("PATH", QByteArray(TAVIX_TEST_DATA "/tools:") + qgetenv("PATH"));
    m_startDir = QDir::currentPath();
  }
  void init()
  {
    QVERIFY(startMainWindow());
    CompileCommands::reset();
    // The child runs in the program's current directory: the test's own.
    QVERIFY(QDir::setCurrent(m_dir.path()));
  }
  void cleanup()
  {
    stopMainWindow();
    QDir::setCurrent(m_startDir);
  }

  // The example C file through the default command of C: as shipped, beside its header, it
  // compiles; a copy without the header fails, and the compiler's complaint on standard error is
  // shown.
  void compilesTheExampleWithTheSystemsCompiler()
  {
    CompileDialog* dialog = compile(TAVIX_EXAMPLES "/sample.c", 5);
    QVERIFY(dialog);
    QCOMPARE(file(dialog)->text(), QStringLiteral(TAVIX_EXAMPLES "/sample.c"));
    QCOMPARE(command(dialog)->currentIndex(), 0);
    QCOMPARE(command(dialog)->currentText(), QStringLiteral("cc -c -Wall %"));
    QTest::mouseClick(dialog->findChild<QPushButton*>("1301"), Qt::LeftButton);
    QCOMPARE(status(dialog)->text(), QStringLiteral("Return code=000"));
    QVERIFY(QFile::exists(m_dir.filePath("sample.o")));

    QFile::copy(TAVIX_EXAMPLES "/sample.c", m_dir.filePath("alone.c"));
    file(dialog)->setText(m_dir.filePath("alone.c"));
    QTest::mouseClick(dialog->findChild<QPushButton*>("1301"), Qt::LeftButton);
    QCOMPARE(status(dialog)->text(), QStringLiteral("Return code=001"));
    QVERIFY2(output(dialog).contains("sample.h"), qPrintable(output(dialog)));
    QVERIFY(!QFile::exists(m_dir.filePath("alone.o")));
  }

  // The x86 example through the default command of the assembler, which writes its object file
  // beside the source: a copy is assembled, so the examples stay as shipped.
  void assemblesTheExampleWithTheDefaultCommand()
  {
    const QString copy = m_dir.filePath("sample.asm");
    QVERIFY(QFile::copy(TAVIX_EXAMPLES "/sample.asm", copy));
    CompileDialog* dialog = compile(copy, 2);
    QVERIFY(dialog);
    QCOMPARE(command(dialog)->currentText(), QStringLiteral("nasm -f elf64 %"));
    QTest::mouseClick(dialog->findChild<QPushButton*>("1301"), Qt::LeftButton);
    QVERIFY2(status(dialog)->text() == QStringLiteral("Return code=000"), qPrintable(output(dialog)));
    QCOMPARE(output(dialog), QString());
    QVERIFY(QFile::exists(m_dir.filePath("sample.o")));
  }

  // 100 kB on standard output and 100 kB on standard error: all of it shows, nothing blocks.
  void showsEverythingTheProgramWrites()
  {
    CompileDialog* dialog = compile(writeFile("notes.txt"), 0);
    QVERIFY(dialog);
    QCOMPARE(command(dialog)->currentIndex(), 2);
    run(dialog, "tavix-flood %");
    QCOMPARE(status(dialog)->text(), QStringLiteral("Return code=000"));
    const QString text = output(dialog);
    QCOMPARE(text.size(), 2 * 102400);
    QCOMPARE(text.count("\nout "), 1023);
    QCOMPARE(text.count("\nerr "), 1024);
    QVERIFY(text.startsWith("out 0001 ") && text.contains("out 1024 ") && text.contains("err 1024 "));
    // The edited command took the place of slot 2: stored for exit and offered again.
    QCOMPARE(CompileCommands::command(2), std::string("tavix-flood %"));
    QCOMPARE(command(dialog)->itemText(2), QStringLiteral("tavix-flood %"));
    QCOMPARE(command(dialog)->itemText(0), QStringLiteral("cc -c -Wall %"));
    // ... and written with the others at exit.
    m_window->close();
    const auto stored = m_store->readData("command_str");
    QVERIFY(stored && stored->size() == 384);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(stored->data()) + 256), QByteArray("tavix-flood %"));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(stored->data())), QByteArray("cc -c -Wall %"));
  }

  // Return codes and load failures in their colours, newest output on top.
  void statusAndOutputOfEachRun()
  {
    CompileDialog* dialog = compile(writeFile("prog.asm"), 2);
    QVERIFY(dialog);
    QCOMPARE(command(dialog)->currentIndex(), 1);
    QCOMPARE(command(dialog)->currentText(), QStringLiteral("nasm -f elf64 %"));

    run(dialog, "tavix-exit12 %");
    QCOMPARE(status(dialog)->text(), QStringLiteral("Return code=012"));
    QCOMPARE(statusColour(dialog), QColor(128, 0, 0));
    run(dialog, "tavix-args second");
    QCOMPARE(output(dialog), "[second]\n" + Separator + "1 error\n");
    QCOMPARE(status(dialog)->text(), QStringLiteral("Return code=000"));
    QCOMPARE(statusColour(dialog), QColor(128, 0, 0));  // a zero code leaves the colour
    run(dialog, "tavix-no-such-compiler %");
    QCOMPARE(status(dialog)->text(), QStringLiteral("Load fail=002"));
    QCOMPARE(statusColour(dialog), QColor(255, 0, 0));
    run(dialog, "tavix-not-executable");
    QCOMPARE(status(dialog)->text(), QStringLiteral("Load fail=013"));
    QCOMPARE(CompileCommands::command(1), std::string("tavix-not-executable"));
  }

  // The file name is one argument wherever "%" stands, whatever it holds; no shell sees it.
  void theFileNameIsOneArgumentAsItIs()
  {
    const QString name = writeFile("my $(touch pwned); file.c");
    QVERIFY(!name.isEmpty());
    CompileDialog* dialog = compile(name, 5);
    QVERIFY(dialog);
    run(dialog, "tavix-args -c % -o %.o");
    QCOMPARE(output(dialog), "[-c]\n[" + name + "]\n[-o]\n[" + name + ".o]\n");
    QVERIFY(!QFile::exists(m_dir.filePath("pwned")));
    // An edited File field is used as typed.
    file(dialog)->setText("a b;c");
    run(dialog, "tavix-args %");
    QVERIFY(output(dialog).startsWith("[a b;c]\n" + Separator + "[-c]\n"));
  }

  // The output is in the views' fixed-pitch face, so that a compiler's marker stands under the
  // column it marks; a run that ends in the middle of a line still gets its own line above the
  // separator.
  void theOutputLinesUpItsColumns()
  {
    CompileDialog* dialog = compile(writeFile("prog.c"), 5);
    QVERIFY(dialog);
    auto* field = dialog->findChild<QPlainTextEdit*>("1306");
    ViewFont viewFont;
    QCOMPARE(field->font().family(), viewFont.font1().family());
    QCOMPARE(field->font().pixelSize(), viewFont.font1().pixelSize());
    const QFontMetrics metrics(field->font());
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("iiii")), metrics.horizontalAdvance(QStringLiteral("^~~~")));
    run(dialog, "printf \"x = 1 +;\\n      ^~~\\n\"");
    run(dialog, "printf \"no line end\"");
    QCOMPARE(output(dialog), "no line end\n" + Separator + "x = 1 +;\n      ^~~\n");
  }

  // The output line of a message, found by its start.
  static QTextBlock lineStarting(CompileDialog* d, const QString& start)
  {
    for (QTextBlock b = d->findChild<QPlainTextEdit*>("1306")->document()->begin(); b.isValid(); b = b.next())
      if (b.text().startsWith(start))
        return b;
    return {};
  }

  // The system's compiler on a file whose header and own record 30 have errors, run on the name
  // relative to the folder: a double click on the message of record 30 puts the view on its record
  // and column; Enter on the header's message, reached with the arrow keys, opens the header from
  // the folder the compiler ran in (not the one that is current now) on its record and column. A
  // line that names no place does nothing.
  void aCompilerMessageLeadsToItsRecord()
  {
    QVERIFY(!writeFile("inc/defs.h", "int x;\nint y = ;\n").isEmpty());
    QByteArray source = "#include \"inc/defs.h\"\n";
    for (int record = 2; record <= 60; ++record)
      source += record == 30 ? "int  z = ;\n" : "int v" + QByteArray::number(record) + ";\n";
    const QString path = writeFile("prog.c", source);
    CompileDialog* dialog = compile(path, 5);
    QVERIFY(dialog);
    const int slot = slotOfClient(m_window->client()->activeSubWindow()->widget()).value_or(-1);
    QVERIFY(slot >= 0);
    file(dialog)->setText("prog.c");
    run(dialog, "cc -c %");
    QCOMPARE(status(dialog)->text(), QStringLiteral("Return code=001"));
    auto* field = dialog->findChild<QPlainTextEdit*>("1306");

    // Somewhere else meanwhile: the view on its first record and another current folder.
    QVERIFY(QDir::setCurrent(m_startDir));
    QCOMPARE(ViewSlots[slot].topRecord, 1);
    QTextBlock none = lineStarting(dialog, "In file included from");
    QVERIFY(none.isValid() && none.next().isValid());
    const QTextBlock noPlace = none.next().next();
    QVERIFY(!noPlace.text().contains(":2:"));
    QTest::mouseDClick(field->viewport(), Qt::LeftButton, Qt::NoModifier,
                       field->cursorRect(QTextCursor(noPlace)).center() + QPoint(4, 0));
    QCOMPARE(ViewSlots[slot].topRecord, 1);

    const QTextBlock own = lineStarting(dialog, "prog.c:30:10:");
    QVERIFY2(own.isValid(), qPrintable(output(dialog)));
    QTest::mouseDClick(field->viewport(), Qt::LeftButton, Qt::NoModifier,
                       field->cursorRect(QTextCursor(own)).center() + QPoint(4, 0));
    QCOMPARE(ViewSlots[slot].topRecord, 30);
    QCOMPARE(ViewSlots[slot].markRecord, 30);
    QCOMPARE(ViewSlots[slot].markColumn, 10);
    QCOMPARE(m_window->client()->activeSubWindow()->widget(), static_cast<QWidget*>(ViewSlots[slot].client));

    const QTextBlock header = lineStarting(dialog, "inc/defs.h:2:9:");
    QVERIFY2(header.isValid(), qPrintable(output(dialog)));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Home, Qt::ControlModifier);
    for (int line = 0; line < header.blockNumber(); ++line)
      QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Return);
    QMdiSubWindow* opened = m_window->client()->activeSubWindow();
    QVERIFY(opened);
    const int headerSlot = slotOfClient(opened->widget()).value_or(-1);
    QVERIFY(headerSlot >= 0 && headerSlot != slot);
    QCOMPARE(QString::fromStdString(std::string(ViewSlots[headerSlot].filePath())), m_dir.filePath("inc/defs.h"));
    QCOMPARE(ViewSlots[headerSlot].markRecord, 2);
    QCOMPARE(ViewSlots[headerSlot].markColumn, 9);
    QCOMPARE(ViewSlots[slot].topRecord, 30);
    // Enter there followed the line: it ran nothing.
    QCOMPARE(output(dialog).count(Separator), 0);
    QVERIFY(m_boxes.isEmpty());
  }

  // While a program runs, the Compile window takes the user's input: Cancel, Escape and its close
  // stop the program at once, the window closes and the view is repainted. A key for the view and
  // a close of the main window given meanwhile are refused, and do nothing after the run either.
  // All of it is queued as the window system queues it.
  void theUserStopsARunningProgram_data()
  {
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("window closed") << "close";
  }
  void theUserStopsARunningProgram()
  {
    QFETCH(QString, how);
    CompileDialog* dialog = compile(writeFile("long.c"), 5);
    QVERIFY(dialog);
    QPointer<CompileDialog> alive(dialog);
    QWidget* view = m_window->client()->activeSubWindow()->widget();
    const int slot = slotOfClient(view).value_or(-1);
    QVERIFY(slot >= 0);
    // The caret in the record, so that a key typed in the view would change it.
    QTest::mouseClick(static_cast<QAbstractScrollArea*>(view)->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(14, 7));
    QCOMPARE(ViewSlots[slot].markRecord, 1);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    int paints = 0;
    struct PaintCounter : QObject {
      int* count;
      bool eventFilter(QObject*, QEvent* e) override
      {
        if (e->type() == QEvent::Paint)
          ++*count;
        return false;
      }
    } counter;
    counter.count = &paints;
    bool wasRunning = false;
    QString statusWhileRunning;
    QTimer::singleShot(200, dialog, [&] {
      wasRunning = dialog->isRunning();
      statusWhileRunning = status(dialog)->text();
      queued_input::key(view, Qt::Key_X, Qt::NoModifier, "x");
      queued_input::close(m_window.get());
    });
    QTimer::singleShot(400, dialog, [&] {
      view->installEventFilter(&counter);
      if (how == "Cancel")
        queued_input::click(dialog->findChild<QPushButton*>("1302"));
      else if (how == "Escape")
        queued_input::key(dialog, Qt::Key_Escape);
      else
        queued_input::close(dialog);
    });
    // Only for a wait that holds the user's input back: the test ends, and fails, instead of hanging.
    bool failSafe = false;
    QTimer::singleShot(6000, dialog, [&] {
      failSafe = true;
      dialog->reject();
    });
    QElapsedTimer clock;
    clock.start();
    run(dialog, "sleep 1000");
    QVERIFY(!failSafe);
    QVERIFY(wasRunning);
    QCOMPARE(statusWhileRunning, QStringLiteral("Executing"));
    QVERIFY(clock.elapsed() < 3000);
    QTRY_VERIFY(alive.isNull());
    QTRY_VERIFY(paints > 0);
    view->removeEventFilter(&counter);
    QTest::qWait(200);
    QVERIFY(m_window->isVisible());
    QVERIFY(!ViewSlots[slot].has(Modified));
    // The same key given now, with no program running, types into the view.
    queued_input::key(view, Qt::Key_X, Qt::NoModifier, "x");
    QTRY_VERIFY(ViewSlots[slot].has(Modified));
  }

  // The compile key on a modified view asks with SAVE, the default: SAVE writes the view's file
  // before the Compile window opens, so the compiler reads what the view shows; CANCEL opens
  // nothing and writes nothing.
  void aModifiedViewIsSavedBeforeItIsCompiledWhenTheUserSaysSave()
  {
    const QString path = writeFile("unsaved.c", "int a;\n");
    m_window->openFile(path, 5);
    QMdiSubWindow* frame = m_window->client()->activeSubWindow();
    QVERIFY(frame != nullptr);
    QWidget* view = frame->widget();
    view->setFocus();
    // A click on the first character of the first record puts the cursor there.
    QWidget* text = static_cast<QAbstractScrollArea*>(view)->viewport();
    QTRY_VERIFY(text->height() > 3 * 14);
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(10, 7));
    queued_input::key(view, Qt::Key_B, Qt::NoModifier, "b");
    const auto slot = slotOfClient(view);
    QVERIFY(slot);
    QTRY_VERIFY(ViewSlots[*slot].has(Modified));
    const auto onDisk = [&path] {
      QFile f(path);
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("none");
    };

    m_answers = {222};
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(m_window->findChild<CompileDialog*>() == nullptr);
    QCOMPARE(onDisk(), QByteArray("int a;\n"));

    m_boxes.clear();
    m_answers = {226};
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY(m_boxes[0].startsWith("prompt|"));
    QVERIFY(m_window->findChild<CompileDialog*>() != nullptr);
    QVERIFY(onDisk() != QByteArray("int a;\n"));
    QVERIFY(onDisk().contains('b'));
    QVERIFY(!ViewSlots[*slot].has(Modified));
  }
};

QTEST_MAIN(CompileTest)
#include "compile_test.moc"
