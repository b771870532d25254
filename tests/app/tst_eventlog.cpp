#include <QTest>
#include <QWidget>

#include "app/EventLog.h"

// The event log keeps the help whole and stays bounded in lines and in characters, before and
// after its panel is made.
class TestEventLog : public QObject {
  Q_OBJECT

  static constexpr int kLongestLine = 8192;
  const QStringList kHelp = {"Korvana Version 1", "", "  Enter: open"};

 private slots:
  void longLinesAreCut_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("panelMade");
    for (const bool panelMade : {false, true}) {
      const char* made = panelMade ? ", the panel made" : "";
      QTest::addRow("as long as it may be%s", made) << kLongestLine << panelMade;
      QTest::addRow("one more%s", made) << kLongestLine + 1 << panelMade;
      QTest::addRow("8 MB%s", made) << 8 * 1024 * 1024 << panelMade;
    }
  }
  void longLinesAreCut() {
    QFETCH(int, length);
    QFETCH(bool, panelMade);
    QWidget window;
    auto* list = new QWidget(&window);
    EventLog log(&window, list, kHelp);
    if (panelMade) log.toggle();
    log.append("Open : " + QString(length, u'x'));
    const QString last = log.text().split(u'\n').last();
    if (length + 7 <= kLongestLine) {
      QCOMPARE(last.size(), length + 7);
    } else {
      QCOMPARE(last.size(), kLongestLine);
      QVERIFY(last.endsWith(u'…'));
      QVERIFY(last.startsWith("Open : xxx"));
    }
  }

  void aFloodOfLongLinesKeepsAboutAMegabyte_data() {
    QTest::addColumn<bool>("panelMade");
    QTest::newRow("no panel yet") << false;
    QTest::newRow("the panel made") << true;
  }
  void aFloodOfLongLinesKeepsAboutAMegabyte() {
    QFETCH(bool, panelMade);
    QWidget window;
    auto* list = new QWidget(&window);
    EventLog log(&window, list, kHelp);
    if (panelMade) log.toggle();
    for (int i = 1; i <= 200; ++i)
      log.append(QStringLiteral("Open : /%1/").arg(i, 3, 10, QChar(u'0')) +
                 QString(kLongestLine - 12, u'm'));
    const QStringList lines = log.text().split(u'\n');
    QCOMPARE(lines.mid(0, kHelp.size()), kHelp);
    QCOMPARE(lines[kHelp.size()], "Log : older lines left out.");
    QVERIFY(lines.last().startsWith("Open : /200/"));
    QCOMPARE(lines.last().size(), kLongestLine);
    const qsizetype kept = log.text().size();
    QVERIFY2(kept <= 512 * 1024 + 64, qPrintable(QString::number(kept)));
    QVERIFY2(kept >= 512 * 1024 - kLongestLine, qPrintable(QString::number(kept)));
  }
};

QTEST_MAIN(TestEventLog)
#include "tst_eventlog.moc"
