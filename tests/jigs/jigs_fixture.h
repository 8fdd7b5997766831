#pragma once
// What the picture dialog tests share: a game folder with a real data file, hand-made
// bitmap files, and helpers that drive a modal dialog from inside its own loop.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <QtTest>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/testkit.h"
#include "store/configuration.h"
#include "store/encriptor.h"
#include "store/scrambler.h"
#include "store/session.h"
#include "ui/ctls.h"
#include "ui/imagelist.h"
#include "ui/msgdlg.h"

namespace jigs {

using namespace testkit;

// The sizes and texts the dialogs take from the data file, as the shipped one has them.
inline void SetUpConfiguration() {
  Session().Config.BpHeight = 42;
  Session().Config.BtnLeft = 8;
  Session().Config.BtnHeight = 28;
  Session().Config.BtnWidth = 92;
  Session().Config.DualMsgStrHght = 22;
  // The help window that Help and F1 open sizes itself from these.
  Session().Config.HlpWndWdth = 640;
  Session().Config.HlpWndHght = 500;
  Session().Config.HlpWndKx = 160;
  Session().Config.HlpWndKy = 120;
  Session().Config.Texts["OKTTL"] = "OK";
  Session().Config.Texts["CANCELTTL"] = "Cancel";
  Session().Config.Texts["HELPTTL"] = "Help";
  Session().Config.Texts["ERRMSGTTL"] = "Something is not right";
  PublishImageLists();
}

// A temporary working folder with a data file "Kelvo.dat" holding the given entries,
// opened as the program's Store. The old working folder comes back afterwards.
class TGameFolder {
 public:
  explicit TGameFolder(const std::vector<std::string>& entries) : FOldCurrent(QDir::currentPath()) {
    std::vector<std::string> lines{std::string(StoreMarker) + "=" + StoreMarker};
    lines.insert(lines.end(), entries.begin(), entries.end());
    WriteBytes(DataFile(), QByteArray::fromStdString(DataCodec::Encode(DataCodec::JoinLines(lines))));
    QDir::setCurrent(FDir.path());
    Session().Store = std::make_unique<TEncriptor>(DataFile().toStdString(), true);
  }
  ~TGameFolder() {
    Session().Store.reset();
    QDir::setCurrent(FOldCurrent);
  }

  QString Path(const QString& name) const { return FDir.filePath(name); }
  QString DataFile() const { return Path("Kelvo.dat"); }

  // A key as the data file on disk holds it now (not as the store in memory has it).
  std::string OnDisk(const std::string& key) const {
    return TEncriptor(DataFile().toStdString(), true).ReadString(key);
  }

  // Every file of the folder with its bytes: equal snapshots mean nothing was written.
  std::map<QString, QByteArray> Snapshot() const {
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(FDir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
      files[name] = ReadBytes(Path(name));
    return files;
  }

 private:
  QTemporaryDir FDir;
  QString FOldCurrent;
};

// "PIC1" = entries[0], "PIC2" = entries[1], ...
inline std::vector<std::string> Library(const std::vector<std::string>& entries) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < entries.size(); ++i)
    lines.push_back("PIC" + std::to_string(i + 1) + "=" + entries[i]);
  return lines;
}

// ---- Bitmap files written byte by byte, so each variant of the format is exactly what
// the test says it is.

struct TBmp {
  int Width = 352;
  int Height = 352;
  int Bits = 8;
  int Colours = 256;  // palette entries (bit depths up to 8)
  bool TopDown = false;
  int InfoSize = 40;  // 40: BITMAPINFOHEADER, 124: BITMAPV5HEADER
  bool Rle = false;   // RLE8
};

// The palette index the pattern puts at (x, y): runs of four pixels that differ from row
// to row, so a shifted or flipped row shows.
inline int PatternIndex(int x, int y, int colours) {
  return (x / 4 * 3 + y * 5) % colours;
}

inline void Put16(QByteArray& b, int v) {
  b.append(char(v & 0xFF));
  b.append(char((v >> 8) & 0xFF));
}
inline void Put32(QByteArray& b, qint64 v) {
  Put16(b, int(v & 0xFFFF));
  Put16(b, int((v >> 16) & 0xFFFF));
}

inline QByteArray PixelRow(const TBmp& p, int y) {
  QByteArray row;
  if (p.Bits == 24) {
    for (int x = 0; x < p.Width; ++x) row.append(char(x)).append(char(y)).append(char(x + y));
  } else if (p.Bits == 8) {
    for (int x = 0; x < p.Width; ++x) row.append(char(PatternIndex(x, y, p.Colours)));
  } else {  // 4 bits, two pixels a byte
    for (int x = 0; x < p.Width; x += 2)
      row.append(char(PatternIndex(x, y, p.Colours) << 4 | PatternIndex(x + 1, y, p.Colours)));
  }
  while (row.size() % 4) row.append('\0');
  return row;
}

inline QByteArray RleRow(const TBmp& p, int y) {
  QByteArray out;
  for (int x = 0; x < p.Width;) {
    const int v = PatternIndex(x, y, p.Colours);
    int run = 1;
    while (x + run < p.Width && run < 255 && PatternIndex(x + run, y, p.Colours) == v) ++run;
    out.append(char(run)).append(char(v));
    x += run;
  }
  out.append('\0').append('\0');  // end of line
  return out;
}

inline QByteArray MakeBmp(const TBmp& p) {
  QByteArray pixels;
  // Rows run bottom-up unless the height is stored negative; RLE is always bottom-up.
  for (int i = 0; i < p.Height; ++i) {
    const int y = p.TopDown ? i : p.Height - 1 - i;
    pixels += p.Rle ? RleRow(p, y) : PixelRow(p, y);
  }
  if (p.Rle) pixels.append('\0').append('\1');  // end of bitmap

  const int paletteEntries = p.Bits <= 8 ? p.Colours : 0;
  const int offset = 14 + p.InfoSize + 4 * paletteEntries;
  QByteArray b("BM");
  Put32(b, offset + pixels.size());
  Put32(b, 0);
  Put32(b, offset);
  Put32(b, p.InfoSize);
  Put32(b, p.Width);
  Put32(b, p.TopDown ? -p.Height : p.Height);
  Put16(b, 1);
  Put16(b, p.Bits);
  Put32(b, p.Rle ? 1 : 0);
  Put32(b, pixels.size());
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, paletteEntries);
  Put32(b, 0);
  if (p.InfoSize == 124) {
    for (int i = 0; i < 4; ++i) Put32(b, 0);      // colour masks, unused without bitfields
    Put32(b, 0x73524742);                         // 'sRGB'
    for (int i = 0; i < 9 + 3; ++i) Put32(b, 0);  // end points and gamma
    Put32(b, 4);                                  // rendering intent
    for (int i = 0; i < 3; ++i) Put32(b, 0);      // no profile, reserved
  }
  for (int i = 0; i < paletteEntries; ++i) {
    b.append(char(i * 37)).append(char(255 - i)).append(char(i * 5)).append('\0');
  }
  return b + pixels;
}

// ---- Driving modal dialogs. Each helper waits (inside the running loop) until the modal
// widget it is after is showing, so none of them depends on timer order.

struct TSeenMessage {
  bool Shown = false;
  QString Text;  // the two lines joined by "~", as the dialog was asked to show them
  QString Title;
  QPoint Pos;
};

// Presses button and answers the message it opens, if it opens one.
inline TSeenMessage PressAndAnswer(QAbstractButton* button) {
  TSeenMessage seen;
  QTimer answer;
  answer.setInterval(5);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    TMsgDlg* m = TMsgDlg::Showing();
    if (!m || !m->isVisible()) return;
    answer.stop();
    seen.Shown = true;
    seen.Text = m->MP->Caption();
    if (m->MB->isVisibleTo(m)) seen.Text += "~" + m->MB->Caption();
    seen.Title = m->windowTitle();
    seen.Pos = m->pos();
    m->accept();
  });
  answer.start();
  button->click();
  answer.stop();
  return seen;
}

// Closes whatever modal window opens over `over` next, and counts it.
inline void CloseNextModalOver(QWidget* over, int* closed) {
  WhenModal([over](QWidget* w) { return w != over && !qobject_cast<TMsgDlg*>(w); },
            [closed](QWidget* w) {
              ++*closed;
              if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
              else
                w->close();
            });
}

template <class T>
T* Child(QWidget* dialog, const char* name) {
  T* child = dialog->findChild<T*>(name);
  if (!child) qWarning("no control %s", name);
  return child;
}

}  // namespace jigs
