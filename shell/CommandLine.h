#pragma once

#include <QString>
#include <QStringList>

// What a start of the program was asked on its command line.
struct StartRequest {
  enum class Action { Run, PrintHelp, PrintVersion, Refuse };
  Action action = Action::Run;
  QString path;   // the folder (or a file of it) to open, absolute; empty for none
  QString error;  // for Refuse: what was wrong, one line
};

// The program's arguments as the system passed them, names in any bytes kept.
QStringList commandLineArguments(int argc, char* argv[]);

// Reads `arguments` (the program's own name first). Qt's generic options are not among those
// the program takes: `-style` is refused like any unknown option.
StartRequest readCommandLine(const QStringList& arguments);

// Prints the help, the version or the refusal of a request that runs no window; returns the
// exit status. Needs a QCoreApplication.
int answerWithoutWindow(const StartRequest& request);
