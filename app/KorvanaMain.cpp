#include "app/KorvanaMain.h"

#include <QApplication>
#include <QScreen>

#include "app/HelpText.h"
#include "app/WindowGeometry.h"
#include "platform/EventHook.h"
#include "platform/InstanceLock.h"
#include "platform/KnownFolders.h"
#include "platform/Paths.h"
#include "platform/SettingsStorage.h"

TKorvanaM::TKorvanaM(QWidget* parent) : QWidget(parent) {
  buildControls();
  fPendingLog = helpTextLines();
  StringGrid1->onSelectCell = [this](int column, int row, bool& canSelect) {
    StringGrid1SelectCell(column, row, canSelect);
  };
  StringGrid1->onKeyDown = [this](int& key, Qt::KeyboardModifiers modifiers) {
    StringGrid1KeyDown(key, modifiers);
  };
  StringGrid1->onKeyPress = [this](QChar character) { StringGrid1KeyPress(character); };
  StringGrid1->onMouseWheelDown = [this](bool& handled) { StringGrid1MouseWheelDown(handled); };
  StringGrid1->onDblClick = [this] { StringGrid1DblClick(); };
  fFrame = new WindowFrame(this);
  fFrame->onFrameKnown = [this] {
    FitListToWindow();
    placeHelpPanel();
  };
  fFrame->onMaximiseRequest = [this](QRect normalOuter) { return WMSysCommand(normalOuter); };
  fFrame->onMaximiseHandled = [this] { FitListToWindow(); };
  connect(SpeedButton1, &QToolButton::clicked, this, &TKorvanaM::SpeedButton1Click);
  connect(SpeedButtonFolder, &QToolButton::clicked, this, &TKorvanaM::SpeedButtonFolderClick);
  connect(SpeedButton2, &QPushButton::clicked, this, &TKorvanaM::SpeedButton2Click);
  connect(SpeedButtonCurNum, &QToolButton::clicked, this, &TKorvanaM::SpeedButtonCurNumClick);
  connect(SpeedButton_PageDown, &QToolButton::clicked, this,
          &TKorvanaM::SpeedButton_PageDownClick);
  connect(SpeedButton_PageUp, &QToolButton::clicked, this, &TKorvanaM::SpeedButton_PageUpClick);
  connect(SpeedButton_FolderRvs, &QToolButton::clicked, this,
          &TKorvanaM::SpeedButton_FolderRvsClick);
  connect(SpeedButton_FolderFwd, &QToolButton::clicked, this,
          &TKorvanaM::SpeedButton_FolderFwdClick);
}

TKorvanaM::~TKorvanaM() = default;

TOKRightDlg* TKorvanaM::folderEditDialog() {
  if (!OKRightDlg) OKRightDlg = new TOKRightDlg(this);
  return OKRightDlg;
}

TOKRightDlg2* TKorvanaM::deleteDialog() {
  if (!OKRightDlg2) OKRightDlg2 = new TOKRightDlg2(this);
  return OKRightDlg2;
}

bool TKorvanaM::FormCreate() {
  // Taking the lock tests and claims in one step, so two copies started at the same moment
  // cannot both run.
  if (!acquireInstanceLock(QStringLiteral("Korvana"))) return false;
  fOwnsInstanceLock = true;

  fEntryList.clear();
  fFolderSlots.clear();
  fCurFileNo = 1;
  fCurFolder = knownFolderPath(KnownFolder::Documents);
  fCurFolderNo = 1;
  fEntryCount = 500;
  buildSlotTable();
  fOmitExt = QStringLiteral(".dll");
  for (int row = 0; row < StringGrid1->rowCount(); ++row)
    StringGrid1->setCell(0, row, QStringLiteral("  ") + QString::number(row + 1));

  fExePath = QCoreApplication::applicationFilePath();
  fIniPath = settingsFilePath(fExePath);

  fHalfWidth = false;
  fIniHeight = fIniWidth = fIniTop = fIniLeft = -1;
  fSortByNew = 0;
  ComputeStartSize();
  const QSize startSize = fFrame->outerSize();
  if (LoadSettings()) {
    setOuterSize(fIniWidth != -1 ? fIniWidth : startSize.width(),
                 fIniHeight != -1 ? fIniHeight : startSize.height());
  } else {
    fCurFolderNo = 1;
    setOuterSize(startSize.width(), startSize.height());
  }

  SpeedButton2->setText(fSortByNew == 1 ? QStringLiteral("New Name Order")
                                        : QStringLiteral("Alphabet Order"));
  FitListToWindow();
  PlaceWindow();
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  AppendLog(QStringLiteral("PC: Screen w=%1 h=%2").arg(screen.width()).arg(screen.height()));
  AppendLog(QStringLiteral("PC: My size w=%1 h=%2").arg(outerWidth()).arg(outerHeight()));
  for (const QString* line : {&fIniLogX, &fIniLogY, &fIniLogW, &fIniLogH}) AppendLog(*line);

  StringGrid1->setColumnWidth(1, 6500);
  placeHelpPanel();

  ScanFolder(fCurFolder, fSortByNew);
  FillGrid();
  if (isExistingDirectory(fCurFolder)) {
    if (fCurFileNo > fEntryCount) {
      showLastEntry(std::max(fEntryCount, 1));
    } else {
      StringGrid1->setRow(fCurFileNo - 1);
      if (fCurFileNo >= 11) StringGrid1->setTopRow(fCurFileNo - 6);
    }
  } else {
    placeCursor(0, 0);
  }
  showSlotCaptions();
  // The grid raises no selection event for the row it already stands on.
  if (fCurFileNo == 1) ShowEntryKind(StringGrid1->cell(1, 0));

  setAcceptDrops(true);
  fDragArmed = false;
  fDragRow = -1;
  StringGrid1->onMouseDown = [this](Qt::MouseButton button, QPoint position) {
    StringGrid1MouseDown(button, position);
  };
  StringGrid1->onMouseMove = [this](Qt::MouseButtons buttons, QPoint position) {
    StringGrid1MouseMove(buttons, position);
  };
  StringGrid1->onMouseUp = [this] { StringGrid1MouseUp(); };
  fAppHook = std::make_unique<EventHook>(
      [this](QObject* receiver, QEvent* event) { return AppMessage(receiver, event); });
  qApp->installEventFilter(fAppHook.get());
  return true;
}

void TKorvanaM::FormDestroy() {
  if (fOwnsInstanceLock) SaveSettings();
  fAppHook.reset();
}

// The list is anchored to the left, top and right edges of the window.
void TKorvanaM::resizeEvent(QResizeEvent* event) {
  StringGrid1->resize(width() - 20, StringGrid1->height());
  QWidget::resizeEvent(event);
}

bool TKorvanaM::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Memo1 && event->type() == QEvent::FocusOut) {
    // Switching to another program is no exit from the panel.
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) Memo1Exit();
  }
  return QWidget::eventFilter(watched, event);
}

// Sizes and edges are the outer ones, frame included, where a window manager draws a frame.
int TKorvanaM::outerWidth() const { return fFrame->outerSize().width(); }

int TKorvanaM::outerHeight() const { return fFrame->outerSize().height(); }

void TKorvanaM::setOuterSize(int width, int height) { fFrame->setOuterSize({width, height}); }
