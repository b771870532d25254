#include <QTest>

#include "listing/SpokenEntry.h"

Q_DECLARE_METATYPE(EntryKind)

class TestSpokenEntry : public QObject {
  Q_OBJECT

 private slots:
  void spokenEntry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<EntryKind>("kind");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("parent") << ".." << EntryKind::Parent << 1 << 120 << ""
                            << "parent folder, 1 of 120";
    QTest::newRow("folder") << "Music" << EntryKind::Folder << 3 << 120 << ""
                            << "Music, folder, 3 of 120";
    QTest::newRow("file") << "movie.mp4" << EntryKind::File << 4 << 120 << ""
                          << "movie.mp4, file, 4 of 120";
    QTest::newRow("a played file")
        << "Episode 3.mkv" << EntryKind::File << 3 << 12 << "played, resume 12:34"
        << "Episode 3.mkv, file, played, resume 12:34, 3 of 12";
    QTest::newRow("folder with a dot") << "Planet.Earth" << EntryKind::Folder << 2 << 2 << ""
                                       << "Planet.Earth, folder, 2 of 2";
    QTest::newRow("markup is text, %2 too")
        << "<b>%2</b>" << EntryKind::File << 500 << 500 << "played"
        << "<b>%2</b>, file, played, 500 of 500";
  }
  void spokenEntry() {
    QFETCH(QString, name);
    QFETCH(EntryKind, kind);
    QFETCH(int, position);
    QFETCH(int, count);
    QFETCH(QString, note);
    QFETCH(QString, spoken);
    QCOMPARE(::spokenEntry(name, kind, position, count, note), spoken);
  }

  void spokenBlankRow() { QCOMPARE(::spokenBlankRow(40), "blank row 40"); }

  void spokenFolder_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("a folder") << "/home/ann/Music"
                              << "Music";
    QTest::newRow("a trailing slash") << "/media/films/"
                                      << "films";
    QTest::newRow("the root") << "/"
                              << "/";
    QTest::newRow("markup is text") << "/tmp/<h2>dir"
                                    << "<h2>dir";
  }
  void spokenFolder() {
    QFETCH(QString, path);
    QFETCH(QString, spoken);
    QCOMPARE(::spokenFolder(path), spoken);
  }
};

QTEST_GUILESS_MAIN(TestSpokenEntry)
#include "tst_spokenentry.moc"
