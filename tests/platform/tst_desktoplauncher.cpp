#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/DesktopLauncher.h"
#include "platform/FileNames.h"

namespace {

void writeFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
  file.write(content);
}

// By the name's bytes: QFile would replace those that are not UTF-8.
void writeNamedFile(const QString& path, const QByteArray& content) {
  const int fd = ::open(encodeFileName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  QVERIFY(fd >= 0);
  QCOMPARE(::write(fd, content.constData(), size_t(content.size())), ssize_t(content.size()));
  ::close(fd);
}

}  // namespace

// Files open with the desktop's application for their type, whatever the bytes of their name;
// what opens nothing says so. The applications are a private desktop's: a recorder for text, none
// for anything else.
class TestDesktopLauncher : public QObject {
  Q_OBJECT

  QTemporaryDir fRoot;
  QString fRecord;

  QString path(const QByteArray& name) const {
    return decodeFileName(QFile::encodeName(fRoot.filePath(QStringLiteral("files"))) + '/' + name);
  }

  QList<QByteArray> recorded() const {
    QFile record(fRecord);
    if (!record.open(QIODevice::ReadOnly)) return {};
    QList<QByteArray> lines = record.readAll().split('\n');
    lines.removeLast();
    return lines;
  }

 private slots:
  void initTestCase() {
    // The system's MIME database, but none of its applications.
    QDir().mkpath(fRoot.filePath(QStringLiteral("system")));
    QVERIFY(QFile::link(QStringLiteral("/usr/share/mime"),
                        fRoot.filePath(QStringLiteral("system/mime"))));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(fRoot.filePath(QStringLiteral("system"))));

    const QString applications = qEnvironmentVariable("XDG_DATA_HOME") + "/applications";
    QVERIFY(QDir().mkpath(applications));
    fRecord = fRoot.filePath(QStringLiteral("opened"));
    const QString recorder = fRoot.filePath(QStringLiteral("record"));
    writeFile(recorder, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + QFile::encodeName(fRecord) +
                            "'\n");
    QVERIFY(QFile::setPermissions(recorder, QFile::ReadOwner | QFile::ExeOwner));
    writeFile(applications + "/recorder.desktop",
              "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" +
                  QFile::encodeName(recorder) + " %f\nMimeType=text/plain;\n");
    writeFile(qEnvironmentVariable("XDG_CONFIG_HOME") + "/mimeapps.list",
              "[Default Applications]\ntext/plain=recorder.desktop\n");
    QVERIFY(QDir().mkpath(fRoot.filePath(QStringLiteral("files"))));
  }

  void eachFileOpensAsItsTypeSays_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<int>("opened");
    const int started = int(Opened::Started);
    QTest::newRow("text") << QByteArray("notes.txt") << QByteArray("some text\n")
                          << QByteArray("text/plain") << started;
    QTest::newRow("a name not UTF-8") << QByteArray("\xe9t\xe9 \xff.txt") << QByteArray("text\n")
                                      << QByteArray("text/plain") << started;
    QTest::newRow("markup and an option") << QByteArray("-<b>&amp;.txt") << QByteArray("t\n")
                                          << QByteArray("text/plain") << started;
    QTest::newRow("no extension: the content tells") << QByteArray("notes") << QByteArray("t\n")
                                                     << QByteArray("text/plain") << started;
    QTest::newRow("no application") << QByteArray("blob.bin") << QByteArray("\x00\x01\x02", 3)
                                    << QByteArray("application/octet-stream")
                                    << int(Opened::NoApplication);
  }
  void eachFileOpensAsItsTypeSays() {
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, type);
    QFETCH(int, opened);
    const QString file = path(name);
    writeNamedFile(file, content);
    const HowToOpen how = howToOpen(file);
    QVERIFY(!how.asProgram);
    QCOMPARE(how.contentType, type);
    const qsizetype before = recorded().size();
    QCOMPARE(int(openWithDefaultAction(file, how)), opened);
    if (opened != int(Opened::Started)) return;
    QTRY_COMPARE_WITH_TIMEOUT(recorded().size(), before + 1, 10000);
    QCOMPARE(recorded().back(), encodeFileName(file));
  }
};

QTEST_GUILESS_MAIN(TestDesktopLauncher)
#include "tst_desktoplauncher.moc"
