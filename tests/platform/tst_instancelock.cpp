/*
 * Checks that, of copies competing for one name, a single one takes the instance lock where a
 * usable folder exists, and that a later start can read the note its holder left. main either
 * plays a competing copy through takeAndHold or runs the tests, which drive copies through Taker:
 * start one, read its answer, then close its input to end it. The cases vary XDG_RUNTIME_DIR and
 * the state of the private folder in /tmp. initTestCase must come first, as the lock names are
 * built on fName, and cleanupTestCase removes the paths collected in fMadeInTmp.
 */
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
#include <optional>

#include "platform/InstanceLock.h"

// The test runs copies of itself as the competing processes: "--take NAME" takes the lock,
// says "taken" or "busy", with "--note TEXT" writes TEXT into the lock files it took, with
// "--spawn" also starts a long-running child and prints its id, and then holds on until its
// input closes.

namespace {

int takeAndHold(const char* name, const char* note, bool spawn) {
  const bool taken = acquireInstanceLock(QString::fromLocal8Bit(name));
  if (taken && note) noteInInstanceLock(note);
  std::printf("%s\n", taken ? "taken" : "busy");
  if (taken && spawn) {
    const pid_t child = ::fork();
    // The "taken" line may still sit in the stdio buffer here, copied by the fork. The child
    // leaves by exec or _exit, neither of which flushes it, so the line comes out once.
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
  // Standard output is a pipe here and thus buffered in full: without the flush the answer would
  // stay in this process while the loop below waits, and the test would time out.
  std::fflush(stdout);
  char c;
  // read gives 0 once the test closes its end or dies, so a copy does not outlive the test that
  // started it.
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
  // The constructor only begins the launch. Two copies are put in order by reading the first one's
  // answer before the second is built; otherwise either might win the lock.
  Taker(const QString& name, const QProcessEnvironment& environment, bool spawn = false,
        const QByteArray& note = {}) {
    fProcess.setProcessEnvironment(environment);
    fProcess.setReadChannel(QProcess::StandardOutput);
    fProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{QStringLiteral("--take"), name};
    if (spawn) arguments << QStringLiteral("--spawn");
    // Tested for null and not for empty: the default argument passes no --note at all, while an
    // empty but non-null note would be passed on as empty text.
    if (!note.isNull()) arguments << QStringLiteral("--note") << QString::fromLatin1(note);
    fProcess.start(QCoreApplication::applicationFilePath(), arguments);
  }
  ~Taker() { release(); }

  // Waits for a whole line. When nothing comes for 30 seconds or the copy ends, whatever is
  // buffered is returned, perhaps nothing, and the caller's comparison fails instead of hanging.
  QByteArray readLine() {
    while (!fProcess.canReadLine() && fProcess.waitForReadyRead(30000)) {
    }
    return fProcess.readLine().trimmed();
  }

  // Closing the input ends the read loop in takeAndHold, which then returns 0. A copy that has
  // already ended counts as released whatever its exit code, so the destructor may call this a
  // second time.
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
  void noteOfTheHolder_data();
  void noteOfTheHolder();
  void noteOfACopyThatEnded();

 private:
  // For a name korvana-test-4711 and user id 1000 this is /tmp/korvana-test-4711-1000. As the
  // lock's name is part of it, tests with different names do not share a private folder.
  QString privateFolder(const QString& name) const {
    return QStringLiteral("/tmp/%1-%2").arg(name).arg(::getuid());
  }
  QProcessEnvironment withRuntime(const QString& runtime) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    return environment;
  }
  // The note a start with this runtime folder (none when empty) reads.
  QByteArray noteSeen(const QString& name, const QString& runtime, qsizetype limit) const {
    // The note is read in the test process itself, so the variable is changed here and put back
    // after the call. The optional keeps unset apart from set but empty, so the earlier state
    // returns exactly.
    const auto setRuntime = [](const std::optional<QByteArray>& folder) {
      if (folder)
        qputenv("XDG_RUNTIME_DIR", *folder);
      else
        qunsetenv("XDG_RUNTIME_DIR");
    };
    const std::optional<QByteArray> saved =
        qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")
            ? std::optional<QByteArray>(qgetenv("XDG_RUNTIME_DIR"))
            : std::nullopt;
    setRuntime(runtime.isEmpty() ? std::nullopt
                                 : std::optional<QByteArray>(QFile::encodeName(runtime)));
    const QByteArray note = instanceLockNote(name, limit);
    setRuntime(saved);
    return note;
  }
  QProcessEnvironment withoutRuntime() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    return environment;
  }

  QTemporaryDir fRuntime;
  QString fName;  // unique per run, since the fallback folder is shared by the whole user
  // Removed at the end and not by each test, since a failed check returns early. A path may be
  // listed twice or not exist.
  QStringList fMadeInTmp;
};

void TestInstanceLock::initTestCase() {
  QVERIFY(fRuntime.isValid());
  fName = QStringLiteral("korvana-test-%1").arg(QCoreApplication::applicationPid());
}

void TestInstanceLock::cleanupTestCase() {
  for (const QString& path : std::as_const(fMadeInTmp)) {
    // The link row's target is listed as a path of its own, so only the link goes here; a
    // recursive removal would work through it on the target's contents.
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
  // canonicalFilePath is empty for a missing file, so the lock file must exist by now;
  // onlyOneHolder, which runs earlier, leaves it there. The resolved form is what the links under
  // /proc show.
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
  // The holder is gone and the child alive, so "taken" from this copy shows that the child does
  // not keep the lock.
  Taker next(fName, environment);
  // Compared only after the kill, since a failed QCOMPARE returns at once and would leave the
  // child running.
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
    // The object dies at the end of this block. With automatic removal the link would dangle
    // before the copies start, so cleanupTestCase removes the target instead.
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
      // mkdir is subject to the umask, which at 022 would turn 0770 into 0750; chmod sets the mode
      // exactly.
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
  // "folder" and "link" get the runtime folder as well, because the obstacle lies at the lock
  // file's path inside it.
  const auto environment = [&](const QString& kind) {
    return kind == "none" ? withoutRuntime() : withRuntime(runtime.path());
  };
  // In the two mixed rows the private folder is the one place both copies can reach, so "busy"
  // means that the copy with a runtime folder deals with it as well.
  Taker holder(name, environment(first));
  QCOMPARE(holder.readLine(), "taken");
  Taker other(name, environment(second));
  QCOMPARE(other.readLine(), "busy");
}

// A later start reads what the holder wrote, wherever the holder could lock.
void TestInstanceLock::noteOfTheHolder_data() {
  QTest::addColumn<QString>("where");
  QTest::addColumn<QByteArray>("note");
  QTest::addColumn<qsizetype>("limit");
  QTest::addColumn<QByteArray>("read");
  const qsizetype room = 64;
  QTest::newRow("both folders") << "both" << QByteArray("bus 1\n") << room << QByteArray("bus 1\n");
  QTest::newRow("the private folder only")
      << "private" << QByteArray("bus 2") << room << QByteArray("bus 2");
  QTest::newRow("the runtime folder only")
      << "runtime" << QByteArray("bus 3") << room << QByteArray("bus 3");
  QTest::newRow("cut at the limit")
      << "both" << QByteArray("0123456789") << qsizetype(4) << QByteArray("0123");
  QTest::newRow("nothing written") << "both" << QByteArray() << room << QByteArray();
}

void TestInstanceLock::noteOfTheHolder() {
  QFETCH(QString, where);
  QFETCH(QByteArray, note);
  QFETCH(qsizetype, limit);
  QFETCH(QByteArray, read);
  const QString name =
      fName + u'-' + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
  fMadeInTmp << privateFolder(name);
  QTemporaryDir runtime;
  QVERIFY(runtime.isValid());
  // A private folder that others may write is not used.
  if (where == "runtime") QCOMPARE(::mkdir(QFile::encodeName(privateFolder(name)), 0770), 0);
  const QString holderRuntime = where == "private" ? QString() : runtime.path();
  Taker holder(name, where == "private" ? withoutRuntime() : withRuntime(runtime.path()), false,
               note);
  QCOMPARE(holder.readLine(), "taken");
  QCOMPARE(noteSeen(name, holderRuntime, limit), read);
  // Whether the later start has the runtime folder or not, it finds the note in the other.
  if (where == "both") QCOMPARE(noteSeen(name, QString(), limit), read);
}

// What a copy wrote stays in the file when it ends, but is not taken for a running copy's, and
// the next copy's lock file says nothing of it.
void TestInstanceLock::noteOfACopyThatEnded() {
  const QString name = fName + QStringLiteral("-ended");
  fMadeInTmp << privateFolder(name);
  const QProcessEnvironment environment = withRuntime(fRuntime.path());
  const QString lockFile = lockFileIn(fRuntime.path(), name);
  {
    Taker ended(name, environment, false, "bus 1");
    QCOMPARE(ended.readLine(), "taken");
    QCOMPARE(noteSeen(name, fRuntime.path(), 64), QByteArray("bus 1"));
    QVERIFY(ended.release());
  }
  QCOMPARE(readAll(lockFile), QByteArray("bus 1"));
  QCOMPARE(readAll(lockFileIn(privateFolder(name), name)), QByteArray("bus 1"));
  // The file still holds "bus 1", so the empty answer has to come from seeing that no copy holds
  // the lock.
  QCOMPARE(noteSeen(name, fRuntime.path(), 64), QByteArray());

  Taker next(name, environment);
  QCOMPARE(next.readLine(), "taken");
  // This copy was given no note, so it is taking the lock that must have emptied the files.
  QCOMPARE(readAll(lockFile), QByteArray());
  QCOMPARE(readAll(lockFileIn(privateFolder(name), name)), QByteArray());
}

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--take") == 0) {
    const char* note = nullptr;
    bool spawn = false;
    for (int i = 3; i < argc; ++i) {
      if (std::strcmp(argv[i], "--spawn") == 0) spawn = true;
      // Stepping over the text keeps a note that reads "--spawn" from being taken as an option.
      if (std::strcmp(argv[i], "--note") == 0 && i + 1 < argc) note = argv[++i];
    }
    return takeAndHold(argv[2], note, spawn);
  }
  QCoreApplication app(argc, argv);
  TestInstanceLock test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_instancelock.moc"
