// Feeds arbitrary bytes to the picture library's bitmap check, as if a player had picked
// a file holding them. Whatever the bytes, the check must answer without crashing, and a
// picture it accepts must be what the library promises the board view.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <cstdlib>

#include "dialogs/piclibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QBuffer device(&bytes);
  if (!device.open(QIODevice::ReadOnly)) return 0;
  const TBitmapCheck check = CheckPictureBitmap(device);
  if (check.Verdict == TBitmapVerdict::Accepted) {
    const QImage& picture = check.Image;
    if (picture.format() != QImage::Format_Indexed8) std::abort();
    if (check.Grid < 1 || check.Grid > 3 ||
        GridOfPictureSize(picture.height(), picture.width()) != check.Grid)
      std::abort();
  } else if (!check.Image.isNull() || check.Grid != 0) {
    std::abort();
  }
  return 0;
}
