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
void LockRotorButtons(TBoard& board, QWidget* panel, bool locked);
TBtn* RotorOfButton(const TBoard& board, const QObject* control);
// The frame named by a two-digit tile code (row digit, column digit).
TCustBvl* FrameAt(QWidget* panel, const QString& code);
// Shows GameTiles image 8 * d1 + d2 for the two-digit code d1 d2.
void SetTileImage(TCustImg* image, const QString& code);
// target := the PieceSize square of picture at (homeX * PieceSize, homeY * PieceSize).
void CutPiece(const QImage& picture, QPixmap& target, int homeX, int homeY);
// The moving piece control of a tile: its picture in a picture game, else its image.
QWidget* PieceControl(const TPnt& tile);
