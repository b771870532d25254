#include <QTest>

#include "listing/EntryOrder.h"
#include "listing/OmittedExtensions.h"

namespace {

EntrySortKey named(EntryKind kind, const QString& lowerName) { return {kind, 0, lowerName}; }
EntrySortKey dated(EntryKind kind, quint32 dosTime) { return {kind, dosTime, {}}; }

}  // namespace

class TestEntryOrder : public QObject {
  Q_OBJECT

 private slots:
  void nameOrderComparesCodeUnits_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("digits compare as characters") << "file10.mp4" << "file2.mp4";
    QTest::newRow("blank before letters") << " z.mp4" << "a.mp4";
    QTest::newRow("digit before letters") << "9.mp4" << "a.mp4";
    QTest::newRow("prefix first") << "abc" << "abcd";
    QTest::newRow("underscore before letters") << "_a" << "a";
    // Code units, not code points: the pair of U+1F600 starts with 0xD83D, below U+FF41.
    QTest::newRow("surrogate pair before fullwidth letter")
        << QString::fromUcs4(U"\U0001F600") << QString::fromUcs4(U"\uFF41");
  }
  void nameOrderComparesCodeUnits() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QVERIFY(entryLess(named(EntryKind::File, first), named(EntryKind::File, second), 0));
    QVERIFY(!entryLess(named(EntryKind::File, second), named(EntryKind::File, first), 0));
  }

  void kindComesFirstInBothModes() {
    for (int mode : {0, 1}) {
      QVERIFY(entryLess(named(EntryKind::Parent, "z"), named(EntryKind::Folder, "a"), mode));
      QVERIFY(entryLess(dated(EntryKind::Folder, 1), dated(EntryKind::File, 99), mode));
      QVERIFY(!entryLess(dated(EntryKind::File, 99), dated(EntryKind::Folder, 1), mode));
    }
  }

  void newestFirstComparesUnsigned() {
    const quint32 year2044 = quint32(64) << 25 | 1 << 21 | 1 << 16;  // bit 31 set
    const quint32 year2043 = quint32(63) << 25 | 1 << 21 | 1 << 16;
    QVERIFY(entryLess(dated(EntryKind::File, year2044), dated(EntryKind::File, year2043), 1));
    QVERIFY(entryLess(dated(EntryKind::File, year2043), dated(EntryKind::File, 0), 1));
  }

  void selectionKeepsEnumerationOrderOfEqualKeys() {
    // Equal times in newest-first order, equal lower-cased names in name order.
    const std::vector<EntrySortKey> timed = {dated(EntryKind::File, 5), dated(EntryKind::File, 7),
                                             dated(EntryKind::File, 5), dated(EntryKind::Parent, 0),
                                             dated(EntryKind::File, 5)};
    QCOMPARE(firstInEntryOrder(timed, 1, 10), (std::vector<quint32>{3, 1, 0, 2, 4}));
    const std::vector<EntrySortKey> names = {named(EntryKind::File, "b"),
                                             named(EntryKind::File, "a"),
                                             named(EntryKind::File, "b"),
                                             named(EntryKind::File, "a")};
    QCOMPARE(firstInEntryOrder(names, 0, 10), (std::vector<quint32>{1, 3, 0, 2}));
  }

  void selectionStopsAtTheLimit() {
    std::vector<EntrySortKey> keys;
    for (int i = 999; i >= 0; --i)
      keys.push_back(named(EntryKind::File, QString::number(i).rightJustified(4, u'0')));
    const std::vector<quint32> first = firstInEntryOrder(keys, 0, 500);
    QCOMPARE(first.size(), size_t(500));
    for (quint32 i = 0; i < 500; ++i) QCOMPARE(first[i], 999 - i);
    QVERIFY(firstInEntryOrder(keys, 0, 0).empty());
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
    QTest::newRow("item without dot omits nothing") << "mp3" << ".mp3" << false;
    QTest::newRow("empty list") << "" << ".dll" << false;
    QTest::newRow("empty extension") << ",," << "" << false;
    QTest::newRow("extension trimmed") << ".mp4" << " .mp4\t" << true;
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
