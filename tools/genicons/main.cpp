// genicons: writes the game folder's icon files, painted by the game's own artwork code.
//
//   genicons <game folder> <icon folder>
//                                    torvane.ico and book.ico in the game folder; the
//                                    desktop's icons torvane-<size>.png and the scalable
//                                    torvane.svg in the icon folder
//   genicons --sheet out.png [--ratio r]
//                                    a contact sheet of every image list (enlarged three
//                                    times) in out.png and mock boards in out-boards.png,
//                                    painted at device pixel ratio r (default 1)
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QSvgGenerator>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "ui/artwork.h"
#include "ui/imagelist.h"

namespace {

// Turns the drawing code's icons and image lists into files, in one of two modes that main picks
// from the arguments. Icon mode goes through WriteIcons, which renders images at fixed sizes and
// passes them to Save, while SaveSvg replays the same icon drawing into a vector file. Sheet mode
// goes through WriteSheets, which fills one TSheet with rows of list images and another with mock
// boards. Errors travel upward as false after Fail has printed them, and main turns the result
// into the exit code. A QGuiApplication must exist before any painting, and its environment
// variables must be set before it.
const int kPngSizes[] = {16, 32, 48, 64, 128, 256};
// Qt's icon writer stores one image per file; the largest one scales down best.
constexpr int kIcoSize = 256;

// Returns false so that a bool function can report and give up in one statement, as in "return
// Fail(...)".
bool Fail(const QString& message) {
  std::fprintf(stderr, "genicons: %s\n", qPrintable(message));
  return false;
}

bool Save(const QImage& image, const QString& path, const char* format) {
  QImageWriter writer(path, format);
  if (!writer.write(image))
    return Fail(QStringLiteral("cannot write %1: %2").arg(path, writer.errorString()));
  return true;
}

// The scalable icon: the 256-pixel icon's drawing, as vectors and gradients.
bool SaveSvg(const QString& path) {
  // The generator is declared before the painter, so it outlives the painter on every return path.
  QSvgGenerator svg;
  svg.setFileName(path);
  svg.setSize(QSize(kIcoSize, kIcoSize));
  svg.setViewBox(QRect(0, 0, kIcoSize, kIcoSize));
  svg.setTitle(QStringLiteral("Torvane"));
  svg.setDescription(QStringLiteral("The Torvane icon: four coloured tiles and a rotor turning them"));
  QPainter p;
  if (!p.begin(&svg)) return Fail(QStringLiteral("cannot write %1").arg(path));
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  DrawApplicationIcon(p, kIcoSize);
  // The painter is ended here by hand because finishing the drawing can itself fail; Fail's false
  // then becomes the result.
  return p.end() || Fail(QStringLiteral("cannot write %1").arg(path));
}

// Missing prerequisites stop the run before any icon is written, but a failed icon does not stop
// the ones after it.
bool WriteIcons(const QString& folder, const QString& iconFolder) {
  if (!QImageWriter::supportedImageFormats().contains("ico"))
    return Fail(QStringLiteral("Qt's ico image plugin is not installed"));
  // mkpath also creates missing parent folders and succeeds when the folder already exists.
  for (const QString& f : {folder, iconFolder})
    if (!QDir().mkpath(f)) return Fail(QStringLiteral("cannot create %1").arg(f));
  const QDir dir(folder), icons(iconFolder);
  bool ok = Save(ApplicationIconImage(kIcoSize), dir.filePath("torvane.ico"), "ico");
  // Save stands to the left of && so that it runs even when ok is already false. Swapping the
  // operands would skip the remaining files after the first failure. The loop and the SVG below
  // follow the same rule.
  ok = Save(HelpBookIconImage(kIcoSize), dir.filePath("book.ico"), "ico") && ok;
  for (int size : kPngSizes)
    ok =
        Save(ApplicationIconImage(size), icons.filePath(QStringLiteral("torvane-%1.png").arg(size)), "png") &&
        ok;
  return SaveSvg(icons.filePath("torvane.svg")) && ok;
}

// ---- The contact sheet -----------------------------------------------------------------

const QColor kFace(239, 239, 239);
const QColor kShadow(160, 160, 160);

TImageList Painted(int side, void (*paint)(TImageList&)) {
  TImageList list(side, side);
  paint(list);
  return list;
}

// A sheet painted in logical pixels, each shown as zoom x zoom pixels of the file.
class TSheet {
 public:
  // The device pixel ratio has to be set before the painter begins, so that all drawing uses
  // logical coordinates. A 420 x 880 sheet at zoom 3 becomes a file of 1260 x 2640 pixels.
  TSheet(int width, int height, int zoom) : FImage(width * zoom, height * zoom, QImage::Format_ARGB32) {
    FImage.setDevicePixelRatio(zoom);
    FImage.fill(QColor(250, 250, 250));
    FPainter.begin(&FImage);
    FPainter.setFont(QFont("DejaVu Sans", 6));
  }
  QPainter& Painter() { return FPainter; }
  // Top of the next free row. Heading moves it past its own text; after drawing a row, the caller
  // must add that row's height.
  int y = 6;
  void Heading(const QString& text) {
    FPainter.setPen(QColor(40, 44, 52));
    FPainter.drawText(QPointF(6, y + 8), text);
    y += 12;
  }
  // Ends the painter before the image is written, so nothing can be drawn on the sheet afterwards.
  // The :: is needed because this method hides the free function of the same name.
  bool Save(const QString& path) {
    FPainter.end();
    return ::Save(FImage, path, "png");
  }

 private:
  // Must stay declared before FPainter: members are destroyed in reverse order, so the painter
  // goes before the image it paints on.
  QImage FImage;
  QPainter FPainter;
};

// The shadow edges come last and so own the top right and bottom left corner pixels, where they
// cross the white ones.
void DrawRaisedBevel(QPainter& p, const QRect& r) {
  p.fillRect(r, kFace);
  p.fillRect(QRect(r.left(), r.top(), r.width(), 1), Qt::white);
  p.fillRect(QRect(r.left(), r.top(), 1, r.height()), Qt::white);
  p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), kShadow);
  p.fillRect(QRect(r.right(), r.top(), 1, r.height()), kShadow);
}

// Four tiles meeting at the centre of a 40 x 40 backdrop, as a rotor sees them.
void DrawTileCorner(QPainter& p, const TImageList& tiles, int x, int y, int firstTile) {
  p.fillRect(QRect(x, y, 40, 40), kFace);
  for (int i = 0; i < 4; ++i) {
    // Bit 0 of i picks the column and bit 1 the row, so i = 1 is top right. The cells start 20
    // pixels outside or inside the backdrop and the clip below cuts them to quarters, leaving a
    // one-pixel gap at offset 19.
    const int cx = x + (i % 2 ? 20 : -20), cy = y + (i / 2 ? 20 : -20);
    p.save();
    p.setClipRect(QRect(x, y, 40, 40));
    DrawRaisedBevel(p, QRect(cx, cy, 39, 39));
    tiles.Draw(p, cx + 4, cy + 4, firstTile + i);
    p.restore();
  }
}

bool WriteListSheet(const QString& path) {
  const TImageList tiles = Painted(32, PaintGameTiles), buttons = Painted(19, PaintButtons),
                   pictures = Painted(32, PaintPictures), menu = Painted(16, PaintMenuImages),
                   builder = Painted(16, PaintBuilderMenuImages);
  // The height is fixed while the rows add up by hand: the last help book ends near y = 859 of
  // 880. Another row needs a taller sheet.
  TSheet sheet(420, 880, 3);
  QPainter& p = sheet.Painter();
  const char* setNames[] = {"set 0: gems in gold", "set 1: glaze in wood", "set 2: neon in gunmetal"};
  for (int set = 0; set < 3; ++set) {
    sheet.Heading(QStringLiteral("Tiles, %1 (rows 1-6, top border, bottom border)").arg(setNames[set]));
    for (int k = 0; k < 8; ++k) {
      DrawRaisedBevel(p, QRect(6 + k * 42, sheet.y, 39, 39));
      // Each set takes eight consecutive images, so set 2 covers 16 to 23 and the builder's three
      // follow from 24.
      tiles.Draw(p, 10 + k * 42, sheet.y + 4, set * 8 + k);
    }
    sheet.y += 44;
  }
  sheet.Heading("Builder: free tile, picked tile, border");
  for (int k = 0; k < 3; ++k) {
    DrawRaisedBevel(p, QRect(6 + k * 42, sheet.y, 39, 39));
    tiles.Draw(p, 10 + k * 42, sheet.y + 4, 24 + k);
  }
  sheet.y += 44;

  sheet.Heading("Rotor buttons: normal, over, pressed left (back), pressed right (forward)");
  const char* kinds[] = {"numbered", "builder empty", "builder defining", "builder tiles", "picture"};
  for (int kind = 0; kind < 5; ++kind) {
    p.setPen(QColor(90, 96, 106));
    p.drawText(QPointF(6, sheet.y + 24), kinds[kind]);
    for (int look = 0; look < 4; ++look) {
      const int x = 76 + look * 42;
      DrawTileCorner(p, tiles, x, sheet.y, (kind * 3) % 16);
      // Buttons come in groups of four looks per kind: kind 2 with look 3 is image 11. At offset
      // 10 the 19-pixel button is centred on offset 19, the gap between the tiles.
      buttons.Draw(p, x + 10, sheet.y + 10, kind * 4 + look);
      // The same button again on plain swatches, alternately light and dark, to show how its edges
      // blend.
      p.fillRect(QRect(250 + look * 26, sheet.y + 8, 24, 24),
                 look % 2 ? QColor(60, 64, 72) : QColor(220, 222, 226));
      buttons.Draw(p, 252 + look * 26, sheet.y + 10, kind * 4 + look);
    }
    sheet.y += 44;
  }

  sheet.Heading("Pictures: question, information, idea, warning, error, spares, select game, add picture");
  for (int k = 0; k < 10; ++k) pictures.Draw(p, 6 + k * 40, sheet.y, k);
  sheet.y += 38;

  sheet.Heading("Menu images 0-18 on a light and a dark menu, builder menu images");
  for (int row = 0; row < 2; ++row) {
    p.fillRect(QRect(4, sheet.y - 2, 19 * 21 + 4, 20), row ? QColor(42, 46, 50) : QColor(252, 252, 252));
    for (int k = 0; k < 19; ++k) menu.Draw(p, 6 + k * 21, sheet.y, k);
    sheet.y += 22;
  }
  for (int k = 0; k < 3; ++k) builder.Draw(p, 6 + k * 21, sheet.y, k);
  sheet.y += 22;

  sheet.Heading("Application icon and help book at 16, 22, 32 (enlarged); link icons at 32");
  int x = 6;
  for (int size : {16, 22, 32}) {
    p.drawPixmap(x, sheet.y, ApplicationIcon().pixmap(size));
    p.drawPixmap(x, sheet.y + 36, HelpBookIcon().pixmap(size));
    x += size + 6;
  }
  p.drawPixmap(x + 10, sheet.y, LinkIcon(false, 32));
  p.drawPixmap(x + 50, sheet.y, LinkIcon(true, 32));
  sheet.y += 72;

  sheet.Heading("Application icon and help book at 48, 64, 128, 256 (true size)");
  x = 6;
  for (int size : {48, 64, 128, 256}) {
    const QImage app = ApplicationIconImage(size), book = HelpBookIconImage(size);
    // Dividing by the sheet's zoom of 3 cancels the enlargement: 256 / 3 logical pixels become 256
    // pixels in the file. The largest icon is thus about 85.3 high, which the 88 between the two
    // rows just clears.
    p.drawImage(QRectF(x, sheet.y, size / 3.0, size / 3.0), app);
    p.drawImage(QRectF(x, sheet.y + 88, size / 3.0, size / 3.0), book);
    x += size / 3 + 8;
  }
  return sheet.Save(path);
}

// A mock of the main window's board: border cells, tile frames, pieces and rotors.
enum class TMock { Numbered, Builder, Picture };

QImage MockPhoto(int width, int height) {
  QImage photo(width, height, QImage::Format_RGB32);
  QPainter p(&photo);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, height);
  sky.setColorAt(0.0, QColor(255, 170, 90));
  sky.setColorAt(0.5, QColor(250, 220, 160));
  sky.setColorAt(1.0, QColor(80, 140, 200));
  p.fillRect(photo.rect(), sky);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 240, 200));
  p.drawEllipse(QPointF(width * 0.7, height * 0.35), 30, 30);
  // Each hill starts a tenth of the height lower than the one before and is painted over it, so
  // the order runs from far to near.
  for (int i = 0; i < 4; ++i) {
    QPainterPath hill;
    hill.moveTo(0, height);
    for (int x = 0; x <= width; x += 8)
      hill.lineTo(x, height * (0.55 + 0.1 * i) + 18 * std::sin(x * (0.015 + 0.006 * i) + i * 2.0));
    hill.lineTo(width, height);
    hill.closeSubpath();
    p.setBrush(QColor(40 + 10 * i, 90 + 20 * i, 70 + 5 * i));
    p.drawPath(hill);
  }
  return photo;
}

// Draws at the origin; the caller translates and scales. The grid has a border cell on every side,
// so 4 x 6 pieces take 6 x 8 cells.
void DrawMockBoard(QPainter& p, const TImageList& tiles, const TImageList& buttons, int rows, int cols,
                   int set, TMock mock) {
  // Picture cells are one pixel larger than their 44-pixel pieces, which leaves a thin joint and
  // an inset of 0. The other boards centre 32-pixel tiles in 40-pixel cells with an inset of 4.
  const int pitch = mock == TMock::Picture ? 45 : 40, piece = mock == TMock::Picture ? 44 : 32;
  const int inset = (pitch - piece) / 2;
  p.fillRect(QRect(0, 0, (cols + 2) * pitch, (rows + 2) * pitch), kFace);
  const QImage photo = mock == TMock::Picture ? MockPhoto((cols + 2) * 44, (rows + 2) * 44) : QImage();
  auto drawCell = [&](int r, int c, int image, bool border) {
    const QRect cell(c * pitch, r * pitch, pitch - 1, pitch - 1);
    if (mock == TMock::Picture) {
      // Slices are cut every 44 pixels but placed every 45, so the joints separate the photo
      // without hiding any of it. Image and border are ignored in this mode.
      p.drawImage(QPoint(cell.left(), cell.top()), photo, QRect(c * 44, r * 44, 44, 44));
      return;
    }
    DrawRaisedBevel(p, cell);
    if (border) {
      p.fillRect(cell.adjusted(1, 1, -2, -2), QBrush(Qt::white, Qt::DiagCrossPattern));
    }
    tiles.Draw(p, cell.left() + inset, cell.top() + inset, image);
  };
  const int borderTop = mock == TMock::Builder ? 26 : set * 8 + 6;
  const int borderBottom = mock == TMock::Builder ? 26 : set * 8 + 7;
  for (int c = 0; c < cols + 2; ++c) {
    drawCell(0, c, borderTop, true);
    drawCell(rows + 1, c, borderBottom, true);
  }
  for (int r = 1; r <= rows; ++r) {
    // The side borders show the tile belonging to their row, so in set 1 row 1 has image 8. More
    // than six rows would run into the set's top and bottom border images.
    drawCell(r, 0, mock == TMock::Builder ? 26 : set * 8 + r - 1, true);
    drawCell(r, cols + 1, mock == TMock::Builder ? 26 : set * 8 + r - 1, true);
    for (int c = 1; c <= cols; ++c) {
      // A shuffled look: most pieces away from their rows.
      const int value = (r * 5 + c * 3 + (r * c) % 4) % rows;
      // The remainder keeps value within 0 to rows - 1. With four rows, r = 1 and c = 1 give 9 % 4
      // = 1, the tile of row 2.
      int image = set * 8 + value;
      if (mock == TMock::Builder) image = ((r == 2 || r == 3) && (c == 2 || c == 3)) ? 25 : 24;
      drawCell(r, c, image, false);
    }
  }
  // Rotors sit where four pieces meet, so there is one fewer than the pieces in each direction: 3
  // x 5 on a 4 x 6 board.
  for (int r = 1; r < rows; ++r) {
    for (int c = 1; c < cols; ++c) {
      int image = mock == TMock::Picture ? 16 : 0;
      // First image of a button kind, four apart as on the list sheet. The 8 lands at the centre
      // of the picked 2 x 2 block.
      if (mock == TMock::Builder) image = (r == 2 && c == 2) ? 8 : (r == 1 && c == 4) ? 12 : 4;
      // A few buttons in their other looks, as the pointer would leave them.
      if (r == 1 && c == 1) image += 1;
      if (r == 2 && c == 4 && mock != TMock::Builder) image += 2;
      if (r == 3 && c == 5 && mock != TMock::Builder) image += 3;
      buttons.Draw(p, (c + 1) * pitch - 10, (r + 1) * pitch - 10, image);
    }
  }
}

bool WriteBoardSheet(const QString& path) {
  const TImageList tiles = Painted(32, PaintGameTiles), buttons = Painted(19, PaintButtons);
  // Each 320 x 240 board gets a 330 x 250 place, which leaves a margin of 10 around it.
  TSheet sheet(3 * 330 + 10, 2 * 250 + 10, 2);
  QPainter& p = sheet.Painter();
  struct TPlace {
    int x, y, set;
    TMock mock;
  };
  const TPlace places[] = {{5, 5, 0, TMock::Numbered},
                           {335, 5, 1, TMock::Numbered},
                           {665, 5, 2, TMock::Numbered},
                           {5, 255, 0, TMock::Builder},
                           {335, 255, 0, TMock::Picture}};
  for (const TPlace& place : places) {
    p.save();
    p.translate(place.x, place.y);
    // Brings the 45-pixel pitch back to 40, so the picture board's 360 pixels also fit into 320.
    if (place.mock == TMock::Picture) p.scale(40.0 / 45.0, 40.0 / 45.0);
    DrawMockBoard(p, tiles, buttons, 4, 6, place.set, place.mock);
    p.restore();
  }
  return sheet.Save(path);
}

bool WriteSheets(const QString& path) {
  const QFileInfo info(path);
  // completeBaseName drops only the last suffix: "a.b.png" gives "a.b-boards.png" in the same
  // folder.
  const QString boards = info.dir().filePath(info.completeBaseName() + "-boards.png");
  const bool ok = WriteListSheet(path);
  // The board sheet is attempted even when the list sheet has failed.
  return WriteBoardSheet(boards) && ok;
}

}  // namespace

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  const int sheetAt = args.indexOf("--sheet");
  const int ratioAt = args.indexOf("--ratio");
  // Qt reads the scale factor while the application object is built, so it must be in the
  // environment by then. A --ratio without a value is ignored.
  if (ratioAt >= 0 && ratioAt + 1 < args.size()) qputenv("QT_SCALE_FACTOR", args[ratioAt + 1].toLocal8Bit());
  // Replaces any platform set by the caller, so the tool runs without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  if (sheetAt >= 0) {
    // The comma discards Fail's false and returns 2, the code for wrong usage; 1 means that
    // writing failed.
    if (sheetAt + 1 >= args.size()) return Fail("--sheet needs a file name"), 2;
    return WriteSheets(args[sheetAt + 1]) ? 0 : 1;
  }
  if (args.size() != 2 || args[0].startsWith("--") || args[1].startsWith("--")) {
    std::fprintf(
        stderr, "usage: genicons <game folder> <icon folder>\n       genicons --sheet out.png [--ratio r]\n");
    return 2;
  }
  return WriteIcons(args[0], args[1]) ? 0 : 1;
}
