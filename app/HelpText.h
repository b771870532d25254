#pragma once

#include <QStringList>

// The lines the help panel holds above the event log, in the session's language.
QStringList helpTextLines();
