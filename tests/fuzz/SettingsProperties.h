#pragma once

#include <QByteArray>
#include <QString>

// Checks what must hold for any bytes a settings file may hold, and returns what broke (empty
// when all held). The input is: one byte choosing a section and a key, one byte giving the
// length of the value to write, the value's bytes, then the file.
// - A file read and written back without a change is the same file, byte for byte.
// - Writing one key changes no other line: the key reads back, everything before and after
//   its line is kept; a value that cannot be written changes nothing.
// - Settings read from the file, written into it and read again are the same settings.
QString settingsPropertyFault(const QByteArray& input);
