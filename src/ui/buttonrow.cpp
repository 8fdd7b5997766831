/*
 * Builds a dialog's bottom row of one to three buttons and keeps it in place, and makes the
 * picture control for a dialog's icon. CreateButtonRow creates the widgets, has LayoutButtonRow
 * size them from the session's configuration and the buttons' size hints, and then attaches a dock
 * that follows the dialog's resizes. The dock changes just the panel's place and width, so new
 * captions or fonts need another LayoutButtonRow. The widgets belong to their Qt parents;
 * TButtonRow holds plain pointers to them.
 */
#include "ui/buttonrow.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <map>

#include "store/configuration.h"
#include "store/session.h"
#include "ui/ctls.h"
#include "ui/imagelist.h"
#include "ui/uitext.h"

namespace {

// Keeps a panel along the bottom of its parent at the parent's full width.
class TBottomDock : public QObject {
 public:
  explicit TBottomDock(QWidget* panel) : QObject(panel), FPanel(panel) {
    // The panel needs its parent by now. The dock is the panel's child, so both go together.
    panel->parentWidget()->installEventFilter(this);
    Place();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == FPanel->parentWidget() && event->type() == QEvent::Resize) Place();
    return false;
  }

 private:
  void Place() {
    const QWidget* parent = FPanel->parentWidget();
    // The height is read back, so a resize keeps what LayoutButtonRow last set: a 40 high panel in
    // a 400 x 300 parent goes to (0, 260, 400, 40).
    const int h = FPanel->height();
    FPanel->setGeometry(0, parent->height() - h, parent->width(), h);
  }
  QWidget* FPanel;
};

// Space the panel keeps above and below buttons that need more than BPHEIGHT gives.
constexpr int RowMargin = 4;

struct TButtonKind {
  const char* Name;
  const char* CaptionKey;
  QStyle::StandardPixmap Glyph;
};

constexpr TButtonKind ButtonKinds[] = {
    {"BitBtn1", "OKTTL", QStyle::SP_DialogOkButton},
    {"BitBtn2", "CANCELTTL", QStyle::SP_DialogCancelButton},
    {"BitBtn3", "HELPTTL", QStyle::SP_DialogHelpButton},
};

// The style's glyphs of the buttons, decoded once for the run: a dialog is built anew every
// time it opens, and the style decodes its images anew for every icon it is asked for.
QIcon ButtonGlyph(const QWidget* dialog, QStyle::StandardPixmap glyph) {
  QStyle* style = dialog->style();
  // The map is keyed by glyph alone, so a dialog with a style of its own must bypass it.
  if (style != QApplication::style()) return style->standardIcon(glyph, nullptr, dialog);
  static std::map<QStyle::StandardPixmap, QIcon>* glyphs = nullptr;
  if (!glyphs) {
    glyphs = new std::map<QStyle::StandardPixmap, QIcon>;
    // The icons hold pixmaps, which must go before the application does.
    qAddPostRoutine([] {
      delete glyphs;
      glyphs = nullptr;
    });
  }
  auto found = glyphs->find(glyph);
  if (found == glyphs->end())
    found = glyphs->emplace(glyph, style->standardIcon(glyph, nullptr, dialog)).first;
  return found->second;
}

}  // namespace

TButtonRow CreateButtonRow(QDialog* dialog, int count, bool okCloses) {
  // The clamp keeps k - 1 inside the three-entry arrays and guarantees BitBtn1, which is used
  // unchecked below.
  count = qBound(1, count, 3);
  TButtonRow row;
  auto* panel = new TCustPnl(dialog, nullptr);
  panel->setObjectName("BP");
  row.BP = panel;

  QPushButton** places[] = {&row.BitBtn1, &row.BitBtn2, &row.BitBtn3};
  for (int k = 1; k <= count; ++k) {
    const TButtonKind& kind = ButtonKinds[k - 1];
    auto* button = new QPushButton(Txt(kind.CaptionKey), panel);
    button->setObjectName(kind.Name);
    button->setIcon(ButtonGlyph(dialog, kind.Glyph));
    *places[k - 1] = button;
  }
  LayoutButtonRow(row);
  new TBottomDock(panel);

  row.BitBtn1->setDefault(true);
  if (okCloses) QObject::connect(row.BitBtn1, &QPushButton::clicked, dialog, &QDialog::accept);
  if (row.BitBtn2) QObject::connect(row.BitBtn2, &QPushButton::clicked, dialog, &QDialog::reject);
  return row;
}

void LayoutButtonRow(TButtonRow& row) {
  QSize need;
  // All buttons share one size, the widest and the tallest hint: 80 x 26 and 95 x 24 give 95 x 26.
  for (const QPushButton* button : {row.BitBtn1, row.BitBtn2, row.BitBtn3})
    if (button) need = need.expandedTo(button->sizeHint());
  row.Left = std::max(Session().Config.BtnLeft, 0);
  row.ButtonWidth = std::max(Session().Config.BtnWidth, need.width());
  row.ButtonHeight = std::max(Session().Config.BtnHeight, need.height());
  // With buttons 25 high and BpHeight 30, 25 + 2 * 4 = 33 wins and Top becomes 4.
  row.Height = std::max(Session().Config.BpHeight, row.ButtonHeight + 2 * RowMargin);
  row.Top = (row.Height - row.ButtonHeight) / 2;

  const QWidget* dialog = row.BP->parentWidget();
  row.BP->setGeometry(0, dialog->height() - row.Height, dialog->width(), row.Height);
  QPushButton* buttons[] = {row.BitBtn1, row.BitBtn2, row.BitBtn3};
  for (int k = 1; k <= row.Count(); ++k)
    buttons[k - 1]->setGeometry(k * row.Left + (k - 1) * row.ButtonWidth, row.Top, row.ButtonWidth,
                                row.ButtonHeight);
}

int TButtonRow::Count() const {
  // Relies on the buttons being filled in order, without gaps.
  return BitBtn3 ? 3 : BitBtn2 ? 2 : BitBtn1 ? 1 : 0;
}

int TButtonRow::Width() const {
  // Three buttons with Left 10 and ButtonWidth 80 need 3 * 90 + 10 = 280.
  return Count() * (Left + ButtonWidth) + Left;
}

// A code below "40" gives a negative index ("3F" is -1), for which TCustImg draws nothing.
int DialogIconIndex(const QString& code) {
  return ImageCodeIndex(code, 0x40);
}

TCustImg* CreateDialogIcon(QWidget* parent, const QString& code) {
  auto* icon = new TCustImg(parent, nullptr);
  icon->setGeometry(4, 4, 32, 32);
  icon->SetImage(Pictures, DialogIconIndex(code));
  return icon;
}
