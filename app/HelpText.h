#pragma once

#include <QStringList>

// The 59 lines the help panel holds above the event log.
QStringList helpTextLines();
