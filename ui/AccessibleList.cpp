#include "ui/AccessibleList.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWindow>

#include "ui/StringGrid.h"

namespace {

// One entry of the list; it has no object of its own.
class AccessibleEntry : public QAccessibleInterface {
 public:
  AccessibleEntry(StringGrid* grid, int row) : fGrid(grid), fRow(row) {}

  bool isValid() const override { return fGrid && fRow < fGrid->spokenRowCount(); }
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
    return QRect(fGrid->viewport()->mapToGlobal(row.topLeft()), row.size());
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
    state.offscreen = state.invisible || !fGrid->viewport()->rect().intersects(fGrid->rowRect(fRow));
    return state;
  }

  int row() const { return fRow; }

 private:
  QPointer<StringGrid> fGrid;
  int fRow;
};

// The list: its entries are its children, so it has as many as the folder has entries.
class AccessibleEntryList : public QAccessibleWidget {
 public:
  explicit AccessibleEntryList(StringGrid* grid) : QAccessibleWidget(grid, QAccessible::List) {}
  ~AccessibleEntryList() override {
    for (QAccessible::Id id : std::as_const(fEntries)) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return grid()->spokenRowCount(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    if (const auto found = fEntries.constFind(index); found != fEntries.constEnd())
      return QAccessible::accessibleInterface(*found);
    auto* entry = new AccessibleEntry(grid(), index);
    fEntries.insert(index, QAccessible::registerAccessibleInterface(entry));
    return entry;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* entry = dynamic_cast<const AccessibleEntry*>(child);
    return entry && entry->parent() == this ? entry->row() : -1;
  }
  QAccessibleInterface* focusChild() const override {
    return grid()->hasFocus() ? child(grid()->row()) : nullptr;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    return child(grid()->rowAt(grid()->viewport()->mapFromGlobal(QPoint(x, y))));
  }

 private:
  StringGrid* grid() const { return static_cast<StringGrid*>(widget()); }

  mutable QHash<int, QAccessible::Id> fEntries;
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
  if (widget->isWindow() && className == QLatin1String(meta->className()) &&
      meta->superClass() == &QWidget::staticMetaObject)
    return new QAccessibleWidget(widget, QAccessible::Window);
  return nullptr;
}

}  // namespace

void installAccessibleInterfaces() { QAccessible::installFactory(&programAccessibleInterface); }
