#include "ui/buttonrow.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPushButton>
#include <QStyle>

#include "store/configuration.h"
#include "ui/ctls.h"
#include "ui/imagelist.h"
#include "ui/uitext.h"

namespace {

// Keeps a panel along the bottom of its parent at the parent's full width.
class TBottomDock : public QObject {
 public:
  explicit TBottomDock(QWidget* panel) : QObject(panel), FPanel(panel) {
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
    const int h = FPanel->height();
    FPanel->setGeometry(0, parent->height() - h, parent->width(), h);
  }
  QWidget* FPanel;
};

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

}  // namespace

TButtonRow CreateButtonRow(QDialog* dialog, int count, bool okCloses) {
  count = qBound(1, count, 3);
  TButtonRow row;
  auto* panel = new TCustPnl(dialog, nullptr);
  panel->setObjectName("BP");
  panel->resize(dialog->width(), Config.BpHeight);
  new TBottomDock(panel);
  row.BP = panel;

  const int top = (Config.BpHeight - Config.BtnHeight) / 2;
  QPushButton** places[] = {&row.BitBtn1, &row.BitBtn2, &row.BitBtn3};
  for (int k = 1; k <= count; ++k) {
    const TButtonKind& kind = ButtonKinds[k - 1];
    auto* button = new QPushButton(Txt(kind.CaptionKey), panel);
    button->setObjectName(kind.Name);
    button->setIcon(dialog->style()->standardIcon(kind.Glyph, nullptr, button));
    button->setGeometry(k * Config.BtnLeft + (k - 1) * Config.BtnWidth, top, Config.BtnWidth,
                        Config.BtnHeight);
    *places[k - 1] = button;
  }

  row.BitBtn1->setDefault(true);
  if (okCloses) QObject::connect(row.BitBtn1, &QPushButton::clicked, dialog, &QDialog::accept);
  if (row.BitBtn2) QObject::connect(row.BitBtn2, &QPushButton::clicked, dialog, &QDialog::reject);
  return row;
}

int DialogIconIndex(const QString& code) {
  return ImageCodeIndex(code, 0x40);
}

TCustImg* CreateDialogIcon(QWidget* parent, const QString& code) {
  auto* icon = new TCustImg(parent, nullptr);
  icon->setGeometry(4, 4, 32, 32);
  icon->SetImage(Pictures, DialogIconIndex(code));
  return icon;
}
