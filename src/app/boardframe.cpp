// The border panels and cells around the board, and the sizes that follow a board.
#include "app/boardframe.h"

#include <QLabel>

#include "model/board.h"
#include "store/configuration.h"
#include "store/session.h"
#include "ui/boardview.h"
#include "ui/imagelist.h"

namespace {

// Prefix "HB", side 'L' and index 3 give "HBL_3". FreeBorderFrame finds the cells by the leading
// H, so a new prefix has to start with it too.
QString BorderName(const char* prefix, char side, int index) {
  return QStringLiteral("%1%2_%3").arg(QLatin1String(prefix)).arg(QLatin1Char(side)).arg(index);
}

}  // namespace

TBoardFrame::TBoardFrame(QWidget* parent, TOnHover onBorderHover)
    : QWidget(parent), FOnBorderHover(std::move(onBorderHover)) {
  setObjectName("Client");
  LLP = new QWidget(this);
  LLP->setObjectName("LLP");
  RRP = new QWidget(this);
  RRP->setObjectName("RRP");
  MMP = new QWidget(this);
  MMP->setObjectName("MMP");
  // The border panels, the board panel and the cover are all children of MMP, so CentreContent
  // moves them together by moving MMP alone.
  FLeftPanel = new TCustPnl(MMP, FOnBorderHover);
  FLeftPanel->setObjectName("FLeftPanel");
  FRightPanel = new TCustPnl(MMP, FOnBorderHover);
  FRightPanel->setObjectName("FRightPanel");
  FTopPanel = new TCustPnl(MMP, FOnBorderHover);
  FTopPanel->setObjectName("FTopPanel");
  FBottomPanel = new TCustPnl(MMP, FOnBorderHover);
  FBottomPanel->setObjectName("FBottomPanel");
  FBoardPanel = new QWidget(MMP);
  FBoardPanel->setObjectName("FBoardPanel");
  FBoardPanel->setContextMenuPolicy(Qt::PreventContextMenu);
  MMP->setContextMenuPolicy(Qt::PreventContextMenu);
  FCover = new QLabel(MMP);
  FCover->setObjectName("Cover");
  FCover->setAlignment(Qt::AlignCenter);
  FCover->setWordWrap(true);
  FCover->setFrameShape(QFrame::Panel);
  FCover->setFrameShadow(QFrame::Sunken);
  // Hidden explicitly, so that showing the frame does not show the cover too, and BoardCovered
  // starts out false.
  FCover->hide();
}

// The cover is a sibling of the board panel, not its child, so it can show while the panel and
// everything in it is hidden. It takes the panel's geometry on each call.
void TBoardFrame::CoverBoard(bool covered, const QString& text) {
  FCover->setGeometry(FBoardPanel->geometry());
  FCover->setText(text);
  FBoardPanel->setVisible(!covered);
  FCover->setVisible(covered);
  if (covered) FCover->raise();
}

bool TBoardFrame::BoardCovered() const {
  // isHidden tells whether the cover itself was hidden; isVisible would also be false while the
  // window around it is not shown.
  return !FCover->isHidden();
}

QPoint TBoardFrame::BoardOrigin() const {
  return FBoardPanel->mapTo(this, QPoint(0, 0));
}

namespace {

// The board and its border cells, pitch apart, between two margin strips.
QSize BoardAndMargins(int rows, int cols, int pitch, int margin) {
  // Two extra cells each way hold the border. A cell is one pixel narrower than the pitch, so the
  // gap after the last one is dropped: 10 columns at pitch 40 with margin 5 give 40 * 12 - 1 + 10
  // = 489.
  return {pitch * (cols + 2) - 1 + 2 * margin, pitch * (rows + 2) - 1};
}

}  // namespace

QSize TBoardFrame::ContentSize(int rows, int cols, double zoom) {
  return BoardAndMargins(rows, cols, ZoomedSide(DesignedPitch(), zoom),
                         ZoomedSide(Session().Config.BorderSize, zoom));
}

QSize TBoardFrame::LayoutFor(int rows, int cols) {
  const int border = Scaled(Session().Config.BorderSize);
  // FContent has to be set before the resize below, whose resize event makes CentreContent read
  // it.
  FContent = BoardAndMargins(rows, cols, Session().CellPitch, border);
  const int mmpWidth = FContent.width() - 2 * border;
  const int mmpHeight = FContent.height();

  LLP->setGeometry(0, 0, border, mmpHeight);
  MMP->setGeometry(border, 0, mmpWidth, mmpHeight);
  RRP->setGeometry(border + mmpWidth, 0, border, mmpHeight);
  // Top and bottom span the full width, left and right the rows between them.
  FTopPanel->setGeometry(0, 0, mmpWidth, Session().CellPitch);
  // This starts at pitch * (rows + 1) - 1, one pixel before the cell grid, as mmpHeight lacks the
  // last gap. The right panel is likewise a pixel early; AddBorderCell makes up for both with its
  // offset.
  FBottomPanel->setGeometry(0, mmpHeight - Session().CellPitch, mmpWidth, Session().CellPitch);
  FLeftPanel->setGeometry(0, Session().CellPitch, Session().CellPitch, mmpHeight - 2 * Session().CellPitch);
  FRightPanel->setGeometry(mmpWidth - Session().CellPitch, Session().CellPitch, Session().CellPitch,
                           mmpHeight - 2 * Session().CellPitch);
  FBoardPanel->setGeometry(Session().CellPitch, Session().CellPitch, mmpWidth - 2 * Session().CellPitch,
                           mmpHeight - 2 * Session().CellPitch);
  // The window may give the frame more room than this; the content then stays centred.
  resize(FContent);
  // A resize to the size the frame already has sends no event, yet the strips were just put back
  // at the left edge, so they are centred here in any case.
  CentreContent();
  if (FCover->isVisible()) FCover->setGeometry(FBoardPanel->geometry());
  return FContent;
}

void TBoardFrame::CentreContent() {
  // A frame 500 wide around content of 489 shifts it by 5. In a frame smaller than its content the
  // shift stays 0, which keeps the top left corner in view.
  const QPoint offset(std::max(0, (width() - FContent.width()) / 2),
                      std::max(0, (height() - FContent.height()) / 2));
  const int border = LLP->width();
  LLP->move(offset);
  MMP->move(offset + QPoint(border, 0));
  RRP->move(offset + QPoint(border + MMP->width(), 0));
}

void TBoardFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  CentreContent();
}

void TBoardFrame::Relayout() {
  // Freeing first resets FBuiltSizes, so BuildBorderFrame cannot take its early return and leave
  // the panels empty.
  FreeBorderFrame();
  LayoutFor(FLook.Rows, FLook.Cols);
  BuildBorderFrame(FLook);
}

// Adds one cell as sibling widgets, stacked in order of creation: bevel, hatched shape if there is
// no picture, then the image on top. index counts from 1 along the panel.
void TBoardFrame::AddBorderCell(int index, int tag, TCustPnl* panel, const TBorderLook& look) {
  const char side = panel == FLeftPanel ? 'L' : panel == FRightPanel ? 'R' : panel == FTopPanel ? 'T' : 'B';
  const bool pictureNoGrid = Session().PictureMode && !Session().Config.JigGrid && !look.Builder;
  const int offset = pictureNoGrid ? 0 : 1;
  QPoint origin;
  switch (side) {
    case 'L':
      origin = {0, (index - 1) * Session().CellPitch};
      break;
    case 'R':
      origin = {offset, (index - 1) * Session().CellPitch};
      break;
    case 'T':
      origin = {(index - 1) * Session().CellPitch, 0};
      break;
    default:
      origin = {(index - 1) * Session().CellPitch, offset};
      break;
  }
  auto* bevel = new TCustBvl(panel, TOnPick(), TOnHover());
  bevel->setObjectName(BorderName("HB", side, index));
  bevel->SetStyle(TBevelStyle::Raised);
  bevel->setGeometry(origin.x(), origin.y(), Session().CellPitch - 1, Session().CellPitch - 1);
  bevel->setProperty("Tag", tag);
  // A child added to a parent that is already on screen stays hidden until it is shown.
  bevel->show();

  const bool picture = Session().PictureMode && !look.Builder;
  if (!picture) {
    auto* shape = new TCustShp(panel, FOnBorderHover);
    shape->setObjectName(BorderName("HSH", side, index));
    const int inset = Scaled(1);
    shape->setGeometry(origin.x() + inset, origin.y() + inset, Session().CellPitch - 1 - 2 * inset,
                       Session().CellPitch - 1 - 2 * inset);
    shape->SetBrushStyle(Qt::DiagCrossPattern);
    shape->SetBrushColor(palette().color(QPalette::Base));
    shape->SetPenColor(palette().color(QPalette::Button));
    shape->setProperty("Tag", tag);
    shape->show();
  }
  // Centres the piece in its cell: pitch 40 and piece size 32 leave 4 pixels before it.
  const int inset = (Session().CellPitch - Session().PieceSize) / 2;
  QWidget* image;
  if (picture) {
    auto* pic = new TCustPic(panel, FOnBorderHover);
    // x and y count squares of the picture with the border included, so the border takes 0 and
    // Cols + 1 or Rows + 1. Top and bottom cells start at the corner, hence index - 1: on 8 rows
    // by 10 columns, bottom cell 12 is square (11, 9).
    int x = 0, y = 0;
    switch (side) {
      case 'L':
        x = 0;
        y = index;
        break;
      case 'R':
        x = look.Cols + 1;
        y = index;
        break;
      case 'T':
        x = index - 1;
        y = 0;
        break;
      default:
        x = index - 1;
        y = look.Rows + 1;
        break;
    }
    QPixmap square;
    CutPiece(FPicture, square, x, y);
    pic->SetPicture(square);
    bevel->SetShape(TBevelShape::Spacer);
    image = pic;
  } else {
    auto* img = new TCustImg(panel, FOnBorderHover);
    // The two numbers are joined as text, not added: colour set 1 and tag 6 give "16".
    SetTileImage(img, QString::number(look.ColourSet) + QString::number(tag));
    // The side cells show where each row's pieces belong and must not pass for one more piece.
    if (!look.Builder) img->Images = TargetTiles;
    image = img;
  }
  image->setObjectName(BorderName("H", side, index));
  image->setGeometry(origin.x() + inset, origin.y() + inset, Session().PieceSize, Session().PieceSize);
  image->setProperty("Tag", tag);
  image->show();
}

void TBoardFrame::BuildBorderFrame(const TBorderLook& look) {
  const QSize sizes(Session().CellPitch, Session().PieceSize);
  // A picture game's border shows the picture, which may be another one.
  const bool picture = Session().PictureMode && !look.Builder;
  // Both picture flags count: cells left from a picture game must be replaced even when the look
  // and sizes match.
  if (look == FLook && sizes == FBuiltSizes && !picture && !FBuiltPicture) return;
  FreeBorderFrame();
  FLook = look;
  // Set after FreeBorderFrame, which clears it; the other way round no later call would find its
  // cells already built.
  FBuiltSizes = sizes;
  FBuiltPicture = picture;
  for (int r = 1; r <= look.Rows; ++r) {
    AddBorderCell(r, look.Builder ? 2 : r - 1, FLeftPanel, look);
    AddBorderCell(r, look.Builder ? 2 : r - 1, FRightPanel, look);
  }
  // The top and bottom rows include the corners, hence two more cells than columns; the side
  // panels have one per board row.
  for (int c = 1; c <= look.Cols + 2; ++c) {
    AddBorderCell(c, look.Builder ? 2 : 6, FTopPanel, look);
    AddBorderCell(c, look.Builder ? 2 : 7, FBottomPanel, look);
  }
}

void TBoardFrame::FreeBorderFrame() {
  // An empty size matches no real pitch and piece size, so the next BuildBorderFrame builds again
  // even for the same look.
  FBuiltSizes = QSize();
  // The side panels hold nothing but the border cells ("H", "HB", "HSH" + side + index).
  for (TCustPnl* panel : {FLeftPanel, FRightPanel, FTopPanel, FBottomPanel}) {
    // findChildren returns a separate list, so deleting cells does not disturb the loop. Only
    // direct children are taken, as a deleted cell takes its own children with it.
    const auto cells = panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* cell : cells)
      if (cell->objectName().startsWith(u'H')) delete cell;
  }
}
