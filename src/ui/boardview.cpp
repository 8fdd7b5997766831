/*
 * Builds the board as widgets on a panel and keeps them in step with the session's zoom and kind
 * of game. SetBoardMetrics turns those two into the cell pitch and piece size that the placing
 * code reads, so it has to run before RelayoutBoardView; BuildTileView calls it itself. Tiles and
 * rotors hold pointers to their controls, while the object names serve the lookups that start from
 * the panel or from a clicked control. Tiles are built before rotor buttons, because stacking
 * follows the order of the raise calls.
 */
#include "ui/boardview.h"

#include <QFileInfo>
#include <QWidget>
#include <cmath>

#include "platform/regularfile.h"
#include "store/configuration.h"
#include "store/session.h"
#include "ui/artwork_kit.h"
#include "ui/imagelist.h"

QString FrameName(int row, int col) {
  return QStringLiteral("P_%1_%2").arg(row).arg(col);
}
QString PieceName(int row, int col) {
  return QStringLiteral("I_%1_%2").arg(row).arg(col);
}
QString ButtonName(int row, int col) {
  return QStringLiteral("B_%1_%2").arg(row).arg(col);
}

bool PictureFileExists() {
  // The setting must name an ordinary file; a directory does not count. The disk is asked anew on
  // each call.
  return !Session().Config.Jig.empty() && QFileInfo(QString::fromStdString(Session().Config.Jig)).isFile();
}

namespace {

int DecimalDigit(QChar ch) {
  return ch.isDigit() ? ch.digitValue() : 0;
}

}  // namespace

// The first digit picks a group of eight images and the second the image within it: "25" gives 8 *
// 2 + 5 = 21. A missing character or one that is no digit counts as 0.
void SetTileImage(TCustImg* image, const QString& code) {
  if (!image) return;
  image->Images = GameTiles;
  int d1 = code.size() > 0 ? DecimalDigit(code[0]) : 0;
  int d2 = code.size() > 1 ? DecimalDigit(code[1]) : 0;
  image->ImageIndex = 8 * d1 + d2;
  image->update();
}

int Scaled(int length) {
  return ZoomedSide(length, Session().Zoom);
}

int DesignedPitch() {
  if (!Session().PictureMode) return Session().Config.FishSize;
  // The grid lines between the pieces take a pixel.
  return Session().Config.JigGrid ? PictureCellSide + 1 : PictureCellSide;
}

// Reads PictureMode and Zoom, so both must be up to date before the call.
void SetBoardMetrics() {
  Session().PieceSize = Scaled(Session().PictureMode ? PictureCellSide : 32);
  Session().CellPitch = Scaled(DesignedPitch());
}

void CutPiece(const QImage& picture, QPixmap& target, int homeX, int homeY) {
  // Home positions count from 0: home (2, 1) is cut at x 88, y 44. The conversion drops any alpha
  // channel, so pieces are opaque.
  const QImage square =
      picture.copy(homeX * PictureCellSide, homeY * PictureCellSide, PictureCellSide, PictureCellSide)
          .convertToFormat(QImage::Format_RGB32);
  const int side = Session().PieceSize;
  // At the designed size the pixels are taken over unchanged, with no smoothing.
  if (side == PictureCellSide) {
    target = QPixmap::fromImage(square);
    return;
  }
  // Painted at the screen's pixels, so that a zoomed picture is as smooth as it can be.
  const qreal ratio = art::Ratio();
  // A side of 66 at a ratio of 1.5 becomes 99 real pixels; setting the ratio on the pixmap
  // afterwards makes it show at 66 again.
  const int pixels = static_cast<int>(std::lround(side * ratio));
  target = QPixmap::fromImage(square.scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  target.setDevicePixelRatio(ratio);
}

QWidget* PieceControl(const TPnt& tile) {
  TControl* control = Session().PictureMode ? tile.Picture : tile.Image;
  // Casts across from the control interface to the widget. A tile without a control gives null,
  // which callers check.
  return dynamic_cast<QWidget*>(control);
}

void BuildTileView(TBoard& board, QWidget* panel, QImage& picture, int colourSet, TOnPick onTileClick,
                   TOnHover onTileHover, bool builderMode) {
  // The order matters: the metrics depend on the mode, and the picture has to be loaded before the
  // loop cuts pieces from it.
  Session().PictureMode = PictureFileExists();
  SetBoardMetrics();
  if (Session().PictureMode)
    picture = ReadImageFile(QString::fromStdString(Session().Config.Jig), PictureFileLimit);
  // One pixel less than the pitch leaves a line of the panel visible between neighbouring frames.
  const int frameSize = Session().CellPitch - 1;
  for (int r = 1; r <= board.Rows; ++r) {
    for (int c = 1; c <= board.Cols; ++c) {
      TPnt* tile = board.TileAt(r, c);
      auto* frame = new TCustBvl(panel, onTileClick, onTileHover);
      frame->setObjectName(FrameName(r, c));
      frame->SetStyle(TBevelStyle::Raised);
      frame->setGeometry(CellOrigin(c), CellOrigin(r), frameSize, frameSize);

      QWidget* piece;
      if (Session().PictureMode) {
        auto* pic = new TCustPic(panel, onTileHover);
        pic->OnClick = onTileClick;
        pic->Bevel = frame;
        frame->Picture = pic;
        piece = pic;
      } else {
        auto* img = new TCustImg(panel, onTileHover);
        img->OnClick = onTileClick;
        img->Bevel = frame;
        frame->Image = img;
        piece = img;
      }
      piece->setObjectName(PieceName(r, c));
      piece->setGeometry(PieceOrigin(c), PieceOrigin(r), Session().PieceSize, Session().PieceSize);

      if (builderMode) {
        SetTileImage(static_cast<TCustImg*>(piece), QStringLiteral("30"));
      } else if (Session().PictureMode) {
        QPixmap square;
        CutPiece(picture, square, tile->HomeX, tile->HomeY);
        static_cast<TCustPic*>(piece)->SetPicture(square);
        frame->SetShape(TBevelShape::Spacer);
      } else {
        // Values count from 1 and images from 0: colour set 2 with value 5 gives "24", image 20.
        // SetTileImage reads two digits only, and a value above 8 would leave the set's group of
        // eight.
        SetTileImage(static_cast<TCustImg*>(piece),
                     QString::number(colourSet) + QString::number(tile->Value - 1));
        frame->SetShape(TBevelShape::Box);
      }

      // One pointer is set and the other cleared, so a tile keeps no pointer from an earlier game
      // of the other kind.
      if (Session().PictureMode) {
        tile->Image = nullptr;
        tile->Picture = dynamic_cast<TControl*>(piece);
      } else {
        tile->Image = dynamic_cast<TControl*>(piece);
        tile->Picture = nullptr;
      }
      tile->Frame = frame;
      frame->show();
      piece->show();
    }
  }
  // Pieces slide across other cells: keep every piece above every frame.
  for (int r = 1; r <= board.Rows; ++r)
    for (int c = 1; c <= board.Cols; ++c)
      if (QWidget* piece = PieceControl(*board.TileAt(r, c))) piece->raise();
}

namespace {

// A rotor button stands on the lattice point below and right of cell (row, col).
void PlaceRotorButton(QWidget* button, int row, int col) {
  // At zoom 1 and pitch 45 the button of cell (1, 1) covers 35 to 54, so its middle, 44.5, falls
  // on the line between the frames.
  const int side = Scaled(19), offset = Scaled(10);
  button->setGeometry(CellOrigin(col) + Session().CellPitch - offset,
                      CellOrigin(row) + Session().CellPitch - offset, side, side);
}

}  // namespace

TCustBtn* CreateRotorButton(QWidget* panel, int row, int col, TBtn& rotor, bool locked, TOnHover onHover,
                            TOnButtonClick onClick, const QString& imageCode) {
  auto* button =
      new TCustBtn(panel, std::move(onHover), std::move(onClick), CellOrigin(row) + Session().CellPitch - 10,
                   CellOrigin(col) + Session().CellPitch - 10, imageCode);
  PlaceRotorButton(button, row, col);
  // RelayoutBoardView and LockRotorButtons find the button by this name, and RotorOfButton reads
  // the row and column back from it.
  button->setObjectName(ButtonName(row, col));
  button->SetLocked(locked);
  button->show();
  // BuildTileView has raised the pieces above the frames, so the button must be raised after that
  // to stay on top.
  button->raise();
  rotor.Button = button;
  return button;
}

void FreeRotorButtons(TBoard& board) {
  // Rotors sit between cells, so there is one row and one column fewer of them than of tiles.
  for (int r = 1; r < board.Rows; ++r) {
    for (int c = 1; c < board.Cols; ++c) {
      TBtn* rotor = board.RotorAt(r, c);
      if (rotor && rotor->Button) {
        delete rotor->Button;
        // Cleared so that a second call does not delete the same button again.
        rotor->Button = nullptr;
      }
    }
  }
}

// Expects the picture that BuildTileView loaded. Pieces are cut from it again rather than rescaled
// from what is shown, so repeated zooming does not blur them.
void RelayoutBoardView(TBoard& board, QWidget* panel, const QImage& picture) {
  const int frameSize = Session().CellPitch - 1;
  for (int r = 1; r <= board.Rows; ++r) {
    for (int c = 1; c <= board.Cols; ++c) {
      TPnt* tile = board.TileAt(r, c);
      if (auto* frame = dynamic_cast<QWidget*>(tile->Frame))
        frame->setGeometry(CellOrigin(c), CellOrigin(r), frameSize, frameSize);
      QWidget* piece = PieceControl(*tile);
      if (!piece) continue;
      piece->setGeometry(PieceOrigin(c), PieceOrigin(r), Session().PieceSize, Session().PieceSize);
      // Only picture pieces pass this cast; numbered ones are just moved and resized.
      if (auto* pic = dynamic_cast<TCustPic*>(piece)) {
        QPixmap square;
        CutPiece(picture, square, tile->HomeX, tile->HomeY);
        pic->SetPicture(square);
      }
    }
  }
  for (int r = 1; r < board.Rows; ++r)
    for (int c = 1; c < board.Cols; ++c)
      if (auto* button = panel->findChild<TCustBtn*>(ButtonName(r, c), Qt::FindDirectChildrenOnly))
        PlaceRotorButton(button, r, c);
}

void LockRotorButtons(TBoard& board, QWidget* panel, bool locked) {
  for (int r = 1; r < board.Rows; ++r)
    for (int c = 1; c < board.Cols; ++c)
      if (auto* button = panel->findChild<TCustBtn*>(ButtonName(r, c), Qt::FindDirectChildrenOnly))
        button->SetLocked(locked);
}

TBtn* RotorOfButton(const TBoard& board, const QObject* control) {
  if (!control) return nullptr;
  // Splitting at the underscores instead of reading fixed positions allows numbers of several
  // digits: "B_10_2" gives row 10, column 2.
  const QStringList words = control->objectName().split(u'_', Qt::SkipEmptyParts);
  if (words.size() < 3) return nullptr;
  bool okRow = false, okCol = false;
  int row = words[1].toInt(&okRow), col = words[2].toInt(&okCol);
  if (!okRow || !okCol || row < 1 || col < 1) return nullptr;
  return board.RotorAt(row, col);
}

// Takes one character each for row and column, so "34" finds "P_3_4" and rows or columns above 9
// cannot be named. The result is null when the panel has no such frame.
TCustBvl* FrameAt(QWidget* panel, const QString& code) {
  if (code.size() < 2) return nullptr;
  return panel->findChild<TCustBvl*>(QStringLiteral("P_%1_%2").arg(code[0]).arg(code[1]),
                                     Qt::FindDirectChildrenOnly);
}
