#include "ui/AccessibleList.h"

#include <QAccessibleWidget>
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QWindow>
#include <algorithm>

#include "ui/NativePlaces.h"
#include "ui/StringGrid.h"

namespace {

// One entry of the list, or the blank row under the cursor; it has no object of its own.
class AccessibleEntry : public QAccessibleInterface {
 public:
  AccessibleEntry(StringGrid* grid, int row) : fGrid(grid), fRow(row) {}

  bool isValid() const override {
    return fGrid && (fRow < fGrid->spokenRowCount() || fRow == fGrid->row());
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return fGrid ? fGrid->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(fGrid.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name && isValid() ? fGrid->spokenRow(fRow) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect row = fGrid->rowRect(fRow);
    return toNativePlace(QRect(fGrid->viewport()->mapToGlobal(row.topLeft()), row.size()), fGrid);
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.focusable = true;
    state.selectable = true;
    const bool current = isValid() && fGrid->row() == fRow;
    state.selected = current;
    state.focused = current && fGrid->hasFocus();
    state.invisible = !isValid() || !fGrid->isVisible();
    state.offscreen =
        state.invisible || !fGrid->viewport()->rect().intersects(fGrid->rowRect(fRow));
    return state;
  }

  int row() const { return fRow; }

 private:
  QPointer<StringGrid> fGrid;
  int fRow;
};

// The list: its entries are its children, so it has as many as the folder has entries, and one
// more for the blank row under the cursor, where it stands on one.
class AccessibleEntryList : public QAccessibleWidget {
 public:
  explicit AccessibleEntryList(StringGrid* grid) : QAccessibleWidget(grid, QAccessible::List) {}
  ~AccessibleEntryList() override {
    for (QAccessible::Id id : std::as_const(fEntries)) QAccessible::deleteAccessibleInterface(id);
    if (fBlank) QAccessible::deleteAccessibleInterface(fBlank);
  }

  int childCount() const override {
    return grid()->spokenRowCount() + (grid()->cursorOnBlankRow() ? 1 : 0);
  }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    if (index == grid()->spokenRowCount()) return blankRow();
    if (const auto found = fEntries.constFind(index); found != fEntries.constEnd())
      return QAccessible::accessibleInterface(*found);
    auto* entry = new AccessibleEntry(grid(), index);
    fEntries.insert(index, QAccessible::registerAccessibleInterface(entry));
    return entry;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* entry = dynamic_cast<const AccessibleEntry*>(child);
    if (!entry || entry->parent() != this) return -1;
    return std::min(entry->row(), grid()->spokenRowCount());
  }
  QAccessibleInterface* focusChild() const override {
    return grid()->hasFocus() ? child(cursorIndex()) : nullptr;
  }
  QRect rect() const override { return toNativePlace(QAccessibleWidget::rect(), widget()); }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint point = fromNativePoint({x, y}, widget());
    const int row = grid()->rowAt(grid()->viewport()->mapFromGlobal(point));
    if (row < 0 || (row >= grid()->spokenRowCount() && row != grid()->row())) return nullptr;
    return child(std::min(row, grid()->spokenRowCount()));
  }

  // The row under the cursor becomes an object of its own, the one it was gone from the tree.
  void renewCursorRow() {
    const int index = cursorIndex();
    QAccessible::Id& id = index == grid()->spokenRowCount() ? fBlank : fEntries[index];
    if (id) {
      QAccessibleEvent gone(QAccessible::accessibleInterface(id), QAccessible::ObjectDestroyed);
      QAccessible::updateAccessibility(&gone);
      QAccessible::deleteAccessibleInterface(id);
    }
    auto* entry = new AccessibleEntry(grid(), grid()->row());
    id = QAccessible::registerAccessibleInterface(entry);
    QAccessibleEvent made(entry, QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&made);
  }

 private:
  StringGrid* grid() const { return static_cast<StringGrid*>(widget()); }
  int cursorIndex() const { return std::min(grid()->row(), grid()->spokenRowCount()); }
  // Made for the row the cursor stands on, and made anew where it stands on another.
  QAccessibleInterface* blankRow() const {
    auto* blank = static_cast<AccessibleEntry*>(QAccessible::accessibleInterface(fBlank));
    if (blank && blank->row() == grid()->row()) return blank;
    if (fBlank) QAccessible::deleteAccessibleInterface(fBlank);
    blank = new AccessibleEntry(grid(), grid()->row());
    fBlank = QAccessible::registerAccessibleInterface(blank);
    return blank;
  }

  mutable QHash<int, QAccessible::Id> fEntries;  // each entry's row is its index
  mutable QAccessible::Id fBlank = 0;
};

// The main window or a dialog, at its place on the screen. What lies at a point is found from the
// widgets, whose places are all in the same pixels.
class AccessibleWindow : public QAccessibleWidget {
 public:
  AccessibleWindow(QWidget* window, QAccessible::Role role) : QAccessibleWidget(window, role) {}

  QRect rect() const override { return toNativePlace(QAccessibleWidget::rect(), widget()); }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint point = widget()->mapFromGlobal(fromNativePoint({x, y}, widget()));
    QWidget* found = widget()->childAt(point);
    while (found && found->parentWidget() != widget()) found = found->parentWidget();
    return found ? QAccessible::queryAccessibleInterface(found) : nullptr;
  }
};

// The interface a screen reader gets for this object, where it is one of the program's own.
QAccessibleInterface* programAccessibleInterface(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (className == QLatin1String("StringGrid"))
    return new AccessibleEntryList(static_cast<StringGrid*>(widget));
  // A main window made of a plain widget is a frame, as the toolkit's own main window is; asked
  // for its own class only, so its base classes keep their interfaces.
  const QMetaObject* meta = object->metaObject();
  if (!widget->isWindow() || className != QLatin1String(meta->className())) return nullptr;
  if (meta->superClass() == &QWidget::staticMetaObject)
    return new AccessibleWindow(widget, QAccessible::Window);
  if (meta->superClass() == &QDialog::staticMetaObject)
    return new AccessibleWindow(widget, QAccessible::Dialog);
  return nullptr;
}

}  // namespace

void installAccessibleInterfaces() { QAccessible::installFactory(&programAccessibleInterface); }

void renewCursorRow(StringGrid* grid) {
  if (auto* list = dynamic_cast<AccessibleEntryList*>(QAccessible::queryAccessibleInterface(grid)))
    list->renewCursorRow();
}
