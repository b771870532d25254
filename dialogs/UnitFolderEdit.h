#pragma once

#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <functional>

// Shows the 100 registered folders as rows "folder1" ... "folder100" with their paths, edited
// in place or by dropping a folder or file on the dialog, and chooses the slot of the row that
// is current when it closes.
class TOKRightDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kSlots = 100;
  static constexpr int kEditedValueLimit = 250;

  explicit TOKRightDlg(QWidget* parent = nullptr);

  // Fills the rows with the paths of slots 1 to 100, which the revert button brings back, and
  // starts on the row of `currentSlot`.
  void setSlots(const std::function<QString(int)>& pathOfSlot, int currentSlot);
  // The path of a slot as edited, and the slot of the row that was current at closing.
  QString value(int slot) const;
  void setValue(int slot, const QString& path);
  int selectedSlot() const { return fSelectedNo; }

 public slots:
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void layOut(QSize size);
  void takeSnapshot();
  void FormActivate();
  void Button1Click();
  void PlaceDropMarker();
  void DropFolderOnRow(const QList<QUrl>& urls);
  void selectSlotRow(int slot);

  QTableWidget* ValueListEditor1;
  QTableWidget* ValueListEditor2;  // never shown: the rows as they were at opening
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* Button1;
  QToolButton* SpeedButton1;  // the drop marker

  int fSelectedNo = 1;
};
