#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/FileNames.h"
#include "platform/FileUrls.h"
#include "platform/ResumePoints.h"
#include "platform/XdgFolders.h"
#include "tests/MpvPlayer.h"

namespace {

constexpr double kStoppedAt = 25;
constexpr int kMediaSeconds = 60;

// Written through the name's own bytes: QFile would take them for the locale's text (and so
// could not remove them either).
void makeMedia(QStringList& made, const QString& path) {
  made << path;
  const int fd = ::open(encodeFileName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  QVERIFY2(fd >= 0, qPrintable(path));
  const QByteArray wav = silentWav(kMediaSeconds);
  QCOMPARE(::write(fd, wav.constData(), size_t(wav.size())), wav.size());
  QCOMPARE(::close(fd), 0);
}

// Each player's socket in a folder of its own: a path in a socket address has a short limit.
QByteArray socketIn(const QTemporaryDir& folder) {
  return QFile::encodeName(folder.path()) + "/mpv";
}

}  // namespace

// Where the real mpv would resume a file that the desktop's default action opened in it.
class TestResumePoints : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (!mpvInstalled()) QSKIP("mpv is not installed (the test packages install it)");
    QVERIFY(fMedia.isValid());
  }
  void cleanupTestCase() {
    for (const QString& path : fMade) ::unlink(encodeFileName(path).constData());
  }

  void resumesWhereMpvStopped_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("asUrl");  // else as the path, as GIO hands it for Exec's %U
    QTest::addColumn<QList<QByteArray>>("options");
    QTest::addColumn<QByteArray>("askedThrough");  // between the folder and the name
    const QList<QByteArray> none;
    QTest::newRow("blanks") << QByteArray("Episode 3.wav") << false << none << QByteArray("/");
    QTest::newRow("blanks, as a file URL")
        << QByteArray("Episode 3.wav") << true << none << QByteArray("/");
    QTest::newRow("not ASCII") << QByteArray("Épisode ü 3.wav") << false << none << QByteArray("/");
    QTest::newRow("not ASCII, as a file URL")
        << QByteArray("Épisode ü 3.wav") << true << none << QByteArray("/");
    QTest::newRow("bytes that are no UTF-8")
        << QByteArray("bad\xFF \xE9.wav") << false << none << QByteArray("/");
    QTest::newRow("bytes that are no UTF-8, as a file URL")
        << QByteArray("bad\xFF \xE9.wav") << true << none << QByteArray("/");
    QTest::newRow("a URL's own characters, as a file URL")
        << QByteArray("a&b'(1)+#%?,;=@~!$.wav") << true << none << QByteArray("/");
    QTest::newRow("the name written in the file")
        << QByteArray("Episode 3.wav") << false
        << QList<QByteArray>{"--write-filename-in-watch-later-config"} << QByteArray("/");
    QTest::newRow("asked with \".\" and \"//\" in the path")
        << QByteArray("Episode 3.wav") << false << none << QByteArray("/.//");
  }
  void resumesWhereMpvStopped() {
    QFETCH(QByteArray, name);
    QFETCH(bool, asUrl);
    QFETCH(QList<QByteArray>, options);
    QFETCH(QByteArray, askedThrough);
    const QString folder = fMedia.filePath(QString::number(++fRows));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + u'/' + decodeFileName(name);
    const QString unplayed = folder + QStringLiteral("/Episode 4.wav");
    makeMedia(fMade, path);
    makeMedia(fMade, unplayed);

    const QByteArray target = asUrl ? fileUrl(path).toEncoded() : encodeFileName(path);
    const QTemporaryDir socketFolder;
    MpvPlayer player(target, socketIn(socketFolder), options);
    const QString failed = player.stopAt(kStoppedAt);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));

    const QString asked = folder + decodeFileName(askedThrough) + decodeFileName(name);
    const QList<std::optional<double>> points = resumePoints({asked, unplayed});
    QCOMPARE(points.size(), 2);
    QVERIFY2(points[0] && std::abs(*points[0] - kStoppedAt) < 0.5,
             qPrintable(points[0] ? QString::number(*points[0]) : QStringLiteral("none")));
    QVERIFY(!points[1]);
  }

  // A position kept where newer players keep it counts over one where older ones did.
  void theNewerFolderFirst() {
    const QString folder = fMedia.filePath(QStringLiteral("both folders"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Episode 3.wav");
    makeMedia(fMade, path);
    const QStringList folders = mpvWatchLaterFolders();
    QCOMPARE(folders.size(), 2);
    QCOMPARE(folders[1], xdgConfigHome() + QStringLiteral("/mpv/watch_later"));  // mpv 0.35's
    const QList<std::pair<double, QList<QByteArray>>> runs = {
        {kStoppedAt, {}},
        {2 * kStoppedAt, {"--watch-later-directory=" + encodeFileName(folders[0])}}};
    for (const auto& [seconds, options] : runs) {
      const QTemporaryDir socketFolder;
      MpvPlayer player(encodeFileName(path), socketIn(socketFolder), options);
      const QString failed = player.stopAt(seconds);
      QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }
    const std::optional<double> older = resumePoints({path}, {folders[1]}).value(0);
    const std::optional<double> either = resumePoints({path}).value(0);
    QVERIFY(older && either);
    QVERIFY2(std::abs(*older - kStoppedAt) < 0.5, qPrintable(QString::number(*older)));
    QVERIFY2(std::abs(*either - 2 * kStoppedAt) < 0.5, qPrintable(QString::number(*either)));
  }

 private:
  QTemporaryDir fMedia;
  QStringList fMade;
  int fRows = 0;
};

QTEST_GUILESS_MAIN(TestResumePoints)
#include "tst_resumepoints.moc"
