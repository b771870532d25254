#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QStandardPaths>
#include <QString>
#include <QThread>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

extern char** environ;

// A WAV file of silence: media that mpv plays and seeks in without any encoder installed.
inline QByteArray silentWav(int seconds) {
  constexpr quint32 kRate = 8000;  // one byte a sample, one channel
  const quint32 samples = kRate * quint32(seconds);
  const auto le32 = [](quint32 n) {
    QByteArray bytes(4, Qt::Uninitialized);
    qToLittleEndian(n, bytes.data());
    return bytes;
  };
  const auto le16 = [](quint16 n) {
    QByteArray bytes(2, Qt::Uninitialized);
    qToLittleEndian(n, bytes.data());
    return bytes;
  };
  return "RIFF" + le32(36 + samples) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(kRate) +
         le32(kRate) + le16(1) + le16(8) + "data" + le32(samples) + QByteArray(samples, '\x80');
}

inline bool mpvInstalled() { return !QStandardPaths::findExecutable("mpv").isEmpty(); }

// The real mpv, headless, on one file, driven through its IPC socket as a user who stops
// watching leaves it: paused, at a position, quit so that it keeps the position.
class MpvPlayer {
 public:
  // `target` is the argument as the player gets it (a path's bytes or a file URL).
  MpvPlayer(const QByteArray& target, const QByteArray& socketPath,
            const QList<QByteArray>& options = {})
      : fSocketPath(socketPath) {
    QList<QByteArray> arguments = {"mpv",     "--vo=null",      "--ao=null",
                                   "--pause", "--really-quiet", "--input-ipc-server=" + socketPath};
    arguments += options;
    arguments += {"--", target};
    std::vector<char*> argv;
    for (QByteArray& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (::posix_spawnp(&fPid, "mpv", nullptr, nullptr, argv.data(), environ) != 0) fPid = -1;
  }
  ~MpvPlayer() {
    if (fSocket >= 0) ::close(fSocket);
    if (fPid > 0) {
      ::kill(fPid, SIGKILL);
      ::waitpid(fPid, nullptr, 0);
    }
  }
  MpvPlayer(const MpvPlayer&) = delete;
  MpvPlayer& operator=(const MpvPlayer&) = delete;

  // Seeks to `seconds`, waits until the player stands there, and quits keeping the position;
  // an empty text when all went so, else what did not.
  QString stopAt(double seconds) {
    if (fPid <= 0) return QStringLiteral("mpv did not start");
    if (!connectToPlayer()) return QStringLiteral("no IPC socket");
    // A seek before the file is loaded is refused: asked again until it is taken.
    if (!repeatUntil({"seek", seconds, "absolute"}, [](const QJsonObject&) { return true; }))
      return QStringLiteral("the seek was refused");
    const auto standsThere = [seconds](const QJsonObject& reply) {
      return std::abs(reply.value("data").toDouble(-1) - seconds) < 0.5;
    };
    if (!repeatUntil({"get_property", "time-pos"}, standsThere))
      return QStringLiteral("the player did not reach the position");
    request({"quit-watch-later"});  // its answer may be lost as the player ends
    int status = 0;
    const pid_t ended = ::waitpid(fPid, &status, 0);
    fPid = -1;
    if (ended < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      return QStringLiteral("mpv did not end cleanly");
    return {};
  }

 private:
  static constexpr int kTries = 100;
  static constexpr int kPauseMs = 100;
  static constexpr int kReplyWaitMs = 10'000;

  bool connectToPlayer() {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, fSocketPath.constData(), sizeof address.sun_path - 1);
    for (int i = 0; i < kTries; ++i) {
      fSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (::connect(fSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        return true;
      ::close(fSocket);
      fSocket = -1;
      if (::waitpid(fPid, nullptr, WNOHANG) == fPid) {
        fPid = -1;
        return false;
      }
      QThread::msleep(kPauseMs);
    }
    return false;
  }

  template <typename Accept>
  bool repeatUntil(const QJsonArray& command, Accept accept) {
    for (int i = 0; i < kTries; ++i) {
      const std::optional<QJsonObject> reply = request(command);
      if (!reply) return false;
      if (reply->value("error").toString() == "success" && accept(*reply)) return true;
      QThread::msleep(kPauseMs);
    }
    return false;
  }

  // The reply to the command; the player's events in between are passed over.
  std::optional<QJsonObject> request(const QJsonArray& command) {
    const int id = ++fRequests;
    const QByteArray line = QJsonDocument(QJsonObject{{"command", command}, {"request_id", id}})
                                .toJson(QJsonDocument::Compact) +
                            '\n';
    if (::send(fSocket, line.constData(), size_t(line.size()), MSG_NOSIGNAL) != line.size())
      return std::nullopt;
    for (;;) {
      qsizetype end;
      while ((end = fReceived.indexOf('\n')) < 0) {
        pollfd ready{fSocket, POLLIN, 0};
        char buffer[4096];
        if (::poll(&ready, 1, kReplyWaitMs) != 1) return std::nullopt;
        const ssize_t got = ::recv(fSocket, buffer, sizeof buffer, 0);
        if (got <= 0) return std::nullopt;
        fReceived.append(buffer, got);
      }
      const QJsonObject reply = QJsonDocument::fromJson(fReceived.left(end)).object();
      fReceived.remove(0, end + 1);
      if (reply.value("request_id").toInt() == id) return reply;
    }
  }

  QByteArray fSocketPath;
  pid_t fPid = -1;
  int fSocket = -1;
  int fRequests = 0;
  QByteArray fReceived;
};
