#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "listing/FolderScanner.h"
#include "navigation/Browser.h"
#include "settings/Settings.h"
#include "shell/TypeSize.h"

class QAbstractNativeEventFilter;
class QKeyEvent;
class CommandRunner;
class DropTarget;
class ElidedLabel;
class EventLog;
class FileManagerReach;
class FileOpening;
class FindMode;
class FolderEditFlow;
class HandOvers;
class HeaderBand;
class KeyboardReach;
class KindDisplay;
class PadInput;
class PendingWork;
class PreviewPanel;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class StringGrid;
class TrashFlow;
class WatchedState;
class WindowFrame;

// The main window: every command is one of its methods, and each stays thin. The browser state
// and the folder moves are decided by `Browser` (navigation/), the rest by the plain functions
// of listing/, navigation/, settings/, fileops/ and shell/; the window shows what they decide,
// and is made of a few parts that talk to it by signals (app/, ui/).
class TKorvanaM : public QWidget {
  Q_OBJECT

 public:
  // FormCreate first calls `takeInstanceLock`: false means that another copy runs.
  explicit TKorvanaM(std::function<bool()> takeInstanceLock, QWidget* parent = nullptr);
  ~TKorvanaM() override;

  // The start-up sequence. Returns false when another copy of the program runs: this one then
  // builds nothing and must end without showing its window.
  bool FormCreate();
  void FormDestroy();

  // The commands that other parts of the program call.
  void AppendLog(const QString& text);
  QString logText() const;
  bool LoadSettings();
  void SaveSettings();
  void FitListToWindow();
  // A folder (or a file: its folder) named on the command line or handed over by a later start
  // becomes the current slot's folder, as a drop makes it.
  void OpenFromOutside(const QString& path);

  // The commands, run by the keys and buttons the command table gives them, and by name.
  Q_INVOKABLE void ChangeFolder(int slotNo);
  Q_INVOKABLE void StepFolder(int delta);
  Q_INVOKABLE void OpenSelectedEntry();
  Q_INVOKABLE void GoToParentFolder();
  Q_INVOKABLE void UndoFolderMove();
  Q_INVOKABLE void JumpToTop();
  Q_INVOKABLE void JumpToBottom();
  Q_INVOKABLE void JumpTopOrBottom();
  Q_INVOKABLE void NineRowsUp();
  Q_INVOKABLE void NineRowsDown();
  Q_INVOKABLE void Refresh();
  Q_INVOKABLE void OpenCurrentInExplorer();
  Q_INVOKABLE void MinimiseOrRestore();
  Q_INVOKABLE void DeleteSelectedFile();
  Q_INVOKABLE void AbandonRead();
  Q_INVOKABLE void SpeedButtonFolderClick();
  Q_INVOKABLE void SpeedButton1Click();
  Q_INVOKABLE void Memo1Exit();
  Q_INVOKABLE void SpeedButton2Click();
  // One step larger (+1) or smaller (-1), or the usual size (0).
  Q_INVOKABLE void StepTypeSize(int step);
  Q_INVOKABLE void ToggleFullScreen();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  friend class TestAccess;

  // Controls and parts (MainWindowControls.cpp).
  void buildControls();
  void makeParts();
  void connectParts();
  void applyFormColours();
  void applyTypeSize();

  // Window geometry (WindowLayout.cpp).
  void ComputeStartSize();
  void PlaceWindow();
  QRect WMSysCommand(QRect normalOuter);

  // Settings (SettingsCommands.cpp).
  Settings currentSettings() const;

  // Folder moves (FolderMoveCommands.cpp).
  // `news`: what a screen reader hears first once the folder is shown; its name where empty.
  void showFolder(const std::optional<FolderView>& view, const QString& news = {});
  void showListing(const FolderView& view, const Listing& listing, const QString& news);
  void awaitListing(const FolderView& view);
  void showSlotCaptions();
  // Where the user is in the whole folder: the list's cursor, or while finding where it stood when
  // the find began. Slots and undo records keep it.
  CursorPlace cursorPlace() const;
  // Nowhere: the cursor stays.
  void placeCursor(const std::optional<CursorPlace>& place);

  // Listing (ListCommands.cpp).
  void ScanFolder(const FolderView& view, const QString& news);
  void FillGrid();
  void StringGrid1SelectCell(int row);

  // Drops and folders from outside (DropCommands.cpp): a drop is taken as it is; a path handed
  // over from outside must exist, and the move it makes can be undone.
  enum class TakenFrom { Drop, Outside };
  void TakeFolderOf(const QString& path, TakenFrom from);

  // The controls, named as tests and the accessibility tree find them.
  StringGrid* StringGrid1;
  QToolButton* SpeedButtonCurNum;
  QToolButton* SpeedButton_PageUp;
  QToolButton* SpeedButton_PageDown;
  ElidedLabel* Label_CurFolder;
  QToolButton* SpeedButton1;
  QLabel* LabelCurNum;
  QToolButton* SpeedButton_1hon;
  QToolButton* SpeedButton_3hon;
  QToolButton* SpeedButton_0hon;
  QMenu* PopupActionBar1;
  QToolButton* SpeedButtonFolder;
  QToolButton* SpeedButton_FolderRvs;
  QToolButton* SpeedButton_FolderFwd;
  QPushButton* SpeedButton2;
  QToolButton* SpeedButton3;
  QToolButton* SpeedButton5;
  QLabel* LabelBusy;

  Browser fBrowser;
  // The window's own state.
  bool fHalfWidth = false;
  int fHalfWidthValue = 0;
  bool fHighContrast = false;      // as the settings file asks
  int fTypeSize = kUsualTypeSize;  // the list's, in pixels
  bool fStartFullScreen = false;   // as the settings file asks
  QString fIniLogX;
  QString fIniLogY;
  QString fIniLogW;
  QString fIniLogH;
  QString fExePath;
  QString fIniPath;
  bool fIniRefused = false;  // the settings file is there but was not read whole
  // The window's place and size from the settings file; -1 where it holds none.
  int fIniLeft = -1;
  int fIniTop = -1;
  int fIniWidth = -1;
  int fIniHeight = -1;

  std::function<bool()> fTakeInstanceLock;
  bool fOwnsInstanceLock = false;
  std::shared_ptr<FolderScanner> fIdleScanner;  // its buffers kept; one stuck in a read is not
  std::unique_ptr<QObject> fAppHook;            // sees every event of the program while installed
  std::unique_ptr<QAbstractNativeEventFilter> fNativeBackButton;

  // The parts the window is made of.
  std::unique_ptr<HeaderBand> fHeader;
  std::unique_ptr<KindDisplay> fKind;
  WindowFrame* fFrame;
  EventLog* fEventLog;        // the help and event log panel, Memo1
  PendingWork* fPendingWork;  // on paths that may hang, with the busy sign and the keys held
  CommandRunner* fCommands;
  KeyboardReach* fKeyboardReach;
  FileOpening* fOpening;
  FileManagerReach* fFileManager;
  TrashFlow* fTrash;
  FolderEditFlow* fFolderEdit;
  DropTarget* fDrops;
  FindMode* fFind;
  WatchedState* fWatched;
  PadInput* fPads;
  PreviewPanel* fPreview;
  HandOvers* fHandOvers;  // this copy on the session bus
};
