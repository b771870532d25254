#pragma once

#include <QString>

// A decimal integer with an optional sign; any other text, and a number too large for an int,
// gives the fallback.
int parseInteger(const QString& text, int fallback);

// The path a slot takes when the settings file lacks its key.
QString slotLoadDefault(int slot);
