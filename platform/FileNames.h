#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// On Linux a file name is bytes; the program's strings are UTF-16. Valid UTF-8 decodes as
// usual and every byte of an invalid sequence maps to U+DC80 + byte, so each name survives
// the round trip exactly and can be opened, shown, trashed and saved again.
QString decodeFileName(QByteArrayView bytes);
QByteArray encodeFileName(QStringView name);
