#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "fileops/DragGesture.h"
#include "navigation/Browser.h"
#include "navigation/KeyMap.h"
#include "platform/DesktopLauncher.h"
#include "platform/FileManager.h"
#include "platform/PathWork.h"
#include "settings/Settings.h"
#include "shell/HeaderLayout.h"
#include "shell/TypeSize.h"
#include "shell/WindowGeometry.h"
#include "ui/StringGrid.h"

class QAbstractNativeEventFilter;
class QKeyEvent;
class ElidedLabel;
class EventLog;
class HandOvers;
class PendingWork;
class QAbstractButton;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TOKRightDlg;
class TOKRightDlg2;
class WindowFrame;

// The main window: every command is one of its methods, and each stays thin. The browser state
// and the folder moves are decided by `Browser` (navigation/), the rest by the plain functions
// of listing/, navigation/, settings/, fileops/ and shell/; the window shows what they decide.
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
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  friend class TestAccess;

  // Controls (MainWindowControls.cpp).
  void buildControls();
  void connectControls();
  void connectPendingWork();
  void connectKeyboardReach();
  void applyFormColours();
  void applyTypeSize();

  // Window geometry (WindowLayout.cpp).
  int arrangeHeader();
  std::array<QWidget*, kHeaderControlCount> headerControls() const;
  void ComputeStartSize();
  void PlaceWindow();
  QRect WMSysCommand(QRect normalOuter);
  int outerWidth() const;
  int outerHeight() const;
  void setOuterSize(int width, int height);

  // Settings (SettingsCommands.cpp).
  Settings currentSettings() const;
  void takeSettings(const Settings& settings);

  // Folder moves (FolderMoveCommands.cpp).
  void showFolder(const std::optional<FolderView>& view);
  // `news`: what a screen reader hears first once the folder is shown; its name where empty.
  void showFolder(const FolderView& view, const QString& news = {});
  void showListing(const FolderView& view, const Listing& listing, const QString& news);
  void awaitListing(const FolderView& view);
  void showSlotCaptions();
  CursorPlace cursorPlace() const;
  void placeCursor(CursorPlace place);
  void launch(const QString& file);
  void tellUnopened(const QString& file, Opened opened);

  // Keys, wheel and buttons (KeyCommands.cpp).
  StringGrid::KeyDown StringGrid1KeyDown(int key, Qt::KeyboardModifiers modifiers);
  void StringGrid1KeyPress(QChar character);
  ConditionHolds keyConditionHolds() const;
  void RunKeyCommand(const KeyBinding& binding);
  void runCommand(const Command& command, int slotNo = 0);
  void moveCursor(const std::optional<CursorPlace>& place);
  bool AppMessage(QObject* receiver, QEvent* event);

  // Listing (ListCommands.cpp).
  void ScanFolder(const FolderView& view, const QString& news);
  void FillGrid();
  void StringGrid1SelectCell(int row);
  void ShowEntryKind(const QString& text);
  void showKindPicture(int kind);
  QString spokenListEntry(int row) const;

  // Trash (TrashCommands.cpp), file manager and drags (FileManagerCommands.cpp), drops
  // (DropCommands.cpp).
  void ConfirmDelete(const QString& path, bool fixedDrive);
  void MoveToTrash(const QString& path);
  static bool IsFixedLocalDrive(const QString& path);
  TOKRightDlg2* deleteDialog();
  void ShowDraggedInExplorer();
  void showInFileManager(const QString& path, const QString& fallback);
  NothingShows nothingShowsIt();
  void StringGrid1MouseDown(Qt::MouseButton button, QPoint position);
  void StringGrid1MouseMove(Qt::MouseButtons buttons, QPoint position);
  void StringGrid1MouseUp();
  void WMDropFiles(const QList<QUrl>& urls);
  // A drop is taken as it is; a path handed over from outside must exist, and the move it makes
  // can be undone.
  enum class TakenFrom { Drop, Outside };
  void TakeFolderOf(const QString& path, TakenFrom from);

  // Folder edit dialog (FolderEditCommands.cpp).
  TOKRightDlg* folderEditDialog();
  void FillFolderDialog();
  void ReadFolderDialog();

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
  // The two dialogs, made on first use: building them costs start-up time for windows that may
  // never be opened.
  TOKRightDlg* OKRightDlg = nullptr;
  TOKRightDlg2* OKRightDlg2 = nullptr;

  Browser fBrowser;
  // The window's own state.
  bool fHalfWidth = false;
  int fHalfWidthValue = 0;
  bool fHighContrast = false;      // as the settings file asks
  int fTypeSize = kUsualTypeSize;  // the list's, in pixels
  bool fStartFullScreen = false;   // as the settings file asks
  static constexpr int kListTop = 120;
  QList<QAbstractButton*> fKeyboardButtons;  // reached with Tab, in this order
  HeaderPlaces fDesignedHeader;              // as built, for a wide window at the usual type size
  DragGesture fDrag;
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
  int fCurKind = 0;

  std::function<bool()> fTakeInstanceLock;
  bool fOwnsInstanceLock = false;
  EventLog* fEventLog;        // the help and event log panel, Memo1
  PendingWork* fPendingWork;  // on paths that may hang, with the busy sign and the keys held
  std::shared_ptr<FolderScanner> fIdleScanner;  // its buffers kept; one stuck in a read is not
  std::unique_ptr<QObject> fAppHook;            // sees every event of the program while installed
  std::unique_ptr<QAbstractNativeEventFilter> fNativeBackButton;
  HandOvers* fHandOvers;  // this copy on the session bus
  WindowFrame* fFrame;
};
