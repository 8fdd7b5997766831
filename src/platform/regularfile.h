#pragma once
// Reading the files the data file names or the game folder holds: sounds, music, pictures,
// the help document, icons. Any of them may turn out to be a FIFO, a device, a folder or a
// link to one, or far larger than its kind ever is. Such a file is refused like a missing
// one, and no reader waits or reads for ever: the file is opened without blocking, checked
// on the opened descriptor and read only up to the limit of its kind.
#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QString>
#include <QtGlobal>

// The largest file of each kind that is read.
// A wave effect lasts a few seconds: 16 MB hold over a minute and a half of CD sound.
inline constexpr qint64 WaveFileLimit = qint64{16} << 20;
// The game's tunes are about 10 KB of MIDI; the largest MIDI songs stay well under 4 MB.
inline constexpr qint64 MusicFileLimit = qint64{4} << 20;
// A 256-colour bitmap of 352 x 440 takes 152 KB; 1 MB leaves room for every header,
// compression and profile a writer may add.
inline constexpr qint64 PictureFileLimit = qint64{1} << 20;
// A help document is a few hundred KB of text; pictures in it may make it a few MB.
inline constexpr qint64 HelpFileLimit = qint64{8} << 20;
// An icon file with every size up to 256 x 256 in full colour stays under 2 MB.
inline constexpr qint64 IconFileLimit = qint64{4} << 20;

enum class TFileRefusal {
  None,        // read
  Missing,     // no such file, or no name
  NotRegular,  // a folder, FIFO, socket or device (or a link to one)
  TooLarge,    // larger than the limit of its kind
  Unreadable,  // there, but it could not be opened or read
};

struct TFileRead {
  TFileRefusal Refusal = TFileRefusal::Missing;
  QByteArray Bytes;  // the whole file, when read
  // What the opened file is: for checks that must concern the very file read.
  quint64 Device = 0;
  quint64 Inode = 0;
  quint32 Mode = 0;  // type and permission bits

  bool Read() const { return Refusal == TFileRefusal::None; }
};

// A regular file opened for reading, closed with the object: the name is looked at before it is
// opened, so that no device is ever opened, it is opened without blocking (a FIFO put there in
// between would wait for a writer for ever) and the opened file is checked again. A link to a
// regular file is followed.
class TOpenedFile {
 public:
  explicit TOpenedFile(const QString& path);
  ~TOpenedFile();
  TOpenedFile(const TOpenedFile&) = delete;
  TOpenedFile& operator=(const TOpenedFile&) = delete;

  bool Opened() const { return Refusal == TFileRefusal::None; }
  int Fd() const { return FFd; }

  TFileRefusal Refusal = TFileRefusal::Missing;
  // What the opened file is.
  qint64 Size = 0;
  quint64 Device = 0;
  quint64 Inode = 0;
  quint32 Mode = 0;

 private:
  int FFd = -1;
};

// Reads the regular file at path (relative to the current folder) if it holds at most limit
// bytes.
TFileRead ReadRegularFile(const QString& path, qint64 limit);

// The picture in a regular file of at most limit bytes; a null image when the file is
// refused or holds no picture of a kind Qt reads (format: that kind only, or any).
QImage ReadImageFile(const QString& path, qint64 limit, const char* format = nullptr);

// Every image of an icon file (IconFileLimit); an icon without images when the file is
// refused or holds none.
QIcon ReadIconFile(const QString& path);
