#include <QTest>

#include "navigation/FindTyping.h"

// One press: the character, and the milliseconds since the one before.
struct Press {
  char character;
  qint64 after = 100;
};
Q_DECLARE_METATYPE(std::vector<Press>)

class TestFindTyping : public QObject {
  Q_OBJECT

 private slots:
  void typesAsAKeyboardOrAPhoneKeypad_data() {
    QTest::addColumn<std::vector<Press>>("presses");
    QTest::addColumn<QString>("text");
    QTest::newRow("letters") << std::vector<Press>{{'e'}, {'p'}} << "ep";
    QTest::newRow("a digit alone is its key's first letter") << std::vector<Press>{{'2'}} << "a";
    QTest::newRow("again within a moment: the next letter")
        << std::vector<Press>{{'2'}, {'2'}, {'2'}} << "c";
    QTest::newRow("past the letters, the digit, then round again")
        << std::vector<Press>{{'7'}, {'7'}, {'7'}, {'7'}, {'7'}, {'7'}} << "p";
    QTest::newRow("another digit: the next letter")
        << std::vector<Press>{{'4'}, {'4'}, {'3'}} << "hd";
    QTest::newRow("a pause: the next letter, also on the same key")
        << std::vector<Press>{{'2'}, {'2', kKeypadMoment + 1}} << "aa";
    QTest::newRow("just within the moment") << std::vector<Press>{{'2'}, {'2', kKeypadMoment}}
                                            << "b";
    QTest::newRow("0 is a blank") << std::vector<Press>{{'3'}, {'0'}, {'8'}} << "d t";
    QTest::newRow("after a typed letter a digit is a digit")
        << std::vector<Press>{{'e'}, {'2'}, {'2'}} << "e22";
    QTest::newRow("a blank typed is no letter: digits still type letters")
        << std::vector<Press>{{' '}, {'2'}} << " a";
  }
  void typesAsAKeyboardOrAPhoneKeypad() {
    QFETCH(std::vector<Press>, presses);
    QFETCH(QString, text);
    FindTyping typing;
    qint64 now = 5000;
    for (const Press& press : presses) typing.type(QChar(press.character), now += press.after);
    QCOMPARE(typing.text(), text);
  }

  // Backspace takes the letter back, and the key after it starts a new one.
  void backspaceTakesTheLastCharacter() {
    FindTyping typing;
    typing.type(u'2', 0);
    typing.type(u'2', 10);
    typing.eraseLast();
    QCOMPARE(typing.text(), "");
    typing.type(u'2', 20);
    QCOMPARE(typing.text(), "a");
    typing.eraseLast();
    typing.eraseLast();  // nothing left to erase
    QCOMPARE(typing.text(), "");
  }
};

QTEST_GUILESS_MAIN(TestFindTyping)
#include "tst_findtyping.moc"
