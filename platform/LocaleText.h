#pragma once

#include <QString>
#include <QStringView>
#include <array>

// Lower-cases by the rules of the user's locale, code unit for code unit where the locale
// allows it (names compare by UTF-16 code units afterwards).
QString localeLower(QStringView text);

// What localeLower gives for each ASCII character on its own, or 0 where that is not one code
// unit. Within a text, an ASCII character followed by another ASCII character or by the end
// lower-cases to exactly this, so names can be compared without building their lower case.
const std::array<char16_t, 128>& asciiLowerTable();
