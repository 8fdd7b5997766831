#pragma once
// Puts a board on the screen: a frame and a piece control for every tile, a button
// for every active rotor, and the lookups from a clicked control back to the model.
#include <QImage>
#include <QPixmap>
#include <QString>

#include "model/board.h"
#include "store/session.h"
#include "ui/ctls.h"

class QWidget;

// The picture named by JIG is there: the game plays picture games.
bool PictureFileExists();

// A length of the designed board at the session's zoom.
int Scaled(int length);
// Sets the session's cell pitch and piece size for its zoom and the kind of game
// (PictureMode): FISHSIZE and 32 in a numbered puzzle, 45 (44 without grid lines) and
// 44 in a picture game, times the zoom.
void SetBoardMetrics();
// Side of a picture piece in the picture file.
inline constexpr int PictureCellSide = 44;
// The cell pitch at zoom 1 of the session's kind of game.
int DesignedPitch();

// Left (of column i) or top (of row i) of cell i.
inline int CellOrigin(int i) {
  return (i - 1) * Session().CellPitch;
}
// A piece control centred in cell i.
inline int PieceOrigin(int i) {
  return CellOrigin(i) + (Session().CellPitch - Session().PieceSize) / 2;
}

// Control names of tile (r, c): frame "P_r_c", piece "I_r_c", rotor button "B_r_c".
QString FrameName(int row, int col);
QString PieceName(int row, int col);
QString ButtonName(int row, int col);

void BuildTileView(TBoard& board, QWidget* panel, QImage& picture, int colourSet, TOnPick onTileClick,
                   TOnHover onTileHover, bool builderMode);
TCustBtn* CreateRotorButton(QWidget* panel, int row, int col, TBtn& rotor, bool locked, TOnHover onHover,
                            TOnButtonClick onClick, const QString& imageCode);
void FreeRotorButtons(TBoard& board);
// Puts every frame, piece and rotor button of the board on its cell at the session's
// sizes, with the pieces of a picture game cut anew at their size. Nothing else changes.
void RelayoutBoardView(TBoard& board, QWidget* panel, const QImage& picture);
void LockRotorButtons(TBoard& board, QWidget* panel, bool locked);
TBtn* RotorOfButton(const TBoard& board, const QObject* control);
// The frame named by a two-digit tile code (row digit, column digit).
TCustBvl* FrameAt(QWidget* panel, const QString& code);
// Shows GameTiles image 8 * d1 + d2 for the two-digit code d1 d2.
void SetTileImage(TCustImg* image, const QString& code);
// target := the piece of picture at (homeX, homeY) in units of PictureCellSide, scaled
// smoothly to PieceSize when the board is zoomed.
void CutPiece(const QImage& picture, QPixmap& target, int homeX, int homeY);
// The moving piece control of a tile: its picture in a picture game, else its image.
QWidget* PieceControl(const TPnt& tile);
