// A view's encoding offscreen: a UTF-8 file opens as UTF-8 and each character takes one column
// (a wide one two) on the screen and under the mouse; Options > Encoding shows and changes it
// with no byte changed; the clipboard, typing and saving go through the view's encoding, and a
// character it cannot hold is refused; a code page 437 file colours and saves as before.

#include <QApplication>
#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "dialog_fixture.h"
#include "shown_pixels.h"

#include "document/view_slot.h"
#include "language/isolated_label.h"
#include "language/locate_string.h"
#include "settings/text_encoding.h"
#include "settings/user_settings.h"

namespace {

QByteArray fileBytes(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray recordBytes(const ViewSlot& slot, int index)
{
  const SourceRecord& record = LocateRecord(slot, index)->record();
  return QByteArray(record.text(), record.length());
}

// Whether the glyph in `image`, on a white background, is drawn in the colour `rgb`: its
// darkest pixel, where the smoothing of the edges leaves the pen's own colour, is near it.
bool shows(const QImage& image, QRgb rgb)
{
  QRgb ink = 0xFFFFFF;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (qRed(p) + qGreen(p) + qBlue(p) < qRed(ink) + qGreen(ink) + qBlue(ink))
        ink = p;
    }
  return qAbs(qRed(ink) - qRed(rgb)) < 0x30 && qAbs(qGreen(ink) - qGreen(rgb)) < 0x30 &&
         qAbs(qBlue(ink) - qBlue(rgb)) < 0x30;
}

} // namespace

class EncodingTest : public QObject, public DialogFixture {
  Q_OBJECT

  QString m_path;

  int openData(const QString& name)
  {
    const QByteArray bytes = fileBytes(QStringLiteral(TAVIX_TEST_DATA "/encoding/") + name);
    m_path = writeFile(name, bytes);
    // Language 5, C.
    const int s = m_path.isEmpty() ? -1 : openInFocusedView(m_path, 5);
    settlePaints();  // the first paint tells which records the window shows
    return s;
  }

  // The pixels of the cell of `column` and window row `row` (both from 1).
  QImage cellPixels(int s, int column, int row)
  {
    return shownPixels(text(s)).copy(QRect(6 + (column - 1) * 8, (row - 1) * 14 + 1, 8, 13));
  }

  QMenu* encodingMenu() { return m_window->findChild<QMenu*>(QStringLiteral("410")); }

  // Options > Encoding opened; the item checked in it (its command id), 0 for none.
  int checkedEncoding()
  {
    m_window->activateWindow();
    if (!QTest::qWaitForWindowActive(m_window.get()))
      return -1;
    QMenu* menu = encodingMenu();
    menu->popup(QPoint(100, 100));
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
      return -1;
    int checked = 0;
    for (QAction* action : menu->actions())
      if (action->isChecked())
        checked = action->objectName().toInt();
    QTest::keyClick(menu, Qt::Key_Escape);
    return checked;
  }

  // Options > Encoding opened and an item chosen by its underlined key, as the user picks it.
  void chooseEncoding(Qt::Key key)
  {
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QMenu* menu = encodingMenu();
    menu->popup(QPoint(100, 100));
    QTRY_VERIFY(menu->isVisible());
    QTest::keyClick(menu, key);
    QTRY_VERIFY(!menu->isVisible());
  }

  // Ctrl+Shift+s and the dialog's Save button clicked; the file's bytes afterwards.
  QByteArray saveView(int s)
  {
    view(s)->setFocus();
    QTest::keyClick(view(s), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QWidget* dialog = shownTopLevel("1250");
    if (dialog == nullptr)
      return "no save dialog";
    QPointer<QWidget> open = dialog;
    auto* save = control<QPushButton>(dialog, "1253");
    QTest::mouseClick(save, Qt::LeftButton, {}, save->rect().center());
    if (!QTest::qWaitFor([&] { return open.isNull() || !open->isVisible(); }))
      return "save dialog still open";
    return fileBytes(m_path);
  }

  // A character typed as the keyboard sends it: a key event whose text is the character.
  static void typeInto(QWidget* widget, const QString& character)
  {
    QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, character, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, character, Qt::NoModifier);
  }
  void typeText(int s, const QString& character) { typeInto(view(s), character); }

private slots:
  void init()
  {
    QVERIFY(startMainWindow());
    QApplication::clipboard()->clear();
    resetLocateString();
    resetIsolatedLabel();
  }
  void cleanup()
  {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->objectName() == "1250" || widget->objectName() == "1200" || widget->objectName() == "301" ||
          widget->objectName() == "950")
        widget->close();
    for (ViewSlot& slot : ViewSlots)
      slot.set(Modified, false);
    stopMainWindow();
  }

  void aUtf8FileOpensAsUtf8WithACharacterAColumn()
  {
    const int s = openData("utf8_comments.c");
    QVERIFY(s >= 0);
    ViewSlot& slot = ViewSlots[s];
    QCOMPARE(slot.textEncoding(), TextEncoding::Utf8);
    QCOMPARE(checkedEncoding(), 412);

    // Rows 7 to 9 hold "/*é*/Z", "/*e*/Z" and "/*日*/Z": Z, drawn apart from the comment,
    // stands in column 6 after é, and in column 7 after the wide 日.
    const QImage z = cellPixels(s, 6, 8);
    QCOMPARE(cellPixels(s, 6, 7), z);
    QCOMPARE(cellPixels(s, 7, 9), z);
    QVERIFY(cellPixels(s, 3, 7) != cellPixels(s, 3, 8));

    // A click lands on the character drawn there: the '*' after é is byte column 5; either half
    // of 日 is its first byte.
    QTest::mouseClick(text(s), Qt::LeftButton, {}, cell(4, 7));
    QCOMPARE(slot.markRecord, 7);
    QCOMPARE(slot.markColumn, 5);
    QTest::mouseClick(text(s), Qt::LeftButton, {}, cell(4, 9));
    QCOMPARE(slot.markColumn, 3);
    // Right steps over the whole character.
    QTest::keyClick(view(s), Qt::Key_Right);
    QCOMPARE(slot.markColumn, 6);
    QTest::keyClick(view(s), Qt::Key_Left);
    QCOMPARE(slot.markColumn, 3);

    // Code page 437 draws é as two glyphs, so Z moves to column 7; not a byte changes.
    const QByteArray before = recordBytes(slot, 6);
    chooseEncoding(Qt::Key_4);
    QCOMPARE(slot.textEncoding(), TextEncoding::Cp437);
    QCOMPARE(checkedEncoding(), 411);
    QCOMPARE(cellPixels(s, 7, 7), z);
    QVERIFY(cellPixels(s, 6, 7) != z);
    QCOMPARE(recordBytes(slot, 6), before);
    QVERIFY(!slot.has(Modified));
    chooseEncoding(Qt::Key_U);
    QCOMPARE(slot.textEncoding(), TextEncoding::Utf8);
    QCOMPARE(cellPixels(s, 6, 7), z);
  }

  void copyingGivesTheUtf8TextAndDeleteTakesWholeCharacters()
  {
    const int s = openData("utf8_comments.c");
    QVERIFY(s >= 0);
    const QString line = QString::fromUtf8(recordBytes(ViewSlots[s], 4));
    QVERIFY(line.contains(QString::fromUtf8("日本語")));
    QTest::mouseClick(text(s), Qt::LeftButton, {}, cell(1, 5));
    // The area runs from the first character to the last: one Shift+Right a character.
    for (qsizetype i = 1; i < line.size(); ++i)
      QTest::keyClick(view(s), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(view(s), Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), line + "\r\n");

    // An area that ends on é takes both its bytes; Delete on é takes the whole character.
    QTest::mouseClick(text(s), Qt::LeftButton, {}, cell(1, 7));
    QTest::keyClick(view(s), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(view(s), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(view(s), Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString::fromUtf8("/*é"));
    QTest::mouseClick(text(s), Qt::LeftButton, {}, cell(3, 7));
    QTest::keyClick(view(s), Qt::Key_Delete);
    QCOMPARE(recordBytes(ViewSlots[s], 6), QByteArray("/**/Z"));
  }

  void typingAndPastingWriteTheViewsEncoding()
  {
    const int s = openData("utf8_comments.c");
    QVERIFY(s >= 0);
    ViewSlot& slot = ViewSlots[s];
    // é typed after "/*" of the first record, then x after it: the cursor passed both bytes.
    QTest::mouseClick(text(s), Qt::LeftButton, {}, cell(3, 1));
    typeText(s, QString::fromUtf8("é"));
    QTest::keyClick(view(s), Qt::Key_X);
    QCOMPARE(recordBytes(slot, 0), QByteArray("/*\xC3\xA9x caf\xC3\xA9 \xC3\xBC" "ber */"));
    // With Alt held, as a keyboard layout gives some characters, é is still its two bytes.
    QTest::sendKeyEvent(QTest::Press, view(s), Qt::Key_unknown, QString::fromUtf8("é"), Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Release, view(s), Qt::Key_unknown, QString::fromUtf8("é"), Qt::AltModifier);
    QCOMPARE(recordBytes(slot, 0).left(7), QByteArray("/*\xC3\xA9x\xC3\xA9"));
    QTest::keyClick(view(s), Qt::Key_Left);
    QTest::keyClick(view(s), Qt::Key_Delete);
    QCOMPARE(recordBytes(slot, 0), QByteArray("/*\xC3\xA9x caf\xC3\xA9 \xC3\xBC" "ber */"));
    // The euro sign pasted goes in as its three bytes.
    QApplication::clipboard()->setText(QString::fromUtf8("€"));
    QTest::keyClick(view(s), Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(recordBytes(slot, 0).left(8), QByteArray("/*\xC3\xA9x\xE2\x82\xAC"));
    QVERIFY(m_boxes.isEmpty());
    const QByteArray saved = saveView(s);
    QVERIFY(saved.startsWith("/*\xC3\xA9x\xE2\x82\xAC caf\xC3\xA9"));
    const QByteArray original = fileBytes(QStringLiteral(TAVIX_TEST_DATA "/encoding/utf8_comments.c"));
    QCOMPARE(saved.mid(saved.indexOf('\n')), original.mid(original.indexOf('\n')));

    // Latin-1 writes é as one byte and has no euro sign: typing or pasting it is refused.
    chooseEncoding(Qt::Key_L);
    view(s)->setFocus();
    QTest::mouseClick(text(s), Qt::LeftButton, {}, cell(1, 2));
    typeText(s, QString::fromUtf8("é"));
    QCOMPARE(recordBytes(slot, 1), QByteArray("\xE9int main(void)"));
    const QByteArray kept = recordBytes(slot, 1);
    typeText(s, QString::fromUtf8("€"));
    QCOMPARE(m_boxes, QStringList{"info|U+20AC cannot be written in Latin-1 !|Tavix"});
    QTest::keyClick(view(s), Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(m_boxes.size(), 2);
    QCOMPARE(recordBytes(slot, 1), kept);
  }

  void editLineShowsAndTakesTheViewsCharacters()
  {
    const int s = openData("utf8_comments.c");
    QVERIFY(s >= 0);
    ViewSlot& slot = ViewSlots[s];
    const auto openEditLine = [&](int row) -> QPlainTextEdit* {
      QTest::mouseClick(text(s), Qt::LeftButton, {}, cell(1, row));
      QTest::keyClick(view(s), Qt::Key_E, Qt::ControlModifier);
      QWidget* dialog = shownTopLevel("1200");
      return dialog != nullptr ? control<QPlainTextEdit>(dialog, "1204") : nullptr;
    };
    const auto modify = [&] {
      QWidget* dialog = shownTopLevel("1200");
      auto* button = control<QPushButton>(dialog, "1201");
      QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    };
    QPlainTextEdit* entry = openEditLine(4);
    QVERIFY(entry != nullptr);
    QCOMPARE(entry->toPlainText(), QString::fromUtf8("  /* Ελληνικά */"));
    QTest::keyClick(entry, Qt::Key_End);
    typeInto(entry, QString::fromUtf8("é"));
    modify();
    QTRY_VERIFY(shownTopLevel("1200") == nullptr);
    QCOMPARE(recordBytes(slot, 3), QString::fromUtf8("  /* Ελληνικά */é").toUtf8());

    // In code page 437 the same record shows a glyph a byte, and Greek that is not in it is refused.
    chooseEncoding(Qt::Key_4);
    view(s)->setFocus();
    entry = openEditLine(1);
    QVERIFY(entry != nullptr);
    QCOMPARE(entry->toPlainText(), QString::fromUtf8("/* caf├⌐ ├╝ber */"));
    const QByteArray before = recordBytes(slot, 0);
    QTest::keyClick(entry, Qt::Key_End);
    typeInto(entry, QString::fromUtf8("Ω"));  // code page 437 has it: byte 0xEA
    modify();
    QTRY_VERIFY(shownTopLevel("1200") == nullptr);
    QCOMPARE(recordBytes(slot, 0), before + "\xEA");
    entry = openEditLine(1);
    QTest::keyClick(entry, Qt::Key_End);
    typeInto(entry, QString::fromUtf8("λ"));
    modify();
    QCOMPARE(m_boxes, QStringList{"info|U+03BB cannot be written in Code page 437 !|Tavix"});
    QCOMPARE(recordBytes(slot, 0), before + "\xEA");
  }

  void locateAndTheXrefListCountCharacters()
  {
    // The third record: total, then 100 characters of two bytes each (200 bytes), past the 80
    // characters an item shows.
    QByteArray longRecord = "total ";
    for (int i = 0; i < 100; ++i)
      longRecord += "\xC3\xA9";
    m_path = writeFile("total.c", "int total; /* caf\xC3\xA9 */\ntotal = 1; /* \xE6\x97\xA5\xE6\x9C\xAC total */\n" +
                                      longRecord + "\n");
    const int s = openInFocusedView(m_path, 5);
    QVERIFY(s >= 0);
    settlePaints();
    ViewSlot& slot = ViewSlots[s];
    QCOMPARE(slot.textEncoding(), TextEncoding::Utf8);

    // Locate finds the UTF-8 bytes of what is typed; the cursor stands on 日, column 15 on the
    // screen, byte column 15 after the ASCII before it.
    QTest::keyClick(view(s), Qt::Key_F6);
    QWidget* dialog = shownTopLevel("301");
    QVERIFY(dialog != nullptr);
    auto* argument = control<QComboBox>(dialog, "302");
    // Case sensitive: Normal mode's upper-case copy makes every byte past ASCII a blank.
    auto* caseSensitive = control<QRadioButton>(dialog, "305");
    QTest::mouseClick(caseSensitive, Qt::LeftButton, {}, QPoint(4, caseSensitive->height() / 2));
    QVERIFY(caseSensitive->isChecked());
    typeInto(argument->lineEdit(), QString::fromUtf8("日本"));
    auto* locate = control<QPushButton>(dialog, "303");
    QTest::mouseClick(locate, Qt::LeftButton, {}, locate->rect().center());
    QCOMPARE(slot.markRecord, 2);
    QCOMPARE(slot.markColumn, 15);
    QVERIFY(m_boxes.isEmpty());
    dialog->close();

    // The XREF list shows each record's characters.
    view(s)->setFocus();
    QTest::keyClick(view(s), Qt::Key_Home);  // back to the first record
    QTest::mouseClick(text(s), Qt::LeftButton, {}, cell(6, 1));
    QCOMPARE(QByteArray(IsolatedLabel.text, IsolatedLabel.length), QByteArray("total"));
    QTest::keyClick(view(s), Qt::Key_X, Qt::ControlModifier);
    QWidget* xref = shownTopLevel("950");
    QVERIFY(xref != nullptr);
    QAbstractItemModel* items = xref->findChild<QAbstractItemView*>(QStringLiteral("951"))->model();
    QCOMPARE(items->rowCount(), 3);
    QCOMPARE(items->index(0, 0).data().toString(), QString::fromUtf8("00001 int total; /* café */"));
    QCOMPARE(items->index(1, 0).data().toString(), QString::fromUtf8("00002 total = 1; /* 日本 total */"));
    // 80 characters of the record, not 80 bytes: "total " and 74 of its é.
    QCOMPARE(items->index(2, 0).data().toString(), "00003 total " + QString(74, QChar(0xE9)));
    xref->close();
  }

  // A character the view's encoding cannot hold is refused with a message when it is searched for
  // or put in: never a '?' that would find a question mark or write one.
  void aCharacterTheViewCannotHoldIsNeitherSearchedNorWritten()
  {
    m_path = writeFile("ask.c", "a ? b\nfoo x\n");
    const int s = openInFocusedView(m_path, 5);
    QVERIFY(s >= 0);
    ViewSlot& slot = ViewSlots[s];
    QCOMPARE(slot.textEncoding(), TextEncoding::Cp437);
    QTest::keyClick(view(s), Qt::Key_F6);
    QWidget* dialog = shownTopLevel("301");
    QVERIFY(dialog != nullptr);
    auto* argument = control<QComboBox>(dialog, "302");
    auto* locate = control<QPushButton>(dialog, "303");
    typeInto(argument->lineEdit(), QString::fromUtf8("λ"));
    QTest::mouseClick(locate, Qt::LeftButton, {}, locate->rect().center());
    QCOMPARE(m_boxes, QStringList{"info|U+03BB cannot be written in Code page 437 !|Tavix"});
    QVERIFY(slot.markRecord != 1);

    // Found, then a replacement the encoding cannot hold: the record stays as it was.
    m_boxes.clear();
    argument->lineEdit()->clear();
    QTest::keyClicks(argument->lineEdit(), "foo");
    QTest::mouseClick(locate, Qt::LeftButton, {}, locate->rect().center());
    QCOMPARE(slot.markRecord, 2);
    typeInto(control<QLineEdit>(dialog, "311"), QString::fromUtf8("λ"));
    auto* replace = control<QPushButton>(dialog, "310");
    QTest::mouseClick(replace, Qt::LeftButton, {}, replace->rect().center());
    QCOMPARE(m_boxes, QStringList{"info|U+03BB cannot be written in Code page 437 !|Tavix"});
    QCOMPARE(recordBytes(slot, 1), QByteArray("foo x"));
    QVERIFY(!slot.has(Modified));
  }

  void anUnchangedFileSavesByteForByteInEveryEncoding()
  {
    // A bad byte, a lone continuation byte and mixed line ends among UTF-8 text.
    const QByteArray bytes("caf\xC3\xA9\r\n\xFF bad\n\xA9 lone\r\n\xE6\x97\xA5", 24);
    m_path = writeFile("mixed.txt", bytes);
    const int s = openInFocusedView(m_path, 0);
    QVERIFY(s >= 0);
    settlePaints();
    // Not valid UTF-8: shown as code page 437.
    QCOMPARE(ViewSlots[s].textEncoding(), TextEncoding::Cp437);
    QCOMPARE(saveView(s), bytes);
    chooseEncoding(Qt::Key_U);
    QCOMPARE(saveView(s), bytes);
    chooseEncoding(Qt::Key_L);
    QCOMPARE(saveView(s), bytes);

    const QByteArray utf8 = fileBytes(QStringLiteral(TAVIX_TEST_DATA "/encoding/utf8_comments.c"));
    const int u = openData("utf8_comments.c");
    QCOMPARE(ViewSlots[u].textEncoding(), TextEncoding::Utf8);
    QCOMPARE(saveView(u), utf8);
    QVERIFY(m_boxes.isEmpty());
  }

  void movedPixelsLookAsAFullPaintDoes()
  {
    // Keywords, comments and characters of one to three bytes on every line, some past the
    // window's right edge, so that moving the pixels up, down and sideways moves all of them.
    QByteArray bytes;
    for (int i = 0; i < 80; ++i)
      bytes += "int caf\xC3\xA9_" + QByteArray::number(i) + " = 1; /* \xE6\x97\xA5\xE6\x9C\xAC \xCE\xB1" +
               QByteArray(i % 7 * 20, ' ') + "\xC3\xBC end */\n";
    m_path = writeFile("scroll.c", bytes);
    const int s = openInFocusedView(m_path, 5);
    QVERIFY(s >= 0);
    settlePaints();
    QCOMPARE(ViewSlots[s].textEncoding(), TextEncoding::Utf8);
    // The cursor stepping back over characters of several bytes: its old place and its new one
    // are repainted where the characters stand on the screen.
    // The e of "end" on the top row, after 日本 α ü (columns 20 to 27 of the record).
    QTest::mouseClick(text(s), Qt::LeftButton, {}, cell(29, 1));
    for (int i = 0; i < 2; ++i) {
      QTest::keyClick(view(s), Qt::Key_Left);
      QVERIFY2(agreesWithFullRepaint(text(s), QStringLiteral("left %1 after the click").arg(i + 1)), "caret");
    }
    QTest::mouseClick(text(s), Qt::LeftButton, {}, cell(12, 3));
    const struct {
      const char* name;
      Qt::Key key;
      int times;
    } steps[] = {{"down past the bottom", Qt::Key_Down, 60}, {"right past the edge", Qt::Key_Right, 120},
                 {"up past the top", Qt::Key_Up, 50}, {"left past the edge", Qt::Key_Left, 100}};
    int cuts = 0;
    for (const auto& step : steps) {
      for (int i = 0; i < step.times; ++i) {
        QTest::keyClick(view(s), step.key);
        // 日 stands on columns 20 and 21 of rows 0 to 9 and one further on in the others: the
        // window's left edge cuts it in half here.
        const int first = ViewSlots[s].firstColumn;
        if (step.key == Qt::Key_Right && first >= 19 && first <= 22) {
          QVERIFY2(agreesWithFullRepaint(text(s), QStringLiteral("first column %1").arg(first)), "wide character cut");
          ++cuts;
        }
      }
      QVERIFY2(agreesWithFullRepaint(text(s), QString::fromLatin1(step.name)), step.name);
    }
    QCOMPARE(cuts, 4);
  }


  void aFileLoadedAgainKeepsTheEncodingChosen()
  {
    const int s = openData("utf8_comments.c");
    QVERIFY(s >= 0);
    chooseEncoding(Qt::Key_L);
    QCOMPARE(ViewSlots[s].textEncoding(), TextEncoding::Latin1);
    QTest::qWait(20);  // a modification time of its own
    QVERIFY(!writeFile("utf8_comments.c", "/* caf\xC3\xA9 */\n").isEmpty());
    m_answers << QMessageBox::Yes;
    QVERIFY(comeBack());
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(recordBytes(ViewSlots[s], 0), QByteArray("/* caf\xC3\xA9 */"));
    QCOMPARE(ViewSlots[s].textEncoding(), TextEncoding::Latin1);
  }

  void aCodePage437FileColoursAndSavesAsBefore()
  {
    UserSettings.keyword = 1;  // the Keyword option on, as stored in the profile
    const int s = openData("cp437_comments.c");
    QVERIFY(s >= 0);
    ViewSlot& slot = ViewSlots[s];
    QCOMPARE(slot.textEncoding(), TextEncoding::Cp437);
    // "int x; /* éü αß */": the keyword dark green, the comment and its bytes dark cyan, one
    // glyph a byte.
    QVERIFY(shows(cellPixels(s, 1, 1), 0x008000));
    QVERIFY(shows(cellPixels(s, 11, 1), 0x008080));
    QVERIFY(shows(cellPixels(s, 12, 1), 0x008080));
    QVERIFY(cellPixels(s, 11, 1) != cellPixels(s, 12, 1));
    QVERIFY(shows(cellPixels(s, 17, 1), 0x008080));  // the comment's end after four bytes
    QCOMPARE(saveView(s), fileBytes(QStringLiteral(TAVIX_TEST_DATA "/encoding/cp437_comments.c")));
    // A euro sign has no byte in code page 437.
    QTest::mouseClick(text(s), Qt::LeftButton, {}, cell(1, 2));
    typeText(s, QString::fromUtf8("€"));
    QCOMPARE(m_boxes, QStringList{"info|U+20AC cannot be written in Code page 437 !|Tavix"});
    QCOMPARE(recordBytes(slot, 1), QByteArray("int y;"));
  }
};

QTEST_MAIN(EncodingTest)
#include "encoding_test.moc"
