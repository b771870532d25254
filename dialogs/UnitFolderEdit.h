#pragma once

#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

// Shows the 100 registered folders as rows "folder1" ... "folder100" with their paths, edited
// in place or by dropping a folder or file on the dialog, and chooses the slot of the row that
// is current when it closes.
class TOKRightDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kSlots = 100;
  static constexpr int kEditedValueLimit = 250;

  explicit TOKRightDlg(QWidget* parent = nullptr);

  QTableWidget* ValueListEditor1;
  QTableWidget* ValueListEditor2;  // never shown: the rows as they were at opening
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* Button1;
  QToolButton* SpeedButton1;  // the drop marker

  int fSelectedNo = 1;

  QString value(int slot) const;
  void setValue(int slot, const QString& path);
  void takeSnapshot();

  void FormActivate();
  void Button1Click();
  void PlaceDropMarker();
  void DropFolderOnRow(const QList<QUrl>& urls);

 public slots:
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void selectSlotRow(int slot);
};
