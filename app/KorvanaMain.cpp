#include "app/KorvanaMain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <utility>

#include "app/CommandRunner.h"
#include "app/EventLog.h"
#include "app/FindMode.h"
#include "app/HandOvers.h"
#include "app/KindDisplay.h"
#include "app/PadInput.h"
#include "app/PendingWork.h"
#include "app/PreviewPanel.h"
#include "app/WatchedState.h"
#include "platform/DesktopContrast.h"
#include "platform/EventHook.h"
#include "platform/InstanceLock.h"
#include "platform/NativeBackButton.h"
#include "platform/SettingsStorage.h"
#include "ui/FirstDrawing.h"
#include "ui/FormColours.h"
#include "ui/HeaderBand.h"
#include "ui/StringGrid.h"
#include "ui/WindowFrame.h"

TKorvanaM::TKorvanaM(std::function<bool()> takeInstanceLock, QWidget* parent)
    : QWidget(parent), fTakeInstanceLock(std::move(takeInstanceLock)) {}

// Defined here because the header only forward-declares types held by unique_ptr, and destroying
// them needs the complete types.
TKorvanaM::~TKorvanaM() = default;

bool TKorvanaM::FormCreate() {
  // Taking the lock tests and claims in one step, so two copies started at the same moment
  // cannot both run. The controls are built after it: a second copy hands over and ends without
  // building a window.
  if (!fTakeInstanceLock()) return false;
  fOwnsInstanceLock = true;
  buildControls();
  makeParts();
  applyFormColours();
  connectParts();

  QStringList rowNumbers;
  for (int row = 0; row < StringGrid1->rowCount(); ++row)
    rowNumbers << QStringLiteral("  ") + QString::number(row + 1);
  StringGrid1->setColumnTexts(0, rowNumbers, {});

  fExePath = QCoreApplication::applicationFilePath();
  fIniPath = settingsFilePath(fExePath);

  ComputeStartSize();
  const QSize startSize = fFrame->outerSize();
  if (LoadSettings())
    fFrame->setOuterSize({fIniWidth != -1 ? fIniWidth : startSize.width(),
                          fIniHeight != -1 ? fIniHeight : startSize.height()});

  if (fTypeSize != kUsualTypeSize) applyTypeSize();
  if (fHighContrast || desktopAsksForHighContrast(style()->name())) {
    useHighContrastForm();
    applyFormColours();
  }
  SpeedButton2->setText(fBrowser.sortByNew() == 1 ? tr("New Name Order") : tr("Alphabet Order"));
  FitListToWindow();
  PlaceWindow();
  if (fStartFullScreen) ToggleFullScreen();
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  AppendLog(QStringLiteral("PC: Screen w=%1 h=%2").arg(screen.width()).arg(screen.height()));
  const QSize size = fFrame->outerSize();
  AppendLog(QStringLiteral("PC: My size w=%1 h=%2").arg(size.width()).arg(size.height()));
  for (const QString* line : {&fIniLogX, &fIniLogY, &fIniLogW, &fIniLogH}) AppendLog(*line);

  StringGrid1->setColumnWidth(1, 6500);

  showFolder(fBrowser.startUpView());
  // The grid raises no selection event for the row it already stands on.
  if (fBrowser.curFileNo() == 1) fKind->ShowEntryKind(StringGrid1->cell(1, 0));

  setAcceptDrops(true);
  fAppHook = std::make_unique<EventHook>(
      [this](QObject* receiver, QEvent* event) { return fCommands->AppMessage(receiver, event); });
  qApp->installEventFilter(fAppHook.get());
  // The toolkit drops a press over a window that a modal dialog blocks; the native one is not.
  fNativeBackButton = std::make_unique<NativeBackButton>([this] { GoToParentFolder(); });
  qApp->installNativeEventFilter(fNativeBackButton.get());
  fEventLog->prepareForScreenReader();
  afterFirstDrawing(StringGrid1, [this] {
    // A later start finds this copy on the session bus and hands over what it was asked to open;
    // one that comes before waits for it.
    fHandOvers->publish();
    fWatched->load();
    fPads->start();
  });
  StringGrid1->setFocus();  // the keyboard goes to the list once the window is shown
  return true;
}

void TKorvanaM::AppendLog(const QString& text) { fEventLog->append(text); }

QString TKorvanaM::logText() const { return fEventLog->text(); }

void TKorvanaM::SpeedButton1Click() { fEventLog->toggle(); }

void TKorvanaM::Memo1Exit() { fEventLog->close(); }

void TKorvanaM::AbandonRead() { fPendingWork->abandon(); }

// Saved, the copy gives up its bus name and its lock before anything that may wait: a thread
// stuck on a dead mount keeps an ended process and its descriptors for hours, and a new start
// must find neither.
void TKorvanaM::FormDestroy() {
  fAppHook.reset();
  fNativeBackButton.reset();
  if (!std::exchange(fOwnsInstanceLock, false)) return;
  SaveSettings();
  fHandOvers->withdraw();
  releaseInstanceLock();
}

// The list is anchored to the left, top and right edges of the window; in full screen it fills
// the screen.
// Outside full screen the list keeps its bottom edge (it is fitted by the window's own moves); its
// top follows the header, which rearranges at every width.
void TKorvanaM::resizeEvent(QResizeEvent* event) {
  if (fFrame->isFullScreen()) {
    FitListToWindow();
  } else {
    const int bottom = StringGrid1->geometry().bottom();
    int listTop = fHeader->arrange(width(), fTypeSize);
    listTop += fFind->placeLine(listTop, width());
    StringGrid1->setGeometry(
        fPreview->takePlace(QRect(10, listTop, width() - 20, std::max(0, bottom - listTop + 1))));
    fEventLog->placeOverList();
  }
  QWidget::resizeEvent(event);
}
