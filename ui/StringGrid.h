#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <vector>

// A grid of text cells with one selected row (the cursor row) and a first visible row (the top
// row), whose key events come in a fixed order: key down (whose handler may clear the key), the
// grid's own move, then the character typed. Every change of the cursor row is told first
// (rowSelecting), then made. Qt's views move first and tell afterwards, and they page and jump
// by columns.
class StringGrid : public QTableView {
  Q_OBJECT

 public:
  StringGrid(int columns, int rows, QWidget* parent = nullptr);

  int rowCount() const;
  QString cell(int column, int row) const;
  void setCell(int column, int row, const QString& text);
  // Sets rows 0 ... texts.size() - 1 of the column and puts `filler` into every row after them.
  void setColumnTexts(int column, const QStringList& texts, const QString& filler);

  int row() const;
  // Moves the cursor row, telling rowSelecting first when the row number changes; scrolls just
  // enough to show the row. False for a row the grid has not.
  bool setRow(int row);
  int topRow() const;
  void setTopRow(int row);
  int visibleRowCount() const;
  int rowAt(QPoint point) const;  // `point` in the viewport's coordinates
  // The cell's text as the part of the cell in view shows it: a name too long for it keeps its
  // start and its extension (ui/ElidedName). The cells are wider than the list.
  // `reserved`: the width at the cell's end that a note takes.
  QString shownText(int column, int row, int reserved = 0) const;
  // A short note at the end of a row's name ("played", a resume point), drawn in a frame of the
  // row's text colour; none where empty.
  std::function<QString(int row)> noteOfRow;
  QRect rowRect(int row) const;  // likewise

  // What a screen reader is told of the rows: how many are entries (the rest are blank) and
  // how each row, blank ones too, is said. Without them no row is an entry.
  std::function<int()> entryCount;
  std::function<QString(int row)> spokenEntry;
  int spokenRowCount() const { return entryCount ? entryCount() : 0; }
  bool cursorOnBlankRow() const { return row() >= spokenRowCount(); }
  // The row as a screen reader says it; under the cursor after news, the news first.
  QString spokenRow(int row) const;
  // Tells a screen reader the row under the cursor, where the list has the focus, as an object
  // it has not seen: a screen reader says a focus only where it moves to another object, and
  // the row stays the same one after many a folder move.
  void announceCursor();
  // Tells it the news (what just happened: the folder moved to, a file gone to the trash), then
  // the row under the cursor; where the list has not the focus, once it gets it. The news is
  // said once.
  void announce(const QString& news);
  // What a screen reader hears first when the list gets the focus (the window shown or come
  // back to, a dialog closed): the folder.
  std::function<QString()> newsOnFocus;
  // Tells a screen reader the list itself, by its name, where it has the focus: a wait, which
  // has no row to say yet. The row said after it is then another object, also where the rows
  // came anew meanwhile.
  void announceItself();
  // While held, a move of the cursor tells nothing: a folder move tells its folder first.
  void holdAnnouncements(bool held) { fAnnouncementsHeld = held; }

  // What the handler of a key press made of the key: a key it took the grid does not move by.
  enum class KeyDown { PassedOn, Cleared };
  std::function<KeyDown(int key, Qt::KeyboardModifiers modifiers)> onKeyDown;

 signals:
  void rowSelecting(int row);
  void characterTyped(QChar character);
  void rowDoubleClicked();
  // Positions in the viewport's coordinates.
  void mousePressed(Qt::MouseButton button, QPoint position);
  void mouseMoved(Qt::MouseButtons buttons, QPoint position);
  void mouseReleased();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

 private:
  class Model;
  class ShownTextDelegate;
  void moveByKey(int key);
  int textMargin() const;

  Model* fModel;
  int fWheelRemainder = 0;
  bool fAnnouncementsHeld = false;
  QString fNews;         // said with the row under the cursor, till it moves
  QString fWaitingNews;  // for the focus
  int fAnnouncements = 0;
};
