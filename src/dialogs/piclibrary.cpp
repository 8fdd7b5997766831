#include "dialogs/piclibrary.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <cstdint>
#include <limits>

#include "model/catalogue.h"
#include "platform/regularfile.h"
#include "store/encriptor.h"
#include "store/session.h"
#include "store/sessioncore.h"
#include "store/strutils.h"

namespace {

constexpr int FileHeaderBytes = 14;
constexpr int CoreHeaderBytes = 12;  // the oldest info header, 16-bit sizes
constexpr int InfoHeaderBytes = 40;  // BITMAPINFOHEADER and its longer successors
constexpr int CompressionNone = 0;
constexpr int CompressionBitfields = 3;
// Beyond this a header is not worth taking at its word: no library picture comes close.
constexpr int LargestSide = 1 << 16;

quint32 U16(const QByteArray& b, int at) {
  return static_cast<quint8>(b[at]) | static_cast<quint32>(static_cast<quint8>(b[at + 1])) << 8;
}

quint32 U32(const QByteArray& b, int at) {
  return U16(b, at) | U16(b, at + 2) << 16;
}

qint32 I32(const QByteArray& b, int at) {
  return static_cast<qint32>(U32(b, at));
}

}  // namespace

std::string PictureKey(int slot) {
  return "PIC" + std::to_string(slot);
}

std::string PictureFileName(int slot) {
  return "pic" + std::to_string(slot) + ".bmp";
}

int GridOfPictureSize(int height, int width) {
  if (height == 264 && width == 352) return 1;
  if (height == 352 && width == 352) return 2;
  if (height == 352 && width == 440) return 3;
  return 0;
}

TBitmapHeader ReadBitmapHeader(QIODevice& device) {
  TBitmapHeader h;
  const QByteArray head = device.peek(FileHeaderBytes + InfoHeaderBytes);
  if (head.size() < FileHeaderBytes + CoreHeaderBytes || head[0] != 'B' || head[1] != 'M') return h;
  h.DataOffset = U32(head, 10);
  const quint32 infoSize = U32(head, 14);
  qint64 width = 0;
  qint64 height = 0;
  if (infoSize == CoreHeaderBytes) {
    width = U16(head, 18);
    height = U16(head, 20);
    h.BitsPerPixel = static_cast<int>(U16(head, 24));
    h.Compression = CompressionNone;
  } else if (infoSize >= InfoHeaderBytes && head.size() >= FileHeaderBytes + InfoHeaderBytes) {
    width = I32(head, 18);
    height = I32(head, 22);
    if (height < 0) height = -height;  // top-down rows; 64-bit, so the most negative value is safe
    h.BitsPerPixel = static_cast<int>(U16(head, 28));
    h.Compression = static_cast<int>(U32(head, 30));
    if (h.Compression != CompressionNone && h.Compression != CompressionBitfields)
      h.DataBytes = U32(head, 34);  // compressed data must state its size
  } else {
    return h;
  }
  if (width <= 0 || height <= 0) return h;
  h.Width = static_cast<int>(qMin<qint64>(width, std::numeric_limits<int>::max()));
  h.Height = static_cast<int>(qMin<qint64>(height, std::numeric_limits<int>::max()));
  if (h.Compression == CompressionNone || h.Compression == CompressionBitfields) {
    if (width <= LargestSide && height <= LargestSide) {
      const qint64 rowBytes = (width * h.BitsPerPixel + 31) / 32 * 4;
      h.DataBytes = rowBytes * height;
    } else {
      h.DataBytes = std::numeric_limits<qint64>::max();
    }
  }
  h.Valid = true;
  return h;
}

TBitmapCheck CheckPictureBitmap(QIODevice& device) {
  TBitmapCheck result;
  if (!device.isOpen() || device.isSequential()) return result;
  const TBitmapHeader header = ReadBitmapHeader(device);
  if (!header.Valid) return result;

  const int grid = GridOfPictureSize(header.Height, header.Width);
  // The header's own bit count decides the depth: Qt widens 4-bit bitmaps to 8 bits per
  // pixel when it decodes them, so the decoded image alone cannot tell them apart.
  if (grid == 0 || header.BitsPerPixel != 8) {
    result.Verdict = TBitmapVerdict::WrongKind;
    return result;
  }
  // Qt decodes a file that ends early without complaint and leaves the missing rows
  // undefined, so make sure every byte of pixels the header promises is there.
  const qint64 available = device.size() - device.pos();
  if (header.DataBytes <= 0 || header.DataOffset > available ||
      header.DataBytes > available - header.DataOffset)
    return result;

  QImageReader reader(&device, "bmp");
  reader.setAutoDetectImageFormat(false);
  QImage image;
  if (!reader.read(&image) || image.isNull()) return result;
  if (image.format() != QImage::Format_Indexed8 || image.width() != header.Width ||
      image.height() != header.Height) {
    result.Verdict = TBitmapVerdict::WrongKind;
    return result;
  }
  result.Verdict = TBitmapVerdict::Accepted;
  result.Grid = grid;
  result.Image = image;
  return result;
}

TBitmapCheck CheckPictureFile(const QString& path) {
  TFileRead file = ReadRegularFile(path, PictureFileLimit);
  // No picture the library takes comes near the limit: a larger file is of another kind.
  TBitmapCheck refused;
  if (file.Refusal == TFileRefusal::TooLarge) refused.Verdict = TBitmapVerdict::WrongKind;
  if (!file.Read()) return refused;
  QBuffer buffer(&file.Bytes);
  buffer.open(QIODevice::ReadOnly);
  return CheckPictureBitmap(buffer);
}

bool SavePictureBitmap(const QImage& image, const QString& path, QString* error) {
  auto fail = [error](const QString& why) {
    if (error) *error = why;
    return false;
  };
  if (image.format() != QImage::Format_Indexed8) return fail(QStringLiteral("not an 8-bit picture"));
  // Qt writes a palette of 16 colours or fewer as a 4-bit file; a full palette keeps
  // the copy at 8 bits per pixel. The pixels' indices are unchanged.
  QImage out = image;
  QList<QRgb> palette = out.colorTable();
  while (palette.size() < 256) palette.append(qRgb(0, 0, 0));
  out.setColorTable(palette);

  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
  QImageWriter writer(&file, "bmp");
  if (!writer.write(out)) {
    file.cancelWriting();
    return fail(writer.errorString());
  }
  if (!file.commit()) return fail(file.errorString());
  return true;
}

std::string TLibraryPicture::Display() const {
  return Name + " " + GridName(Grid);
}

std::vector<TLibraryPicture> ListPictureLibrary() {
  std::vector<TLibraryPicture> pictures;
  if (!Session().Store) return pictures;
  for (int slot = 1; slot <= PictureSlots; ++slot) {
    const std::string value = Trim(Session().Store->ReadString(PictureKey(slot)));
    if (value.empty()) break;
    TLibraryPicture picture;
    picture.Slot = slot;
    picture.Name = ExtractWord(1, value, '~');
    picture.File = ExtractWord(3, value, '~');
    // A damaged entry cannot be played: its grid is unknown or there is no file to load.
    if (!TryStrToInt(Trim(ExtractWord(2, value, '~')), picture.Grid) || Trim(picture.File).empty()) continue;
    pictures.push_back(std::move(picture));
  }
  return pictures;
}

std::optional<TCodePicture> FindLibraryPicture(std::string_view file) {
  const std::vector<TLibraryPicture> library = ListPictureLibrary();
  const TLibraryPicture* found = nullptr;
  for (const TLibraryPicture& picture : library)
    if (picture.File == file) found = &picture;
  for (const TLibraryPicture& picture : library)
    if (!found && SameAsciiNoCase(picture.File, file)) found = &picture;
  if (!found) return std::nullopt;
  const TBitmapCheck check = CheckPictureFile(QString::fromStdString(found->File));
  if (check.Verdict != TBitmapVerdict::Accepted) return std::nullopt;
  return TCodePicture{found->File, check.Grid};
}

std::optional<TLibraryPicture> FirstPlayablePicture() {
  for (TLibraryPicture& picture : ListPictureLibrary()) {
    const TBitmapCheck check = CheckPictureFile(QString::fromStdString(picture.File));
    if (check.Verdict != TBitmapVerdict::Accepted) continue;
    picture.Grid = check.Grid;
    return std::move(picture);
  }
  return std::nullopt;
}

TSlotScan ScanPictureLibrary(std::string_view name) {
  TSlotScan scan;
  if (!Session().Store) return scan;
  const std::string wanted = UpperCase(Trim(name));
  for (int slot = 1; slot <= PictureSlots; ++slot) {
    const std::string value = Trim(Session().Store->ReadString(PictureKey(slot)));
    if (value.empty()) {
      scan.FreeSlot = slot;
      break;
    }
    if (UpperCase(Trim(ExtractWord(1, value, '~'))) == wanted) scan.NameTaken = true;
  }
  return scan;
}
