#pragma once

#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

#include "dialogs/OKCANCL2.h"
#include "dialogs/UnitFolderEdit.h"
#include "listing/FolderScanner.h"
#include "navigation/UndoRecord.h"
#include "platform/StringGrid.h"
#include "platform/WindowFrame.h"

inline constexpr int kSlotCount = 100;  // slots 1 ... 100; entry 0 of each table is unused

// The main window: it owns the browser state, and every command is one of its methods.
class TKorvanaM : public QWidget {
  Q_OBJECT

 public:
  explicit TKorvanaM(QWidget* parent = nullptr);
  ~TKorvanaM() override;

  // The start-up sequence. Returns false when another copy of the program runs: this one then
  // builds nothing and must end without showing its window.
  bool FormCreate();
  void FormDestroy();

  // The controls, named as tests and the accessibility tree find them.
  StringGrid* StringGrid1;
  QToolButton* SpeedButtonCurNum;
  QToolButton* SpeedButton_PageUp;
  QToolButton* SpeedButton_PageDown;
  QLabel* Label_CurFolder;
  QToolButton* SpeedButton1;
  QPlainTextEdit* Memo1 = nullptr;  // made by helpPanel()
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

  // The folder edit dialog and the delete confirmation, made on first use: building them
  // costs start-up time for windows that may never be opened.
  TOKRightDlg* folderEditDialog();
  TOKRightDlg2* deleteDialog();
  TOKRightDlg* OKRightDlg = nullptr;
  TOKRightDlg2* OKRightDlg2 = nullptr;

  // Event log and help panel; the panel is made when first opened.
  void AppendLog(const QString& text);
  QString logText() const;
  QPlainTextEdit* helpPanel();
  void SpeedButton1Click();
  void Memo1Exit();

  // Window geometry.
  void ComputeStartSize();
  void PlaceWindow();
  void FitListToWindow();
  QRect WMSysCommand(QRect normalOuter);

  // Settings file.
  bool LoadSettings();
  void SaveSettings();

  // Folder slots, folder moves and stepping.
  void GetStandardFolders();
  void ChangeFolder(int slotNo);
  void GoToParentFolder();
  void UndoFolderMove();
  void PushUndoRecord(const QString& path, int row, int topRow);
  void StepFolder(int delta);

  // Opening the selected entry.
  void OpenSelectedEntry();
  void BuildSelectedPath();

  // Keys, mouse and buttons.
  void StringGrid1KeyDown(int& key, Qt::KeyboardModifiers modifiers);
  void StringGrid1KeyPress(QChar character);
  void StringGrid1MouseWheelDown(bool& handled);
  void StringGrid1DblClick();
  void SpeedButtonCurNumClick();
  void SpeedButton_PageDownClick();
  void SpeedButton_PageUpClick();
  void SpeedButton_FolderRvsClick();
  void SpeedButton_FolderFwdClick();
  void JumpToTop();
  void JumpToBottom();
  void JumpTopOrBottom();
  bool AppMessage(QObject* receiver, QEvent* event);

  // Trash, file manager, drops.
  void DeleteSelectedFile();
  bool IsDeletableFile(const QString& path) const;
  bool IsFixedLocalDrive(const QString& path) const;
  void OpenCurrentInExplorer();
  void ShowDraggedInExplorer();
  void StringGrid1MouseDown(Qt::MouseButton button, QPoint position);
  void StringGrid1MouseMove(Qt::MouseButtons buttons, QPoint position);
  void StringGrid1MouseUp();
  void WMDropFiles(const QList<QUrl>& urls);

  // Folder edit dialog.
  void SpeedButtonFolderClick();
  void FillFolderDialog();
  void ReadFolderDialog();

  // Listing.
  void ScanFolder(const QString& folder, int sortMode);
  void FillGrid();
  void StringGrid1SelectCell(int column, int row, bool& canSelect);
  void ShowEntryKind(const QString& text);
  void SpeedButton2Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  friend class TestAccess;

  void buildControls();
  void buildHelpPanel();
  void buildSlotTable();
  void showKindPicture(int kind);
  void showSlot(int slotNo);
  void showSlotCaptions();
  void placeCursor(int row, int topRow);
  void showLastEntry(int fileNo);
  int lastEntryRowAtMost(int row) const;
  int outerWidth() const;
  int outerHeight() const;
  void setOuterSize(int width, int height);
  void placeHelpPanel();

  bool fHalfWidth = false;
  int fHalfWidthValue = 0;
  bool fDragArmed = false;
  int fDragStartX = 0;
  int fDragStartY = 0;
  int fDragRow = -1;
  std::vector<UndoRecord> fUndoHistory;
  int fCurFileNo = 0;
  int fCurFolderNo = 0;
  QString fCurFolder;
  QString fSelName;
  QString fSelPath;
  QString fOmitExt;
  QString fIniLogX;
  QString fIniLogY;
  QString fIniLogW;
  QString fIniLogH;
  QStringList fEntryList;
  QStringList fFolderSlots;
  std::array<int, kSlotCount + 1> fSlotFileNo{};
  std::array<int, kSlotCount + 1> fSlotTopRow{};
  int fEntryCount = 0;
  QString fExePath;
  QString fIniPath;
  int fIniLeft = 0;
  int fIniTop = 0;
  int fIniWidth = 0;
  int fIniHeight = 0;
  int fCurKind = 0;
  int fSortByNew = 0;

  bool fOwnsInstanceLock = false;
  QStringList fPendingLog;  // the log while there is no panel
  FolderScanner fScanner;
  std::unique_ptr<QObject> fAppHook;  // sees every event of the program while installed
  WindowFrame* fFrame;
};
