/*
 * Carries the settings between the Settings structure and the keys of two INI sections.
 * readSettings gives a missing key its load default, hands parseInteger a separate fallback for
 * the text, and then holds numbers to their ranges. writeSettings checks no ranges, only lengths
 * and what the INI text accepts, so a number outside its range is corrected at the next reading.
 * Both sides build the slot keys with the same two helpers, which keeps the names in step.
 */
#include "settings/Settings.h"

#include <algorithm>
#include <climits>

#include "platform/FileNames.h"
#include "platform/WindowsPaths.h"
#include "settings/SettingsValues.h"
#include "settings/SlotPaths.h"
#include "shell/TypeSize.h"

namespace {

const QString kSetting = QStringLiteral("Setting");
const QString kLog = QStringLiteral("Log");

QString slotKey(int slot) { return QStringLiteral("folder") + QString::number(slot); }
QString slotNumberKey(int slot) { return slotKey(slot) + QStringLiteral("_no"); }

}  // namespace

Settings readSettings(const IniFile& ini, int entryCount) {
  // The two defaults serve different cases: loadDefault stands in for a key that is missing,
  // fallback goes to parseInteger for text it cannot use.
  const auto readInteger = [&](const QString& section, const QString& key, int loadDefault,
                               int fallback) {
    return parseInteger(ini.readString(section, key, QString::number(loadDefault)), fallback);
  };
  Settings settings;
  // Ties a key to the two members it fills, so that four keys share one loop. The pointers lead
  // into the local `settings`.
  struct WindowKey {
    const char* key;
    QString* log;
    int* value;
    int low, high;
  };
  for (const WindowKey& window :
       {WindowKey{"last_pos_x", &settings.logX, &settings.left, -10000, 10000},
        WindowKey{"last_pos_y", &settings.logY, &settings.top, -5000, 5000},
        WindowKey{"krv_w", &settings.logW, &settings.width, 200, 10000},
        WindowKey{"krv_h", &settings.logH, &settings.height, 150, 8000}}) {
    const QString key = QString::fromLatin1(window.key);
    // A missing key shows in the log as "no data".
    const QString raw = ini.readString(kSetting, key, QStringLiteral("no data"));
    *window.log = QStringLiteral("Ini: ") + key + QStringLiteral(" = ") + raw;
    // A size out of range is dropped, not moved to the nearest limit: a krv_w of 150 gives -1,
    // while the log line keeps the 150. The fallback -1 ends as -1 for all four keys, being inside
    // the range of the positions and below that of the sizes.
    const int value = parseInteger(raw, -1);
    *window.value = value >= window.low && value <= window.high ? value : -1;
  }
  // A missing key means half width, unusable text means full width. Any number above 0 counts as
  // on, and a 2 is written back as 1.
  settings.halfWidthValue = readInteger(kLog, QStringLiteral("half_width"), 1, 0);
  settings.halfWidth = settings.halfWidthValue > 0;
  settings.sortByNew = readInteger(kSetting, QStringLiteral("SortByNew"), 0, 0);
  if (settings.sortByNew != 0 && settings.sortByNew != 1) settings.sortByNew = 0;
  // Uses min and max because std::clamp needs its lower bound to be no greater than its upper one.
  // With an entryCount of 0 the result is 0.
  settings.curFileNo =
      std::min(std::max(readInteger(kLog, QStringLiteral("cur_file_no"), 1, 1), 1), entryCount);
  settings.curFolderNo =
      std::clamp(readInteger(kLog, QStringLiteral("cur_folder_no"), 1, 1), 1, kSlotCount);
  settings.curFolder =
      ini.readString(kLog, QStringLiteral("cur_folder"), mapWindowsPath(u"C:\\Video"));
  settings.omitExt = ini.readString(kSetting, QStringLiteral("omit_ext"), QStringLiteral(".dll"));
  // For this and the next two switches only 1 means on; a 2 reads as off.
  settings.highContrast = readInteger(kSetting, QStringLiteral("high_contrast"), 0, 0) == 1;
  settings.fullScreen = readInteger(kSetting, QStringLiteral("full_screen"), 0, 0) == 1;
  settings.preview = readInteger(kSetting, QStringLiteral("preview"), 0, 0) == 1;
  settings.typeSize = readInteger(kSetting, QStringLiteral("type_size"), kUsualTypeSize, 0);
  if (!isTypeSize(settings.typeSize)) settings.typeSize = kUsualTypeSize;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    QString path = ini.readString(kSetting, slotKey(slot), slotLoadDefault(slot));
    // The limit tested is not the one cut to: a path of up to kLoadedSlotPathLimit characters
    // stays whole, a longer one is shortened to kEditedSlotPathLimit.
    if (path.size() > kLoadedSlotPathLimit) path.truncate(kEditedSlotPathLimit);
    settings.folderSlots[slot] = path;
    // Without a stored number a slot gets its own: slot 7 starts at file 7, with top row 2. File 3
    // would give top row -2, held at 0, and file 500 would give 495, held at 490.
    settings.slotFileNo[slot] = std::clamp(readInteger(kLog, slotNumberKey(slot), slot, 1), 1, 500);
    settings.slotTopRow[slot] = std::clamp(settings.slotFileNo[slot] - 5, 0, 490);
  }
  return settings;
}

bool writeSettings(const Settings& settings, IniFile& ini) {
  bool written = true;
  // The length is taken in encoded bytes, not characters, and PATH_MAX includes the closing NUL,
  // hence "less than".
  const auto write = [&](QStringView section, QStringView key, const QString& value) {
    // No folder the program can list has a longer path; a longer text would only let the file
    // outgrow what its next start reads.
    const bool fits = encodeFileName(value).size() < PATH_MAX;
    // `written` stands last on purpose: placed first, one failed value would short-circuit the
    // expression and keep all later keys from being written.
    written = fits && ini.writeString(section, key, value) && written;
  };
  write(kLog, u"cur_file_no", QString::number(settings.curFileNo));
  write(kLog, u"cur_folder_no", QString::number(settings.curFolderNo));
  write(kLog, u"cur_folder", settings.curFolder);
  write(kSetting, u"omit_ext", settings.omitExt);
  write(kSetting, u"SortByNew", QString::number(settings.sortByNew));
  write(kSetting, u"high_contrast", QString::number(settings.highContrast ? 1 : 0));
  write(kSetting, u"full_screen", QString::number(settings.fullScreen ? 1 : 0));
  write(kSetting, u"preview", QString::number(settings.preview ? 1 : 0));
  write(kSetting, u"type_size", QString::number(settings.typeSize));
  // A -1 for a position or size is written as it is and reads back as -1.
  write(kSetting, u"last_pos_x", QString::number(settings.left));
  write(kSetting, u"last_pos_y", QString::number(settings.top));
  write(kSetting, u"krv_w", QString::number(settings.width));
  write(kSetting, u"krv_h", QString::number(settings.height));
  write(kLog, u"half_width", QString::number(settings.halfWidth ? 1 : 0));
  // Entry 0 is skipped. slotTopRow has no key of its own, as readSettings works it out from the
  // file number.
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    write(kSetting, slotKey(slot), settings.folderSlots[slot]);
    write(kLog, slotNumberKey(slot), QString::number(settings.slotFileNo[slot]));
  }
  return written;
}
