#include "shell/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "platform/FileNames.h"
#include "platform/Paths.h"

namespace {

constexpr int kUsageError = 2;  // a command line the program cannot take, as getopt tools use

QString translated(const char* text) { return QCoreApplication::translate("CommandLine", text); }

struct Parser {
  QCommandLineParser parser;
  QCommandLineOption help{
      {QStringLiteral("h"), QStringLiteral("help")},
      translated(QT_TRANSLATE_NOOP("CommandLine", "Shows this help and ends."))};
  QCommandLineOption version{
      {QStringLiteral("v"), QStringLiteral("version")},
      translated(QT_TRANSLATE_NOOP("CommandLine", "Shows the version and ends."))};

  Parser() {
    parser.setApplicationDescription(translated(QT_TRANSLATE_NOOP(
        "CommandLine",
        "Korvana shows one folder as a numbered list in large type and opens its entries.\n"
        "Started while it runs already, it shows the folder in the running window.")));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(
        QStringLiteral("folder"),
        translated(QT_TRANSLATE_NOOP(
            "CommandLine", "The folder to show in the current slot; for a file, its folder.")),
        QStringLiteral("[folder]"));
  }
};

void print(std::FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
  std::fflush(stream);
}

}  // namespace

QStringList commandLineArguments(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << decodeFileName(argv[i]);
  return arguments;
}

StartRequest readCommandLine(const QStringList& arguments) {
  using Action = StartRequest::Action;
  Parser reader;
  if (!reader.parser.parse(arguments)) return {Action::Refuse, {}, reader.parser.errorText()};
  if (reader.parser.isSet(reader.help)) return {Action::PrintHelp, {}, {}};
  if (reader.parser.isSet(reader.version)) return {Action::PrintVersion, {}, {}};
  const QStringList folders = reader.parser.positionalArguments();
  if (folders.size() > 1)
    return {Action::Refuse,
            {},
            translated(QT_TRANSLATE_NOOP("CommandLine", "One folder at most, not %1."))
                .arg(folders.size())};
  if (folders.isEmpty()) return {};
  if (folders.first().isEmpty())
    return {Action::Refuse,
            {},
            translated(QT_TRANSLATE_NOOP("CommandLine", "The folder name is empty."))};
  return {Action::Run, absoluteCleanPath(folders.first()), {}};
}

int answerWithoutWindow(const StartRequest& request) {
  switch (request.action) {
    case StartRequest::Action::PrintHelp:
      print(stdout, Parser().parser.helpText());
      return 0;
    case StartRequest::Action::PrintVersion:
      print(stdout, QCoreApplication::applicationName() + u' ' +
                        QCoreApplication::applicationVersion() + u'\n');
      return 0;
    case StartRequest::Action::Refuse:
      print(stderr, QCoreApplication::arguments().constFirst() + QStringLiteral(": ") +
                        request.error + u'\n' + Parser().parser.helpText());
      return kUsageError;
    case StartRequest::Action::Run:
      break;
  }
  return 0;
}
