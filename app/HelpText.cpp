#include "app/HelpText.h"

#include <QCoreApplication>

#include "app/Version.h"
#include "navigation/CommandTable.h"

namespace {

// What the help says besides the commands of the command table.
const char kOtherLines[] =
    "  Drop a file or folder on the window:\n"
    "      its folder becomes the slot's\n"
    "  Drag an entry out of the list:\n"
    "      it shows in the file manager\n"
    "  The maximise button:  full or half width\n"
    "\n"
    "  A game controller: the D-pad and the\n"
    "  stick move, A opens, B goes back, the\n"
    "  shoulders step the slots, Start the help\n"
    "\n"
    "  Settings file\n"
    "  korvana.ini beside the program, or\n"
    "  ~/.config/korvana/korvana.ini when\n"
    "  installed; made when Korvana first ends.\n"
    "  It keeps the slots, each cursor's place,\n"
    "  the order, the window's place\n"
    "  (last_pos_x, last_pos_y) and size\n"
    "  (krv_w, krv_h).";

QString englishHelp() {
  QString help = QStringLiteral("\n");
  for (const Command& command : commandTable()) help += QLatin1String(command.help);
  return help + QStringLiteral("\n") + QLatin1String(kOtherLines);
}

}  // namespace

// English is the command table's lines. Another language words its help as one text with lines
// of its own (the Japanese one is the help line for line as it has always been), which only its
// translation holds.
QStringList helpTextLines() {
  const char* const kWholeHelp = QT_TRANSLATE_NOOP("HelpText", "(the help in this language)");
  const QString translated = QCoreApplication::translate("HelpText", kWholeHelp);
  const QString help = translated == QLatin1String(kWholeHelp) ? englishHelp() : translated;
  return QStringList{QStringLiteral("Korvana Version " KORVANA_VERSION)} + help.split(u'\n');
}
