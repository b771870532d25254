#include <QDir>
#include <QFile>
#include <QTest>

#include "tests/fuzz/SettingsProperties.h"

// The fuzzer's seeds and every input it ever failed on, checked on each run, so that a fault
// once fixed stays fixed.
class TestSettingsProperties : public QObject {
  Q_OBJECT

 private slots:
  void holdOnEveryKeptInput_data() {
    QTest::addColumn<QByteArray>("input");
    int count = 0;
    for (const char* folder : {"corpus", "crashes"}) {
      const QDir inputs(QStringLiteral(KORVANA_FUZZ_INPUTS "/") + QLatin1String(folder));
      for (const QFileInfo& entry : inputs.entryInfoList(QDir::Files)) {
        QFile file(entry.filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString row = QLatin1String(folder) + u'/' + entry.fileName();
        QTest::newRow(qPrintable(row)) << file.readAll();
        ++count;
      }
    }
    QVERIFY(count >= 3);
  }
  void holdOnEveryKeptInput() {
    QFETCH(QByteArray, input);
    const QString fault = settingsPropertyFault(input);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }

};

QTEST_GUILESS_MAIN(TestSettingsProperties)
#include "tst_settingsproperties.moc"
