#pragma once
// The board's surroundings in the main window: the plain strips at the left and
// right edges, the four border panels with their cells, and the board panel that
// holds the tiles and rotor buttons. It sizes itself to a board and builds and frees
// the border cells; the window places it above the status bar.
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QWidget>

#include "ui/ctls.h"

class QLabel;

// What the border around a board shows.
struct TBorderLook {
  int Rows = 0, Cols = 0;
  bool Builder = false;  // the builder's plain cells, not the row colours or the picture
  int ColourSet = 0;     // the board's colour set
  bool operator==(const TBorderLook&) const = default;
};

class TBoardFrame : public QWidget {
 public:
  // onBorderHover hears the pointer enter and leave the border panels and cells.
  TBoardFrame(QWidget* parent, TOnHover onBorderHover);

  QWidget* BoardPanel() const { return FBoardPanel; }
  // The board panel's top-left corner in this widget.
  QPoint BoardOrigin() const;
  // Sizes the strips, the panels and the frame to a board of rows x cols cells at the
  // session's sizes; returns that size. Given more room, the frame keeps them centred.
  QSize LayoutFor(int rows, int cols);
  // The size LayoutFor would give a board of rows x cols cells at zoom, the session's
  // kind of game assumed.
  static QSize ContentSize(int rows, int cols, double zoom);
  // Builds the border cells for look. Cells built for the same look at the same sizes are
  // kept as they are (a New game on the same board): they show the same, and freeing and
  // building them again is what a shown window pays most for.
  void BuildBorderFrame(const TBorderLook& look);
  // After the session's sizes changed: lays the panels out again and builds the border
  // cells of the last BuildBorderFrame anew at the new sizes.
  void Relayout();
  void FreeBorderFrame();
  // Hides the board behind a plain panel that shows text (a paused game), or shows
  // it again.
  void CoverBoard(bool covered, const QString& text);
  bool BoardCovered() const;
  // The picture of the current picture game: loaded by the board view, cut into the
  // pieces of the board and of the border.
  QImage& Picture() { return FPicture; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Puts the strips and panels in the middle of the frame.
  void CentreContent();
  void AddBorderCell(int index, int tag, TCustPnl* panel, const TBorderLook& look);

  TOnHover FOnBorderHover;
  QWidget* LLP = nullptr;
  QWidget* RRP = nullptr;
  QWidget* MMP = nullptr;
  TCustPnl* FLeftPanel = nullptr;
  TCustPnl* FRightPanel = nullptr;
  TCustPnl* FTopPanel = nullptr;
  TCustPnl* FBottomPanel = nullptr;
  QWidget* FBoardPanel = nullptr;
  QLabel* FCover = nullptr;
  QImage FPicture;
  QSize FContent;
  TBorderLook FLook;
  // The cell pitch and piece size of the cells there are; empty when there are none.
  QSize FBuiltSizes;
  bool FBuiltPicture = false;  // they show pieces of the picture
};
