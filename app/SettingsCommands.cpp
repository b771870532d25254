// The settings file and the slot table: the file's values come into the browser state here and
// go back from it.
#include "app/KorvanaMain.h"
#include "platform/KnownFolders.h"
#include "platform/WindowsPaths.h"
#include "settings/SettingsFile.h"
#include "ui/WindowFrame.h"

bool TKorvanaM::LoadSettings() {
  const SettingsLoad load = loadSettingsFile(fIniPath, fEntryCount);
  for (const QString& line : load.log) AppendLog(line);
  if (load.settings) takeSettings(*load.settings);
  fIniRefused = load.refused;
  return load.read;
}

// A file that the start refused holds settings this run never saw: the start-up values must
// not overwrite them.
void TKorvanaM::SaveSettings() {
  fHalfWidthValue = fHalfWidth ? 1 : 0;
  if (fIniRefused || !saveSettingsFile(fIniPath, currentSettings()))
    AppendLog(QStringLiteral("Save error : ") + fIniPath);
}

// The window's place and size are where it stands now, frame included. Where the window cannot
// know its place, the place it started with is kept for the next session that can.
Settings TKorvanaM::currentSettings() const {
  Settings settings;
  const QRect frame = frameGeometry();
  settings.left = fFrame->placeIsKnown() ? frame.x() : fIniLeft;
  settings.top = fFrame->placeIsKnown() ? frame.y() : fIniTop;
  settings.width = frame.width();
  settings.height = frame.height();
  settings.logX = fIniLogX;
  settings.logY = fIniLogY;
  settings.logW = fIniLogW;
  settings.logH = fIniLogH;
  settings.halfWidthValue = fHalfWidthValue;
  settings.halfWidth = fHalfWidth;
  settings.sortByNew = fSortByNew;
  settings.curFileNo = fCurFileNo;
  settings.curFolderNo = fCurFolderNo;
  settings.curFolder = fCurFolder;
  settings.omitExt = fOmitExt;
  settings.folderSlots = fFolderSlots;
  settings.slotFileNo = fSlotFileNo;
  settings.slotTopRow = fSlotTopRow;
  return settings;
}

// Slot 0 is no slot: it keeps its start-up values.
void TKorvanaM::takeSettings(const Settings& settings) {
  fIniLeft = settings.left;
  fIniTop = settings.top;
  fIniWidth = settings.width;
  fIniHeight = settings.height;
  fIniLogX = settings.logX;
  fIniLogY = settings.logY;
  fIniLogW = settings.logW;
  fIniLogH = settings.logH;
  fHalfWidthValue = settings.halfWidthValue;
  fHalfWidth = settings.halfWidth;
  fSortByNew = settings.sortByNew;
  fCurFileNo = settings.curFileNo;
  fCurFolderNo = settings.curFolderNo;
  fCurFolder = settings.curFolder;
  fOmitExt = settings.omitExt;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    fFolderSlots[slot] = settings.folderSlots[slot];
    fSlotFileNo[slot] = settings.slotFileNo[slot];
    fSlotTopRow[slot] = settings.slotTopRow[slot];
  }
}

void TKorvanaM::buildSlotTable() {
  for (int slot = 0; slot <= kSlotCount; ++slot) {
    fFolderSlots[slot] = mapWindowsPath(QStringLiteral(u"C:\\Video") + QString::number(slot));
    fSlotFileNo[slot] = slot;
    fSlotTopRow[slot] = 0;
  }
  GetStandardFolders();
  const char16_t* drives[] = {u"C:\\", u"D:\\", u"E:\\", u"F:\\"};
  for (int i = 0; i < 4; ++i) fFolderSlots[7 + i] = mapWindowsPath(QStringView(drives[i]));
}

void TKorvanaM::GetStandardFolders() {
  const KnownFolder folders[] = {KnownFolder::Documents, KnownFolder::Desktop,
                                 KnownFolder::Downloads, KnownFolder::Pictures,
                                 KnownFolder::Videos,    KnownFolder::Music};
  for (int slot = 1; slot <= 6; ++slot) fFolderSlots[slot] = knownFolderPath(folders[slot - 1]);
}
