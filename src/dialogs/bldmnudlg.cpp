// The builder's small command menu: one or two commands as icon and text, picked
// with a click, or from the keyboard (Tab goes from command to command, Enter or Space
// picks one); Esc or the close box picks nothing.
#include "dialogs/bldmnudlg.h"

#include <QDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <algorithm>

#include "store/configuration.h"
#include "ui/artwork.h"
#include "ui/ctls.h"
#include "ui/imagelist.h"
#include "ui/placement.h"
#include "ui/uitext.h"

namespace {

const char* const kItemTexts[] = {"BLDCRETXT", "BLDCMPLTXT", "BLDDELTXT"};

}  // namespace

class TBldMnuDlg : public QDialog {
 public:
  TBldMnuDlg(int kind) : Imgs(16, 16) {
    setObjectName(QStringLiteral("BldMnuDlg"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setWindowTitle(Txt("BLDMNUCAP"));
    PaintBuilderMenuImages(Imgs);
    Panel1 = new TCustPnl(this, TOnHover());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    FormCreate(kind);
  }

  // Tag of the chosen item (0 define, 1 complete, 2 delete), or -1.
  int Chosen = -1;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape) {
      reject();
      return;
    }
    QDialog::keyPressEvent(event);
  }

 private:
  void FormCreate(int kind) {
    const int h = QFontMetrics(font()).height();
    int width;
    int height;
    if (kind == 1) {
      AddItem(1, 4, 4);
      AddItem(2, 4, h + 8);
      // Wide enough for both commands, so that a longer second text is not cut off.
      width = std::max(TextWidth(this, Txt(kItemTexts[1])), TextWidth(this, Txt(kItemTexts[2]))) + 32;
      height = 2 * h + 14;
    } else {
      const int tag = kind == 0 ? 0 : 2;
      AddItem(tag, 4, 4);
      width = TextWidth(this, Txt(kItemTexts[tag])) + 32;
      height = h + 10;
    }
    width = std::max(width, TitleRoom());
    setFixedSize(width, height);
    Panel1->setGeometry(0, 0, width, height);
  }

  // The window manager cuts a caption it has no room for down to its first and last
  // letters. Its title font is its own, so the caption is measured in bold, wider than
  // the usual title fonts, with room for the icon and three buttons beside it.
  int TitleRoom() const {
    QFont bold = font();
    bold.setBold(true);
    constexpr int titleItems = 4;  // the icon and three buttons
    constexpr int buttonRoom = 24;
    return QFontMetrics(bold).horizontalAdvance(windowTitle()) + titleItems * buttonRoom + 16;
  }

  void AddItem(int tag, int x, int y) {
    auto hover = [this, tag](QObject*, bool entered) { Highlight(tag, entered); };
    auto* icon = new TCustImg(Panel1, hover);
    icon->setObjectName(QStringLiteral("Img%1").arg(tag));
    icon->SetImage(&Imgs, tag);
    icon->setGeometry(x, y, Imgs.Width(), Imgs.Height());
    icon->setCursor(Qt::PointingHandCursor);
    icon->setProperty("Tag", tag);
    icon->OnClick = [this, tag](QObject*) { Choose(tag); };

    auto* label = new TItemLabel(Panel1, hover, [this, tag] { Choose(tag); });
    label->setObjectName(QStringLiteral("Lbl%1").arg(tag));
    label->setText(Txt(kItemTexts[tag]));
    label->setProperty("Tag", tag);
    label->setCursor(Qt::PointingHandCursor);
    label->move(x + 22, y);
    label->adjustSize();
    SetColour(label, Qt::black);
    Labels[tag] = label;
  }

  void Highlight(int tag, bool on) {
    if (Labels[tag]) SetColour(Labels[tag], on ? Qt::blue : Qt::black);
  }

  static void SetColour(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
  }

  void Choose(int tag) {
    Chosen = tag;
    accept();
  }

  // A label that also reports a left click, and takes the keyboard focus: the focused
  // command is lit as the one under the pointer, Enter or Space picks it.
  class TItemLabel : public TCustLbl {
   public:
    TItemLabel(QWidget* owner, TOnHover hover, std::function<void()> click)
        : TCustLbl(owner, std::move(hover)), FClick(std::move(click)) {
      setFocusPolicy(Qt::StrongFocus);
    }

   protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
      if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && FClick)
        FClick();
    }
    void keyPressEvent(QKeyEvent* event) override {
      const int key = event->key();
      if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && FClick) {
        FClick();
        return;
      }
      TCustLbl::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override {
      TCustLbl::focusInEvent(event);
      if (OnHover) OnHover(this, true);
    }
    void focusOutEvent(QFocusEvent* event) override {
      TCustLbl::focusOutEvent(event);
      if (OnHover) OnHover(this, false);
    }

   private:
    std::function<void()> FClick;
  };

  TImageList Imgs;
  TCustPnl* Panel1;
  QLabel* Labels[3] = {nullptr, nullptr, nullptr};
};

TBuilderCommand ExecuteBldMnuDlg(QPoint pos, int kind) {
  TBldMnuDlg menu(kind);
  PlaceFrameAt(&menu, pos);
  if (menu.exec() != QDialog::Accepted || menu.Chosen < 0) return bcNone;
  return static_cast<TBuilderCommand>(menu.Chosen + 1);
}
