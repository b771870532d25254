#include "app/WatchedState.h"

#include <QDateTime>
#include <utility>

#include "app/PendingWork.h"
#include "listing/ResumeClock.h"
#include "navigation/Browser.h"
#include "platform/MountTable.h"
#include "platform/Paths.h"
#include "platform/PlayedMarksPlace.h"
#include "platform/ResumePoints.h"
#include "settings/PlayedMarksFile.h"

namespace {

qint64 now() { return QDateTime::currentMSecsSinceEpoch(); }

}  // namespace

WatchedState::WatchedState(const Browser& browser, PendingWork* work, QObject* parent)
    : QObject(parent),
      fBrowser(browser),
      fPendingWork(work),
      fLookups(new PathWork(this)),
      fSaves(new PathWork(this)),
      fMarksFile(playedMarksFilePath()) {
  setObjectName(QStringLiteral("WatchedState"));
}

WatchedState::~WatchedState() = default;

void WatchedState::load() {
  fSaves->run(
      mountPointOf(fMarksFile),
      [this, file = fMarksFile] {
        auto load = std::make_shared<PlayedMarksLoad>(loadPlayedMarksFile(file));
        return PathWork::Finish([this, load] {
          for (const QString& line : std::as_const(load->log)) emit logLine(line);
          const bool hadNotes = rowsHaveNotes();
          fMarks = load->marks;
          fSaveable = load->saveable;
          fLoaded = true;
          for (const auto& early : std::exchange(fEarlyChanges, {})) early(fMarks);
          save();
          if (hadNotes || rowsHaveNotes()) emit notesChanged();
        });
      },
      std::chrono::milliseconds(0), PathWork::LeftBehind::StillFinished);
}

void WatchedState::lookUp(const QString& folder, const QStringList& entries) {
  if (folder != fRowsFolder) fRows.clear();  // the same folder's notes stay till the new ones come
  fRowsFolder = folder;
  if (entries.isEmpty()) return;
  fLookups->run(
      mountPointOf(folder),
      [this, folder, entries] {
        const QString prefix = withTrailingSeparator(folder);
        QStringList paths;
        for (const QString& name : entries) paths << prefix + name;
        auto rows = std::make_shared<QHash<QString, RowState>>();
        const QList<std::optional<FileStamp>> stamps = fileStampsIn(folder, entries);
        const QList<std::optional<double>> resumes = resumePoints(paths);
        for (qsizetype i = 0; i < entries.size(); ++i)
          if (stamps[i]) rows->insert(entries[i], {stamps[i], resumes[i]});
        return PathWork::Finish([this, folder, rows] {
          if (folder != fRowsFolder) return;
          // A list without a note is not drawn again for nothing.
          const bool hadNotes = rowsHaveNotes();
          fRows = std::move(*rows);
          if (hadNotes || rowsHaveNotes()) emit notesChanged();
        });
      },
      std::chrono::milliseconds(0));
}

void WatchedState::markOpened(const QString& path, const std::optional<FileStamp>& stamp) {
  if (!stamp) return;
  change([path, stamp = *stamp, when = now()](PlayedMarks& marks) {
    marks.mark(path, stamp, when);
    return MarkChange::Marked;
  });
  emit notesChanged();
}

QString WatchedState::noteOf(int row, bool shown) const {
  if (fBrowser.curFolder() != fRowsFolder || fBrowser.isFolderRow(row)) return {};
  const auto found = fRows.constFind(fBrowser.entryAt(row));
  if (found == fRows.constEnd()) return {};
  QStringList parts;
  if (found->stamp && fMarks.isPlayed(pathOf(found.key()), *found->stamp))
    parts << (shown ? QStringLiteral("\u2713 ") : QString()) + tr("played");
  if (found->resumeAt) parts << tr("resume %1").arg(resumeClock(*found->resumeAt));
  return parts.join(QStringLiteral(", "));
}

// The file's stamp, or each file's of a folder, is looked at off the window's thread.
void WatchedState::ToggleMark() {
  if (!fBrowser.hasEntryUnderCursor()) return;
  const int row = fBrowser.curFileNo() - 1;
  const QString name = fBrowser.entryAt(row);
  if (row == 0 && name == QLatin1String("..")) return;
  const QString path = pathOf(name);
  const bool folder = fBrowser.isFolderRow(row);
  fPendingWork->start(
      path,
      [this, path, folder] {
        if (folder) {
          auto files = std::make_shared<QList<StampedFile>>(filesDirectlyIn(path));
          return PathWork::Finish([this, files] {
            tellChange(change([files, when = now()](PlayedMarks& marks) {
              return marks.toggleAll(*files, when);
            }));
          });
        }
        const std::optional<FileStamp> stamp = fileStampOf(path);
        return PathWork::Finish([this, path, stamp] {
          if (stamp)
            tellChange(change([path, stamp = *stamp, when = now()](PlayedMarks& marks) {
              return marks.toggle(path, stamp, when);
            }));
        });
      },
      [this, path] { emit logLine(QStringLiteral("Mark abandoned. : ") + path); });
}

MarkChange WatchedState::change(const std::function<MarkChange(PlayedMarks&)>& how) {
  const MarkChange made = how(fMarks);
  if (!fLoaded)
    fEarlyChanges.push_back(how);
  else if (made != MarkChange::None)
    save();
  return made;
}

void WatchedState::tellChange(MarkChange change) {
  if (change == MarkChange::None) return;
  emit notesChanged();
  emit news(change == MarkChange::Marked ? tr("marked played") : tr("mark removed"));
}

// Each change is saved at once, a copy of the marks written off the window's thread.
void WatchedState::save() {
  if (!fSaveable) return;
  fSaves->run(
      mountPointOf(fMarksFile),
      [this, file = fMarksFile, marks = fMarks] {
        const bool saved = savePlayedMarksFile(file, marks);
        return PathWork::Finish([this, file, saved] {
          if (!saved) emit logLine(QStringLiteral("Save error : ") + file);
        });
      },
      std::chrono::milliseconds(0), PathWork::LeftBehind::StillFinished);
}

bool WatchedState::rowsHaveNotes() const {
  for (auto row = fRows.constBegin(); row != fRows.constEnd(); ++row)
    if (row->resumeAt || (row->stamp && fMarks.isPlayed(pathOf(row.key()), *row->stamp)))
      return true;
  return false;
}

QString WatchedState::pathOf(const QString& name) const {
  return withTrailingSeparator(fBrowser.curFolder()) + name;
}
