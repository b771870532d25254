#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <memory>
#include <optional>
#include <stop_token>

#include "listing/FolderScanner.h"
#include "navigation/Browser.h"
#include "navigation/FindTyping.h"
#include "ui/StringGrid.h"

class NameFinder;
class PendingWork;
class QLabel;
struct FoundNames;

// Find a name in the whole folder as it is typed: the find line over the top of the list, the
// list narrowed to the matches in the folder's order. The folder is read once, off the window's
// thread, as the find begins, and each typed letter is matched off it too; a letter typed past
// stops the find of the one before. Escape shows the whole folder again, the cursor on the entry
// it stood on where the list shows it, else where it was before the find.
class FindMode : public QObject {
  Q_OBJECT

 public:
  FindMode(QWidget* window, StringGrid* list, const Browser& browser, PendingWork* work);
  ~FindMode() override;

  bool active() const { return fActive; }
  // While finding: what a key does where the find takes it (the moves among the matches are the
  // list's own); nothing where the key map decides.
  std::optional<StringGrid::KeyDown> keyDown(int key);
  // A character typed while finding goes into the find line.
  bool typed(QChar character);
  // The find line at the top of the list's place, while finding; returns the height it takes.
  int placeLine(int top, int windowWidth);
  // Where the cursor stood in the whole folder when the find began, while finding.
  std::optional<CursorPlace> placeBeforeFind() const;
  // Ends the find where a folder move shows a folder anew.
  void end();

  Q_INVOKABLE void StartFind();

 signals:
  void matchesFound(const FolderView& view, const Listing& matches, const QString& news);
  // Escape: the folder is to be shown whole again.
  void left(const FolderView& view);
  // The find line came or went: the list is fitted again.
  void lineChanged();
  // The find that narrowed the list ended: the folder's entry under the cursor is the one it had
  // before.
  void ended(CursorPlace placeBefore);
  void news(const QString& text);

 private:
  void findNow();
  void leave();
  void showLine();
  QString countText() const;

  StringGrid* fList;
  const Browser& fBrowser;
  PendingWork* fPendingWork;
  QLabel* fLine;
  bool fActive = false;
  FindTyping fTyping;
  QElapsedTimer fClock;  // for the keypad's moments
  QString fFolder;
  CursorPlace fPlaceBefore;
  std::shared_ptr<const NameFinder> fFinder;  // null while the folder is read
  std::shared_ptr<const FoundNames> fShown;
  std::stop_source fStop;
};
