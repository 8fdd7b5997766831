#pragma once
// The button row along the bottom of every dialog, and the dialog icon in its corner.
#include <QString>

class QDialog;
class QPushButton;
class QWidget;
class TCustImg;

// Panel "BP" and its buttons "BitBtn1" (OK), "BitBtn2" (Cancel), "BitBtn3" (Help);
// the buttons a row does not have are null.
struct TButtonRow {
  QWidget* BP = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn2 = nullptr;
  QPushButton* BitBtn3 = nullptr;

  // The row as laid out: the data file's BTNLEFT, BTNWIDTH, BTNHEIGHT and BPHEIGHT, each
  // grown where it is too small (missing, negative) for the buttons and their captions.
  int Left = 0;
  int ButtonWidth = 0;
  int ButtonHeight = 0;
  int Top = 0;  // (Height - ButtonHeight) / 2
  int Height = 0;

  int Count() const;
  // The narrowest dialog that shows all buttons whole, with Left to spare on the right.
  int Width() const;
};

// Builds the row of count (1 to 3) buttons: the panel is BPHEIGHT high and stays along
// the bottom of the dialog at its full width; button k (from 1) is BTNWIDTH x BTNHEIGHT
// at left k * BTNLEFT + (k - 1) * BTNWIDTH and top (BPHEIGHT - BTNHEIGHT) / 2. A button
// is never smaller than its caption and icon need, and the panel never lower than the
// buttons with a small margin above and below. OK is the default button (Enter) and
// accepts the dialog, unless okCloses is false, in which case the dialog connects its own
// check that accepts when the input is good. Cancel rejects, as does Esc. Help is left for
// the dialog to connect.
TButtonRow CreateButtonRow(QDialog* dialog, int count, bool okCloses = true);

// Lays the row out again after its captions or fonts changed.
void LayoutButtonRow(TButtonRow& row);

// Index in Pictures named by a dialog icon code: its hexadecimal value minus 0x40.
int DialogIconIndex(const QString& code);

// The 32 x 32 picture of Pictures named by code ("48" is image 8) at (4, 4) of parent.
TCustImg* CreateDialogIcon(QWidget* parent, const QString& code);
