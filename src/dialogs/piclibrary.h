#pragma once
// The picture library: the bitmaps of the picture games, registered in the store under
// "PIC1" to "PIC128", and the test a bitmap file must pass to join it. The add picture
// and select game dialogs are built on these; they need no dialog of their own.
#include <QImage>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/gamecode.h"

class QIODevice;

inline constexpr int PictureSlots = 128;

// Store key of library slot n: "PIC" + n.
std::string PictureKey(int slot);
// File name a picture added to slot n is copied to: "pic" + n + ".bmp".
std::string PictureFileName(int slot);

// Grid index for a picture of this height and width: 1 for 264 x 352, 2 for 352 x 352,
// 3 for 352 x 440; 0 for any other size.
int GridOfPictureSize(int height, int width);

// What the first bytes of a Windows bitmap file claim, read without decoding anything.
struct TBitmapHeader {
  bool Valid = false;  // "BM", a known info header size, and all of it present
  int Width = 0;
  int Height = 0;  // always positive; top-down bitmaps store it negated
  int BitsPerPixel = 0;
  int Compression = 0;    // 0 none, 1 RLE8, ...
  qint64 DataOffset = 0;  // where the pixels start
  qint64 DataBytes = 0;   // how many bytes of pixels the header promises
};
// Peeks at the header of device (its position is left where it was).
TBitmapHeader ReadBitmapHeader(QIODevice& device);

enum class TBitmapVerdict {
  Accepted,    // 8 bits per pixel in one of the three library sizes
  WrongKind,   // a bitmap, but another depth or size
  Unreadable,  // not a bitmap at all, damaged or cut short
};
struct TBitmapCheck {
  TBitmapVerdict Verdict = TBitmapVerdict::Unreadable;
  int Grid = 0;  // grid index, when accepted
  QImage Image;  // the decoded picture (Format_Indexed8), when accepted
};
// Decides whether the bitmap held by device may join the library. Sizes are taken from
// the header first, so a header claiming enormous dimensions is turned away before any
// pixel is decoded. device must be open and random-access.
TBitmapCheck CheckPictureBitmap(QIODevice& device);
// The same for the file at path, read only when it is a regular file within
// PictureFileLimit: a larger one is of the wrong kind, any other refusal unreadable.
TBitmapCheck CheckPictureFile(const QString& path);

// Writes an accepted picture as an 8-bit Windows bitmap, replacing a file of that name
// only once the new one is complete. False, with the reason in error, when it fails.
bool SavePictureBitmap(const QImage& image, const QString& path, QString* error);

// One listed picture: the entry of a slot, split at "~".
struct TLibraryPicture {
  int Slot = 0;
  std::string Name;  // word 1
  int Grid = 0;      // word 2
  std::string File;  // word 3
  // The name, a blank and the grid name ("Tiger 6x8").
  std::string Display() const;
};
// The library as the player sees it: slots from 1 up to the first empty one. An entry
// whose grid is not a whole number, or that names no file, is left out.
std::vector<TLibraryPicture> ListPictureLibrary();

// The library picture whose file is named file (the same spelling first, then letter
// case aside), when that file is a picture the library takes: what a picture game's
// code or kept game may be played on. Its grid is the one of the file's size.
std::optional<TCodePicture> FindLibraryPicture(std::string_view file);

// The first picture of the library whose file is one the game can play, its grid that of
// the picture itself; nullopt when no entry names such a file.
std::optional<TLibraryPicture> FirstPlayablePicture();

struct TSlotScan {
  bool NameTaken = false;  // some entry already has this name (trimmed, case ignored)
  int FreeSlot = 0;        // the slot after the last entry; 0 when all 128 are used
};
// Looks through the library for name and for the slot a new picture would take.
TSlotScan ScanPictureLibrary(std::string_view name);
