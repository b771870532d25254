/*
 * Checks the order of a folder's entries and the selection that keeps only the first `limit` of
 * them while they are being offered. The tests feed an EntrySelection the way a scan does: reset
 * it, ask wouldKeep for each entry, call keep if it agrees, and take the sorted names at the end.
 * Most go through select(), and the limit test works on the object itself. Names are raw bytes on
 * the way in and decoded text on the way out. The list of omitted extensions is tested separately
 * at the end.
 */
#include <QProcess>
#include <QTest>
#include <string>
#include <vector>

#include "listing/EntryOrder.h"
#include "listing/OmittedExtensions.h"
#include "platform/FileNames.h"
#include "tests/LocaleProcess.h"

namespace {

// The time may be left out where entries are ordered by name.
struct Offered {
  EntryKind kind;
  QByteArray name;
  quint32 dosTime = 0;
};

// The names a selection of `limit` keeps from these entries, offered in this order as the
// folder scan offers them.
QStringList select(int sortMode, qsizetype limit, const std::vector<Offered>& entries) {
  EntrySelection selection;
  selection.reset(sortMode, limit);
  for (const Offered& entry : entries) {
    const std::string name = entry.name.toStdString();
    // Newest-first order is judged by the time alone, the other order by the name. The answer has
    // to come before keep, which is called only for entries that get in.
    if (sortMode == kSortNewestFirst ? selection.wouldKeep(entry.kind, entry.dosTime)
                                     : selection.wouldKeep(entry.kind, name))
      selection.keep(entry.kind, name, entry.dosTime);
  }
  int folderRows = 0;
  return selection.takeInOrder(folderRows);
}

}  // namespace

class TestEntryOrder : public QObject {
  Q_OBJECT

 private slots:
  // The file has both the first name and the newest time and still comes last in either mode. With
  // a limit of 2 it is the one that drops out.
  void kindComesFirstInBothModes() {
    const std::vector<Offered> entries = {{EntryKind::File, "a", 99},
                                          {EntryKind::Folder, "z", 1},
                                          {EntryKind::Parent, "..", 0}};
    for (int mode : {0, 1}) {
      QCOMPARE(select(mode, 3, entries), (QStringList{"..", "z", "a"}));
      QCOMPARE(select(mode, 2, entries), (QStringList{"..", "z"}));
    }
  }

  void newestFirstComparesUnsigned() {
    // A DOS time holds the years since 1980 from bit 25, the month from bit 21 and the day from
    // bit 16. 2044 - 1980 = 64, and 64 << 25 is 2^31, which a signed comparison would take for
    // negative and put last.
    const quint32 year2044 = quint32(64) << 25 | 1 << 21 | 1 << 16;  // bit 31 set
    const quint32 year2043 = quint32(63) << 25 | 1 << 21 | 1 << 16;
    const std::vector<Offered> entries = {{EntryKind::File, "before 1980", 0},
                                          {EntryKind::File, "2043", year2043},
                                          {EntryKind::File, "2044", year2044}};
    QCOMPARE(select(1, 3, entries), (QStringList{"2044", "2043", "before 1980"}));
    // The zero time was offered first and kept for a while; 2044, offered last, has to push it
    // out.
    QCOMPARE(select(1, 2, entries), (QStringList{"2044", "2043"}));
  }

  // Equal times in newest-first order, equal lower-cased names in name order: in the result
  // and at the limit, where an entry equal to the worst one kept comes too late.
  void selectionKeepsEnumerationOrderOfEqualKeys_data() {
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("timed");
    QTest::addColumn<QStringList>("named");
    QTest::newRow("all kept") << 10 << QStringList{"..", "b", "a", "c", "e"}
                              << QStringList{"a", "A", "b", "B", "B", "c"};
    // By time, a, b and c fill the three places; the parent entry pushes out c, the later of the
    // two with time 5, and e, equal to a, is turned away. By name, b, a and B fill them; A pushes
    // out B, and then c and the second B come too late.
    QTest::newRow("at the limit") << 3 << QStringList{"..", "b", "a"} << QStringList{"a", "A", "b"};
  }
  void selectionKeepsEnumerationOrderOfEqualKeys() {
    QFETCH(int, limit);
    QFETCH(QStringList, timed);
    QFETCH(QStringList, named);
    QCOMPARE(select(1, limit,
                    {{EntryKind::File, "a", 5},
                     {EntryKind::File, "b", 7},
                     {EntryKind::File, "c", 5},
                     {EntryKind::Parent, "..", 0},
                     {EntryKind::File, "e", 5}}),
             timed);
    std::vector<Offered> names;
    for (const char* name : {"b", "a", "B", "A", "c", "B"})
      names.push_back({EntryKind::File, name});
    QCOMPARE(select(0, limit, names), named);
  }

  // Offered from the last in order on, every entry must be let in and displaces a worse one;
  // offered from the first on, every entry after the limit is turned away.
  void selectionStopsAtTheLimit() {
    // Four digits make text order the same as number order; unpadded, "10" would come before "9".
    auto nameOf = [](int i) { return QString::number(i).rightJustified(4, u'0'); };
    // One object serves all rounds, so reset must also clear what the round before left.
    EntrySelection selection;
    for (bool backwards : {true, false}) {
      selection.reset(0, 500);
      for (int n = 0; n < 1700; ++n) {
        // Backwards, i runs from 1699 down to 0, so each name sorts before all those kept so far.
        // Forwards, the first 500 are already the answer.
        const int i = backwards ? 1699 - n : n;
        const std::string name = nameOf(i).toStdString();
        QCOMPARE(selection.wouldKeep(EntryKind::File, name), backwards || i < 500);
        if (backwards || i < 500) selection.keep(EntryKind::File, name);
      }
      QVERIFY(selection.full());
      int folderRows = 0;
      const QStringList first = selection.takeInOrder(folderRows);
      QCOMPARE(folderRows, 0);
      QCOMPARE(first.size(), 500);
      for (int i = 0; i < 500; ++i) QCOMPARE(first[i], nameOf(i));
    }
    // With a limit of 0 not even the parent entry gets in, and a keep called all the same must
    // leave the selection empty.
    selection.reset(0, 0);
    QVERIFY(!selection.wouldKeep(EntryKind::Parent, ".."));
    selection.keep(EntryKind::Parent, "..");
    // Starts at -1 to show that takeInOrder sets the count even when there is nothing to take.
    int folderRows = -1;
    QVERIFY(selection.takeInOrder(folderRows).isEmpty());
    QCOMPARE(folderRows, 0);
  }

  // Raw names compared as the lower case of their decoded text, by UTF-16 code units: from
  // their ASCII start where that settles it, otherwise in full. Rows with a locale run in a
  // copy of this program under that locale, which is read once per process.
  void selectionComparesRawNames_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    const QString any;
    // The fifth characters decide, "1" before "2"; the numbers 10 and 2 are not compared.
    QTest::newRow("digits compare as characters")
        << any << QByteArray("file10.mp4") << QByteArray("file2.mp4");
    QTest::newRow("blank before letters") << any << QByteArray(" z.mp4") << QByteArray("a.mp4");
    QTest::newRow("digit before letters") << any << QByteArray("9.mp4") << QByteArray("a.mp4");
    // The underscore, 0x5F, lies between "A", 0x41, and "a", 0x61, so this order holds only
    // against the lower case.
    QTest::newRow("underscore before letters") << any << QByteArray("_a") << QByteArray("a");
    QTest::newRow("case ignored") << any << QByteArray("Apple") << QByteArray("banana");
    QTest::newRow("prefix first") << any << QByteArray("AB") << QByteArray("abc");
    QTest::newRow("prefix before non-ASCII") << any << QByteArray("ab") << QByteArray("AB\xc3\xa9");
    QTest::newRow("ASCII decides before non-ASCII")
        << any << QByteArray("a\xc3\xa9") << QByteArray("B");
    // Both accented letters become the same, so a before b decides. The literal is split because
    // "a" would otherwise be read as one more hex digit of the escape.
    QTest::newRow("non-ASCII lower-cased")
        << any << QByteArray("\xc3\x89" "a") << QByteArray("\xc3\xa9" "b");
    QTest::newRow("after the ASCII start")
        << any << QByteArray("x\xc3\x89" "a") << QByteArray("X\xc3\xa9" "b");
    // Code units, not code points: the pair of U+1F600 starts with 0xD83D, below U+FF41.
    QTest::newRow("surrogate pair before fullwidth letter")
        << any << QByteArray("\xf0\x9f\x98\x80") << QByteArray("\xef\xbd\x81");
    // Neither byte is valid UTF-8 by itself; such bytes keep the order of their values.
    QTest::newRow("escaped bytes by value") << any << QByteArray("\xe9") << QByteArray("\xff");
    QTest::newRow("pair before escape")
        << any << QByteArray("\xf0\x9f\x98\x80") << QByteArray("\xff");
    // The fullwidth A, U+FF21, becomes U+FF41 in lower case. Together with the row before, this
    // places an escaped byte above 0xD83D and below 0xFF41.
    QTest::newRow("escape before fullwidth")
        << any << QByteArray("\xff") << QByteArray("\xef\xbc\xa1");
    QTest::newRow("ASCII before escape") << any << QByteArray("a\xff") << QByteArray("b\xe9");
    const QString turkish = QStringLiteral("tr_TR.UTF-8");
    QTest::newRow("Turkish dotless i") << turkish << QByteArray("J") << QByteArray("I");
    QTest::newRow("Turkish I before a combining dot")
        << turkish << QByteArray("I\xcc\x87") << QByteArray("j");
    QTest::newRow("Turkish I before a combining dot, later")
        << turkish << QByteArray("xI\xcc\x87" "b") << QByteArray("Xj");
  }
  void selectionComparesRawNames() {
    QFETCH(QString, locale);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    // In the copy LC_ALL already matches, so it goes on to the comparison instead of starting a
    // further copy.
    if (!locale.isEmpty() && qEnvironmentVariable("LC_ALL") != locale) {
      QProcess process;
      startInLocale(process, locale,
                    {QStringLiteral("selectionComparesRawNames:") + QTest::currentDataTag()},
                    QProcess::ForwardedChannels);
      QVERIFY(process.waitForFinished(30000));
      // A Qt Test program exits with the number of failed tests, so 0 means that the row passed in
      // the copy, whose output is forwarded to this one's.
      QCOMPARE(process.exitCode(), 0);
      return;
    }
    const Offered a = {EntryKind::File, first}, b = {EntryKind::File, second};
    // With one place, `second` is turned away when it comes last and displaced when it comes
    // first; either way `first` remains. Two places then check the sorting itself.
    QCOMPARE(select(0, 1, {a, b}), QStringList{decodeFileName(first)});
    QCOMPARE(select(0, 1, {b, a}), QStringList{decodeFileName(first)});
    QCOMPARE(select(0, 2, {b, a}), (QStringList{decodeFileName(first), decodeFileName(second)}));
  }

  void omittedExtensions_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("omitted");
    QTest::newRow("default list, other case") << ".dll" << ".DLL" << true;
    QTest::newRow("default list, other extension") << ".dll" << ".mp4" << false;
    QTest::newRow("blanks and empty items") << " .MP3 , .jpg,, " << ".JPG" << true;
    QTest::newRow("blanks and empty items, first") << " .MP3 , .jpg,, " << ".mp3" << true;
    QTest::newRow("blanks and empty items, others") << " .MP3 , .jpg,, " << ".png" << false;
    // Items are compared with their dot, so "mp3" does not match ".mp3".
    QTest::newRow("item without dot omits nothing") << "mp3" << ".mp3" << false;
    QTest::newRow("empty list") << "" << ".dll" << false;
    // The list consists of empty items, which must not match a file without an extension.
    QTest::newRow("empty extension") << ",," << "" << false;
    QTest::newRow("extension trimmed") << ".mp4" << " .mp4\t" << true;
    // ".mp4" is the start of ".mp45", so a search for it within the list would wrongly succeed.
    QTest::newRow("items are whole") << ".mp45" << ".mp4" << false;
  }
  void omittedExtensions() {
    QFETCH(QString, list);
    QFETCH(QString, extension);
    QFETCH(bool, omitted);
    QCOMPARE(isOmittedExt(extension, list), omitted);
  }
};

QTEST_GUILESS_MAIN(TestEntryOrder)
#include "tst_entryorder.moc"
