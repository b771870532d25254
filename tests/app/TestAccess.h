#pragma once

#include <QDir>
#include <memory>

#include "app/KorvanaMain.h"
#include "platform/Fonts.h"

// The main window as the program starts it, in the test's private home, whose Documents folder
// is the first folder it shows; null when it does not start.
inline TKorvanaM* startMainWindow() {
  installFontSubstitutions();
  QDir().mkpath(QDir::homePath() + QStringLiteral("/Documents"));
  auto window = std::make_unique<TKorvanaM>();
  if (!window->FormCreate()) return nullptr;
  return window.release();
}

// Lets the tests read the main window's browser state.
class TestAccess {
 public:
  explicit TestAccess(TKorvanaM& window) : w(window) {}

  int curFileNo() const { return w.fCurFileNo; }
  int curFolderNo() const { return w.fCurFolderNo; }
  const QString& curFolder() const { return w.fCurFolder; }
  int curKind() const { return w.fCurKind; }
  int entryCount() const { return w.fEntryCount; }
  const QStringList& entryList() const { return w.fEntryList; }
  const QStringList& folderSlots() const { return w.fFolderSlots; }
  int slotFileNo(int slot) const { return w.fSlotFileNo[slot]; }
  int slotTopRow(int slot) const { return w.fSlotTopRow[slot]; }
  int sortByNew() const { return w.fSortByNew; }
  const QString& omitExt() const { return w.fOmitExt; }
  bool halfWidth() const { return w.fHalfWidth; }
  int iniLeft() const { return w.fIniLeft; }
  int iniTop() const { return w.fIniTop; }
  int iniWidth() const { return w.fIniWidth; }
  int iniHeight() const { return w.fIniHeight; }
  const QString& iniPath() const { return w.fIniPath; }
  bool dragArmed() const { return w.fDragArmed; }
  size_t undoDepth() const { return w.fUndoHistory.size(); }
  const UndoRecord& newestUndo() const { return w.fUndoHistory.back(); }

  void setSlot(int slot, const QString& path) { w.fFolderSlots[slot] = path; }
  void setEntryCount(int count) { w.fEntryCount = count; }
  void setCurFolder(const QString& path) { w.fCurFolder = path; }
  void setOmitExt(const QString& text) { w.fOmitExt = text; }
  void setIniPath(const QString& path) { w.fIniPath = path; }
  void setOuterSize(QSize size) { w.setOuterSize(size.width(), size.height()); }
  const QString& iniLog(char axis) const {
    return axis == 'x' ? w.fIniLogX : axis == 'y' ? w.fIniLogY : axis == 'w' ? w.fIniLogW : w.fIniLogH;
  }
  int halfWidthValue() const { return w.fHalfWidthValue; }
  int dragRow() const { return w.fDragRow; }

 private:
  TKorvanaM& w;
};
