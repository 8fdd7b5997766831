// libFuzzer target for the RTF reader: any bytes are read to their end without a
// crash, a hang or a sanitizer report, the document they give can be laid out, and the
// reader takes for RTF exactly what the help window's hand-over does.
#include <QByteArray>
#include <QGuiApplication>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/rtf.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Fonts and layout need a GUI application; no display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QTextDocument doc;
  if (LoadRtf(doc, bytes) != IsRtf(bytes)) std::abort();
  doc.setTextWidth(400);
  static_cast<void>(doc.size());
  return 0;
}
