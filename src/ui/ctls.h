#pragma once
// The seven small controls the board and the dialogs are built from. Each reports
// the pointer entering and leaving it through OnHover; the rotor button is in
// addition a complete image button with four looks, the bevel a selectable frame
// that reports a left-button pick.
//
// Every control is a Qt widget and a TControl, so the model can delete one through
// its opaque handle. None of them opens a context menu: the right button turns rings.
#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <functional>

#include "model/control.h"

class TImageList;

// Callbacks; an empty one is simply not called. A callback must not delete its
// sender synchronously (use deleteLater): the sender's event handler is still running.
using TOnHover = std::function<void(QObject* sender, bool entered)>;
using TOnButtonClick = std::function<void(QObject* sender, Qt::MouseButton button)>;
using TOnPick = std::function<void(QObject* sender)>;

// Index named by a two-character hexadecimal image code: 16 * d1 + d2 - base, where a
// character that is not a hexadecimal digit (or is missing) counts as 0. Button codes
// use base 0x50 ("50" is image 0, "5C" image 12), dialog icon codes base 0x40.
int ImageCodeIndex(const QString& code, int base);

// Rotor button: a 19 x 19 image button drawing four consecutive images of Buttons
// from BaseImage: normal, highlighted (pointer over it or just released), pressed with
// the left button, pressed with the right button.
class TCustBtn : public QWidget, public TControl {
  Q_OBJECT
 public:
  TCustBtn(QWidget* parentPanel, TOnHover onHover, TOnButtonClick onButtonClick, int top, int left,
           const QString& imageCode);

  TOnHover OnHover;
  TOnButtonClick OnButtonClick;
  int BaseImage = 0;
  int CurrentImage = 0;
  bool Pressed = false;
  // A locked button rests faded, keeps that look under the pointer and reports no clicks;
  // it still reports hover.
  bool Locked = false;
  // A left-only button ignores the right button.
  bool LeftOnly = false;

  // Sets Locked and the cursor that goes with it (arrow when locked, pointing hand otherwise).
  void SetLocked(bool locked);
  // Shows the look of a button going down or up; false when the button does not take
  // part (the middle button, the right one on a left-only button). Also used by the demo.
  bool Press(Qt::MouseButton button, bool down);
  // Back to the normal look.
  void ResetImage();
  // Gives the button a new kind, lock state and callbacks (the builder reuses buttons).
  void Reconfigure(const QString& imageCode, bool locked, TOnHover onHover, TOnButtonClick onButtonClick);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void SetImage(int index);
  void PointerEntered();
  void PointerLeft();
  // Whether the pointer counts as over the button. While a mouse button is held Qt
  // keeps sending events here and withholds Leave, so moves outside count as leaving.
  bool FInside = false;
};

// Panel: an opaque area, optionally with a caption; no bevel unless asked for.
class TCustPnl : public QFrame, public TControl {
  Q_OBJECT
 public:
  TCustPnl(QWidget* owner, TOnHover onHover);

  TOnHover OnHover;

  QString Caption() const { return FCaption; }
  void SetCaption(const QString& caption);
  // Where the caption sits; centred by default.
  void SetCaptionAlignment(Qt::Alignment alignment);
  // A one-pixel raised or lowered edge around the panel.
  void SetBevel(bool visible, bool raised = true);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QString FCaption;
  Qt::Alignment FAlignment = Qt::AlignCenter;
  bool FBevel = false;
  bool FRaised = true;
};

class TCustLbl : public QLabel, public TControl {
  Q_OBJECT
 public:
  TCustLbl(QWidget* owner, TOnHover onHover);

  TOnHover OnHover;

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
};

// Shape: a rectangle filled with a brush and outlined with a pen (white and black
// by default, as a fresh shape looks).
class TCustShp : public QWidget, public TControl {
  Q_OBJECT
 public:
  TCustShp(QWidget* owner, TOnHover onHover);

  TOnHover OnHover;

  Qt::BrushStyle BrushStyle() const { return FBrushStyle; }
  QColor BrushColor() const { return FBrushColor; }
  QColor PenColor() const { return FPenColor; }
  void SetBrushStyle(Qt::BrushStyle style);
  void SetBrushColor(const QColor& colour);
  void SetPenColor(const QColor& colour);
  // Pen width in pixels; 0 draws no outline.
  void SetPenWidth(int width);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  Qt::BrushStyle FBrushStyle = Qt::SolidPattern;
  QColor FBrushColor = Qt::white;
  QColor FPenColor = Qt::black;
  int FPenWidth = 1;
};

class TCustBvl;

// Image control: draws image ImageIndex of the shared list Images at (0, 0); nothing
// without a list or with a negative index. The caller sizes it.
class TCustImg : public QWidget, public TControl {
  Q_OBJECT
 public:
  TCustImg(QWidget* owner, TOnHover onHover);

  TOnHover OnHover;
  // Called when the left button is pressed and released over the control.
  std::function<void(QObject*)> OnClick;
  const TImageList* Images = nullptr;
  int ImageIndex = 0;
  // The frame around the piece; kept for the board view, never followed here.
  TCustBvl* Bevel = nullptr;

  // Sets the list and index and repaints.
  void SetImage(const TImageList* images, int index);
  void SetImageIndex(int index);
  // Moves the control keeping its size (the slide animation).
  void MoveTo(int left, int top) { move(left, top); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool FClickDown = false;
};

// Picture control: shows Picture unscaled with its top-left corner at (0, 0).
class TCustPic : public QWidget, public TControl {
  Q_OBJECT
 public:
  TCustPic(QWidget* owner, TOnHover onHover);

  TOnHover OnHover;
  std::function<void(QObject*)> OnClick;
  QPixmap Picture;
  TCustBvl* Bevel = nullptr;

  void SetPicture(const QPixmap& picture);
  void MoveTo(int left, int top) { move(left, top); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool FClickDown = false;
};

enum class TBevelStyle { Raised, Lowered };
// Box: an edge all round; Frame: an etched double line; Spacer: nothing at all.
enum class TBevelShape { Box, Frame, Spacer };

// Paints the classic one-pixel edge inside rect: light top and left, dark bottom and
// right when raised, the other way round when lowered.
void DrawBevelEdge(QPainter& painter, const QRect& rect, const QPalette& palette, bool raised);

// Bevel: the frame of a tile. A fresh bevel is a raised box and not selected; selecting
// lowers it. A left-button press reports OnPick (the builder picks tiles with it).
class TCustBvl : public QWidget, public TControl {
  Q_OBJECT
 public:
  TCustBvl(QWidget* owner, TOnPick onPick, TOnHover onHover);

  TOnPick OnPick;
  TOnHover OnHover;
  bool Selected = false;
  // What the bevel frames; kept for the board view, never followed here.
  TCustImg* Image = nullptr;
  TCustPic* Picture = nullptr;

  TBevelStyle Style() const { return FStyle; }
  TBevelShape Shape() const { return FShape; }
  void SetStyle(TBevelStyle style);
  void SetShape(TBevelShape shape);
  // toggle true flips Selected, false clears it; the bevel is then lowered when
  // selected and raised when not.
  void SetSelected(bool toggle);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  TBevelStyle FStyle = TBevelStyle::Raised;
  TBevelShape FShape = TBevelShape::Box;
};
