#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "platform/FileStamps.h"
#include "settings/PlayedMarks.h"

class Browser;
class PathWork;
class PendingWork;

// What was watched: the files opened from the list are marked played, with their stamp, so that
// another file put in their place is not; `W` sets or takes back a mark. The marks are kept in a
// file of their own, saved after each change, off the window's thread. For the rows listed the
// stamps and the player's resume points are looked up off that thread too, after the names are
// shown, so the names never wait for them.
class WatchedState : public QObject {
  Q_OBJECT

 public:
  WatchedState(const Browser& browser, PendingWork* work, QObject* parent);
  ~WatchedState() override;

  // Reads the marks' file; its log lines come as logLine.
  void load();
  // The listed entries of the folder shown: their stamps and resume points are looked up.
  void lookUp(const QString& folder, const QStringList& entries);
  // A file the list opened, with its stamp where it could be had.
  void markOpened(const QString& path, const std::optional<FileStamp>& stamp);
  // What a screen reader hears beside the row's name: "played", "resume 12:34".
  QString note(int row) const { return noteOf(row, false); }
  // What the row shows at its end: the same, a check mark before "played", so that no colour
  // alone tells it.
  QString shownNote(int row) const { return noteOf(row, true); }

  Q_INVOKABLE void ToggleMark();

 signals:
  // The notes of the rows changed.
  void notesChanged();
  void logLine(const QString& line);
  void news(const QString& text);

 private:
  struct RowState {
    std::optional<FileStamp> stamp;
    std::optional<double> resumeAt;
  };
  // Changes the marks, also before their file was read: the change is made again on the marks
  // read.
  MarkChange change(const std::function<MarkChange(PlayedMarks&)>& how);
  void tellChange(MarkChange change);
  void save();
  QString pathOf(const QString& name) const;
  QString noteOf(int row, bool shown) const;
  bool rowsHaveNotes() const;

  const Browser& fBrowser;
  PendingWork* fPendingWork;
  PathWork* fLookups;  // of the rows shown: a newer listing leaves an older one's behind
  PathWork* fSaves;
  QString fMarksFile;
  PlayedMarks fMarks;
  bool fLoaded = false;
  bool fSaveable = false;  // not before the file was read, nor where a bad one stayed in place
  std::vector<std::function<MarkChange(PlayedMarks&)>> fEarlyChanges;
  QString fRowsFolder;
  QHash<QString, RowState> fRows;  // by name, for the folder the rows were looked up in
};
