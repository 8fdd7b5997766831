// The about box. Every text in it comes from the data file: the box itself knows only
// its arrangement.
#include "dialogs/aboutbox.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "platform/shell.h"
#include "store/configuration.h"
#include "store/encriptor.h"
#include "store/session.h"
#include "ui/buttonrow.h"
#include "ui/ctls.h"
#include "ui/placement.h"
#include "ui/uitext.h"

namespace {

// These measures are in logical pixels and fixed, while widths that depend on text are worked out
// in FormShow. The icon frame spans 7 to 75 down the top panel, so it fits within the panel's 91.
constexpr int TopPanelHeight = 91;
constexpr int IconFrameSize = 68;
constexpr int IconFrameLeft = 7;
constexpr int IconSize = 32;
// A minimum, not the final width: FormShow widens the column when a caption from the data file
// needs more.
constexpr int CaptionPanelWidth = 79;
constexpr int SpacerWidth = 5;
constexpr int RowHeight = 25;
constexpr int RowCount = 3;
// The address rows get this much room above and below them together.
constexpr int RowsMargin = 11;
constexpr int ProductPixels = 24;
const QColor ProductGreen{0, 128, 0};

// The frame around the icon: a lowered outer edge and a raised inner one.
class TIconFrame : public QWidget {
 public:
  explicit TIconFrame(QWidget* parent) : QWidget(parent) {}

 protected:
  // The raised edge is drawn one pixel inside the lowered one, so the second call leaves the first
  // edge visible. In a 68 pixel frame the inner rectangle is 66 wide.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    DrawBevelEdge(painter, rect(), palette(), false);
    DrawBevelEdge(painter, rect().adjusted(1, 1, -1, -1), palette(), true);
  }
};

// Plain text format shows strings from the data file literally, even when they look like markup.
// Vertical centring is added for every label, so a caption and its value share a middle line
// within their row.
QLabel* MakeLabel(QWidget* parent, const char* name, Qt::Alignment alignment) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setAlignment(alignment | Qt::AlignVCenter);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QWidget* MakePanel(QWidget* parent, const char* name) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QLatin1String(name));
  return panel;
}

// The label is only what the texts are measured against; they need not be its own. An empty list
// gives 0.
int WidestText(const QLabel* label, std::initializer_list<QString> texts) {
  int widest = 0;
  for (const QString& text : texts) widest = std::max(widest, TextWidth(label, text));
  return widest;
}

}  // namespace

// Builds the widgets but leaves the box without its layout: FormShow must be called before the box
// is shown.
TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutBox"));
  // CustomizeWindowHint drops the default title bar buttons, so only the hints named here apply.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  FormCreate();
}

// Creates the widgets, then fills in the texts that stay the same while the box is open. Home and
// EMail get no text here; FormShow has the primary address pair shown in them. Fonts and texts
// must be set by the end of this method, because FormShow measures them.
void TAboutBox::FormCreate() {
  TP = MakePanel(this, "TP");
  Panel9 = new TIconFrame(TP);
  Panel9->setObjectName(QStringLiteral("Panel9"));
  Panel9->setGeometry(IconFrameLeft, IconFrameLeft, IconFrameSize, IconFrameSize);
  Image1 = new QLabel(Panel9);
  Image1->setObjectName(QStringLiteral("Image1"));
  // (68 - 32) / 2 leaves 18 pixels on every side of the icon.
  const int inset = (IconFrameSize - IconSize) / 2;
  Image1->setGeometry(inset, inset, IconSize, IconSize);
  // Passing the device pixel ratio keeps the icon sharp on scaled screens: at ratio 2 it asks for
  // up to 64 by 64 device pixels for the same 32 by 32 area.
  Image1->setPixmap(QApplication::windowIcon().pixmap(QSize(IconSize, IconSize), devicePixelRatioF()));

  Product = MakeLabel(TP, "Product", Qt::AlignLeft);
  QFont productFont = Product->font();
  productFont.setPixelSize(ProductPixels);
  productFont.setBold(true);
  Product->setFont(productFont);
  SetTextColour(Product, ProductGreen);
  Version = MakeLabel(TP, "Version", Qt::AlignLeft);
  VersionDate = MakeLabel(TP, "VersionDate", Qt::AlignLeft);
  for (QLabel* label : {Version, VersionDate}) {
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    SetTextColour(label, Qt::black);
  }

  LP = MakePanel(this, "LP");
  MP = MakePanel(this, "MP");
  LPP = MakePanel(MP, "LPP");
  AuthorL = MakeLabel(LP, "AuthorL", Qt::AlignRight);
  HomeL = MakeLabel(LP, "HomeL", Qt::AlignRight);
  EmailL = MakeLabel(LP, "EmailL", Qt::AlignRight);
  SetTextColour(AuthorL, CaptionMaroon);
  Author = MakeLabel(MP, "Author", Qt::AlignLeft);
  Home = MakeLabel(MP, "Home", Qt::AlignLeft);
  EMail = MakeLabel(MP, "EMail", Qt::AlignLeft);
  MakeLink(Home, [this] { HomeClick(); });
  MakeLink(EMail, [this] { EMailClick(); });

  FRow = CreateButtonRow(this, 1);
  // BP and BitBtn1 are second names for the row's own widgets; FRow is kept because FormShow needs
  // its Left and Height.
  BP = FRow.BP;
  BitBtn1 = FRow.BitBtn1;
  // One pixel lower than in the other dialogs: the box has no other button to line up with.
  BitBtn1->move(BitBtn1->x(), BitBtn1->y() + 1);
  URLSW = CreateSwitchButton(BP);
  connect(URLSW, &QPushButton::clicked, this, [this] { URLSWClick(); });

  setWindowTitle(Txt("ABOUTCAPTION"));
  Product->setText(Q(Session().Store->ReadString("PRODUCT")));
  Version->setText(Txt("VERSIONID") + QLatin1Char(' ') + Q(Session().Store->ReadString("VERNUM")));
  VersionDate->setText(Q(Session().Store->ReadString("VERDATE")));
  AuthorL->setText(Txt("AUTHORID") + QStringLiteral(" : "));
  HomeL->setText(Txt("HOMEID") + QStringLiteral(" : "));
  EmailL->setText(Txt("EMAILID") + QStringLiteral(" : "));
  Author->setText(Q(Session().Store->ReadString("AUTHOR")));
  BitBtn1->setText(Txt("OKTTL"));
}

// Measures the texts, fixes the box's size from them and only then places the panels and labels.
void TAboutBox::FormShow() {
  // The captions' column is wide enough for the longest caption the data file gives.
  const int captionWidth =
      std::max(CaptionPanelWidth, WidestText(AuthorL, {AuthorL->text(), HomeL->text(), EmailL->text()}) + 4);
  // Wide enough for every value the box can show, both address pairs included, so that
  // switching never cuts an address short.
  const int valueWidth = std::max(
      {WidestText(Home, {Q(Session().Store->ReadString("HOMEPAGE")),
                         Q(Session().Store->ReadString("AHOMEPAGE")), Q(Session().Store->ReadString("EMAIL")),
                         Q(Session().Store->ReadString("AEMAIL")), Author->text()}),
       Product->sizeHint().width(), Version->sizeHint().width(), VersionDate->sizeHint().width()});
  // And for OK with the switch beside it, whichever caption the switch shows.
  const int switchWidth =
      std::max(SwitchButtonWidth(URLSW, Txt("ALTINETTL")), SwitchButtonWidth(URLSW, Txt("PRIMINETTL")));
  // OK's right edge, a gap, the switch and half a gap as right margin. With OK ending at 90, Left
  // 10 and a switch 80 wide this gives 185.
  const int buttonsWidth = BitBtn1->x() + BitBtn1->width() + FRow.Left + switchWidth + FRow.Left / 2;
  // One spacer separates captions from values and two remain as slack on the right: captions of 79
  // and values of 200 need 79 + 15 + 200 = 294.
  const int clientWidth = std::max(captionWidth + 3 * SpacerWidth + valueWidth, buttonsWidth);
  // 3 * 25 + 11 = 86 pixels.
  const int rowsHeight = RowCount * RowHeight + RowsMargin;
  const int clientHeight = TopPanelHeight + rowsHeight + FRow.Height;
  setFixedSize(clientWidth, clientHeight);

  TP->setGeometry(0, 0, clientWidth, TopPanelHeight);
  LP->setGeometry(0, TopPanelHeight, captionWidth, rowsHeight);
  MP->setGeometry(captionWidth, TopPanelHeight, clientWidth - captionWidth, rowsHeight);
  LPP->setGeometry(0, 0, SpacerWidth, rowsHeight);
  BP->setGeometry(0, clientHeight - FRow.Height, clientWidth, FRow.Height);

  // The product, version and date line up with the values below them.
  const int valueLeft = captionWidth + SpacerWidth;
  const int productHeight = Product->sizeHint().height();
  const int lineHeight = Version->sizeHint().height();
  Product->setGeometry(valueLeft, 8, clientWidth - valueLeft, productHeight);
  Version->setGeometry(valueLeft, 8 + productHeight + 6, clientWidth - valueLeft, lineHeight);
  VersionDate->setGeometry(valueLeft, 8 + productHeight + 6 + lineHeight, clientWidth - valueLeft,
                           lineHeight);

  // Integer division gives 5 pixels above the rows and leaves 6 below: they start at 5, 30 and 55
  // and end at 80 of 86.
  const int rowsTop = RowsMargin / 2;
  // The two arrays are paired by index, so they must keep the same order and hold RowCount entries
  // each.
  QLabel* const captions[] = {AuthorL, HomeL, EmailL};
  QLabel* const values[] = {Author, Home, EMail};
  for (int i = 0; i < RowCount; ++i) {
    captions[i]->setGeometry(0, rowsTop + i * RowHeight, captionWidth, RowHeight);
    // MP itself starts at captionWidth, so SpacerWidth inside it lands on the same left edge as
    // the product name above.
    values[i]->setGeometry(SpacerWidth, rowsTop + i * RowHeight, clientWidth - valueLeft, RowHeight);
  }

  // Every showing starts with the primary pair.
  ShowAddressPair(Addresses(), true);
}

// Gathers the widgets that the address pair functions work on, so that the first showing and each
// later switch act on the same set. The view only points at them; the box keeps them.
TAddressPairView TAboutBox::Addresses() const {
  TAddressPairView view;
  view.Switch = URLSW;
  view.Ok = BitBtn1;
  view.ButtonPanel = BP;
  view.WebCaption = HomeL;
  view.MailCaption = EmailL;
  view.Web = Home;
  view.Mail = EMail;
  view.WebKey = "HOMEPAGE";
  return view;
}

void TAboutBox::URLSWClick() {
  SwitchAddressPair(Addresses());
}

// The address is read from the label at the click, so the link opens whichever pair is on show.
// The last argument tells a web address (false) from a mail address (true).
void TAboutBox::HomeClick() {
  OpenAddressOrSay(MessageAnchor(this), S(Home->text()), false);
}

void TAboutBox::EMailClick() {
  OpenAddressOrSay(MessageAnchor(this), S(EMail->text()), true);
}

// FormShow comes before PlaceFrameAt so that the frame is placed at its final size. The box lives
// on the stack, and exec returns only once it is closed.
void ShowAboutBox(QPoint pos) {
  TAboutBox box(QApplication::activeWindow());
  box.FormShow();
  PlaceFrameAt(&box, pos);
  box.exec();
}
