#include "platform/regularfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <algorithm>
#include <cerrno>

namespace {

TFileRefusal OpenFailure(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return TFileRefusal::Missing;
    case ENXIO:  // a socket, or a device without its driver
      return TFileRefusal::NotRegular;
    default:
      return TFileRefusal::Unreadable;
  }
}

// Reads to the end, but never more than limit + 1 bytes: the file may grow while it is read.
bool ReadAll(int fd, qint64 limit, QByteArray& bytes) {
  constexpr qint64 Chunk = 64 * 1024;
  for (;;) {
    const qint64 room = std::min(Chunk, limit + 1 - bytes.size());
    if (room <= 0) return true;
    const qsizetype at = bytes.size();
    bytes.resize(at + room);
    const ssize_t got = ::read(fd, bytes.data() + at, static_cast<size_t>(room));
    if (got < 0 && errno == EINTR) {
      bytes.resize(at);
      continue;
    }
    bytes.resize(at + std::max<ssize_t>(got, 0));
    if (got < 0) return false;
    if (got == 0) return true;
  }
}

}  // namespace

TOpenedFile::TOpenedFile(const QString& path) {
  if (path.isEmpty()) return;
  const QByteArray name = QFile::encodeName(path);
  struct stat st {};
  if (::stat(name.constData(), &st) != 0) {
    Refusal = OpenFailure(errno);
    return;
  }
  if (!S_ISREG(st.st_mode)) {
    Refusal = TFileRefusal::NotRegular;
    return;
  }
  FFd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (FFd < 0) {
    Refusal = OpenFailure(errno);
    return;
  }
  if (::fstat(FFd, &st) != 0) {
    Refusal = TFileRefusal::Unreadable;
    return;
  }
  Device = static_cast<quint64>(st.st_dev);
  Inode = static_cast<quint64>(st.st_ino);
  Mode = static_cast<quint32>(st.st_mode);
  Size = static_cast<qint64>(st.st_size);
  Refusal = S_ISREG(st.st_mode) ? TFileRefusal::None : TFileRefusal::NotRegular;
}

TOpenedFile::~TOpenedFile() {
  if (FFd >= 0) ::close(FFd);
}

TFileRead ReadRegularFile(const QString& path, qint64 limit) {
  TFileRead result;
  const TOpenedFile file(path);
  result.Device = file.Device;
  result.Inode = file.Inode;
  result.Mode = file.Mode;
  if (!file.Opened()) {
    result.Refusal = file.Refusal;
    return result;
  }
  if (file.Size > limit) {
    result.Refusal = TFileRefusal::TooLarge;
    return result;
  }
  QByteArray bytes;
  bytes.reserve(static_cast<qsizetype>(file.Size));
  if (!ReadAll(file.Fd(), limit, bytes)) {
    result.Refusal = TFileRefusal::Unreadable;
    return result;
  }
  if (bytes.size() > limit) {
    result.Refusal = TFileRefusal::TooLarge;
    return result;
  }
  result.Bytes = std::move(bytes);
  result.Refusal = TFileRefusal::None;
  return result;
}

namespace {

// The format of the picture in bytes, told from its first bytes for the kinds the game
// uses, or null to leave it to the image reader (which loads every image format plugin on
// the machine to ask each).
const char* KnownImageFormat(const QByteArray& bytes) {
  if (bytes.startsWith("BM")) return "bmp";
  if (bytes.startsWith("\x89PNG\r\n\x1a\n")) return "png";
  if (bytes.startsWith(QByteArray::fromRawData("\0\0\1\0", 4))) return "ico";
  return nullptr;
}

}  // namespace

QImage ReadImageFile(const QString& path, qint64 limit, const char* format) {
  TFileRead file = ReadRegularFile(path, limit);
  if (!file.Read()) return {};
  QBuffer buffer(&file.Bytes);
  buffer.open(QIODevice::ReadOnly);
  if (!format) format = KnownImageFormat(file.Bytes);
  QImageReader reader(&buffer, format ? QByteArray(format) : QByteArray());
  // A named format is read by its own decoder alone.
  if (format) reader.setAutoDetectImageFormat(false);
  return reader.read();
}

QIcon ReadIconFile(const QString& path) {
  TFileRead file = ReadRegularFile(path, IconFileLimit);
  QIcon icon;
  if (!file.Read()) return icon;
  QBuffer buffer(&file.Bytes);
  buffer.open(QIODevice::ReadOnly);
  const char* format = KnownImageFormat(file.Bytes);
  QImageReader reader(&buffer, format ? QByteArray(format) : QByteArray());
  if (format) reader.setAutoDetectImageFormat(false);
  // An icon file holds one image per size; the desktop picks the one it needs.
  for (int i = 0, count = std::max(1, reader.imageCount()); i < count; ++i) {
    if (i > 0 && !reader.jumpToImage(i)) break;
    const QImage image = reader.read();
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}
