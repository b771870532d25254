/*
 * Table-driven checks of three free functions: sessionNote() makes a note from a bus id,
 * busIdInNote() reads the id back from a note's bytes, and runsInAnotherSession() compares a noted
 * id with the caller's own. The rows of a _data() slot feed the slot named like it. A note is 32
 * lowercase hexadecimal digits and a line end; the rows expect an empty array for whatever does
 * not fit.
 */
#include <QTest>

#include "platform/SessionNote.h"

namespace {

const QByteArray kBus = "0123456789abcdef0123456789abcdef";
const QByteArray kOtherBus = "fedcba9876543210fedcba9876543210";

}  // namespace

// What a lock file's note says of the running copy's session bus, and when a later start takes
// it for another session's.
class TestSessionNote : public QObject {
  Q_OBJECT

 private slots:
  void sessionNote_data() {
    QTest::addColumn<QByteArray>("busId");
    QTest::addColumn<QByteArray>("note");
    QTest::newRow("a bus id") << kBus << kBus + '\n';
    QTest::newRow("no bus") << QByteArray() << QByteArray();
    QTest::newRow("one digit short") << kBus.chopped(1) << QByteArray();
    QTest::newRow("capitals") << kBus.toUpper() << QByteArray();
    QTest::newRow("a bus address") << QByteArray("unix:path=/run/user/0/bus") << QByteArray();
  }
  void sessionNote() {
    QFETCH(QByteArray, busId);
    QFETCH(QByteArray, note);
    // The leading :: reaches the free function, which this slot of the same name hides inside the
    // class.
    QCOMPARE(::sessionNote(busId), note);
  }

  void busIdInNote_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("busId");
    QTest::newRow("a note") << kBus + '\n' << kBus;
    // Reading is laxer than writing here: the line end may be absent, but nothing may follow it.
    QTest::newRow("without its line end") << kBus << kBus;
    QTest::newRow("nothing yet") << QByteArray() << QByteArray();
    QTest::newRow("cut short") << kBus.left(16) << QByteArray();
    QTest::newRow("more after it") << kBus + "\nmore" << QByteArray();
    QTest::newRow("two line ends") << kBus + "\n\n" << QByteArray();
    QTest::newRow("a blank before it") << ' ' + kBus << QByteArray();
    // Still 32 bytes after the swap, so a length check alone would let it through.
    QTest::newRow("a NUL byte in it")
        << QByteArray(kBus).replace(5, 1, QByteArray(1, '\0')) << QByteArray();
    QTest::newRow("not hexadecimal") << QByteArray(kBus).replace('a', 'g') + '\n' << QByteArray();
    QTest::newRow("twice as long") << kBus + kBus << QByteArray();
  }
  void busIdInNote() {
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, busId);
    QCOMPARE(::busIdInNote(content), busId);
  }

  void runsInAnotherSession_data() {
    QTest::addColumn<QByteArray>("noted");
    QTest::addColumn<QByteArray>("own");
    QTest::addColumn<bool>("another");
    QTest::newRow("the same bus") << kBus << kBus << false;
    QTest::newRow("another bus") << kBus << kOtherBus << true;
    // An empty id counts differently on each side: here it differs from the noted bus, while an
    // empty note below means no other session.
    QTest::newRow("this start without a bus") << kBus << QByteArray() << true;
    QTest::newRow("nothing noted yet") << QByteArray() << kBus << false;
    QTest::newRow("nothing noted, no bus") << QByteArray() << QByteArray() << false;
  }
  void runsInAnotherSession() {
    QFETCH(QByteArray, noted);
    QFETCH(QByteArray, own);
    QFETCH(bool, another);
    QCOMPARE(::runsInAnotherSession(noted, own), another);
  }
};

QTEST_GUILESS_MAIN(TestSessionNote)
#include "tst_sessionnote.moc"
