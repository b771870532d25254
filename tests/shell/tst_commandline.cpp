/*
 * Checks how the program's arguments become a StartRequest: what to do, with which folder, or
 * which message to refuse with. The table rows hold the arguments without the program name, which
 * the test puts in front before the call. Folders are expected back absolute and tidied, with
 * "<cwd>" replaced at run time. A second test covers the step before, where raw argv bytes become
 * strings.
 */
#include <QDir>
#include <QTest>

#include "shell/CommandLine.h"

using Action = StartRequest::Action;
Q_DECLARE_METATYPE(Action)

namespace {

// "/srv/café" written in Latin-1: the byte 0xe9 is no UTF-8.
const QString kLatin1Name = QStringLiteral("/srv/caf") + QChar(0xdc00 + 0xe9);

}  // namespace

class TestCommandLine : public QObject {
  Q_OBJECT

 private slots:
  // <cwd> is the working folder.
  void readCommandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("error");
    // Path and error default to empty, so a row that leaves them out also checks that neither is
    // filled in.
    const auto row = [](const char* name, const QStringList& arguments, Action action,
                        const QString& path = {}, const QString& error = {}) {
      QTest::newRow(name) << arguments << action << path << error;
    };
    row("nothing", {}, Action::Run);
    row("absolute folder", {"/srv/films"}, Action::Run, "/srv/films");
    row("relative folder", {"films/new"}, Action::Run, "<cwd>/films/new");
    row("dots taken out", {"/srv/films/../music/./"}, Action::Run, "/srv/music");
    row("name in no encoding", {kLatin1Name}, Action::Run, kLatin1Name);
    row("a dash folder after --", {"--", "-films"}, Action::Run, "<cwd>/-films");
    row("--help", {"--help"}, Action::PrintHelp);
    row("-h before a folder", {"-h", "/srv"}, Action::PrintHelp);
    row("--version", {"--version"}, Action::PrintVersion);
    row("-v", {"-v"}, Action::PrintVersion);
    row("unknown option", {"--fullscreen"}, Action::Refuse, {}, "Unknown option 'fullscreen'.");
    // The whole word after a single dash counts as one option name: 'style', not 's'. QApplication
    // would take this option for itself if it saw the arguments first.
    row("the toolkit's -style", {"-style", "fusion"}, Action::Refuse, {},
        "Unknown option 'style'.");
    row("the toolkit's -reverse", {"-reverse"}, Action::Refuse, {}, "Unknown option 'reverse'.");
    row("two folders", {"/a", "/b"}, Action::Refuse, {}, "One folder at most, not 2.");
    row("empty name", {""}, Action::Refuse, {}, "The folder name is empty.");
  }
  void readCommandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(Action, action);
    QFETCH(QString, path);
    QFETCH(QString, error);
    // The leading :: is needed, as inside the class the plain name means this slot.
    const StartRequest request = ::readCommandLine(QStringList{"korvana"} + arguments);
    QCOMPARE(request.action, action);
    QCOMPARE(request.path, QString(path).replace("<cwd>", QDir::currentPath()));
    QCOMPARE(request.error, error);
  }

  void namesArriveWithTheirBytes() {
    char program[] = "korvana";
    char folder[] = "/srv/caf\xe9";
    char* argv[] = {program, folder, nullptr};
    // The byte 0xe9 must come back as the lone surrogate 0xdce9, which keeps the byte's value
    // where decoding as UTF-8 would lose it.
    QCOMPARE(commandLineArguments(2, argv), (QStringList{"korvana", kLatin1Name}));
  }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
