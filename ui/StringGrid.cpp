#include "ui/StringGrid.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

#include "navigation/CursorMoves.h"
#include "ui/AccessibleList.h"
#include "ui/ElidedName.h"
#include "ui/LargeGlyphs.h"

// The size is fixed at construction, so the view is told of changed texts only; rows are never
// added or removed.
class StringGrid::Model : public QAbstractTableModel {
 public:
  Model(int columns, int rows, QObject* parent)
      : QAbstractTableModel(parent), fColumns(columns), fRows(rows), fCells(columns * rows) {}

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : fRows;
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : fColumns;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole) return text(index.column(), index.row());
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
  }

  // Cells lie row after row: in a grid of 5 columns, column 2 of row 3 is cell 3 * 5 + 2 = 17.
  // Both numbers must be inside the grid.
  const QString& text(int column, int row) const { return fCells[row * fColumns + column]; }
  void setText(int column, int row, const QString& text) {
    fCells[row * fColumns + column] = text;
    emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole});
  }
  // One signal covers the whole column, however many texts change; texts beyond the last row are
  // dropped.
  void setColumn(int column, const QStringList& texts, const QString& filler) {
    for (int row = 0; row < fRows; ++row)
      fCells[row * fColumns + column] = row < texts.size() ? texts[row] : filler;
    emit dataChanged(index(0, column), index(fRows - 1, column), {Qt::DisplayRole});
  }

 private:
  int fColumns;
  int fRows;
  std::vector<QString> fCells;
};

class StringGrid::ShownTextDelegate : public QStyledItemDelegate {
 public:
  explicit ShownTextDelegate(StringGrid* grid) : QStyledItemDelegate(grid), fGrid(grid) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const QString note =
        index.column() == 1 && fGrid->noteOfRow ? fGrid->noteOfRow(index.row()) : QString();
    fNoteWidth = note.isEmpty() ? 0 : noteWidth(note);
    if (LargeGlyphs::drawnHere(option.font, *painter))
      paintWithGlyphMasks(painter, option, index);
    else
      QStyledItemDelegate::paint(painter, option, index);
    if (!note.isEmpty()) paintNote(painter, option, note);
    fNoteWidth = 0;
  }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = fGrid->shownText(index.column(), index.row(), fNoteWidth);
  }

 private:
  // Smaller than the name, so that the name keeps most of the row.
  QFont noteFont() const {
    QFont font = fGrid->font();
    font.setPixelSize(font.pixelSize() * 3 / 5);
    return font;
  }
  int noteWidth(const QString& note) const {
    return QFontMetrics(noteFont()).horizontalAdvance(note) + 2 * kNotePadding + kNoteGap;
  }
  // At the end of the part of the cell in view, in the row's own text colour.
  void paintNote(QPainter* painter, const QStyleOptionViewItem& option, const QString& note) const {
    const int right = std::min(option.rect.right(), fGrid->viewport()->rect().right()) - kNoteGap;
    const int width = noteWidth(note) - kNoteGap;
    const int height = QFontMetrics(noteFont()).height() + kNotePadding;
    const QRect box(right - width, option.rect.center().y() - height / 2, width, height);
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(
        QPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text), 2));
    painter->setFont(noteFont());
    painter->drawRoundedRect(box, height / 2.0, height / 2.0);
    painter->drawText(box, Qt::AlignCenter, note);
    painter->restore();
  }

  // As the view draws a cell, only its text from glyph masks: the cell's background, cursor and
  // focus frame by the style, the text where and in the colour the style would put it.
  void paintWithGlyphMasks(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QStyle* style = fGrid->style();
    const int margin = fGrid->textMargin();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, fGrid)
                               .adjusted(margin, 0, -margin, 0);
    const QString text = std::exchange(item.text, QString());
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, fGrid);
    if (text.isEmpty()) return;

    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(item.direction);
    textOption.setAlignment(QStyle::visualAlignment(item.direction, item.displayAlignment));
    QTextLayout layout(text, item.font);
    layout.setTextOption(textOption);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(textRect.width());
      line.setPosition(QPointF(0, height));
      height += line.height();
    }
    layout.endLayout();
    const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, item.displayAlignment,
                                             layout.boundingRect().size().toSize(), textRect);

    QPalette::ColorGroup group =
        item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(item.state & QStyle::State_Active))
      group = QPalette::Inactive;
    const bool selected = item.state & QStyle::State_Selected;
    painter->save();
    painter->setClipRect(item.rect, Qt::IntersectClip);
    fGlyphs.draw(painter, layout, QPointF(textRect.x(), placed.top()),
                 item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->restore();
  }

  static constexpr int kNotePadding = 8;
  static constexpr int kNoteGap = 12;
  StringGrid* fGrid;
  mutable int fNoteWidth = 0;  // of the cell being painted
  mutable LargeGlyphs fGlyphs;
};

StringGrid::StringGrid(int columns, int rows, QWidget* parent)
    : QTableView(parent), fModel(new Model(columns, rows, this)) {
  setItemDelegate(new ShownTextDelegate(this));
  // Hidden before the model arrives, the headers never measure their 500 sections.
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setModel(fModel);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumSectionSize(1);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setTabKeyNavigation(false);
  setWordWrap(false);
  setFocusPolicy(Qt::StrongFocus);
  setCurrentIndex(fModel->index(0, 0));
}

int StringGrid::rowCount() const { return fModel->rowCount(); }

QString StringGrid::cell(int column, int row) const { return fModel->text(column, row); }

void StringGrid::setCell(int column, int row, const QString& text) {
  fModel->setText(column, row, text);
}

void StringGrid::setColumnTexts(int column, const QStringList& texts, const QString& filler) {
  fModel->setColumn(column, texts, filler);
}

int StringGrid::row() const { return currentIndex().row(); }

bool StringGrid::setRow(int row) {
  if (row == this->row()) return true;
  if (row < 0 || row >= rowCount()) return false;
  emit rowSelecting(row);
  setCurrentIndex(fModel->index(row, 0));
  return true;
}

int StringGrid::topRow() const { return verticalScrollBar()->value(); }

void StringGrid::setTopRow(int row) { verticalScrollBar()->setValue(row); }

int StringGrid::visibleRowCount() const {
  // Whole rows only: 310 pixels at 20 a row count as 15. The inner max avoids a division by zero,
  // the outer keeps a page at one row or more.
  return std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()));
}

int StringGrid::rowAt(QPoint point) const { return QTableView::rowAt(point.y()); }

QString StringGrid::shownText(int column, int row, int reserved) const {
  const QRect place(columnViewportPosition(column), rowViewportPosition(row), columnWidth(column),
                    rowHeight(row));
  const int inView =
      std::min(place.right(), viewport()->rect().right()) - std::max(place.left(), 0);
  const int room = inView + 1 - 2 * textMargin() - reserved;
  return elidedName(cell(column, row), QFontMetrics(font()), room);
}

// The view's own margin on either side of a cell's text.
int StringGrid::textMargin() const {
  return style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
}

QRect StringGrid::rowRect(int row) const {
  return QRect(0, rowViewportPosition(row), viewport()->width(), rowHeight(row));
}

QString StringGrid::spokenRow(int row) const {
  const QString spoken = spokenEntry ? spokenEntry(row) : QString();
  if (row != this->row() || fNews.isEmpty()) return spoken;
  // Both texts go into one arg call, so a %2 inside the news is not taken for a placeholder.
  return QCoreApplication::translate("StringGrid", "%1. %2").arg(fNews, spoken);
}

void StringGrid::announceCursor() {
  if (!hasFocus()) return;
  // Tells a report still queued by focusInEvent that the row has been said meanwhile.
  ++fAnnouncements;
  renewCursorRow(this);
  // A blank row under the cursor is the child after the entries.
  QAccessibleEvent focus(this, QAccessible::Focus);
  focus.setChild(std::min(row(), spokenRowCount()));
  QAccessible::updateAccessibility(&focus);
}

void StringGrid::announceItself() {
  if (!hasFocus()) return;
  ++fAnnouncements;
  QAccessibleEvent focus(this, QAccessible::Focus);
  QAccessible::updateAccessibility(&focus);
}

// News that comes while the list has not the focus (a dialog's answer acted on before the
// window is active again) waits for it.
void StringGrid::announce(const QString& news) {
  if (!hasFocus()) {
    fWaitingNews = news;
    return;
  }
  fNews = news;
  announceCursor();
}

// The table would draw every row again when it gets the focus, and the window itself when it is
// activated, as at every start just after the first drawing; only the cursor row looks
// different, unless the colours of an inactive window do. The table's own focus handling has
// nothing else to do here: the list always has a current row and no row to edit.
void StringGrid::focusInEvent(QFocusEvent* /*event*/) {
  viewport()->update(rowRect(row()));
  QMetaObject::invokeMethod(
      this,
      [this, announcements = fAnnouncements] {
        if (!hasFocus() || announcements != fAnnouncements) return;
        const QString waiting = std::exchange(fWaitingNews, QString());
        announce(!waiting.isEmpty() ? waiting : newsOnFocus ? newsOnFocus() : QString());
      },
      Qt::QueuedConnection);
}

bool StringGrid::viewportEvent(QEvent* event) {
  const bool activation =
      event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate;
  if (!activation || !palette().isEqual(QPalette::Active, QPalette::Inactive))
    return QTableView::viewportEvent(event);
  viewport()->update(rowRect(row()));
  return QAbstractScrollArea::viewportEvent(event);
}

// The table's own reports would name a cell of a table of 500 rows (the row number's, where the
// cursor stands); the list reports the entry itself.
void StringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QAbstractItemView::currentChanged(current, previous);
  // Cleared before the report, or the old news would be said with the new row.
  fNews.clear();
  if (!fAnnouncementsHeld) announceCursor();
}

void StringGrid::selectionChanged(const QItemSelection& selected,
                                  const QItemSelection& deselected) {
  // QTableView's version is passed over here, as in currentChanged.
  QAbstractItemView::selectionChanged(selected, deselected);
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
  // Tab leaves the list for the window's buttons, as in any window; no command has it.
  if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab);
    return;
  }
  const KeyDown down = onKeyDown ? onKeyDown(event->key(), event->modifiers()) : KeyDown::PassedOn;
  if (down == KeyDown::PassedOn) moveByKey(event->key());
  // As on the keyboards' own convention, a key held with Ctrl or Alt types no character.
  const QString text = event->text();
  const bool chorded = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
  if (!text.isEmpty() && !chorded) emit characterTyped(text.front());
  event->accept();
}

void StringGrid::moveByKey(int key) {
  const CursorPlace at{row(), topRow()};
  const CursorPlace to = listMove(at, {rowCount(), visibleRowCount()}, key);
  // The cursor goes first, since moving it may scroll the list and would upset a top row set
  // before. A refused move leaves the scroll position alone too.
  if (to != at && setRow(to.row)) setTopRow(to.topRow);
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const int row = rowAt(event->position().toPoint());
    if (row >= 0) setRow(row);
  }
  if (focusPolicy() != Qt::NoFocus) setFocus(Qt::MouseFocusReason);
  emit mousePressed(event->button(), event->position().toPoint());
  event->accept();
}

// No drag selection: a press picks a row, and a move with the button held is a gesture of its
// own.
void StringGrid::mouseMoveEvent(QMouseEvent* event) {
  emit mouseMoved(event->buttons(), event->position().toPoint());
  event->accept();
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event) {
  emit mouseReleased();
  event->accept();
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit rowDoubleClicked();
  event->accept();
}

// A notch down stops on the last entry, as Down does.
void StringGrid::wheelEvent(QWheelEvent* event) {
  fWheelRemainder += event->angleDelta().y();
  while (fWheelRemainder <= -120) {
    fWheelRemainder += 120;
    if (!isOnLastEntry(row(), spokenRowCount())) setRow(std::min(rowCount() - 1, row() + 1));
  }
  while (fWheelRemainder >= 120) {
    fWheelRemainder -= 120;
    setRow(std::max(0, row() - 1));
  }
  event->accept();
}
