#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

// Asks whether the selected file may go to the trash. Answers 1 for Yes and 2 for Back (also
// Esc, the close box, and a remote's Back or Backspace; its Play or Select press the focused
// button).
class TOKRightDlg2 : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kYes = 1;
  static constexpr int kBack = 2;

  explicit TOKRightDlg2(QWidget* parent = nullptr);

  // The folder and the file the next showing asks about, shown as they are.
  void setQuestion(const QString& folder, const QString& file);

 public slots:
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void layOut(int width);
  void OKBtnEnter();
  void CancelBtnEnter();

  QLabel* Panel3;
  QLabel* Label2;
  QLabel* Panel2;
  QLabel* Label5;
  QLabel* Panel1;
  QPushButton* OKBtn;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton2;
  QPushButton* CancelBtn;
  QPushButton* fLastFocus;  // the button that had the focus last
};
