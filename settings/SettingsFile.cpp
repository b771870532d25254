#include "app/KorvanaMain.h"
#include "platform/IniFile.h"
#include "platform/SettingsStorage.h"
#include "platform/WindowsPaths.h"
#include "settings/SettingsValues.h"

namespace {

const QString kSetting = QStringLiteral("Setting");
const QString kLog = QStringLiteral("Log");
const QString kNoData = QStringLiteral("no data");
constexpr qint64 kSizeLimit = 52000;

QString slotKey(int slot) { return QStringLiteral("folder") + QString::number(slot); }
QString slotNumberKey(int slot) { return slotKey(slot) + QStringLiteral("_no"); }

}  // namespace

bool TKorvanaM::LoadSettings() {
  const FileStatus status = fileStatus(fIniPath);
  if (!status.exists) {
    AppendLog(fIniPath + QStringLiteral(" : Not found."));
    return false;
  }
  if (!status.size) {
    AppendLog(fIniPath + QStringLiteral(" : stat failed. size check skipped."));
  } else {
    AppendLog(fIniPath + QStringLiteral(" : %1 bytes").arg(*status.size));
    if (*status.size > kSizeLimit) {
      AppendLog(fIniPath + QStringLiteral(" : Size over Limit=%1 bytes").arg(kSizeLimit));
      return false;
    }
  }
  const std::optional<QByteArray> bytes = readWholeFile(fIniPath);
  if (!bytes) {
    AppendLog(QStringLiteral("Loading error : ") + fIniPath);
    return true;
  }
  const IniFile ini = IniFile::fromBytes(*bytes);
  const auto readInteger = [&](const QString& section, const QString& key, int loadDefault,
                               int fallback) {
    return parseInteger(ini.readString(section, key, QString::number(loadDefault)), fallback);
  };

  struct WindowKey {
    const char* key;
    QString* log;
    int* member;
    int low, high;
  };
  for (const WindowKey& window : {WindowKey{"last_pos_x", &fIniLogX, &fIniLeft, -10000, 10000},
                                  WindowKey{"last_pos_y", &fIniLogY, &fIniTop, -5000, 5000},
                                  WindowKey{"krv_w", &fIniLogW, &fIniWidth, 200, 10000},
                                  WindowKey{"krv_h", &fIniLogH, &fIniHeight, 150, 8000}}) {
    const QString key = QString::fromLatin1(window.key);
    const QString raw = ini.readString(kSetting, key, kNoData);
    *window.log = QStringLiteral("Ini: ") + key + QStringLiteral(" = ") + raw;
    const int value = parseInteger(raw, -1);
    *window.member = value >= window.low && value <= window.high ? value : -1;
  }
  fHalfWidthValue = readInteger(kLog, QStringLiteral("half_width"), 1, 0);
  fHalfWidth = fHalfWidthValue > 0;
  fSortByNew = readInteger(kSetting, QStringLiteral("SortByNew"), 0, 0);
  if (fSortByNew != 0 && fSortByNew != 1) fSortByNew = 0;
  fCurFileNo = std::min(std::max(readInteger(kLog, QStringLiteral("cur_file_no"), 1, 1), 1),
                        fEntryCount);
  fCurFolderNo = std::clamp(readInteger(kLog, QStringLiteral("cur_folder_no"), 1, 1), 1, kSlotCount);
  fCurFolder = ini.readString(kLog, QStringLiteral("cur_folder"), mapWindowsPath(u"C:\\Video"));
  fOmitExt = ini.readString(kSetting, QStringLiteral("omit_ext"), QStringLiteral(".dll"));
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    QString path = ini.readString(kSetting, slotKey(slot), slotLoadDefault(slot));
    if (path.size() > 260) path.truncate(259);
    fFolderSlots[slot] = path;
    fSlotFileNo[slot] = std::clamp(readInteger(kLog, slotNumberKey(slot), slot, 1), 1, 500);
    fSlotTopRow[slot] = std::clamp(fSlotFileNo[slot] - 5, 0, 490);
  }
  return true;
}

void TKorvanaM::SaveSettings() {
  // A file that exists but cannot be read is not overwritten: its other lines would be lost.
  std::optional<QByteArray> bytes;
  if (fileStatus(fIniPath).exists) bytes = readWholeFile(fIniPath);
  else bytes = QByteArray();
  if (!bytes) {
    AppendLog(QStringLiteral("Save error : ") + fIniPath);
    return;
  }
  IniFile ini = IniFile::fromBytes(*bytes);
  // A value the file cannot hold leaves its key as it was; the other keys are still saved.
  bool written = true;
  const auto write = [&](QStringView section, QStringView key, const QString& value) {
    written = ini.writeString(section, key, value) && written;
  };
  const QRect frame = frameGeometry();
  write(kLog, u"cur_file_no", QString::number(fCurFileNo));
  write(kLog, u"cur_folder_no", QString::number(fCurFolderNo));
  write(kLog, u"cur_folder", fCurFolder);
  write(kSetting, u"omit_ext", fOmitExt);
  write(kSetting, u"SortByNew", QString::number(fSortByNew));
  write(kSetting, u"last_pos_x", QString::number(frame.x()));
  write(kSetting, u"last_pos_y", QString::number(frame.y()));
  write(kSetting, u"krv_w", QString::number(frame.width()));
  write(kSetting, u"krv_h", QString::number(frame.height()));
  fHalfWidthValue = fHalfWidth ? 1 : 0;
  write(kLog, u"half_width", QString::number(fHalfWidthValue));
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    write(kSetting, slotKey(slot), fFolderSlots[slot]);
    write(kLog, slotNumberKey(slot), QString::number(fSlotFileNo[slot]));
  }
  if (!replaceFileAtomically(fIniPath, ini.toBytes()) || !written)
    AppendLog(QStringLiteral("Save error : ") + fIniPath);
}
