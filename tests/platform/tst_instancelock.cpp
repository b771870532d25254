#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstring>

#include "platform/InstanceLock.h"

// The test runs copies of itself as the competing processes: "--take NAME" takes the lock,
// says "taken" or "busy", with "--spawn" also starts a long-running child and prints its id,
// and then holds on until its input closes.

namespace {

int takeAndHold(const char* name, bool spawn) {
  const bool taken = acquireInstanceLock(QString::fromLocal8Bit(name));
  std::printf("%s\n", taken ? "taken" : "busy");
  if (taken && spawn) {
    const pid_t child = ::fork();
    if (child == 0) {
      // Plain fork and exec: nothing but close-on-exec keeps the lock from the child.
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execlp("sleep", "sleep", "300", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    std::printf("%d\n", int(child));
  }
  std::fflush(stdout);
  char c;
  while (::read(0, &c, 1) > 0) {
  }
  return 0;
}

QString lockFileIn(const QString& folder, const QString& name) {
  return QStringLiteral("%1/%2.lock").arg(folder, name);
}

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One competing process.
class Taker {
 public:
  Taker(const QString& name, const QProcessEnvironment& environment, bool spawn = false) {
    fProcess.setProcessEnvironment(environment);
    fProcess.setReadChannel(QProcess::StandardOutput);
    fProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{QStringLiteral("--take"), name};
    if (spawn) arguments << QStringLiteral("--spawn");
    fProcess.start(QCoreApplication::applicationFilePath(), arguments);
  }
  ~Taker() { release(); }

  QByteArray readLine() {
    while (!fProcess.canReadLine() && fProcess.waitForReadyRead(30000)) {
    }
    return fProcess.readLine().trimmed();
  }

  bool release() {
    if (fProcess.state() == QProcess::NotRunning) return true;
    fProcess.closeWriteChannel();
    return fProcess.waitForFinished(30000) && fProcess.exitCode() == 0;
  }

 private:
  QProcess fProcess;
};

}  // namespace

class TestInstanceLock : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void onlyOneHolder_data();
  void onlyOneHolder();
  void childDoesNotInheritLock();
  void untrustedFolderIsNotUsed_data();
  void untrustedFolderIsNotUsed();
  void copiesMeetWhereverTheyLock_data();
  void copiesMeetWhereverTheyLock();

 private:
  QString privateFolder(const QString& name) const {
    return QStringLiteral("/tmp/%1-%2").arg(name).arg(::getuid());
  }
  QProcessEnvironment withRuntime(const QString& runtime) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    return environment;
  }
  QProcessEnvironment withoutRuntime() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    return environment;
  }

  QTemporaryDir fRuntime;
  QString fName;  // unique per run, since the fallback folder is shared by the whole user
  QStringList fMadeInTmp;
};

void TestInstanceLock::initTestCase() {
  QVERIFY(fRuntime.isValid());
  fName = QStringLiteral("korvana-test-%1").arg(QCoreApplication::applicationPid());
}

void TestInstanceLock::cleanupTestCase() {
  for (const QString& path : std::as_const(fMadeInTmp)) {
    if (QFileInfo(path).isSymLink())
      QFile::remove(path);
    else
      QDir(path).removeRecursively();
  }
}

void TestInstanceLock::onlyOneHolder_data() {
  QTest::addColumn<bool>("useRuntime");
  QTest::addColumn<QString>("runtime");
  QTest::newRow("runtime folder") << true << fRuntime.path();
  QTest::newRow("no runtime folder") << false << QString();
  QTest::newRow("empty runtime folder") << true << QString();
}

void TestInstanceLock::onlyOneHolder() {
  QFETCH(bool, useRuntime);
  QFETCH(QString, runtime);
  const QProcessEnvironment environment = useRuntime ? withRuntime(runtime) : withoutRuntime();
  const QString folder = runtime.isEmpty() ? privateFolder(fName) : runtime;
  fMadeInTmp << privateFolder(fName);

  {
    Taker first(fName, environment);
    QCOMPARE(first.readLine(), "taken");
    Taker second(fName, environment);
    QCOMPARE(second.readLine(), "busy");
    QVERIFY(second.release());
    QVERIFY(first.release());
  }
  Taker third(fName, environment);
  QCOMPARE(third.readLine(), "taken");

  struct stat st;
  QCOMPARE(::lstat(QFile::encodeName(lockFileIn(folder, fName)), &st), 0);
  QVERIFY(S_ISREG(st.st_mode));
  QCOMPARE(st.st_mode & 07777, mode_t(0600));
  if (runtime.isEmpty()) {
    QCOMPARE(::lstat(QFile::encodeName(folder), &st), 0);
    QVERIFY(S_ISDIR(st.st_mode));
    QCOMPARE(st.st_uid, ::getuid());
    QCOMPARE(st.st_mode & 07777, mode_t(0700));
  }
}

void TestInstanceLock::childDoesNotInheritLock() {
  const QProcessEnvironment environment = withRuntime(fRuntime.path());
  const QString lockPath = QFileInfo(lockFileIn(fRuntime.path(), fName)).canonicalFilePath();
  pid_t child = 0;
  {
    Taker holder(fName, environment, true);
    QCOMPARE(holder.readLine(), "taken");
    child = pid_t(holder.readLine().toInt());
    QVERIFY(child > 0);
    // Until the exec, the child still holds every descriptor.
    const QString comm = QStringLiteral("/proc/%1/comm").arg(child);
    QTRY_COMPARE_WITH_TIMEOUT(readAll(comm), QByteArray("sleep\n"), 10000);
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(child));
    QVERIFY(fds.exists());
    for (const QFileInfo& fd : fds.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
      QVERIFY2(fd.symLinkTarget() != lockPath, qPrintable(fd.filePath()));
    QVERIFY(holder.release());
  }
  QCOMPARE(::kill(child, 0), 0);  // the child still runs
  Taker next(fName, environment);
  const QByteArray answer = next.readLine();
  ::kill(child, SIGKILL);
  QCOMPARE(answer, "taken");
}

void TestInstanceLock::untrustedFolderIsNotUsed_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("others may write") << "mode 0770";
  QTest::newRow("symbolic link") << "link";
  QTest::newRow("another owner") << "owner";
}

void TestInstanceLock::untrustedFolderIsNotUsed() {
  QFETCH(QString, kind);
  const QString name =
      fName + u'-' + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
  const QByteArray folder = QFile::encodeName(privateFolder(name));
  fMadeInTmp << QFile::decodeName(folder);
  QByteArray lockFolder = folder;  // where a lock file must not appear
  if (kind == "link") {
    QTemporaryDir target;
    target.setAutoRemove(false);
    QVERIFY(target.isValid());
    fMadeInTmp << target.path();
    lockFolder = QFile::encodeName(target.path());
    QCOMPARE(::chmod(lockFolder, 0700), 0);
    QCOMPARE(::symlink(lockFolder, folder), 0);
  } else {
    QCOMPARE(::mkdir(folder, 0700), 0);
    if (kind == "owner") {
      if (::geteuid() != 0) QSKIP("only root can give a folder to another user");
      QCOMPARE(::chown(folder, 65534, 65534), 0);
    } else {
      QCOMPARE(::chmod(folder, 0770), 0);
    }
  }

  // Both run, neither locks, and nothing is written into the untrusted place.
  Taker first(name, withoutRuntime());
  QCOMPARE(first.readLine(), "taken");
  Taker second(name, withoutRuntime());
  QCOMPARE(second.readLine(), "taken");
  QVERIFY(!QFileInfo::exists(lockFileIn(QFile::decodeName(lockFolder), name)));
}

// Two copies of one user never both run, whether each finds the runtime folder, none, or a
// runtime lock file that cannot be opened.
void TestInstanceLock::copiesMeetWhereverTheyLock_data() {
  QTest::addColumn<QString>("first");
  QTest::addColumn<QString>("second");
  QTest::newRow("with and without a runtime folder") << "runtime" << "none";
  QTest::newRow("without and with a runtime folder") << "none" << "runtime";
  QTest::newRow("a folder as the runtime lock file") << "folder" << "folder";
  QTest::newRow("a dangling link as the runtime lock file") << "link" << "link";
}

void TestInstanceLock::copiesMeetWhereverTheyLock() {
  QFETCH(QString, first);
  QFETCH(QString, second);
  const QString name = fName + u'-' + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
  fMadeInTmp << privateFolder(name);
  QTemporaryDir runtime;
  QVERIFY(runtime.isValid());
  const QByteArray lockFile = QFile::encodeName(lockFileIn(runtime.path(), name));
  if (first == "folder") QCOMPARE(::mkdir(lockFile, 0700), 0);
  if (first == "link") QCOMPARE(::symlink("/nonexistent/korvana", lockFile), 0);
  const auto environment = [&](const QString& kind) {
    return kind == "none" ? withoutRuntime() : withRuntime(runtime.path());
  };
  Taker holder(name, environment(first));
  QCOMPARE(holder.readLine(), "taken");
  Taker other(name, environment(second));
  QCOMPARE(other.readLine(), "busy");
}

int main(int argc, char** argv) {
  if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--take") == 0)
    return takeAndHold(argv[2], argc == 4 && std::strcmp(argv[3], "--spawn") == 0);
  QCoreApplication app(argc, argv);
  TestInstanceLock test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_instancelock.moc"
