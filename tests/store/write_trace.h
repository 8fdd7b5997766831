#pragma once
// Runs a program under strace and checks how it wrote a file: the new content synced to
// the disk before it was renamed into place, and the folder synced after the rename, so
// that a power cut loses neither the content nor the rename. The store and the data file
// tool write through one writer; their tests both check it this way.
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace trace {

inline bool Available() {
  return !QStandardPaths::findExecutable("strace").isEmpty();
}

// Empty when every rename onto `file` was preceded by a sync of the new file and followed
// by a sync of its folder; otherwise what went wrong.
inline QString CheckSyncedWrites(const QString& program, const QStringList& args, const QString& file) {
  QTemporaryDir logDir;
  const QString log = logDir.filePath("trace");
  QProcess p;
  // The leak checker of sanitizer builds cannot run under a tracer.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":detect_leaks=0");
  p.setProcessEnvironment(env);
  // -y shows the file behind every descriptor, so a sync says what it synced.
  p.start("strace", QStringList{"-y", "-qq", "-e", "trace=fsync,fdatasync,rename,renameat,renameat2", "-o",
                                log, program} +
                        args);
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    return "the traced program failed: " + QString::fromLocal8Bit(p.readAllStandardError());
  QFile f(log);
  if (!f.open(QIODevice::ReadOnly)) return "no trace written";
  const QString folder = QFileInfo(QFileInfo(file).absolutePath()).canonicalFilePath();
  const QString name = QFileInfo(file).fileName();
  static const QRegularExpression sync("^f(?:data)?sync\\(\\d+<([^>]*)>.*\\)\\s+= 0$");
  static const QRegularExpression rename("^rename\\w*\\(.*\"([^\"]*)\"(?:, \\w+)?\\)\\s+= 0$");
  bool contentSynced = false, folderPending = false;
  int renames = 0;
  for (const QByteArray& raw : f.readAll().split('\n')) {
    const QString line = QString::fromLocal8Bit(raw);
    if (const auto m = sync.match(line); m.hasMatch()) {
      if (m.captured(1) == folder)
        folderPending = false;
      else
        contentSynced = true;
    } else if (const auto r = rename.match(line);
               r.hasMatch() && QFileInfo(r.captured(1)).fileName() == name) {
      if (!contentSynced) return "renamed before the new content was synced: " + line;
      if (folderPending) return "renamed again before the folder was synced: " + line;
      contentSynced = false;
      folderPending = true;
      ++renames;
    }
  }
  if (renames == 0) return "the file was never renamed into place";
  if (folderPending) return "the folder was not synced after the last rename";
  return {};
}

}  // namespace trace
