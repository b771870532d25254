#include "dialogs/UnitFolderEdit.h"

#include <QAccessible>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "platform/FileUrls.h"
#include "platform/Paths.h"
#include "settings/SlotPaths.h"
#include "ui/ControlLook.h"
#include "ui/Pictures.h"
#include "ui/ScreenFit.h"

namespace {

constexpr int kValueColumn = 1;

// As designed; on a smaller screen the table gives up what the dialog lacks, its paths' column
// the width and its rows the height, and the buttons under it move along.
constexpr QSize kDesignedSize(1411, 708);
constexpr QRect kTable(44, 0, 1345, 553);
constexpr QRect kOk(522, 584, 181, 41);
constexpr QRect kCancel(722, 584, 189, 41);
constexpr QRect kRevert(62, 595, 129, 25);

QString slotKey(int slot) { return QStringLiteral("folder%1").arg(slot); }

// A value left after editing keeps at most 250 characters; Enter both ends the edit and
// chooses the row.
class FolderValueDelegate : public QStyledItemDelegate {
 public:
  explicit FolderValueDelegate(QPushButton* ok) : QStyledItemDelegate(ok), fOk(ok) {}

  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override {
    QStyledItemDelegate::setModelData(editor, model, index);
    const QString text = index.data().toString();
    if (text.size() > TOKRightDlg::kEditedValueLimit)
      model->setData(index, text.left(TOKRightDlg::kEditedValueLimit));
  }

 protected:
  bool eventFilter(QObject* editor, QEvent* event) override {
    const bool enter = event->type() == QEvent::KeyPress &&
                       (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
    const bool handled = QStyledItemDelegate::eventFilter(editor, event);
    if (enter) QMetaObject::invokeMethod(fOk, &QPushButton::click, Qt::QueuedConnection);
    return handled;
  }

 private:
  QPushButton* fOk;
};

// A screen reader says a slot's path with its slot: the number stands in another cell.
class SlotValueItem : public QTableWidgetItem {
 public:
  QVariant data(int role) const override {
    if (role == Qt::AccessibleTextRole)
      return TOKRightDlg::tr("Slot %1: %2").arg(row() + 1).arg(text());
    return QTableWidgetItem::data(role);
  }
};

// Tab leaves the table, also from a value being edited: the value is kept and the focus goes on
// to the next control, as from the table itself, never to the next slot's row, which OK would
// then choose. Coming into the table, a screen reader hears the current row, not only the
// table's name.
class SlotTable : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QTableWidget::focusInEvent(event);
    // After the toolkit has told of the table itself.
    if (QAccessible::isActive())
      QMetaObject::invokeMethod(this, &SlotTable::tellCurrentCell, Qt::QueuedConnection);
  }

  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    const bool leaves = next || hint == QAbstractItemDelegate::EditPreviousItem;
    QTableWidget::closeEditor(editor, leaves ? QAbstractItemDelegate::NoHint : hint);
    if (leaves) focusNextPrevChild(next);
  }

 private:
  void tellCurrentCell() {
    if (!hasFocus() || !currentIndex().isValid()) return;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(this);
    if (!table || !table->tableInterface()) return;
    QAccessibleInterface* cell =
        table->tableInterface()->cellAt(currentIndex().row(), currentIndex().column());
    if (!cell) return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(table->indexOfChild(cell));
    QAccessible::updateAccessibility(&focus);
  }
};

QTableWidget* slotTable(QWidget* parent, const char* name, QRect place) {
  auto* table = new SlotTable(TOKRightDlg::kSlots, 2, parent);
  table->setObjectName(QString::fromLatin1(name));
  table->setGeometry(place);
  table->setHorizontalHeaderLabels(
      {TOKRightDlg::tr("Folder Number"), TOKRightDlg::tr("Folder Name")});
  table->verticalHeader()->hide();
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table->verticalHeader()->setDefaultSectionSize(44);
  table->setColumnWidth(0, 268);
  // The paths' column ends where the table does, at any width: a view scrolled sideways to show
  // a whole path would cut the slot keys at the left.
  table->horizontalHeader()->setStretchLastSection(true);
  table->setFont(pixelFont(kGothicFace, 35, true, true));
  // The title row reads like the others.
  table->horizontalHeader()->setFont(table->font());
  table->horizontalHeader()->setFixedHeight(44);
  // One line per value, its middle left out where it is too long: the start and the end of a
  // path are what tell folders apart.
  table->setWordWrap(false);
  table->setTextElideMode(Qt::ElideMiddle);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::SelectedClicked);
  for (int slot = 1; slot <= TOKRightDlg::kSlots; ++slot) {
    auto* key = new QTableWidgetItem(slotKey(slot));
    key->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    table->setItem(slot - 1, 0, key);
    table->setItem(slot - 1, kValueColumn, new SlotValueItem);
  }
  return table;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect place,
                    int pixelSize) {
  auto* pushButton = new QPushButton(caption, parent);
  pushButton->setObjectName(QString::fromLatin1(name));
  pushButton->setGeometry(place);
  if (pixelSize > 0) pushButton->setFont(pixelFont(kGothicFace, pixelSize));
  return pushButton;
}

}  // namespace

TOKRightDlg::TOKRightDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("OKRightDlg"));
  setWindowTitle(tr("Korvana Folder Edit"));
  setAccessibleName(windowTitle());
  setFixedSize(kDesignedSize);
  setAcceptDrops(true);

  ValueListEditor1 = slotTable(this, "ValueListEditor1", kTable);
  ValueListEditor1->setAccessibleName(tr("Registered folders"));
  ValueListEditor2 = slotTable(this, "ValueListEditor2", {124, 38, 1281, 353});
  ValueListEditor2->hide();
  ValueListEditor2->setAccessibleName(tr("Registered folders before editing"));
  OKBtn = button(this, "OKBtn", tr("OK"), kOk, 32);
  OKBtn->setDefault(true);
  CancelBtn = button(this, "CancelBtn", tr("Cancel"), kCancel, 32);
  Button1 = button(this, "Button1", tr("Revert"), kRevert, 0);
  SpeedButton1 =
      pictureButton(this, "SpeedButton1", {10, 0, 33, 33}, tr("Drop folder line"),
                    tr("Row a drop goes to"), pictureIcon(Picture::DropMarker), {29, 29});

  // Tab goes on to the buttons and the marker, and round to the table again.
  ValueListEditor1->setTabKeyNavigation(false);
  SpeedButton1->setFocusPolicy(Qt::TabFocus);
  setTabOrder(ValueListEditor1, OKBtn);
  setTabOrder(OKBtn, CancelBtn);
  setTabOrder(CancelBtn, Button1);
  setTabOrder(Button1, SpeedButton1);
  for (QAbstractButton* control : {static_cast<QAbstractButton*>(OKBtn),
                                   static_cast<QAbstractButton*>(CancelBtn),
                                   static_cast<QAbstractButton*>(Button1),
                                   static_cast<QAbstractButton*>(SpeedButton1)})
    showFocusPlainly(control);

  ValueListEditor1->setItemDelegateForColumn(kValueColumn, new FolderValueDelegate(OKBtn));
  ValueListEditor1->installEventFilter(this);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button1, &QPushButton::clicked, this, &TOKRightDlg::Button1Click);
  connect(ValueListEditor1, &QTableWidget::cellDoubleClicked, OKBtn, &QPushButton::click);
  connect(ValueListEditor1, &QTableWidget::currentCellChanged, this, &TOKRightDlg::PlaceDropMarker);
  connect(ValueListEditor1->verticalScrollBar(), &QScrollBar::valueChanged, this,
          &TOKRightDlg::PlaceDropMarker);
}

QString TOKRightDlg::value(int slot) const {
  return ValueListEditor1->item(slot - 1, kValueColumn)->text();
}

void TOKRightDlg::setValue(int slot, const QString& path) {
  ValueListEditor1->item(slot - 1, kValueColumn)->setText(path);
}

void TOKRightDlg::setSlots(const std::function<QString(int)>& pathOfSlot, int currentSlot) {
  for (int slot = 1; slot <= kSlots; ++slot) setValue(slot, pathOfSlot(slot));
  takeSnapshot();
  fSelectedNo = currentSlot;
}

void TOKRightDlg::takeSnapshot() {
  for (int row = 0; row < kSlots; ++row)
    ValueListEditor2->item(row, kValueColumn)
        ->setText(ValueListEditor1->item(row, kValueColumn)->text());
}

void TOKRightDlg::showEvent(QShowEvent* event) {
  layOut(fitOnScreen(this, kDesignedSize));
  QDialog::showEvent(event);
  FormActivate();
}

void TOKRightDlg::layOut(QSize size) {
  const QSize less = kDesignedSize - size;
  ValueListEditor1->setGeometry(kTable.adjusted(0, 0, -less.width(), -less.height()));
  const QPoint up(0, less.height());
  const QPoint upAndToCentre(less.width() / 2, less.height());
  OKBtn->move(kOk.topLeft() - upAndToCentre);
  CancelBtn->move(kCancel.topLeft() - upAndToCentre);
  Button1->move(kRevert.topLeft() - up);
}

void TOKRightDlg::FormActivate() {
  ValueListEditor1->setFocus();
  selectSlotRow(fSelectedNo);
}

void TOKRightDlg::done(int result) {
  fSelectedNo = ValueListEditor1->currentRow() + 1;
  QDialog::done(result);
}

void TOKRightDlg::Button1Click() {
  const int slot = ValueListEditor1->currentRow() + 1;
  for (int row = 0; row < kSlots; ++row)
    ValueListEditor1->item(row, kValueColumn)
        ->setText(ValueListEditor2->item(row, kValueColumn)->text());
  ValueListEditor1->setFocus();
  selectSlotRow(slot);
}

void TOKRightDlg::selectSlotRow(int slot) {
  ValueListEditor1->setCurrentCell(std::clamp(slot, 1, kSlots) - 1, kValueColumn);
  PlaceDropMarker();
}

// The marker stands beside the row a drop lands on, while that row is in view.
void TOKRightDlg::PlaceDropMarker() {
  const int row = ValueListEditor1->currentRow();
  const QRect cell = ValueListEditor1->visualRect(ValueListEditor1->model()->index(row, 0));
  const bool visible = row >= 0 && cell.isValid() && cell.bottom() >= 0 &&
                       cell.top() < ValueListEditor1->viewport()->height();
  SpeedButton1->setVisible(visible);
  if (!visible) return;
  const QPoint top = ValueListEditor1->viewport()->mapTo(this, cell.topLeft());
  SpeedButton1->move(10, top.y());
}

bool TOKRightDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ValueListEditor1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      OKBtn->click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TOKRightDlg::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TOKRightDlg::dropEvent(QDropEvent* event) {
  DropFolderOnRow(event->mimeData()->urls());
  event->acceptProposedAction();
}

// The first item lands on the current row, as much of its path as a drop gives. A name with an
// extension counts as a file and gives its folder; nothing checks that the folder exists.
void TOKRightDlg::DropFolderOnRow(const QList<QUrl>& urls) {
  if (urls.isEmpty() || !urls.first().isLocalFile()) return;
  QString path = localPathOfUrl(urls.first()).left(kEditedSlotPathLimit);
  if (!extensionOf(path.mid(path.lastIndexOf(kPathSeparator) + 1)).isEmpty()) path = folderOf(path);
  setValue(ValueListEditor1->currentRow() + 1, path);
}
