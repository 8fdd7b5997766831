#pragma once
// The help window: the help document in a read-only view, the maker's web and mail
// addresses as links with a switch between the two address pairs, and a button that
// opens the document in the desktop's own viewer. Also what the about box shares
// with it: the link labels and the address pair switch.
#include <QColor>
#include <QDialog>
#include <QPoint>
#include <QSize>
#include <functional>
#include <string>
#include <vector>

#include "platform/shell.h"

class QLabel;
class QPushButton;
class QTextEdit;
class QWidget;
class TCustPnl;

// The help window, shown modally (from the Help menu, every Help button and F1).
// While a help window exists, a further call does nothing.
void ShowHelp();
// The help-only start ("-h"): the help window is the program's main window; it opens
// the data file itself. Returns the process exit status.
int RunHelpOnly(const std::vector<std::string>& args);

// ---- Links and the address pair switch (help window and about box).

// The classic colours of the address band.
inline const QColor LinkBlue{0, 0, 255};
inline const QColor LinkPurple{128, 0, 128};
inline const QColor CaptionMaroon{128, 0, 0};
inline const QColor CaptionNavy{0, 0, 128};

// Gives w the hand cursor and calls onClick when the left button is pressed and
// released over it.
void MakeClickable(QWidget* w, std::function<void()> onClick);
// A clickable address: underlined, with the hand cursor.
void MakeLink(QLabel* label, std::function<void()> onClick);
// Hands a web address (or, with mail, an e-mail address) from the data file to the
// desktop. When nothing is handed over the player is told why in an error message at
// anchor: no address set, one the game does not open, or no desktop to ask.
void OpenAddressOrSay(QPoint anchor, const std::string& address, bool mail);
// The words of that message; empty when the address was handed over.
QString AddressRefusal(TAddressHandOver result, bool mail);

// Sets the colour w draws its text in.
void SetTextColour(QWidget* w, const QColor& colour);

// The controls a window shows one address pair in, and the store keys of its pair.
struct TAddressPairView {
  QPushButton* Switch = nullptr;    // URLSW, in the button row
  const QPushButton* Ok = nullptr;  // its top is the switch's top
  QWidget* ButtonPanel = nullptr;   // BP: the switch ends half a BTNLEFT before its right edge
  QLabel* WebCaption = nullptr;
  QLabel* MailCaption = nullptr;
  QLabel* Web = nullptr;
  QLabel* Mail = nullptr;
  const char* WebKey = "";  // the primary web address; "A" + it is the alternative
};

// Shows the primary or the alternative pair: addresses read from the store, the colours
// that tell the pairs apart, and the switch captioned with the pair a click will show.
void ShowAddressPair(const TAddressPairView& view, bool primary);
// Shows the other pair than the one showing.
void SwitchAddressPair(const TAddressPairView& view);
// Whether the primary pair is showing.
bool ShowsPrimaryPair(const TAddressPairView& view);
// The switch "URLSW": a flat, underlined button in an 8-point font, in the button row.
QPushButton* CreateSwitchButton(QWidget* buttonPanel);
// Sizes the switch for its caption and puts it at the right end of the button row, for a
// row panel panelWidth wide.
void PlaceSwitchButton(const TAddressPairView& view, int panelWidth);
// The width of the switch sw when it shows caption.
int SwitchButtonWidth(const QPushButton* sw, const QString& caption);

// ---- The window.

class THelpForm : public QDialog {
  Q_OBJECT
 public:
  // mainWindow: the help-only start, where the window is the program's only window.
  // screenSize: the screen the window sizes itself for; empty for the screen it opens on.
  explicit THelpForm(QWidget* parent = nullptr, bool mainWindow = false, QSize screenSize = {});
  ~THelpForm() override;

  // True while a help window exists.
  static bool Exists();

  QTextEdit* MainText;
  TCustPnl* BBP;
  TCustPnl* BPL;
  TCustPnl* BPR;
  QLabel* HomeL;
  QLabel* MailL;
  QLabel* HomeP;
  QLabel* MailP;
  QLabel* HomeI;
  QLabel* MailI;
  QWidget* BP;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* URLSW;

  void URLSWClick();
  void BitBtn2Click();
  void HOMELabelClick();
  void MAILLabelClick();

  void setVisible(bool visible) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void FormCreate();
  void FormShow();
  void LayoutAddressBand();
  // Centres the window, frame and all, as far as its frame is known.
  void CentreOnScreen();
  // Once the window manager has framed the window: sizes it so that the frame has the
  // window's outer size, and centres it.
  void FitFrame();
  // Gives the window the client size that makes its outer size, with a frame of
  // decoration, never smaller than its controls need.
  void FitSize(QSize decoration);
  int AddressRowHeight() const;
  // The size of the screen the window decides its size for.
  QSize ScreenSize() const;
  QRect AvailableArea() const;
  TAddressPairView Addresses() const;

  bool FMainWindow;
  QSize FScreenSize;
  // The size of the window with its frame.
  QSize FOuterSize;
};
