#pragma once
// What a screen reader finds in the game. Qt reaches AT-SPI through the interfaces made
// here, one factory installed for the whole program:
//
// - the board panel is a table of rows x columns cells, each named by the piece it
//   shows and where that piece belongs, followed by the rotor buttons;
// - a rotor button is a push button with the actions "Turn back" and "Turn forward"
//   (the left and the right mouse button), its ring in its description; the keyboard
//   cursor is its focus;
// - the side cells of the border name the row target they show;
// - the status panels are labelled (hint, turns, time);
// - a live line in the status bar carries what the game announces: its name changes
//   with every announcement.
//
// Every text is a data file text, with the program's own translation for a file that
// does not have it yet, so the names follow the game's language.
#include <QString>
#include <QWidget>
#include <functional>

class QMainWindow;
class TBoard;
class TBtn;

// Installs the factory; once per program, before the first window is shown.
void InstallAccessibility();

// The board panel's table reads its board through board (none while there is none).
void AttachAccessibleBoard(QWidget* boardPanel, std::function<const TBoard*()> board);
// The keyboard cursor stands on button (none: it has left the board): the button takes
// the accessible focus and a focus event goes out.
void SetAccessibleCursor(QWidget* boardPanel, QWidget* button);
// The board's pieces moved: the cells whose names changed tell the screen reader.
void AccessibleBoardChanged(QWidget* boardPanel);

// Says text through the window's live line.
void Announce(QMainWindow* window, const QString& text);
// What the live line said last (empty before the first announcement).
QString LastAnnouncement(const QMainWindow* window);

// The texts of the board and of the announcements, in the game's language.
// A numbered piece of colour set `set` (0..2) that belongs to row `row`: "red circle,
// belongs to row 1".
QString NumberedPieceName(int set, int row);
// A picture piece: "piece 14, home row 3, column 2"; cols is the board's width.
QString PicturePieceName(int homeRow, int homeCol, int cols);
// The side cell of a row: "row 2 target: orange triangle".
QString RowTargetName(int set, int row);
// A rotor's ring in ring order: "4 tiles: row 2 column 3, row 2 column 4, ...".
QString RingDescription(const TBtn& rotor);
// After a turn, an undo or a redo that brought the counter to `counter`: how full each
// row the ring touches now is. kind: 0 a turn, 1 an undo, 2 a redo.
QString TurnAnnouncement(const TBoard& board, const TBtn* rotor, int counter, int kind);
// The hint: which way to turn which rotor.
QString HintAnnouncement(int row, int col, bool back);
// A new shuffled board of rows x cols.
QString NewGameAnnouncement(const QString& title, int rows, int cols);
QString PauseAnnouncement(bool paused);
// The win: the turns and the time as the win message words them.
QString WinAnnouncement(const QString& turnsAndTime);
// How many of a row's pieces are at home: in a numbered puzzle the pieces of that row,
// in a picture game the pieces in their own cells.
int PiecesAtHome(const TBoard& board, int row);
