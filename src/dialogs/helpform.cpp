// The help window, shown modally from the game or as the only window of the help-only
// start, and the address links it shares with the about box.
#include "dialogs/helpform.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextEdit>
#include <algorithm>

#include "platform/regularfile.h"
#include "platform/rtf.h"
#include "platform/shell.h"
#include "store/configuration.h"
#include "store/encriptor.h"
#include "store/language.h"
#include "store/session.h"
#include "ui/artwork.h"
#include "ui/buttonrow.h"
#include "ui/ctls.h"
#include "ui/imagelist.h"
#include "ui/language.h"
#include "ui/msgdlg.h"
#include "ui/placement.h"
#include "ui/uitext.h"

namespace {

// Reports a left click (press and release over the widget) to a callback.
class TClickFilter : public QObject {
 public:
  TClickFilter(QWidget* target, std::function<void()> onClick)
      : QObject(target), FOnClick(std::move(onClick)) {
    target->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* w = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::MouseButtonPress) {
      FDown = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
      return FDown;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const bool click =
          FDown && mouse->button() == Qt::LeftButton && w->rect().contains(mouse->position().toPoint());
      FDown = false;
      if (click && FOnClick) FOnClick();
      return click;
    }
    return false;
  }

 private:
  std::function<void()> FOnClick;
  bool FDown = false;
};

// Whether a help window exists: F1 inside it must not open another one.
bool HelpShowing = false;

// Width of the switch beyond its caption: room for the flat button's margins.
constexpr int SwitchPadding = 32;
// The right part of the address band, holding the two link icons.
constexpr int IconPanelWidth = 99;
constexpr int IconSize = 32;
// Lines of the document the window shows at the least.
constexpr int SmallestTextLines = 4;

QLabel* MakeLabel(QWidget* parent, const char* name, Qt::Alignment alignment) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setAlignment(alignment | Qt::AlignVCenter);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QLabel* MakeIcon(QWidget* parent, const char* name, bool mail) {
  auto* icon = new QLabel(parent);
  icon->setObjectName(QLatin1String(name));
  icon->setPixmap(LinkIcon(mail, IconSize));
  icon->setAlignment(Qt::AlignCenter);
  return icon;
}

QIcon HelpModeWindowIcon() {
  const QIcon icon = ReadIconFile(QString::fromLatin1(HelpModeIcon));
  // A missing or unreadable icon file yields no images; the built-in book is better than nothing.
  return icon.isNull() ? HelpBookIcon() : icon;
}

// Why the help document was not handed to the viewer, for the player.
QString HandOverRefusal(THelpHandOver result) {
  switch (result) {
    case THelpHandOver::NotRegular:
      return QStringLiteral("it is not an ordinary file.");
    case THelpHandOver::TooLarge:
      return QStringLiteral("it is larger than %1 MB.").arg(HelpFileLimit >> 20);
    case THelpHandOver::Executable:
      return QStringLiteral("it is marked as a program.");
    case THelpHandOver::NotRtf:
      return QStringLiteral("it is not an RTF document.");
    case THelpHandOver::NotRtfName:
      return QStringLiteral("its name does not end in \".rtf\".");
    case THelpHandOver::NoViewer:
      return QStringLiteral("no viewer could be started.");
    default:
      return QStringLiteral("it cannot be read.");
  }
}

}  // namespace

// ---- Links and the address pair switch.

void MakeClickable(QWidget* w, std::function<void()> onClick) {
  w->setCursor(Qt::PointingHandCursor);
  new TClickFilter(w, std::move(onClick));
}

void MakeLink(QLabel* label, std::function<void()> onClick) {
  QFont font = label->font();
  font.setUnderline(true);
  label->setFont(font);
  MakeClickable(label, std::move(onClick));
}

QString AddressRefusal(TAddressHandOver result, bool mail) {
  switch (result) {
    case TAddressHandOver::Handed:
      return {};
    case TAddressHandOver::Unset:
      return mail ? Tr(QT_TRANSLATE_NOOP("Torvane", "No e-mail address is set in the data file."))
                  : Tr(QT_TRANSLATE_NOOP("Torvane", "No web address is set in the data file."));
    case TAddressHandOver::Unsafe:
      return mail ? Tr(QT_TRANSLATE_NOOP("Torvane",
                                         "The e-mail address in the data file was not opened:~"
                                         "the game opens only one plain address, such as name@example.org."))
                  : Tr(QT_TRANSLATE_NOOP("Torvane",
                                         "The web address in the data file was not opened:~"
                                         "the game opens only plain http and https addresses."));
    case TAddressHandOver::NoOpener:
      break;
  }
  return Tr(QT_TRANSLATE_NOOP("Torvane", "The desktop could not be asked to open the address."));
}

void OpenAddressOrSay(QPoint anchor, const std::string& address, bool mail) {
  const TAddressHandOver result = mail ? OpenMailAddress(address) : OpenAddress(address);
  if (result != TAddressHandOver::Handed)
    ShowMessageDialog(anchor, TMsgKind::Error, AddressRefusal(result, mail));
}

void SetTextColour(QWidget* w, const QColor& colour) {
  QPalette palette = w->palette();
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::ButtonText, colour);
  w->setPalette(palette);
}

bool ShowsPrimaryPair(const TAddressPairView& view) {
  // Kept on the switch itself rather than read back from its caption, so that the switch
  // still works when the two captions are the same (or both missing from the data file).
  return !view.Switch->property("alternative").toBool();
}

void ShowAddressPair(const TAddressPairView& view, bool primary) {
  const std::string web = primary ? std::string(view.WebKey) : "A" + std::string(view.WebKey);
  const char* mail = primary ? "EMAIL" : "AEMAIL";
  view.Switch->setProperty("alternative", !primary);
  view.Switch->setText(Txt(primary ? "ALTINETTL" : "PRIMINETTL"));
  SetTextColour(view.Switch, primary ? LinkPurple : LinkBlue);
  for (QLabel* link : {view.Web, view.Mail}) SetTextColour(link, primary ? LinkBlue : LinkPurple);
  for (QLabel* caption : {view.WebCaption, view.MailCaption})
    SetTextColour(caption, primary ? CaptionMaroon : CaptionNavy);
  view.Web->setText(Q(Session().Store->ReadString(web)));
  view.Mail->setText(Q(Session().Store->ReadString(mail)));
  PlaceSwitchButton(view, view.ButtonPanel->width());
}

void SwitchAddressPair(const TAddressPairView& view) {
  ShowAddressPair(view, !ShowsPrimaryPair(view));
}

QPushButton* CreateSwitchButton(QWidget* buttonPanel) {
  auto* sw = new QPushButton(buttonPanel);
  sw->setObjectName(QStringLiteral("URLSW"));
  sw->setFlat(true);
  sw->setAutoDefault(false);
  sw->setCursor(Qt::PointingHandCursor);
  QFont font = sw->font();
  font.setPointSize(8);
  font.setUnderline(true);
  sw->setFont(font);
  return sw;
}

void PlaceSwitchButton(const TAddressPairView& view, int panelWidth) {
  QPushButton* sw = view.Switch;
  const int width = SwitchButtonWidth(sw, sw->text());
  // As high as OK, which is as high as the row's buttons are laid out.
  sw->setGeometry(panelWidth - width - std::max(Session().Config.BtnLeft, 0) / 2, view.Ok->y(), width,
                  view.Ok->height());
}

int SwitchButtonWidth(const QPushButton* sw, const QString& caption) {
  return TextWidth(sw, caption) + SwitchPadding;
}

// ---- The window.

THelpForm::THelpForm(QWidget* parent, bool mainWindow, QSize screenSize)
    : QDialog(parent), FMainWindow(mainWindow), FScreenSize(screenSize) {
  HelpShowing = true;
  setObjectName(QStringLiteral("HelpForm"));
  Qt::WindowFlags flags = Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint |
                          Qt::MSWindowsFixedSizeDialogHint;
  // As the only window of the program it belongs in the task bar and may be minimised.
  flags |= mainWindow ? Qt::Window | Qt::WindowMinimizeButtonHint : Qt::Dialog;
  setWindowFlags(flags);
  FormCreate();
}

THelpForm::~THelpForm() {
  HelpShowing = false;
}

bool THelpForm::Exists() {
  return HelpShowing;
}

QSize THelpForm::ScreenSize() const {
  if (FScreenSize.isValid()) return FScreenSize;
  const QScreen* s = parentWidget() ? parentWidget()->screen() : screen();
  if (!s) s = QGuiApplication::primaryScreen();
  return s ? s->geometry().size() : QSize();
}

QRect THelpForm::AvailableArea() const {
  if (FScreenSize.isValid()) return QRect(QPoint(0, 0), FScreenSize);
  const QScreen* s = parentWidget() ? parentWidget()->screen() : screen();
  if (!s) s = QGuiApplication::primaryScreen();
  return s ? s->availableGeometry() : QRect();
}

void THelpForm::FormCreate() {
  // The size of the window with its frame: larger on screens that have room for it, but
  // never larger than the screen, whatever the data file asks for, or the buttons would be
  // out of reach. The frame the window manager draws is known only once it has drawn it;
  // until then that of the window below stands in for it.
  const QSize screen = ScreenSize();
  FOuterSize = QSize(Session().Config.HlpWndWdth + (screen.width() > 790 ? Session().Config.HlpWndKx : 0),
                     Session().Config.HlpWndHght + (screen.height() > 590 ? Session().Config.HlpWndKy : 0));
  const QRect area = AvailableArea();
  if (!area.isEmpty()) FOuterSize = FOuterSize.boundedTo(area.size());

  MainText = new QTextEdit(this);
  MainText->setObjectName(QStringLiteral("MainText"));
  MainText->setReadOnly(true);
  // No caret: the keys scroll the document instead of moving an invisible insertion point.
  MainText->setTextInteractionFlags(Qt::TextSelectableByMouse);
  MainText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MainText->setFrameShape(QFrame::StyledPanel);
  MainText->setFrameShadow(QFrame::Sunken);

  BBP = new TCustPnl(this, nullptr);
  BBP->setObjectName(QStringLiteral("BBP"));
  BPL = new TCustPnl(BBP, nullptr);
  BPL->setObjectName(QStringLiteral("BPL"));
  BPL->SetBevel(true, false);
  BPR = new TCustPnl(BBP, nullptr);
  BPR->setObjectName(QStringLiteral("BPR"));
  BPR->SetBevel(true, false);
  HomeL = MakeLabel(BPL, "HomeL", Qt::AlignRight);
  MailL = MakeLabel(BPL, "MailL", Qt::AlignRight);
  HomeP = MakeLabel(BPL, "HomeP", Qt::AlignLeft);
  MailP = MakeLabel(BPL, "MailP", Qt::AlignLeft);
  HomeI = MakeIcon(BPR, "HomeI", false);
  MailI = MakeIcon(BPR, "MailI", true);
  MakeLink(HomeP, [this] { HOMELabelClick(); });
  MakeLink(MailP, [this] { MAILLabelClick(); });
  MakeClickable(HomeI, [this] { HOMELabelClick(); });
  MakeClickable(MailI, [this] { MAILLabelClick(); });

  // OK and the row come from the shared helper; Open is twice as wide as a button.
  const TButtonRow row = CreateButtonRow(this, 1);
  BP = row.BP;
  BitBtn1 = row.BitBtn1;
  BitBtn2 = new QPushButton(BP);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton, nullptr, BitBtn2));
  BitBtn2->setText(Txt("OPENTTL"));
  BitBtn2->setGeometry(2 * row.Left + row.ButtonWidth, row.Top,
                       std::max(2 * row.ButtonWidth, BitBtn2->sizeHint().width()), row.ButtonHeight);
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  URLSW = CreateSwitchButton(BP);
  connect(URLSW, &QPushButton::clicked, this, [this] { URLSWClick(); });
  // Only OK answers Enter; the other buttons act on a click or the space bar.
  BitBtn2->setAutoDefault(false);
  FitSize(FrameDecoration(parentWidget() ? parentWidget()->window() : this));

  const QString helpFile = Q(Session().Config.HelpFile);
  if (!helpFile.isEmpty()) LoadRtfFile(*MainText, helpFile);
}

void THelpForm::LayoutAddressBand() {
  // Two rows of links between one-pixel sunken edges.
  const int rowHeight = AddressRowHeight();
  const int bandHeight = 2 * rowHeight + 3;
  const int textHeight = std::max(0, height() - BP->height() - bandHeight);
  MainText->setGeometry(0, 0, width(), textHeight);
  BBP->setGeometry(0, textHeight, width(), bandHeight);
  BP->setGeometry(0, height() - BP->height(), width(), BP->height());

  const int leftWidth = std::max(0, width() - IconPanelWidth);
  BPL->setGeometry(0, 0, leftWidth, bandHeight);
  BPR->setGeometry(leftWidth, 0, IconPanelWidth, bandHeight);
  const int captionWidth = std::max(TextWidth(HomeL, HomeL->text()), TextWidth(MailL, MailL->text())) + 12;
  const int linkWidth = std::max(0, leftWidth - captionWidth - 4);
  HomeL->setGeometry(0, 1, captionWidth, rowHeight);
  MailL->setGeometry(0, 2 + rowHeight, captionWidth, rowHeight);
  HomeP->setGeometry(captionWidth, 1, linkWidth, rowHeight);
  MailP->setGeometry(captionWidth, 2 + rowHeight, linkWidth, rowHeight);

  // The two icons split the free width of their panel into three equal gaps.
  const int iconTop = (bandHeight - IconSize) / 2;
  const int gap = (IconPanelWidth - 2 * IconSize) / 3;
  HomeI->setGeometry(gap, iconTop, IconSize, IconSize);
  MailI->setGeometry(2 * gap + IconSize, iconTop, IconSize, IconSize);
}

void THelpForm::FormShow() {
  BitBtn1->setText(Txt("OKTTL"));
  BitBtn2->setText(Txt("OPENTTL"));
  setWindowTitle(Txt("HLPCAPTION"));
  // A screen reader names the document by the window it fills.
  MainText->setAccessibleName(windowTitle());
  HomeL->setText(Txt("WEBID") + QStringLiteral(" :  "));
  MailL->setText(Txt("EMAILID") + QStringLiteral(" :  "));
  LayoutAddressBand();
  // Every showing starts with the primary pair.
  ShowAddressPair(Addresses(), true);
  MainText->setFocus();
}

void THelpForm::CentreOnScreen() {
  const QRect area = AvailableArea();
  if (!area.isEmpty()) PlaceFrameAt(this, CentredFrame(size() + FrameDecoration(this), area));
}

int THelpForm::AddressRowHeight() const {
  return HomeP->sizeHint().height() + 4;
}

void THelpForm::FitSize(QSize decoration) {
  // Whatever the data file asks for, the buttons, the two address rows and a few lines of
  // the document stay in view.
  const int switchWidth =
      std::max(SwitchButtonWidth(URLSW, Txt("ALTINETTL")), SwitchButtonWidth(URLSW, Txt("PRIMINETTL")));
  const int left = std::max(Session().Config.BtnLeft, 0);
  const QSize smallest(
      BitBtn2->geometry().right() + 1 + left + switchWidth + left / 2,
      BP->height() + 2 * AddressRowHeight() + 3 + SmallestTextLines * MainText->fontMetrics().lineSpacing());
  const QSize client = (FOuterSize - decoration).expandedTo(smallest);
  if (client == size()) return;
  setFixedSize(client);
  LayoutAddressBand();
  PlaceSwitchButton(Addresses(), width());
}

void THelpForm::FitFrame() {
  FitSize(FrameDecoration(this));
  CentreOnScreen();
}

void THelpForm::setVisible(bool visible) {
  const bool showing = visible && !isVisible();
  if (showing) {
    // Laid out and placed before the window system has a window for it (ui/placement.h).
    FormShow();
    CentreOnScreen();
  }
  QDialog::setVisible(visible);
  if (showing) WhenFramed(this, [this] { FitFrame(); });
}

TAddressPairView THelpForm::Addresses() const {
  TAddressPairView view;
  view.Switch = URLSW;
  view.Ok = BitBtn1;
  view.ButtonPanel = BP;
  view.WebCaption = HomeL;
  view.MailCaption = MailL;
  view.Web = HomeP;
  view.Mail = MailP;
  view.WebKey = "WEBPAGE";
  return view;
}

void THelpForm::URLSWClick() {
  SwitchAddressPair(Addresses());
}

void THelpForm::BitBtn2Click() {
  const THelpHandOver result = OpenHelpDocument(Session().Config.HelpFile);
  // A missing document makes the button do nothing; any other refusal is explained.
  if (result == THelpHandOver::Handed || result == THelpHandOver::Missing) return;
  ShowMessageDialog(MessageAnchor(this), TMsgKind::Error,
                    Tr(QT_TRANSLATE_NOOP("Torvane", "The help document was not opened in a viewer:~")) +
                        HandOverRefusal(result));
}

void THelpForm::HOMELabelClick() {
  OpenAddressOrSay(MessageAnchor(this), S(HomeP->text()), false);
}

void THelpForm::MAILLabelClick() {
  OpenAddressOrSay(MessageAnchor(this), S(MailP->text()), true);
}

void THelpForm::keyPressEvent(QKeyEvent* event) {
  // Esc acts when it is released, and only on a modal showing: as the program's only
  // window the help window stays until OK or the close box.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void THelpForm::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1 && !event->isAutoRepeat()) {
    ShowHelp();  // does nothing: this window is the help
    return;
  }
  if (event->key() == Qt::Key_Escape && !event->isAutoRepeat() && isModal() && !FMainWindow) {
    reject();
    return;
  }
  QDialog::keyReleaseEvent(event);
}

// ---- Opening it.

void ShowHelp() {
  if (THelpForm::Exists()) return;
  // Over whatever dialog asked for help, so the window manager keeps it in front.
  QWidget* over = QApplication::activeModalWidget();
  if (!over) over = QApplication::activeWindow();
  THelpForm form(over);
  form.exec();
}

int RunHelpOnly(const std::vector<std::string>& args) {
  QApplication::setApplicationName(QStringLiteral("Torvane Help"));
  QApplication::setWindowIcon(HelpModeWindowIcon());
  // The window's messages draw their pictures from the shared lists.
  PublishImageLists();
  int status = 0;
  // The help-only start opens the data file itself, the same way the game does, but
  // without holding it: it never writes, so it may run beside a game on the same file.
  if (!OpenConfiguredStore(args, status, TStoreAccess::Shared)) return status;
  InstallTranslator(StoredLanguage(*Session().Store));
  {
    THelpForm form(nullptr, true);
    // Closing the window ends the program, whichever way it is closed.
    QObject::connect(&form, &QDialog::finished, qApp, [] { QCoreApplication::exit(0); });
    form.show();
    status = QApplication::exec();
  }
  Session().Store.reset();
  return status;
}
