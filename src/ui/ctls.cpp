/*
 * Implements the custom controls as Qt widgets that paint from stored state: a setter records the
 * new value and calls update(), and the paint handler draws it later. Enter and leave events run
 * the base handler first and then report through the shared Hover helper. The image and picture
 * controls share a pair of click helpers, each control lending its own flag to remember a press.
 * The rotor button has its own press and hover tracking, because it must notice the pointer
 * crossing its edge while a mouse button is held. The bevel acts on the press alone.
 */
#include "ui/ctls.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/imagelist.h"

namespace {

constexpr int ButtonSide = 19;
constexpr int ButtonCodeBase = 0x50;

int HexDigitValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  return 0;
}

void Hover(const TOnHover& onHover, QObject* sender, bool entered) {
  // Calling an empty std::function throws, so this test is what lets a control be built with a
  // null handler.
  if (onHover) onHover(sender, entered);
}

// Shared by the image and the picture control: a click is a left press and a left
// release over the control. Without an OnClick the presses pass on to the parent.
bool ClickPressed(QMouseEvent* event, const std::function<void(QObject*)>& onClick, bool& down) {
  // Ignoring the event makes Qt offer it to the parent widget, and down stays false, so the
  // matching release is passed on as well.
  if (event->button() != Qt::LeftButton || !onClick) {
    event->ignore();
    return false;
  }
  down = true;
  return true;
}

// Second half of a click begun by ClickPressed. A release without a recorded left press is passed
// on to the parent.
bool ClickReleased(QMouseEvent* event, const QWidget* widget, bool& down) {
  if (event->button() != Qt::LeftButton || !down) {
    event->ignore();
    return false;
  }
  // Cleared before the position is tested, so a release outside ends the press without a click and
  // cannot affect the next one.
  down = false;
  return widget->rect().contains(event->position().toPoint());
}

// Top and left in one colour, bottom and right in the other; the later strips win the
// two corners where they meet, as a classic edge does.
void FillEdge(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
  painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
  painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
  // QRect::bottom() and right() are the last row and column inside the rectangle: for 19 x 19 at
  // (0, 0) both are 18, so nothing is painted outside it.
  painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
  painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

// A locked knob: grey and half faded into the board, so an idle board shows at a glance
// that its rotors do not turn yet.
QPixmap Faded(const QPixmap& knob) {
  // ARGB32 keeps colour and alpha independent, unlike a premultiplied format, so the loop may
  // change either without rescaling the other.
  QImage image = knob.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // Averaging with 180 narrows the contrast: black becomes 90 and white 217. Opaque alpha 255
      // drops to 191, while fully transparent pixels stay transparent.
      const int grey = (qGray(line[x]) + 180) / 2;
      line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 3 / 4);
    }
  }
  QPixmap faded = QPixmap::fromImage(image);
  // The ratio must match the knob's, or the copy would have another logical size on a scaled
  // display.
  faded.setDevicePixelRatio(knob.devicePixelRatio());
  return faded;
}

}  // namespace

int ImageCodeIndex(const QString& code, int base) {
  // A missing digit counts as 0, so "5" reads as "50". The result is not clamped: with base 0x50,
  // "4F" gives 79 - 80 = -1, and the paint handlers treat a negative index as nothing to draw.
  const int d1 = code.size() > 0 ? HexDigitValue(code[0]) : 0;
  const int d2 = code.size() > 1 ? HexDigitValue(code[1]) : 0;
  return 16 * d1 + d2 - base;
}

void DrawBevelEdge(QPainter& painter, const QRect& rect, const QPalette& palette, bool raised) {
  const QColor light = palette.color(QPalette::Light);
  const QColor dark = palette.color(QPalette::Dark);
  if (raised)
    FillEdge(painter, rect, light, dark);
  else
    FillEdge(painter, rect, dark, light);
}

// ---------------------------------------------------------------------------------------
// TCustBtn

TCustBtn::TCustBtn(QWidget* parentPanel, TOnHover onHover, TOnButtonClick onButtonClick, int top, int left,
                   const QString& imageCode)
    : QWidget(parentPanel), OnHover(std::move(onHover)), OnButtonClick(std::move(onButtonClick)) {
  // Code "5C" gives 16 * 5 + 12 - 80 = 12, so this button uses images 12 to 15.
  BaseImage = CurrentImage = ImageCodeIndex(imageCode, ButtonCodeBase);
  setGeometry(left, top, ButtonSide, ButtonSide);
  setContextMenuPolicy(Qt::PreventContextMenu);
  SetLocked(false);
}

void TCustBtn::SetLocked(bool locked) {
  Locked = locked;
  setCursor(locked ? Qt::ArrowCursor : Qt::PointingHandCursor);
  update();
}

void TCustBtn::SetImage(int index) {
  CurrentImage = index;
  update();
}

// With BaseImage 12, left down shows 14, right down 15 and either one up 13. It changes the
// picture but neither reads Locked nor touches Pressed, so a caller can show a turn on a locked
// button without starting a click.
bool TCustBtn::Press(Qt::MouseButton button, bool down) {
  // Only the left and the right button turn rings.
  if (button != Qt::LeftButton && button != Qt::RightButton) return false;
  if (down) {
    if (button == Qt::RightButton && LeftOnly) return false;
    SetImage(BaseImage + (button == Qt::LeftButton ? 2 : 3));
  } else {
    SetImage(BaseImage + 1);
  }
  return true;
}

void TCustBtn::ResetImage() {
  SetImage(BaseImage);
}

void TCustBtn::Reconfigure(const QString& imageCode, bool locked, TOnHover onHover,
                           TOnButtonClick onButtonClick) {
  SetLocked(locked);
  OnHover = std::move(onHover);
  OnButtonClick = std::move(onButtonClick);
  BaseImage = ImageCodeIndex(imageCode, ButtonCodeBase);
  // Drops a press begun under the old kind, so its release cannot reach the new OnButtonClick.
  Pressed = false;
  SetImage(BaseImage);
}

void TCustBtn::paintEvent(QPaintEvent*) {
  // A code below "50" gives a negative index and leaves the button blank.
  if (!Buttons || CurrentImage < 0) return;
  QPainter painter(this);
  // A locked button still shows a press (the demo's turns) in full.
  if (Locked && CurrentImage == BaseImage)
    painter.drawPixmap(QRect(0, 0, Buttons->ShownWidth(), Buttons->ShownHeight()),
                       Faded(Buttons->Pixmap(CurrentImage)));
  else
    Buttons->Draw(painter, 0, 0, CurrentImage);
}

// Coming back with the mouse button still held shows the highlight, not the pressed look, because
// PointerLeft has already dropped the press.
void TCustBtn::PointerEntered() {
  FInside = true;
  if (!Locked) SetImage(BaseImage + 1);
  Hover(OnHover, this, true);
}

// The press is dropped outside the Locked test, so a button locked in the middle of a press
// returns to its normal look too.
void TCustBtn::PointerLeft() {
  FInside = false;
  if (!Locked) SetImage(BaseImage);
  Hover(OnHover, this, false);
  // Leaving abandons a press: the release that follows reports nothing.
  if (Pressed) {
    Pressed = false;
    SetImage(BaseImage);
  }
}

void TCustBtn::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  // mouseMoveEvent may have reported this entry already; FInside keeps OnHover to one call per
  // crossing.
  if (!FInside) PointerEntered();
}

void TCustBtn::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (FInside) PointerLeft();
}

void TCustBtn::mousePressEvent(QMouseEvent* event) {
  // Accepted even when ignored, so the rest of the press stays with this button.
  if (Locked || Pressed) return;
  // Press returns false for a button that takes no part, so Pressed stays false and the release
  // does nothing. While Pressed is set, a second mouse button is turned away above.
  Pressed = Press(event->button(), true);
}

void TCustBtn::mouseMoveEvent(QMouseEvent* event) {
  // Only arrives while a mouse button is held (no tracking): Qt holds back Leave
  // and Enter until the release, so the move itself tells whether the pointer left.
  const bool inside = rect().contains(event->position().toPoint());
  // Moves that stay on one side of the edge change nothing; only a crossing is reported.
  if (inside == FInside) return;
  if (inside)
    PointerEntered();
  else
    PointerLeft();
}

void TCustBtn::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside never clicks. If no move event reported the exit, PointerLeft runs here and
  // clears Pressed; otherwise it has been cleared already.
  if (!rect().contains(event->position().toPoint())) {
    if (FInside) PointerLeft();
    return;
  }
  if (Locked || !Pressed) return;
  const Qt::MouseButton button = event->button();
  const bool click = Press(button, false);
  // Cleared before the callback, which may call Reconfigure or otherwise change the button;
  // nothing here touches the button afterwards.
  Pressed = false;
  if (click && OnButtonClick) OnButtonClick(this, button);
}

// ---------------------------------------------------------------------------------------
// TCustPnl

TCustPnl::TCustPnl(QWidget* owner, TOnHover onHover) : QFrame(owner), OnHover(std::move(onHover)) {
  // Without this a plain child widget shows its parent's background through.
  setAutoFillBackground(true);
  setContextMenuPolicy(Qt::PreventContextMenu);
}

void TCustPnl::SetCaption(const QString& caption) {
  FCaption = caption;
  update();
}

void TCustPnl::SetCaptionAlignment(Qt::Alignment alignment) {
  FAlignment = alignment;
  update();
}

void TCustPnl::SetBevel(bool visible, bool raised) {
  FBevel = visible;
  FRaised = raised;
  update();
}

void TCustPnl::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (!FBevel && FCaption.isEmpty()) return;
  QPainter painter(this);
  QRect area = rect();
  if (FBevel) {
    DrawBevelEdge(painter, area, palette(), FRaised);
    // Keeps the caption's area off the one-pixel edge just drawn.
    area.adjust(1, 1, -1, -1);
  }
  if (!FCaption.isEmpty()) {
    painter.setPen(palette().color(foregroundRole()));
    // TextSingleLine turns line breaks in the caption into spaces.
    painter.drawText(area, int(FAlignment) | Qt::TextSingleLine, FCaption);
  }
}

void TCustPnl::enterEvent(QEnterEvent* event) {
  QFrame::enterEvent(event);
  Hover(OnHover, this, true);
}

void TCustPnl::leaveEvent(QEvent* event) {
  QFrame::leaveEvent(event);
  Hover(OnHover, this, false);
}

// ---------------------------------------------------------------------------------------
// TCustLbl

TCustLbl::TCustLbl(QWidget* owner, TOnHover onHover) : QLabel(owner), OnHover(std::move(onHover)) {
  setContextMenuPolicy(Qt::PreventContextMenu);
}

void TCustLbl::enterEvent(QEnterEvent* event) {
  QLabel::enterEvent(event);
  Hover(OnHover, this, true);
}

void TCustLbl::leaveEvent(QEvent* event) {
  QLabel::leaveEvent(event);
  Hover(OnHover, this, false);
}

// ---------------------------------------------------------------------------------------
// TCustShp

TCustShp::TCustShp(QWidget* owner, TOnHover onHover) : QWidget(owner), OnHover(std::move(onHover)) {
  setContextMenuPolicy(Qt::PreventContextMenu);
}

void TCustShp::SetBrushStyle(Qt::BrushStyle style) {
  FBrushStyle = style;
  update();
}

void TCustShp::SetBrushColor(const QColor& colour) {
  FBrushColor = colour;
  update();
}

void TCustShp::SetPenColor(const QColor& colour) {
  FPenColor = colour;
  update();
}

void TCustShp::SetPenWidth(int width) {
  FPenWidth = qMax(0, width);
  update();
}

void TCustShp::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect outer = rect();
  // Limits the outline to half the shorter side, so opposite strips never overlap: a 10 x 4
  // control with pen width 5 gets w = 2, which leaves a 6 x 0 inside and nothing to fill.
  const int w = qMin(FPenWidth, qMin(outer.width(), outer.height()) / 2);
  // The outline lies inside the control, the fill inside the outline.
  if (w > 0) {
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), w), FPenColor);
    // The + 1 is needed because bottom() is itself the last row: at height 20 and w 3 the strip
    // starts at 17 and covers 17 to 19.
    painter.fillRect(QRect(outer.left(), outer.bottom() - w + 1, outer.width(), w), FPenColor);
    painter.fillRect(QRect(outer.left(), outer.top(), w, outer.height()), FPenColor);
    painter.fillRect(QRect(outer.right() - w + 1, outer.top(), w, outer.height()), FPenColor);
  }
  if (FBrushStyle != Qt::NoBrush)
    painter.fillRect(outer.adjusted(w, w, -w, -w), QBrush(FBrushColor, FBrushStyle));
}

void TCustShp::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  Hover(OnHover, this, true);
}

void TCustShp::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  Hover(OnHover, this, false);
}

// ---------------------------------------------------------------------------------------
// TCustImg

TCustImg::TCustImg(QWidget* owner, TOnHover onHover) : QWidget(owner), OnHover(std::move(onHover)) {
  setContextMenuPolicy(Qt::PreventContextMenu);
}

void TCustImg::SetImage(const TImageList* images, int index) {
  // Only the pointer is kept, so the list must outlive the control or be replaced here first.
  Images = images;
  ImageIndex = index;
  update();
}

void TCustImg::SetImageIndex(int index) {
  ImageIndex = index;
  update();
}

void TCustImg::paintEvent(QPaintEvent*) {
  if (!Images || ImageIndex < 0) return;
  QPainter painter(this);
  Images->Draw(painter, 0, 0, ImageIndex);
}

void TCustImg::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  Hover(OnHover, this, true);
}

void TCustImg::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  Hover(OnHover, this, false);
}

void TCustImg::mousePressEvent(QMouseEvent* event) {
  ClickPressed(event, OnClick, FClickDown);
}

void TCustImg::mouseReleaseEvent(QMouseEvent* event) {
  // OnClick is tested again because it may have been emptied since the press.
  if (ClickReleased(event, this, FClickDown) && OnClick) OnClick(this);
}

// ---------------------------------------------------------------------------------------
// TCustPic

TCustPic::TCustPic(QWidget* owner, TOnHover onHover) : QWidget(owner), OnHover(std::move(onHover)) {
  setContextMenuPolicy(Qt::PreventContextMenu);
}

void TCustPic::SetPicture(const QPixmap& picture) {
  Picture = picture;
  update();
}

void TCustPic::paintEvent(QPaintEvent*) {
  if (Picture.isNull()) return;
  QPainter painter(this);
  // Drawn at the picture's own size; whatever exceeds the control is clipped.
  painter.drawPixmap(0, 0, Picture);
}

void TCustPic::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  Hover(OnHover, this, true);
}

void TCustPic::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  Hover(OnHover, this, false);
}

void TCustPic::mousePressEvent(QMouseEvent* event) {
  ClickPressed(event, OnClick, FClickDown);
}

void TCustPic::mouseReleaseEvent(QMouseEvent* event) {
  // The flag is cleared inside ClickReleased, before OnClick runs, so the handler finds the press
  // finished.
  if (ClickReleased(event, this, FClickDown) && OnClick) OnClick(this);
}

// ---------------------------------------------------------------------------------------
// TCustBvl

TCustBvl::TCustBvl(QWidget* owner, TOnPick onPick, TOnHover onHover)
    : QWidget(owner), OnPick(std::move(onPick)), OnHover(std::move(onHover)) {
  setContextMenuPolicy(Qt::PreventContextMenu);
}

void TCustBvl::SetStyle(TBevelStyle style) {
  FStyle = style;
  update();
}

void TCustBvl::SetShape(TBevelShape shape) {
  FShape = shape;
  update();
}

void TCustBvl::SetSelected(bool toggle) {
  // Passing true twice therefore ends unselected. The call also replaces whatever style SetStyle
  // gave before.
  Selected = toggle ? !Selected : false;
  SetStyle(Selected ? TBevelStyle::Lowered : TBevelStyle::Raised);
}

void TCustBvl::paintEvent(QPaintEvent*) {
  // A spacer is merely invisible: it still reports hover and picks, since those handlers do not
  // look at the shape.
  if (FShape == TBevelShape::Spacer) return;
  QPainter painter(this);
  const bool raised = FStyle == TBevelStyle::Raised;
  const QRect r = rect();
  if (FShape == TBevelShape::Box) {
    DrawBevelEdge(painter, r, palette(), raised);
    return;
  }
  // An etched line: a light and a dark outline one pixel apart, the dark one on the
  // outside of a groove (lowered) and on the inside of a ridge (raised).
  const QColor light = palette().color(QPalette::Light);
  const QColor dark = palette().color(QPalette::Dark);
  const QColor shifted = raised ? dark : light;
  const QColor main = raised ? light : dark;
  // In a 20 x 20 control this outline spans 1 to 19 and the next one 0 to 18. The second is
  // painted last and wins where the two cross.
  FillEdge(painter, r.adjusted(1, 1, 0, 0), shifted, shifted);
  FillEdge(painter, r.adjusted(0, 0, -1, -1), main, main);
}

void TCustBvl::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  Hover(OnHover, this, true);
}

void TCustBvl::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  Hover(OnHover, this, false);
}

void TCustBvl::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    // The base handler ignores the event, so other mouse buttons reach the parent.
    QWidget::mousePressEvent(event);
    return;
  }
  // A left press stays with the bevel even when OnPick is empty, unlike the image and picture
  // controls, which pass it on.
  if (OnPick) OnPick(this);
}
