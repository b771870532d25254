#pragma once

#include <QString>
#include <QStringView>

// Lower-cases by the rules of the user's locale, code unit for code unit where the locale
// allows it (names compare by UTF-16 code units afterwards).
QString localeLower(QStringView text);
