// libFuzzer target for the RTF reader: any bytes are read to their end without a
// crash, a hang or a sanitizer report, and the document they give can be laid out.
#include <QByteArray>
#include <QGuiApplication>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>

#include "platform/rtf.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Fonts and layout need a GUI application; no display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QTextDocument doc;
  LoadRtf(doc, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  doc.setTextWidth(400);
  static_cast<void>(doc.size());
  return 0;
}
