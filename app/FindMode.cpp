#include "app/FindMode.h"

#include <QHeaderView>
#include <QLabel>

#include "app/PendingWork.h"
#include "listing/NameFinder.h"
#include "ui/ControlLook.h"

FindMode::FindMode(QWidget* window, StringGrid* list, const Browser& browser, PendingWork* work)
    : QObject(window), fList(list), fBrowser(browser), fPendingWork(work) {
  setObjectName(QStringLiteral("FindMode"));
  fLine = new QLabel(window);
  fLine->setTextFormat(Qt::PlainText);  // typed text that looks like markup is text
  describe(fLine, "FindLine", {}, tr("Find"));
  fLine->setFrameShape(QFrame::Box);
  fLine->setAutoFillBackground(true);
  fLine->hide();
  fClock.start();
}

FindMode::~FindMode() { fStop.request_stop(); }

void FindMode::StartFind() {
  if (fActive) return;
  fActive = true;
  fTyping = {};
  fFinder.reset();
  fShown.reset();
  fFolder = fBrowser.curFolder();
  fPlaceBefore = {fList->row(), fList->topRow()};
  showLine();
  emit lineChanged();
  emit news(tr("Find: type a name"));
  // Escape while the folder is read leaves the find and the list as they were.
  fPendingWork->start(
      fFolder,
      [this, finder = std::make_shared<NameFinder>(), request = fBrowser.listingRequest(),
       stop = fStop.get_token()] {
        finder->read(request, stop);
        return PathWork::Finish([this, finder, stop] {
          if (stop.stop_requested()) return;
          fFinder = finder;
          if (!fTyping.text().isEmpty()) findNow();
        });
      },
      [this] { end(); });
}

std::optional<StringGrid::KeyDown> FindMode::keyDown(int key) {
  if (!fActive) return std::nullopt;
  switch (key) {
    case Qt::Key_Escape:
      // While the folder is still read, Escape stops waiting as it always does, and that ends
      // the find.
      if (fPendingWork->pending()) return std::nullopt;
      leave();
      return StringGrid::KeyDown::Cleared;
    case Qt::Key_Back:  // a remote's Back takes a letter back, and leaves once none is left
      if (fTyping.text().isEmpty()) {
        leave();
        return StringGrid::KeyDown::Cleared;
      }
      [[fallthrough]];
    case Qt::Key_Backspace:
      fTyping.eraseLast();
      findNow();
      return StringGrid::KeyDown::Cleared;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      return StringGrid::KeyDown::PassedOn;
    default:
      return std::nullopt;
  }
}

bool FindMode::typed(QChar character) {
  if (!fActive || !character.isPrint()) return false;
  if (character == u'/') return true;  // no name holds one
  fTyping.type(character, fClock.elapsed());
  findNow();
  return true;
}

int FindMode::placeLine(int top, int windowWidth) {
  if (!fActive) return 0;
  const int height = fList->verticalHeader()->defaultSectionSize();
  fLine->setGeometry(10, top, windowWidth - 20, height);
  return height;
}

std::optional<CursorPlace> FindMode::placeBeforeFind() const {
  return fActive ? std::optional(fPlaceBefore) : std::nullopt;
}

void FindMode::end() {
  if (!fActive) return;
  const bool narrowed = bool(fShown);
  fActive = false;
  fStop.request_stop();
  fStop = {};
  fFinder.reset();
  fShown.reset();
  fLine->hide();
  emit lineChanged();
  if (narrowed) emit ended(fPlaceBefore);
}

// Where no match was shown the list is still the folder's own.
void FindMode::leave() {
  const FolderView whole{fFolder, Landing::returned(fBrowser.entryAt(fList->row()), fPlaceBefore)};
  const bool narrowed = bool(fShown);
  end();
  if (narrowed) emit left(whole);
}

// A find of longer text narrows the matches shown; the one before is stopped.
void FindMode::findNow() {
  showLine();
  if (!fFinder) return;  // the read that ends finds the text typed meanwhile
  fStop.request_stop();
  fStop = {};
  fPendingWork->start(
      fFolder,
      [this, finder = fFinder, text = fTyping.text(), narrowing = fShown,
       stop = fStop.get_token()] {
        auto found = std::make_shared<const FoundNames>(finder->find(text, narrowing.get(), stop));
        return PathWork::Finish([this, found] {
          if (found->stopped || !fActive) return;
          fShown = found;
          showLine();
          // The cursor stays on its entry while it is among the matches.
          emit matchesFound({fFolder, Landing::returned(fBrowser.entryAt(fList->row()), {0, 0})},
                            {found->entries, found->folderRows, true},
                            fTyping.text() + QStringLiteral(", ") + countText());
        });
      },
      {});
}

void FindMode::showLine() {
  fLine->setFont(fList->font());
  QPalette colours = fLine->palette();
  colours.setColor(QPalette::Window, fList->palette().color(QPalette::Base));
  colours.setColor(QPalette::WindowText, fList->palette().color(QPalette::Text));
  fLine->setPalette(colours);
  const QString count = fShown ? QStringLiteral("   ") + countText() : QString();
  fLine->setText(tr("Find: %1").arg(fTyping.text()) + QStringLiteral("\u258F") + count);
  fLine->setAccessibleDescription(fLine->text());
  fLine->show();
  fLine->raise();
}

QString FindMode::countText() const {
  const qsizetype total = fShown ? fShown->total : 0;
  if (total == 1) return tr("1 match");
  if (total > kMaxListedEntries)
    return tr("%1 matches, the first %2 shown").arg(total).arg(kMaxListedEntries);
  return tr("%1 matches").arg(total);
}
