/*
 * Checks that firstOtherApplication gives the index of the first entry that does not start the
 * running program, or -1 if there is none. The test binary plays that program: initTestCase makes
 * a link to it under another name and puts the link's folder first on PATH, so an entry can lead
 * back to it by full path or by bare name.
 */
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/FolderApplications.h"

// Which application for folders E may start where no file manager answers: never this program,
// however its entry is named.
class TestFolderApplications : public QObject {
  Q_OBJECT

  QTemporaryDir fPrograms;
  QString fThis;

 private slots:
  void initTestCase() {
    // Links are resolved here so that the path can be compared with where korvana-copy leads.
    fThis = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    QVERIFY(QFile::link(fThis, fPrograms.filePath("korvana-copy")));
    qputenv("PATH", fPrograms.path().toLocal8Bit() + ":/usr/bin:/bin");
  }

  void theFirstThatIsNotThisProgram_data() {
    QTest::addColumn<QStringList>("entries");  // id=executable
    QTest::addColumn<int>("chosen");
    const QString copy = fPrograms.filePath("korvana-copy");
    QTest::newRow("another is the default") << QStringList{"files.desktop=files",
                                                           "korvana.desktop=korvana"}
                                            << 0;
    QTest::newRow("this is the default") << QStringList{"korvana.desktop=korvana",
                                                        "files.desktop=files"}
                                         << 1;
    QTest::newRow("only this") << QStringList{"korvana.desktop=korvana"} << -1;
    QTest::newRow("none") << QStringList{} << -1;
    QTest::newRow("a copied entry by path")
        << QStringList{"my-launcher.desktop=" + copy, "files.desktop=/usr/bin/files"} << 1;
    // korvana-copy is found through PATH and leads to this binary, and korvana is passed over too,
    // which leaves sh at index 2.
    QTest::newRow("a copied entry by name")
        << QStringList{"my-launcher.desktop=korvana-copy", "korvana.desktop=korvana",
                       "terminal.desktop=sh"}
        << 2;
    QTest::newRow("a program not found is another")
        << QStringList{"gone.desktop=/nowhere/files"} << 0;
  }

  void theFirstThatIsNotThisProgram() {
    QFETCH(QStringList, entries);
    QFETCH(int, chosen);
    QList<FolderApplication> applications;
    // Splits at the first equals sign; the second section runs to the end, so a path that holds
    // another one stays whole.
    for (const QString& entry : entries)
      applications << FolderApplication{entry.section(u'=', 0, 0), entry.section(u'=', 1)};
    QCOMPARE(firstOtherApplication(applications, fThis), chosen);
  }
};

QTEST_GUILESS_MAIN(TestFolderApplications)
#include "tst_folderapplications.moc"
