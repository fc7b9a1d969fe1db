// What a source view shows on the screen after an edit that repaints only a part of it: exactly
// the picture a full repaint of the same state gives, also where the edit changed the comment
// state of the records below it (a comment opened or closed) or made a record a comment record.

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

#include "main_window_fixture.h"
#include "shown_pixels.h"

#include "document/view_slot.h"
#include "settings/user_settings.h"
#include "view/qt/source_view_widget.h"

namespace {

enum class Edit { Type, Delete, Enter, Paste };

// A C file with a block comment over two records and code below it.
const QByteArray CFile = "int a;\r\n"
                         "int b;\r\n"
                         "/* one\r\n"
                         "   two */\r\n"
                         "int c;\r\n"
                         "int d;\r\n"
                         "int e;\r\n";

// An S/370 assembler file: a `*` in column 1 makes a record a comment record.
const QByteArray AsmFile = "         LR    1,2\r\n"
                           "         L     3,X\r\n"
                           "*        REMARK\r\n"
                           "         BR    14\r\n";

} // namespace

Q_DECLARE_METATYPE(Edit)

class EditPixelsTest : public QObject, public MainWindowFixture {
  Q_OBJECT

  int m_slot = -1;

  SourceViewWidget* view() { return static_cast<SourceViewWidget*>(ViewSlots[m_slot].client); }
  QWidget* text() { return view()->viewport(); }
  ViewSlot& slot() { return ViewSlots[m_slot]; }

  QString record(int number)
  {
    const std::optional<RecordPosition> at = LocateRecord(slot(), number - 1);
    return at ? QString::fromLatin1(at->record().text(), at->record().length()) : QString();
  }

  bool openFile(const QByteArray& bytes, const QString& name, int language)
  {
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
      return false;
    file.close();
    m_window->openFile(path.toStdString(), language);
    const auto s = slotOfClient(m_window->client()->activeSubWindow()->widget());
    if (!s)
      return false;
    m_slot = *s;
    view()->setFocus();
    if (!QTest::qWaitFor([&] { return text()->height() > 10 * UserSettings.lineHeight; }))
      return false;
    settlePaints();
    return true;
  }

private slots:
  void initTestCase()
  {
    // A steady caret: the two pictures compared must not differ by a flash between them.
    QApplication::setCursorFlashTime(0);
  }

  void init() { QVERIFY(startMainWindow()); }
  void cleanup() { stopMainWindow(); }

  void anEditShowsAsAFullRepaintWould_data()
  {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("recordNumber");
    QTest::addColumn<int>("column");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("text");  // typed one key at a time, or pasted
    QTest::addColumn<int>("changed");   // the record whose text shows the edit was made
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("suppressed");  // comment records suppressed

    QTest::newRow("C: a whole comment typed at a record's start")
        << CFile << 5 << 2 << 1 << Edit::Type << "/* x */" << 2 << "/* x */int b;" << false;
    QTest::newRow("C: a comment opened over the records below")
        << CFile << 5 << 6 << 1 << Edit::Type << "/*" << 6 << "/*int d;" << false;
    QTest::newRow("C: a comment closed early") << CFile << 5 << 3 << 4 << Edit::Type << "*/" << 3 << "/* */one" << false;
    QTest::newRow("C: the end of a block comment deleted")
        << CFile << 5 << 4 << 8 << Edit::Delete << "" << 4 << "   two /" << false;
    QTest::newRow("C: Enter inside a comment") << CFile << 5 << 3 << 4 << Edit::Enter << "" << 4 << "one" << false;
    QTest::newRow("C: a line holding the end of a comment pasted")
        << QByteArray("int a;\r\n/* open\r\nint b;\r\nint c;\r\n") << 5 << 3 << 1 << Edit::Paste << "x */\n" << 3
        << "x */" << false;
    QTest::newRow("A37: a comment record made by its first column")
        << AsmFile << 1 << 2 << 1 << Edit::Type << "*" << 2 << "*         L     3,X" << false;
    QTest::newRow("A37: a comment record made code again")
        << AsmFile << 1 << 3 << 1 << Edit::Delete << "" << 3 << "        REMARK" << false;
    // With comment records suppressed a record that becomes one folds into a marker with the
    // comment records after it, and the rows below move up. The key that folds it is the last
    // one that changes it: the cursor then stands on the marker.
    QTest::newRow("C, comments suppressed: a record made a comment record")
        << CFile << 5 << 2 << 1 << Edit::Type << "/* */" << 2 << "/*int b;" << true;
    QTest::newRow("A37, comments suppressed: a record made a comment record")
        << AsmFile << 1 << 2 << 1 << Edit::Type << "*" << 2 << "*         L     3,X" << true;
  }

  void anEditShowsAsAFullRepaintWould()
  {
    QFETCH(QByteArray, file);
    QFETCH(int, language);
    QFETCH(int, recordNumber);
    QFETCH(int, column);
    QFETCH(Edit, edit);
    QFETCH(QString, text);
    QFETCH(int, changed);
    QFETCH(QString, after);
    QFETCH(bool, suppressed);
    QVERIFY(openFile(file, language == 1 ? "edited.a37" : "edited.c", language));
    slot().flags2 |= InsertMode;
    slot().set(CommentsSuppressed, suppressed);
    slot().markRecord = slot().markEndRecord = recordNumber;
    slot().markColumn = slot().markEndColumn = column;
    this->text()->update();
    QVERIFY(agreesWithFullRepaint(this->text(), "before the edit"));
    switch (edit) {
    case Edit::Type:
      // Each key is a partial repaint of its own; each must come out right.
      for (const QChar c : text) {
        QTest::keyClicks(view(), QString(c));
        QVERIFY2(agreesWithFullRepaint(this->text(), QStringLiteral("after typing %1").arg(c)), qPrintable(c));
      }
      break;
    case Edit::Delete:
      QTest::keyClick(view(), Qt::Key_Delete);
      break;
    case Edit::Enter:
      QTest::keyClick(view(), Qt::Key_Return);
      break;
    case Edit::Paste:
      QGuiApplication::clipboard()->setText(text);
      QTest::keyClick(view(), Qt::Key_Insert, Qt::ShiftModifier);
      break;
    }
    QCOMPARE(record(changed), after);
    QVERIFY(agreesWithFullRepaint(this->text(), QTest::currentDataTag()));
  }
};

QTEST_MAIN(EditPixelsTest)
#include "edit_pixels_test.moc"
