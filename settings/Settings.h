#pragma once

#include <QString>
#include <array>

#include "settings/IniFile.h"
#include "shell/TypeSize.h"

inline constexpr int kSlotCount = 100;  // slots 1 ... 100; entry 0 of each table is unused

// Every value the settings file keeps, as the program holds it.
struct Settings {
  template <typename T>
  using SlotTable = std::array<T, kSlotCount + 1>;

  // The window's edges and size: -1 where the file holds none within its range.
  int left = -1;
  int top = -1;
  int width = -1;
  int height = -1;
  // "Ini: last_pos_x = " and the text the file holds, for the event log; likewise y, w, h.
  QString logX, logY, logW, logH;
  int halfWidthValue = 1;
  bool halfWidth = true;
  int sortByNew = 0;
  int curFileNo = 1;
  int curFolderNo = 1;
  QString curFolder;
  QString omitExt;
  bool highContrast = false;  // the high-contrast form, whatever the desktop asks
  bool fullScreen = false;
  bool preview = false;           // the preview of the entry under the cursor shown
  int typeSize = kUsualTypeSize;  // the list's, in pixels: one of shell/TypeSize's steps
  SlotTable<QString> folderSlots;
  SlotTable<int> slotFileNo{};
  SlotTable<int> slotTopRow{};
};

// The settings an INI text gives, every key read with its default, fallback and range; the
// current file number is limited to `entryCount`.
Settings readSettings(const IniFile& ini, int entryCount);

// Writes every key of the settings into the text. False where a value could not be written (a
// line break, or longer than any path): its key keeps its old value; the other keys are written
// all the same.
bool writeSettings(const Settings& settings, IniFile& ini);
