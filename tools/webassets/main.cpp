// webassets: what the browser page needs from the desktop game, made at build time.
//
//   webassets <source folder> <game folder> <output folder>
//
// Writes into <output folder>/assets:
//   sprites-<r>x.png   the board's images painted by the game's artwork at device pixel
//                      ratio r = 1, 2, 3: the 27 tiles (row faces and border plates of the
//                      three colour sets, then the builder's), the 27 targets the side
//                      borders show, and the 20 rotor buttons, one strip each
//   pic<n>.png         the library pictures of the game folder, as palette PNGs
//   texts-<lang>.json  the data file texts of each language with its overlays, the
//                      page's own texts, and the program's translated strings
//   icon-<size>.png    the application icon
// and help.html, help-de.html, help-fr.html: the help documents as pages.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QXmlStreamReader>
#include <cstdio>

#include "platform/rtf.h"
#include "ui/artwork.h"
#include "ui/artwork_kit.h"

namespace {

const char* const kLanguages[] = {"en", "de", "fr"};
constexpr int kTile = 32, kButton = 19;

bool Fail(const QString& message) {
  std::fprintf(stderr, "webassets: %s\n", qPrintable(message));
  return false;
}

bool Save(const QImage& image, const QString& path) {
  if (!image.save(path, "png")) return Fail(QStringLiteral("cannot write %1").arg(path));
  return true;
}

// One strip of images at ratio r, each `side` device-independent pixels square.
void DrawStrip(QPainter& p, int top, int side, int count, int ratio, QPixmap (*paint)(int)) {
  for (int i = 0; i < count; ++i) {
    QPixmap image = paint(i);
    // Drawn pixel for pixel: the sheet itself has no ratio.
    image.setDevicePixelRatio(1);
    p.drawPixmap(i * side * ratio, top, image);
  }
}

bool WriteSprites(const QDir& out) {
  for (int ratio = 1; ratio <= 3; ++ratio) {
    const art::TRatioScale scale(ratio);
    QImage sheet(GameTileCount * kTile * ratio, (2 * kTile + kButton) * ratio, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    {
      QPainter p(&sheet);
      DrawStrip(p, 0, kTile, GameTileCount, ratio, PaintGameTile);
      DrawStrip(p, kTile * ratio, kTile, GameTileCount, ratio, PaintTargetTile);
      DrawStrip(p, 2 * kTile * ratio, kButton, ButtonCount, ratio, PaintButton);
    }
    if (!Save(sheet, out.filePath(QStringLiteral("sprites-%1x.png").arg(ratio)))) return false;
  }
  for (int size : {32, 192})
    if (!Save(ApplicationIconImage(size), out.filePath(QStringLiteral("icon-%1.png").arg(size)))) return false;
  return true;
}

bool WritePictures(const QDir& game, const QDir& out) {
  const QStringList bitmaps = game.entryList({"pic*.bmp"}, QDir::Files, QDir::Name);
  if (bitmaps.isEmpty()) return Fail(QStringLiteral("no pictures in %1").arg(game.path()));
  for (const QString& name : bitmaps) {
    QImage picture(game.filePath(name));
    if (picture.isNull()) return Fail(QStringLiteral("cannot read %1").arg(game.filePath(name)));
    // The library's pictures have 256 colours: a palette PNG keeps them all, small.
    if (picture.format() != QImage::Format_Indexed8)
      picture = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    QString png = name;
    png.replace(QRegularExpression("\\.bmp$"), ".png");
    if (!Save(picture, out.filePath(png))) return false;
  }
  return true;
}

// The NAME=value lines of a plain data file text; "#" starts a comment line.
bool ReadEntries(const QString& path, QJsonObject& into) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Fail(QStringLiteral("cannot read %1").arg(path));
  for (const QByteArray& raw : file.readAll().split('\n')) {
    const QString line = QString::fromUtf8(raw).trimmed();
    if (line.isEmpty() || line.startsWith('#')) continue;
    const qsizetype eq = line.indexOf('=');
    if (eq <= 0) continue;
    into.insert(line.left(eq).trimmed().toUpper(), line.mid(eq + 1));
  }
  return true;
}

// The program's own strings of a Qt translation: source text to translation.
bool ReadTranslations(const QString& path, QJsonObject& into) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Fail(QStringLiteral("cannot read %1").arg(path));
  QXmlStreamReader xml(&file);
  QString source;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"source") {
      source = xml.readElementText();
    } else if (xml.name() == u"translation") {
      const QString text = xml.readElementText();
      if (!source.isEmpty() && !text.isEmpty()) into.insert(source, text);
    }
  }
  if (xml.hasError()) return Fail(QStringLiteral("%1: %2").arg(path, xml.errorString()));
  return true;
}

bool WriteTexts(const QDir& source, const QDir& out) {
  const QDir data(source.filePath("data"));
  for (const char* language : kLanguages) {
    const QString lang = QString::fromLatin1(language);
    const bool english = lang == u"en";
    // Numbered puzzles and picture games share most texts; the picture file overrides some.
    QJsonObject numbered, pictures, page, program;
    bool ok = ReadEntries(data.filePath("kelvo.txt"), numbered) &&
              ReadEntries(source.filePath("web/texts/page.txt"), page);
    if (!english)
      ok = ok && ReadEntries(data.filePath(QStringLiteral("kelvo.%1.txt").arg(lang)), numbered) &&
           ReadEntries(source.filePath(QStringLiteral("web/texts/page.%1.txt").arg(lang)), page) &&
           ReadTranslations(source.filePath(QStringLiteral("i18n/torvane_%1.ts").arg(lang)), program);
    ok = ok && ReadEntries(data.filePath("pictures.txt"), pictures);
    if (!english) ok = ok && ReadEntries(data.filePath(QStringLiteral("pictures.%1.txt").arg(lang)), pictures);
    if (!ok) return false;
    const QJsonObject texts{{"language", lang},
                            {"numbered", numbered},
                            {"pictures", pictures},
                            {"page", page},
                            {"program", program}};
    QFile file(out.filePath(QStringLiteral("texts-%1.json").arg(lang)));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(texts).toJson(QJsonDocument::Compact)) < 0)
      return Fail(QStringLiteral("cannot write %1").arg(file.fileName()));
  }
  return true;
}

// The body of the help document as HTML, without Qt's page-wide style block.
QString HelpBody(const QByteArray& rtf) {
  QTextDocument doc;
  LoadRtf(doc, rtf);
  QString html = doc.toHtml();
  const qsizetype open = html.indexOf("<body");
  const qsizetype start = html.indexOf('>', open) + 1;
  const qsizetype end = html.lastIndexOf("</body>");
  if (open < 0 || start <= 0 || end < start) return html.toHtmlEscaped();
  return html.mid(start, end - start);
}

bool WriteHelp(const QDir& source, const QDir& web) {
  const QDir data(source.filePath("data"));
  for (const char* language : kLanguages) {
    const QString lang = QString::fromLatin1(language);
    const bool english = lang == u"en";
    QFile rtf(data.filePath(english ? QStringLiteral("torvane.rtf") : QStringLiteral("torvane-%1.rtf").arg(lang)));
    if (!rtf.open(QIODevice::ReadOnly)) return Fail(QStringLiteral("cannot read %1").arg(rtf.fileName()));
    QJsonObject texts;
    if (!ReadEntries(data.filePath("kelvo.txt"), texts)) return false;
    if (!english && !ReadEntries(data.filePath(QStringLiteral("kelvo.%1.txt").arg(lang)), texts)) return false;
    const QString title = texts.value("HLPCAPTION").toString();
    const QString page =
        QStringLiteral(
            "<!doctype html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
            "<title>%2</title>\n<link rel=\"icon\" href=\"assets/icon-32.png\">\n"
            "<link rel=\"stylesheet\" href=\"help.css\">\n</head>\n<body>\n<main class=\"help\">\n%3\n</main>\n"
            "</body>\n</html>\n")
            .arg(lang, title.toHtmlEscaped(), HelpBody(rtf.readAll()));
    QFile file(web.filePath(english ? QStringLiteral("help.html") : QStringLiteral("help-%1.html").arg(lang)));
    if (!file.open(QIODevice::WriteOnly) || file.write(page.toUtf8()) < 0)
      return Fail(QStringLiteral("cannot write %1").arg(file.fileName()));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Painted offscreen at fixed ratios: no display, and the screen's own ratio plays no part.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: webassets <source folder> <game folder> <output folder>\n");
    return 2;
  }
  const QDir source(QString::fromLocal8Bit(argv[1])), game(QString::fromLocal8Bit(argv[2]));
  const QDir web(QString::fromLocal8Bit(argv[3]));
  if (!QDir().mkpath(web.filePath("assets"))) return Fail("cannot create the output folder") ? 0 : 1;
  const QDir assets(web.filePath("assets"));
  const bool ok = WriteSprites(assets) && WritePictures(game, assets) && WriteTexts(source, assets) &&
                  WriteHelp(source, web);
  return ok ? 0 : 1;
}
