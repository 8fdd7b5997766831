#pragma once
// Files a game folder should not hold but may: a FIFO where a sound or picture belongs, a
// link to /dev/zero, a folder, a file far larger than its kind. A reader that waits on
// the FIFO or reads the link for ever would hang its test, so the tests that use them run
// under a watchdog that fails the test instead.
#include <sys/stat.h>
#include <sys/types.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace hostile {

enum class TKind {
  Fifo,      // a named pipe nobody writes to
  DevZero,   // a link to /dev/zero: endless bytes
  Folder,    // a folder of that name
  Dangling,  // a link to nothing
};

inline const char* KindName(TKind kind) {
  switch (kind) {
    case TKind::Fifo:
      return "FIFO";
    case TKind::DevZero:
      return "link to /dev/zero";
    case TKind::Folder:
      return "folder";
    case TKind::Dangling:
      return "dangling link";
  }
  return "";
}

// Takes away whatever is at path: writing to a FIFO left behind would wait for ever.
inline void Remove(const QString& path) {
  const QFileInfo info(path);
  if (info.isDir() && !info.isSymLink())
    QDir(path).removeRecursively();
  else
    QFile::remove(path);
}

// Puts a file of the kind at path, in place of anything there; false when the system does
// not allow it.
inline bool Make(const QString& path, TKind kind) {
  const QByteArray name = QFile::encodeName(path);
  Remove(path);
  switch (kind) {
    case TKind::Fifo:
      return ::mkfifo(name.constData(), 0644) == 0;
    case TKind::DevZero:
      return QFile::link(QStringLiteral("/dev/zero"), path);
    case TKind::Folder:
      return QDir().mkpath(path);
    case TKind::Dangling:
      return QFile::link(path + QStringLiteral(".nowhere"), path);
  }
  return false;
}

// A regular file that starts with head and is size bytes long; the rest is a hole, so even
// a file of many megabytes costs no disk space.
inline bool MakeLarge(const QString& path, const QByteArray& head, qint64 size) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return file.write(head) == head.size() && file.resize(size);
}

// Ends the whole test program with a failure when it is not destroyed within the given
// time: a reader that hangs on a hostile file fails its test instead of hanging it.
class TWatchdog {
 public:
  explicit TWatchdog(const char* what, int seconds = 20)
      : FThread([this, what, seconds] {
          std::unique_lock lock(FMutex);
          if (!FDone.wait_for(lock, std::chrono::seconds(seconds), [this] { return FFinished; })) {
            std::fprintf(stderr, "FAIL!  : %s did not return within %d s\n", what, seconds);
            std::fflush(stderr);
            std::_Exit(3);
          }
        }) {}
  ~TWatchdog() {
    {
      std::lock_guard lock(FMutex);
      FFinished = true;
    }
    FDone.notify_all();
    FThread.join();
  }
  TWatchdog(const TWatchdog&) = delete;
  TWatchdog& operator=(const TWatchdog&) = delete;

 private:
  std::mutex FMutex;
  std::condition_variable FDone;
  bool FFinished = false;
  std::thread FThread;
};

}  // namespace hostile
