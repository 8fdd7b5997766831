#include "ui/msgdlg.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPushButton>
#include <algorithm>

#include "store/configuration.h"
#include "store/session.h"
#include "store/strutils.h"
#include "ui/buttonrow.h"
#include "ui/ctls.h"
#include "ui/imagelist.h"
#include "ui/placement.h"
#include "ui/uitext.h"

namespace {

constexpr int IconSide = 32;
constexpr int MarginPT = 6;  // above the picture
constexpr int MarginPL = 6;  // left of the picture
constexpr int MessageFontPixels = 13;
constexpr int ButtonFontPixels = 11;
// What a title bar needs beside its title: the window's icon on the left and three buttons
// on the right take about 60 pixels, and a title centred on the whole bar keeps clear of
// the buttons on both sides (openbox's Clearlooks cuts "Something is not right" in a box
// 100 pixels wider than the title, not in one 110 wider).
constexpr int TitleBarFurniture = 120;

TMsgDlg* ShowingDialog = nullptr;

struct TKindLook {
  int Picture;
  const char* TitleKey;
};

TKindLook LookOf(TMsgKind kind) {
  switch (kind) {
    case TMsgKind::Confirmation:
      return {0, "CONFIRMTTL"};
    case TMsgKind::Information:
      return {1, "MESSAGETTL"};
    case TMsgKind::Hint:
      return {2, "IDEAMSGTTL"};
    case TMsgKind::Error:
      break;
  }
  return {4, "ERRMSGTTL"};
}

TCustPnl* MakePanel(QWidget* parent, const char* name) {
  auto* panel = new TCustPnl(parent, nullptr);
  panel->setObjectName(name);
  return panel;
}

QFont FontOfHeight(QFont font, int pixels) {
  font.setPixelSize(pixels);
  return font;
}

// The client width at which the window manager shows title whole. Title bars draw their
// text in a bold face of the desktop's font; the application's font in bold is at least
// as wide as that, so the measure errs on the side of room.
int TitleWidth(const QString& title) {
  if (title.isEmpty()) return 0;
  QFont font = QApplication::font();
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(title) + TitleBarFurniture;
}

}  // namespace

TMsgDlg::TMsgDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("MsgDlg");
  // A fixed dialog frame: title and close box, nothing to resize, minimise or maximise.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFont(FontOfHeight(font(), MessageFontPixels));

  Panel1 = MakePanel(this, "Panel1");
  LP = MakePanel(Panel1, "LP");
  PT = MakePanel(LP, "PT");
  PL = MakePanel(LP, "PL");
  Panel2 = MakePanel(LP, "Panel2");
  MMP = MakePanel(Panel1, "MMP");
  P1 = MakePanel(MMP, "P1");
  MP = MakePanel(MMP, "MP");
  MB = MakePanel(MMP, "MB");
  P2 = MakePanel(MMP, "P2");
  for (TCustPnl* line : {MP, MB}) line->SetCaptionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  PT->resize(PT->width(), MarginPT);
  PL->resize(MarginPL, PL->height());

  Icon = new TCustImg(Panel2, nullptr);
  Icon->setObjectName("Icon");
  Icon->setGeometry(0, 0, IconSide, IconSide);
  Icon->Images = Pictures;
  LP->resize(3 * PL->width() + IconSide, LP->height());

  // The row's geometry is the standard one: BitBtn1 at BTNLEFT, BitBtn2 at
  // 2 * BTNLEFT + BTNWIDTH, both (BPHEIGHT - BTNHEIGHT) / 2 from the top.
  FRow = CreateButtonRow(this, 2);
  BP = FRow.BP;
  BitBtn1 = FRow.BitBtn1;
  BitBtn2 = FRow.BitBtn2;
  for (QPushButton* button : {BitBtn1, BitBtn2}) button->setFont(FontOfHeight(font(), ButtonFontPixels));
  LayoutButtonRow(FRow);

  FOneLineHeight = 2 * PT->height() + IconSide + FRow.Height - FRow.Top / 2;
  resize(width(), FOneLineHeight);
}

TMsgDlg::~TMsgDlg() {
  if (ShowingDialog == this) ShowingDialog = nullptr;
}

TMsgDlg* TMsgDlg::Showing() {
  return ShowingDialog;
}

void TMsgDlg::Prepare(QPoint anchor, TMsgKind kind, const QString& text) {
  const TKindLook look = LookOf(kind);
  Icon->SetImage(Pictures, look.Picture);
  const bool question = kind == TMsgKind::Confirmation;
  BitBtn2->setVisible(question);
  BitBtn1->setText(Txt(question ? "YESTTL" : "OKTTL"));
  BitBtn2->setText(Txt("NOTTL"));
  setWindowTitle(Txt(look.TitleKey));
  // The captions may need wider buttons than the data file gives.
  LayoutButtonRow(FRow);

  const std::string utf8 = S(text);
  const bool oneLine = WordCount(utf8, '~') == 1;
  int w = 0;
  int h = 0;
  P1->setVisible(!oneLine);
  P2->setVisible(!oneLine);
  MB->setVisible(!oneLine);
  if (oneLine) {
    // A lone part keeps any "~" before or after it.
    MP->SetCaption(text);
    MB->SetCaption({});
    h = std::max(FOneLineHeight, NeededHeight(1, 0));
    w = TextWidth(this, text);
  } else {
    // No part at all gives two empty lines; a third part and beyond are not shown.
    const QString first = Q(ExtractWord(1, utf8, '~'));
    const QString second = Q(ExtractWord(2, utf8, '~'));
    MP->SetCaption(first);
    MB->SetCaption(second);
    const int lineHeight = Session().Config.DualMsgStrHght;
    const int margin = std::max(0, lineHeight / 4);
    P1->resize(P1->width(), margin);
    P2->resize(P2->width(), margin);
    h = P1->height() + P2->height() + 2 * lineHeight + FRow.Height - FRow.Top / 2;
    h = std::max(h, NeededHeight(2, P1->height() + P2->height()));
    w = qMax(TextWidth(this, first), TextWidth(this, second));
  }

  // The width follows the text; a very short text still leaves room for the buttons,
  // which would otherwise be cut off at the right edge, and for the title, which the
  // window manager would cut short.
  const QPushButton* last = question ? BitBtn2 : BitBtn1;
  const int buttonsWidth = last->x() + last->width() + FRow.Left;
  setFixedSize(std::max({w + LP->width() + 8, buttonsWidth, TitleWidth(windowTitle())}), h);
  Relayout();
  FirstFocus()->setFocus();
  PlaceFrameAt(this, anchor);
}

int TMsgDlg::NeededHeight(int lines, int margins) const {
  const int text = margins + lines * QFontMetrics(font()).height();
  return FRow.Height + std::max(PT->height() + IconSide, text);
}

QPushButton* TMsgDlg::FirstFocus() const {
  return BitBtn2->isVisibleTo(this) ? BitBtn2 : BitBtn1;
}

void TMsgDlg::Relayout() {
  const int w = width();
  const int bpHeight = BP->height();
  BP->setGeometry(0, height() - bpHeight, w, bpHeight);
  Panel1->setGeometry(0, 0, w, qMax(0, height() - bpHeight));

  // Picture column: margin strips above and left of the picture's panel.
  const int columnHeight = Panel1->height();
  LP->setGeometry(0, 0, LP->width(), columnHeight);
  PT->setGeometry(0, 0, LP->width(), PT->height());
  PL->setGeometry(0, PT->height(), PL->width(), qMax(0, columnHeight - PT->height()));
  Panel2->setGeometry(PL->width(), PT->height(), qMax(0, LP->width() - PL->width()),
                      qMax(0, columnHeight - PT->height()));

  // Message area: the margins at the top and bottom, the second line above the bottom
  // margin, the first line in what is left.
  MMP->setGeometry(LP->width(), 0, qMax(0, w - LP->width()), columnHeight);
  const int areaWidth = MMP->width();
  const int areaHeight = MMP->height();
  if (!MB->isVisibleTo(this)) {
    MP->setGeometry(0, 0, areaWidth, areaHeight);
    return;
  }
  const int top = P1->height();
  const int bottom = P2->height();
  const int shared = qMax(0, areaHeight - top - bottom);
  const int second = shared / 2;
  P1->setGeometry(0, 0, areaWidth, top);
  P2->setGeometry(0, areaHeight - bottom, areaWidth, bottom);
  MB->setGeometry(0, areaHeight - bottom - second, areaWidth, second);
  MP->setGeometry(0, top, areaWidth, shared - second);
}

void TMsgDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Relayout();
}

void TMsgDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FirstFocus()->setFocus(Qt::ActiveWindowFocusReason);
}

int TMsgDlg::exec() {
  TMsgDlg* outer = ShowingDialog;
  ShowingDialog = this;
  const int result = QDialog::exec();
  ShowingDialog = outer;
  return result;
}

bool ShowMessageDialog(QPoint anchor, TMsgKind kind, const QString& text) {
  bool accepted = false;
  {
    TMsgDlg dialog;
    dialog.Prepare(anchor, kind, text);
    accepted = dialog.exec() == QDialog::Accepted;
  }
  return accepted;
}
