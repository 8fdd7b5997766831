// The custom controls, driven through a real window: the rotor button's looks and
// clicks, hover reports of all seven controls, image clicks and the bevel.
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <memory>

#include "common/freshsession.h"
#include "ui/ctls.h"
#include "ui/imagelist.h"
#include "ui_fixture.h"

using fixture::TPointer;

namespace {

// Only what paintEvent draws, on a transparent background.
QImage Rendered(QWidget* w) {
  QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so without this fill the transparency checks and image
  // comparisons would read leftovers.
  image.fill(Qt::transparent);
  // Passing DrawChildren alone leaves out DrawWindowBackground, which is on by default and would
  // cover the transparent pixels with the widget's background.
  w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

bool AllTransparent(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) != 0) return false;
  return true;
}

QString ButtonName(Qt::MouseButton b) {
  return b == Qt::LeftButton ? "L" : b == Qt::RightButton ? "R" : b == Qt::MiddleButton ? "M" : "?";
}

}  // namespace

// Each test builds its controls as children of a new window, drives them with a pointer, and
// compares the handlers' entries in FLog with an expected list. The order of the entries matters
// as well as their content.
class ControlsTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;

  // Owns the window and, through Qt's parent rule, every control created with it as parent. That
  // is why the tests create controls with new and mostly never delete them.
  std::unique_ptr<QWidget> FHost;
  QWidget* FOutside = nullptr;  // a spot of the window away from every control
  QStringList FLog;

  // The returned handler runs long after this call, so it holds its own copy of the name. Entering
  // a control named "btn" adds "btn:enter" to FLog.
  TOnHover Hover(const QString& name) {
    return [this, name](QObject*, bool entered) { FLog << name + (entered ? ":enter" : ":leave"); };
  }
  TOnButtonClick Click(const QString& name) {
    return [this, name](QObject*, Qt::MouseButton b) { FLog << name + ":click" + ButtonName(b); };
  }

 private slots:
  void initTestCase() {
    fixture::UseTexts();
    PublishImageLists();
    // The null check comes first, so a missing list fails here and is not dereferenced. Twenty
    // images cover the five button kinds used below, at four images each.
    QVERIFY(Buttons && Buttons->Count() == 20);
  }

  // QtTest calls this before every test function and again before every data row, so neither log
  // entries nor controls carry over from one row to the next.
  void init() {
    FLog.clear();
    FHost = std::make_unique<QWidget>();
    FHost->resize(200, 120);
    FOutside = new QWidget(FHost.get());
    // Covers x 170 to 189 and y 90 to 109. Controls placed by the tests have to stay clear of this
    // area, or moving here would not count as leaving them.
    FOutside->setGeometry(170, 90, 20, 20);
    FHost->show();
    QVERIFY(QTest::qWaitForWindowExposed(FHost.get()));
  }

  // Deletes the window with all its controls, FOutside included. That pointer is invalid until
  // init() sets it again.
  void cleanup() { FHost.reset(); }

  // The index is the code read as two hex digits, minus the base: "5C" is 92, and 92 - 80 = 12.
  void imageCodes_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("index");
    QTest::newRow("first button") << "50" << 0x50 << 0;
    QTest::newRow("hex letter") << "5C" << 0x50 << 12;
    QTest::newRow("lower-case letter") << "5c" << 0x50 << 12;
    QTest::newRow("last kind") << "60" << 0x50 << 16;
    QTest::newRow("below the first") << "4F" << 0x50 << -1;
    // Each digit is judged on its own: "5Z" counts as 0x50 and gives 0, and "G4" counts as 0x04
    // and gives 4 - 80 = -76. HexToInt, by contrast, turns the whole text into 0.
    QTest::newRow("non-hex counts as 0") << "5Z" << 0x50 << 0;
    QTest::newRow("non-hex first digit") << "G4" << 0x50 << -76;
    QTest::newRow("empty code") << "" << 0x50 << -80;
    QTest::newRow("dialog icon") << "48" << 0x40 << 8;
  }
  void imageCodes() {
    QFETCH(QString, code);
    QFETCH(int, base);
    QFETCH(int, index);
    QCOMPARE(ImageCodeIndex(code, base), index);
  }

  // Script steps: in/out move the pointer onto the button or away, dX/uX press or
  // release button X (L, R, M). After each step the look is noted as the current image
  // relative to the base.
  void buttonPointerRules_data() {
    // The looks are offsets from the base image: 0 at rest, 1 under the pointer, 2 with the left
    // button held, 3 with the right.
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("leftOnly");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("looks");
    QTest::addColumn<QStringList>("log");
    const QString b = "btn";
    QTest::newRow("left click") << false << false << "in dL uL out"
                                << "1 2 1 0" << QStringList{b + ":enter", b + ":clickL", b + ":leave"};
    QTest::newRow("right click") << false << false << "in dR uR"
                                 << "1 3 1" << QStringList{b + ":enter", b + ":clickR"};
    // The first press decides the look, so it stays 2 when the right button joins in. The first
    // release ends the press and reports the button released, here the right one; the later left
    // release finds no press and reports nothing.
    QTest::newRow("press left, release right") << false << false << "in dL dR uR uL"
                                               << "1 2 2 1 1" << QStringList{b + ":enter", b + ":clickR"};
    QTest::newRow("middle does nothing") << false << false << "in dM uM"
                                         << "1 1 1" << QStringList{b + ":enter"};
    QTest::newRow("left-only ignores right") << false << true << "in dR uR"
                                             << "1 1 1" << QStringList{b + ":enter"};
    QTest::newRow("left-only takes left") << false << true << "in dL uL"
                                          << "1 2 1" << QStringList{b + ":enter", b + ":clickL"};
    // Locking stops the clicks and the changes of look, but hover reports continue.
    QTest::newRow("locked keeps its look, still hovers")
        << true << false << "in dL uL dR uR out"
        << "0 0 0 0 0 0" << QStringList{b + ":enter", b + ":leave"};
    QTest::newRow("leave while pressed, release outside")
        << false << false << "in dL out uL"
        << "1 2 0 0" << QStringList{b + ":enter", b + ":leave"};
    // Leaving cancels the press for good. Coming back shows the hover look 1, not the pressed look
    // 3, and the release then makes no click.
    QTest::newRow("leave while pressed, come back, release")
        << false << false << "in dR out in uR"
        << "1 3 0 1 1" << QStringList{b + ":enter", b + ":leave", b + ":enter"};
    // Qt reports a quick second press as a double click; it must still act as a full press and
    // give a click of its own.
    QTest::newRow("quick double click counts twice")
        << false << false << "in dL uL dL uL"
        << "1 2 1 2 1" << QStringList{b + ":enter", b + ":clickL", b + ":clickL"};
  }
  void buttonPointerRules() {
    QFETCH(bool, locked);
    QFETCH(bool, leftOnly);
    QFETCH(QString, script);
    QFETCH(QString, looks);
    QFETCH(QStringList, log);

    // The position is passed as top and then left: 20, 30 ends up at x = 30, y = 20. Code "54"
    // gives base image 0x54 - 0x50 = 4.
    auto* btn = new TCustBtn(FHost.get(), Hover("btn"), Click("btn"), 20, 30, "54");
    btn->show();
    QCOMPARE(btn->geometry(), QRect(30, 20, 19, 19));
    QCOMPARE(btn->BaseImage, 4);
    btn->SetLocked(locked);
    btn->LeftOnly = leftOnly;
    TPointer pointer(FHost.get());
    // Starting away from the button makes the first "in" a real entry; a pointer already on it
    // would give no enter report.
    pointer.MoveTo(FOutside);

    QStringList seen;
    for (const QString& step : script.split(' ')) {
      // "in" and "out" also end up with the middle button here, which does no harm because their
      // branches below never use it.
      const Qt::MouseButton button = step.endsWith('L')   ? Qt::LeftButton
                                     : step.endsWith('R') ? Qt::RightButton
                                                          : Qt::MiddleButton;
      if (step == "in")
        pointer.MoveTo(btn);
      else if (step == "out")
        pointer.MoveTo(FOutside);
      else if (step.startsWith('d'))
        pointer.Press(button);
      else
        pointer.Release(button);
      // With base image 4, a held left button shows image 6 and is noted as 2, so the same
      // expected looks would hold for any kind of button.
      seen << QString::number(btn->CurrentImage - btn->BaseImage);
    }
    QCOMPARE(seen.join(' '), looks);
    QCOMPARE(FLog, log);
    // No script ends with a press still open, not even those that leave the button or release a
    // different mouse button.
    QVERIFY(!btn->Pressed);
  }

  void buttonImageBelowFirstDrawsNothing() {
    auto* below = new TCustBtn(FHost.get(), nullptr, nullptr, 0, 0, "4F");
    auto* first = new TCustBtn(FHost.get(), nullptr, nullptr, 0, 20, "50");
    QCOMPARE(below->CurrentImage, -1);
    QVERIFY(AllTransparent(Rendered(below)));
    QImage expected(19, 19, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    {
      // The painter has a scope of its own so that it has finished before the image is read and
      // compared.
      QPainter p(&expected);
      Buttons->Draw(p, 0, 0, 0);
    }
    // Guards the comparison below: if image 0 were blank, a button that draws nothing would pass
    // as well.
    QVERIFY(!AllTransparent(expected));
    QCOMPARE(Rendered(first), expected);
  }

  // A locked knob (an idle board, a won one) must not pass for a live one; a press the
  // demo shows on it still reads in full, and unlocking brings the live look back.
  void aLockedButtonRestsFaded() {
    // The codes are four apart, so their base images are 0, 4, 8, 12 and 16, one for each kind of
    // button.
    for (const char* kind : {"50", "54", "58", "5C", "60"}) {
      auto* live = new TCustBtn(FHost.get(), nullptr, nullptr, 0, 0, kind);
      auto* locked = new TCustBtn(FHost.get(), nullptr, nullptr, 0, 20, kind);
      locked->SetLocked(true);
      const QImage liveLook = Rendered(live);
      QVERIFY2(Rendered(locked) != liveLook, kind);
      live->Press(Qt::RightButton, true);
      // Calling Press directly changes the look even while the button is locked, unlike a press by
      // the pointer, which a locked button ignores.
      locked->Press(Qt::RightButton, true);
      QCOMPARE(Rendered(locked), Rendered(live));
      locked->ResetImage();
      locked->SetLocked(false);
      QCOMPARE(Rendered(locked), liveLook);
      delete live;
      delete locked;
    }
  }

  // The builder turns buttons into other kinds while the pointer may be on them.
  void reconfigureAndLock() {
    auto* btn = new TCustBtn(FHost.get(), Hover("old"), Click("old"), 10, 10, "50");
    btn->show();
    QCOMPARE(btn->cursor().shape(), Qt::PointingHandCursor);
    TPointer pointer(FHost.get());
    pointer.MoveTo(btn);
    pointer.Press(Qt::LeftButton);
    QVERIFY(btn->Pressed);

    // The change arrives in the middle of a press. It drops the press, and the button shows its
    // new resting image, 0x5C - 0x50 = 12, although the pointer is still on it.
    btn->Reconfigure("5C", true, Hover("new"), Click("new"));
    QCOMPARE(btn->BaseImage, 12);
    QCOMPARE(btn->CurrentImage, 12);
    QVERIFY(!btn->Pressed);
    QVERIFY(btn->Locked);
    QCOMPARE(btn->cursor().shape(), Qt::ArrowCursor);
    // This release belongs to the press that was dropped, so neither the old nor the new click
    // handler may report it.
    pointer.Release(Qt::LeftButton);

    btn->SetLocked(false);
    QCOMPARE(btn->cursor().shape(), Qt::PointingHandCursor);
    pointer.Click(Qt::RightButton);
    pointer.MoveTo(FOutside);
    // The pointer never left during the change, so there is no "new:enter"; the entry went to the
    // old handler, while the click and the leave go to the new ones.
    QCOMPARE(FLog, (QStringList{"old:enter", "new:clickR", "new:leave"}));
  }

  void everyControlReportsHover() {
    QWidget* host = FHost.get();
    const QList<QWidget*> controls{new TCustBtn(host, Hover("btn"), nullptr, 0, 0, "50"),
                                   new TCustPnl(host, Hover("pnl")),
                                   new TCustLbl(host, Hover("lbl")),
                                   new TCustShp(host, Hover("shp")),
                                   new TCustImg(host, Hover("img")),
                                   new TCustPic(host, Hover("pic")),
                                   new TCustBvl(host, nullptr, Hover("bvl"))};
    QStringList expected;
    int x = 0;
    for (QWidget* w : controls) {
      // Steps of 22 leave a gap of three pixels between controls. The last one ends at x = 150,
      // short of FOutside at 170.
      w->setGeometry(x, 0, 19, 19);
      w->show();
      x += 22;
      // With this policy Qt delivers right-button events to the control itself and does not pass a
      // context menu request on to its parent.
      QCOMPARE(w->contextMenuPolicy(), Qt::PreventContextMenu);
    }
    TPointer pointer(host);
    pointer.MoveTo(FOutside);
    for (QWidget* w : controls) {
      pointer.MoveTo(w);
      pointer.MoveTo(FOutside);
    }
    for (const char* name : {"btn", "pnl", "lbl", "shp", "img", "pic", "bvl"})
      expected << QString(name) + ":enter" << QString(name) + ":leave";
    QCOMPARE(FLog, expected);
  }

  void imageAndPictureClicks() {
    int clicks = 0;
    auto* img = new TCustImg(FHost.get(), nullptr);
    auto* pic = new TCustPic(FHost.get(), nullptr);
    img->OnClick = pic->OnClick = [&clicks](QObject*) { ++clicks; };
    img->setGeometry(0, 0, 32, 32);
    pic->setGeometry(40, 0, 32, 32);
    img->show();
    pic->show();
    TPointer pointer(FHost.get());
    for (QWidget* w : {static_cast<QWidget*>(img), static_cast<QWidget*>(pic)}) {
      clicks = 0;
      pointer.MoveTo(w);
      pointer.Click(Qt::LeftButton);
      pointer.Click(Qt::RightButton);
      pointer.Press(Qt::LeftButton);
      pointer.MoveTo(FOutside);
      pointer.Release(Qt::LeftButton);
      // Only the plain left click counts. The right click is ignored, and so is the left press
      // that is released after the pointer has left.
      QCOMPARE(clicks, 1);
    }
    pic->MoveTo(100, 50);
    // MoveTo takes x first, unlike the button's constructor, and leaves the size alone.
    QCOMPARE(pic->geometry(), QRect(100, 50, 32, 32));
  }

  void bevelSelection_data() {
    QTest::addColumn<QString>("toggles");
    QTest::addColumn<bool>("selected");
    QTest::newRow("clearing an unselected bevel") << "f" << false;
    QTest::newRow("toggled once") << "t" << true;
    QTest::newRow("toggled twice") << "t t" << false;
    QTest::newRow("toggled then cleared") << "t f" << false;
    QTest::newRow("toggled three times") << "t t t" << true;
  }
  void bevelSelection() {
    QFETCH(QString, toggles);
    QFETCH(bool, selected);
    TCustBvl bevel(nullptr, nullptr, nullptr);
    QCOMPARE(bevel.Style(), TBevelStyle::Raised);
    // SetSelected(true) flips the state and does not simply set it, so a second "t" clears the
    // bevel again. Passing false clears it whatever the state was.
    for (const QString& t : toggles.split(' ')) bevel.SetSelected(t == "t");
    QCOMPARE(bevel.Selected, selected);
    QCOMPARE(bevel.Style(), selected ? TBevelStyle::Lowered : TBevelStyle::Raised);
  }

  void bevelPickAndLooks() {
    QStringList picks;
    auto* bevel = new TCustBvl(
        FHost.get(), [&picks](QObject* sender) { picks << sender->objectName(); }, Hover("bvl"));
    bevel->setObjectName("P_1_1");
    bevel->setGeometry(10, 10, 12, 12);
    bevel->show();
    TPointer pointer(FHost.get());
    pointer.MoveTo(bevel);
    pointer.Click(Qt::LeftButton);
    pointer.Click(Qt::RightButton);
    pointer.MoveTo(FOutside);
    QCOMPARE(picks, QStringList{"P_1_1"});
    QCOMPARE(FLog, (QStringList{"bvl:enter", "bvl:leave"}));

    // A one-pixel edge: light top-left and dark bottom-right when raised, swapped when
    // lowered; the inside stays clear for the piece.
    const QRgb light = bevel->palette().color(QPalette::Light).rgba();
    const QRgb dark = bevel->palette().color(QPalette::Dark).rgba();
    // Were both colours equal, the raised and the lowered edge would look the same and the checks
    // below would prove nothing.
    QVERIFY(light != dark);
    QImage raised = Rendered(bevel);
    // The samples lie partway along each side, away from the corners where light and dark meet. In
    // a bevel of 12 by 12 pixels the right and bottom edges are at 11.
    QCOMPARE(raised.pixel(0, 5), light);
    QCOMPARE(raised.pixel(5, 0), light);
    QCOMPARE(raised.pixel(11, 5), dark);
    QCOMPARE(raised.pixel(5, 11), dark);
    QCOMPARE(qAlpha(raised.pixel(1, 1)), 0);
    bevel->SetSelected(true);
    QImage lowered = Rendered(bevel);
    QCOMPARE(lowered.pixel(0, 5), dark);
    QCOMPARE(lowered.pixel(11, 5), light);
    // The bevel is still selected here. A frame's left side is two pixels wide, dark outside and
    // light inside, so the pixel at x = 1 is no longer clear.
    bevel->SetShape(TBevelShape::Frame);
    QImage groove = Rendered(bevel);
    QCOMPARE(groove.pixel(0, 5), dark);
    QCOMPARE(groove.pixel(1, 5), light);
    bevel->SetShape(TBevelShape::Spacer);
    QVERIFY(AllTransparent(Rendered(bevel)));
  }
};

// Widgets need a full QApplication, which this main creates before the test object is constructed.
QTEST_MAIN(ControlsTest)
#include "controls_test.moc"
