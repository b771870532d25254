/*
 * Splits one input into a place, a value and a file, and puts the file through three checks in
 * turn: an unchanged round trip, the write of one key, and a round trip of the whole settings. The
 * first broken rule ends the run and is returned as text; an empty string means that all held.
 * Each check parses the bytes afresh, so none sees what another wrote.
 */
#include "tests/fuzz/SettingsProperties.h"

#include <QStringList>

#include "platform/FileNames.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"

namespace {

// The text as the reader sees it, by the same marks; an odd last byte of UTF-16 is no text.
QString text(const QByteArray& bytes) {
  // Low byte first: 41 00 gives U+0041. The condition i + 1 < size drops an odd last byte.
  if (bytes.startsWith("\xFF\xFE")) {
    QString units;
    for (qsizetype i = 2; i + 1 < bytes.size(); i += 2)
      units += QChar(char16_t(uchar(bytes[i]) | uchar(bytes[i + 1]) << 8));
    return units;
  }
  if (bytes.startsWith("\xEF\xBB\xBF")) return decodeFileName(QByteArrayView(bytes).sliced(3));
  return decodeFileName(bytes);
}

// Flattens the settings into one list, so that two of them compare with a single !=. Slots run
// from 1 to kSlotCount inclusive.
QStringList values(const Settings& s) {
  QStringList all = {QString::number(s.left),      QString::number(s.top),
                     QString::number(s.width),     QString::number(s.height),
                     QString::number(s.halfWidth), QString::number(s.sortByNew),
                     QString::number(s.curFileNo), QString::number(s.curFolderNo),
                     s.curFolder,                  s.omitExt};
  for (int slot = 1; slot <= kSlotCount; ++slot)
    all << s.folderSlots[slot] << QString::number(s.slotFileNo[slot]);
  return all;
}

QString writeOneKey(const QString& section, const QString& key, const QString& value,
                    const QByteArray& file) {
  IniFile ini = IniFile::fromBytes(file);
  const bool written = ini.writeString(section, key, value);
  const QByteArray after = ini.toBytes();
  // Only a line break in the value excuses a refusal, and then the bytes must be untouched.
  if (!written) {
    if (!value.contains(u'\n') && !value.contains(u'\r')) return "a plain value was refused";
    return after == file ? QString() : "a refused value changed the file";
  }
  if (IniFile::fromBytes(after).value(section, key) != value) return "the key does not read back";
  // text() drops an odd last byte, so its loss would not show below. Whole units are two bytes
  // each, so a file of odd size must stay odd.
  if (file.startsWith("\xFF\xFE") && file.size() % 2 != after.size() % 2)
    return "the odd last byte is lost";
  const QString old = text(file), now = text(after);
  qsizetype prefix = 0;
  while (prefix < old.size() && prefix < now.size() && old[prefix] == now[prefix]) ++prefix;
  // Limited to what the prefix left over, so the two never overlap: from "aa" to "aaa" the prefix
  // is 2 and the suffix 0, not 2.
  qsizetype suffix = 0;
  while (suffix < old.size() - prefix && suffix < now.size() - prefix &&
         old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix])
    ++suffix;
  // Looks at the old text's changed stretch only; a line added by the write shows in the new text
  // alone and is allowed.
  if (old.mid(prefix, old.size() - prefix - suffix).contains(u'\n'))
    return "a write changed more than one line";
  return {};
}

}  // namespace

QString settingsPropertyFault(const QByteArray& input) {
  if (input.size() < 2) return {};
  static const char* const kPlaces[][2] = {{"Setting", "omit_ext"}, {"Log", "cur_folder"},
                                           {"setting", "FOLDER1"},  {"Other", "x"},
                                           {"Log", "folder100_no"}, {"", "k"}};
  // The cast matters where char is signed: a negative byte would give a negative index. A byte of
  // 8 chooses entry 8 % 6 = 2.
  const auto& place = kPlaces[uchar(input[0]) % std::size(kPlaces)];
  // At most 63 bytes, and never more than there are: a byte of 200 asks for 200 % 64 = 8, but an
  // input of 5 bytes gives 3 and leaves the file empty.
  const qsizetype valueSize = std::min<qsizetype>(uchar(input[1]) % 64, input.size() - 2);
  const QString value = decodeFileName(QByteArrayView(input).sliced(2, valueSize));
  const QByteArray file = input.sliced(2 + valueSize);

  if (IniFile::fromBytes(file).toBytes() != file) return "reading and writing changed the file";
  if (QString fault = writeOneKey(QString::fromLatin1(place[0]), QString::fromLatin1(place[1]),
                                  value, file);
      !fault.isEmpty())
    return fault;

  const Settings read = readSettings(IniFile::fromBytes(file), 500);
  IniFile ini = IniFile::fromBytes(file);
  // Written into the file they were read from, so its other contents are there when it is read
  // again.
  writeSettings(read, ini);
  if (values(readSettings(IniFile::fromBytes(ini.toBytes()), 500)) != values(read))
    return "settings written and read again differ";
  return {};
}
