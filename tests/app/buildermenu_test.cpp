// The builder's command menu under a real window manager: its caption is shown whole.
// A window of the same caption and kind, wide enough for any caption, shows what the
// title bar looks like uncut; the menu's title bar must read the same.
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

#include "app_fixture.h"
#include "common/testkit.h"
#include "common/xcbframe.h"
#include "dialogs/bldmnudlg.h"
#include "ui/uitext.h"

namespace {

// The title bar of a framed window as the screen shows it, from the left end of the
// frame over width pixels.
QImage TitleBar(const QWidget* w, int width) {
  const QRect frame = w->frameGeometry();
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, frame.x(), frame.y(), width, xcbframe::Top)
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// The caption as drawn: the first run of white columns right of the window icon, cut
// off where a gap wider than any between two letters begins (the buttons come after
// one). Openbox centres the caption, so only its own pixels can be compared.
QImage Caption(const QImage& bar) {
  constexpr int iconEnd = 22;
  constexpr int letterGap = 5;
  auto white = [&bar](int x) {
    for (int y = 0; y < bar.height(); ++y)
      if (qMin(qRed(bar.pixel(x, y)), qMin(qGreen(bar.pixel(x, y)), qBlue(bar.pixel(x, y)))) > 235)
        return true;
    return false;
  };
  int first = iconEnd;
  while (first < bar.width() && !white(first)) ++first;
  int last = first;
  for (int x = first; x < bar.width() && x - last <= letterGap; ++x)
    if (white(x)) last = x;
  return bar.copy(first, 0, last - first + 1, bar.height());
}

void SaveShot(const QImage& image, const QString& name) {
  const QByteArray folder = qgetenv("TORVANE_SHOTS");
  if (!folder.isEmpty()) image.save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
}

}  // namespace

class BuilderMenuTest : public QObject {
  Q_OBJECT

 private slots:
  void captionIsShownWhole_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("define") << 0;
    QTest::newRow("complete or delete") << 1;
    QTest::newRow("delete") << 2;
  }

  void captionIsShownWhole() {
    QFETCH(int, kind);
    TGameFolder folder(QuietSettings());
    QVERIFY(folder.Open());

    QDialog uncut;
    uncut.setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::CustomizeWindowHint);
    uncut.setWindowTitle(Txt("BLDMNUCAP"));
    uncut.setFixedSize(600, 40);
    uncut.move(100, 600);
    uncut.show();
    QVERIFY(xcbframe::WaitFramed(&uncut));
    // Grabbed while it has the focus, so that both bars wear the active colours.
    uncut.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&uncut));
    const QImage uncutBar = TitleBar(&uncut, uncut.frameGeometry().width());
    SaveShot(uncutBar, QStringLiteral("uncut%1").arg(kind));

    QImage menuBar;
    int width = 0;
    testkit::WhenModalNamed("BldMnuDlg", [&](QWidget* d) {
      if (xcbframe::WaitFramed(d)) {
        width = d->frameGeometry().width();
        menuBar = TitleBar(d, width);
        SaveShot(QGuiApplication::primaryScreen()
                     ->grabWindow(0, d->frameGeometry().x(), d->frameGeometry().y(), width,
                                  d->frameGeometry().height())
                     .toImage(),
                 QStringLiteral("buildermenu%1").arg(kind));
      }
      static_cast<QDialog*>(d)->reject();
    });
    QCOMPARE(ExecuteBldMnuDlg(QPoint(100, 100), kind), bcNone);
    QVERIFY(width > 0);
    const QImage shown = Caption(menuBar), whole = Caption(uncutBar);
    SaveShot(shown, QStringLiteral("caption%1").arg(kind));
    QVERIFY(whole.width() > 10);
    QCOMPARE(shown, whole);
  }
};

QTEST_MAIN(BuilderMenuTest)
#include "buildermenu_test.moc"
