#pragma once

#include <QObject>
#include <QRect>
#include <QStringList>

class QKeyEvent;
class QPlainTextEdit;
class QWidget;

// The help and event log panel (Memo1) over the list: the help, then the log's lines, the
// newest of them only, each cut where it is too long. Making the panel and laying out its text
// (Japanese included) would be a good part of the start-up time, so it is made when first shown
// and the lines wait till then.
// While shown it has the keys; the keys that show or hide it still do, and hiding it gives the
// keys back to the list.
class EventLog : public QObject {
  Q_OBJECT

 public:
  EventLog(QWidget* window, QWidget* list, QStringList help);

  void append(const QString& line);
  QString text() const;
  bool shown() const;
  void toggle();
  void close();
  // Over the upper part of the list as it stands now; the window calls it whenever it moves the
  // list.
  void placeOverList();
  // With a screen reader, the panel is made soon after start, while the user is not yet waiting
  // for it: a text box made and focused at once tells of its caret before its focus, and a
  // screen reader then says nothing of it.
  void prepareForScreenReader();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPlainTextEdit* panel();
  void build();
  int lineCount() const;
  void dropOldestLine();
  bool panelKey(const QKeyEvent* key);

  QWidget* fWindow;
  QWidget* fList;
  QPlainTextEdit* Memo1 = nullptr;
  QStringList fPendingLog;       // the lines while there is no panel
  int fHelpLineCount;            // the help's lines, above the log
  bool fLogCut = false;          // older lines were left out
  qsizetype fLogCharacters = 0;  // of the log's lines
};
