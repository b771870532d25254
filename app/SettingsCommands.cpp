// The settings file: its values come into the window and the browser state here and go back
// from them.
#include "app/FindMode.h"
#include "app/KorvanaMain.h"
#include "app/PreviewPanel.h"
#include "settings/SettingsFile.h"
#include "ui/WindowFrame.h"

bool TKorvanaM::LoadSettings() {
  const SettingsLoad load = loadSettingsFile(fIniPath, fBrowser.entryCount());
  for (const QString& line : load.log) AppendLog(line);
  if (load.settings) {
    const Settings& loaded = *load.settings;
    fIniLeft = loaded.left;
    fIniTop = loaded.top;
    fIniWidth = loaded.width;
    fIniHeight = loaded.height;
    fIniLogX = loaded.logX;
    fIniLogY = loaded.logY;
    fIniLogW = loaded.logW;
    fIniLogH = loaded.logH;
    fHalfWidthValue = loaded.halfWidthValue;
    fHalfWidth = loaded.halfWidth;
    fHighContrast = loaded.highContrast;
    fTypeSize = loaded.typeSize;
    fStartFullScreen = loaded.fullScreen;
    fPreview->setShown(loaded.preview);
    fBrowser.takeSettings(loaded);
  }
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
  const QRect frame = fFrame->restingOuterGeometry();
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
  settings.highContrast = fHighContrast;
  settings.typeSize = fTypeSize;
  settings.fullScreen = fFrame->isFullScreen();
  settings.preview = fPreview->shown();
  fBrowser.putSettings(settings);
  if (const std::optional<CursorPlace> before = fFind->placeBeforeFind())
    settings.curFileNo = before->row + 1;  // the row in the folder, not among the matches
  return settings;
}
