#pragma once

#include <QObject>
#include <optional>

class Browser;
class QWidget;
class TOKRightDlg;

// The folder edit dialog over the browser's slots: filled from them, and what the user typed
// taken back into them once OK closes it.
class FolderEditFlow : public QObject {
  Q_OBJECT

 public:
  FolderEditFlow(QWidget* window, Browser& browser);

  // The slot chosen when OK closed the dialog; nothing when it was cancelled.
  std::optional<int> edit();

 signals:
  void logLine(const QString& line);

 private:
  void FillFolderDialog();
  void ReadFolderDialog();
  TOKRightDlg* folderEditDialog();

  QWidget* fWindow;
  Browser& fBrowser;
  // Made on first use: building it costs start-up time for a dialog that may never be opened.
  TOKRightDlg* OKRightDlg = nullptr;
};
