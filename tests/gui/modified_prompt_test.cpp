// The "has been modified !" prompt answers CONTINUE or CANCEL; leaving it any other way keeps
// the user's changes.

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "document/document_host.h"
#include "document/qt/modified_prompt.h"

class ModifiedPromptTest : public QObject {
  Q_OBJECT

  // Runs the prompt (with SAVE when `offerSave`) and, once it is up, lets `act` answer it.
  int answerWith(const std::function<void(QDialog*)>& act, QString* shownName = nullptr, bool offerSave = false)
  {
    QTimer::singleShot(0, [&] {
      auto* prompt = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      QVERIFY(prompt != nullptr);
      if (shownName)
        *shownName = prompt->findChild<QLabel*>("224")->text();
      act(prompt);
    });
    return ModifiedPrompt::ask("/some/where/a file name longer than thirty-one characters.c", nullptr, offerSave);
  }

private slots:
  void answers()
  {
    QString name;
    QCOMPARE(answerWith([](QDialog* d) { QTest::mouseClick(d->findChild<QPushButton*>("223"), Qt::LeftButton); }, &name), PromptContinue);
    QCOMPARE(name, QString("/some/where/a file name longer than thirty-one characters.c"));
    QCOMPARE(answerWith([](QDialog* d) { QTest::mouseClick(d->findChild<QPushButton*>("222"), Qt::LeftButton); }), PromptCancel);
    // Enter takes the default button, CONTINUE.
    QCOMPARE(answerWith([](QDialog* d) { QTest::keyClick(d, Qt::Key_Return); }), PromptContinue);
    // Escape and closing the window keep the view.
    QCOMPARE(answerWith([](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }), PromptCancel);
    QCOMPARE(answerWith([](QDialog* d) { d->close(); }), PromptCancel);
  }

  // Where the caller can save, SAVE is offered and is the default; the other answers stay.
  void answersWithSave()
  {
    const auto click = [](const char* id) {
      return [id](QDialog* d) { QTest::mouseClick(d->findChild<QPushButton*>(id), Qt::LeftButton); };
    };
    QCOMPARE(answerWith(click("226"), nullptr, true), PromptSave);
    QCOMPARE(answerWith(click("223"), nullptr, true), PromptContinue);
    QCOMPARE(answerWith(click("222"), nullptr, true), PromptCancel);
    QCOMPARE(answerWith([](QDialog* d) { QTest::keyClick(d, Qt::Key_Return); }, nullptr, true), PromptSave);
    QCOMPARE(answerWith([](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }, nullptr, true), PromptCancel);
    QCOMPARE(answerWith([](QDialog* d) {
      QCOMPARE(d->findChild<QPushButton*>("226")->text(), QString("SAVE"));
      QVERIFY(d->findChild<QPushButton*>("226")->isDefault());
      d->reject();
    }, nullptr, true), PromptCancel);
    // Without it, no SAVE button.
    QCOMPARE(answerWith([](QDialog* d) {
      QVERIFY(d->findChild<QPushButton*>("226") == nullptr);
      d->reject();
    }), PromptCancel);
  }

  void texts()
  {
    QTimer::singleShot(0, [] {
      auto* prompt = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      QVERIFY(prompt != nullptr);
      QCOMPARE(prompt->windowTitle(), QString("Tavix"));
      QCOMPARE(prompt->findChild<QLabel*>("225")->text(), QString("has been modified !"));
      QCOMPARE(prompt->findChild<QPushButton*>("223")->text(), QString("CONTINUE"));
      QCOMPARE(prompt->findChild<QPushButton*>("222")->text(), QString("CANCEL"));
      QVERIFY(!prompt->findChild<QLabel*>("221")->pixmap().isNull());
      prompt->reject();
    });
    ModifiedPrompt::ask("x.c", nullptr);
  }
};

QTEST_MAIN(ModifiedPromptTest)
#include "modified_prompt_test.moc"
