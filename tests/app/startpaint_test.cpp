// What the first start paints: the artwork it shows, nothing of the colour sets, looks,
// pictures and menus it does not. A process of its own, so that no test before it painted any.
#include <QMenu>
#include <QtTest>
#include <set>

#include "app_fixture.h"
#include "common/freshsession.h"
#include "model/random.h"
#include "store/session.h"
#include "ui/imagelist.h"

class StartPaintTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;

 private slots:
  void aStartPaintsTheImagesItShowsAndNoOthers() {
    SetTestSeed(3);
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.grab();  // every control painted, as on the screen

    std::set<std::pair<const TImageList*, int>> shown;
    for (const TCustImg* image : w.findChildren<TCustImg*>())
      if (image->isVisible()) shown.emplace(image->Images, image->ImageIndex);
    for (const TCustBtn* button : w.findChildren<TCustBtn*>())
      if (button->isVisible()) shown.emplace(Buttons, button->CurrentImage);
    // A board of pieces of one colour set, its border and its rotor buttons.
    QVERIFY(shown.size() >= 8 + 1);
    for (const TImageList* list : {GameTiles, TargetTiles, Buttons, Pictures})
      for (int i = 0; i < list->Count(); ++i)
        QVERIFY2(list->Painted(i) == (shown.count({list, i}) > 0),
                 qPrintable(QStringLiteral("list of %1 images, image %2").arg(list->Count()).arg(i)));

    // The menus' pictures wait for their menus to open.
    for (int i = 0; i < MenuImages->Count(); ++i) QVERIFY(!MenuImages->Painted(i));
    const struct {
      const char* Menu;
      const char* Item;
      int Image;
    } items[] = {{"GameMenu", "NewGameItem", 0},
                 {"GameMenu", "ExitItem", 9},
                 {"ViewMenu", "ZoomInItem", 25},
                 {"HelpMenu", "AboutItem", 13}};
    for (const auto& item : items) QVERIFY(w.findChild<QAction*>(QLatin1String(item.Item))->icon().isNull());
    for (const auto& item : items) {
      auto* menu = w.findChild<QMenu*>(QLatin1String(item.Menu));
      menu->popup(w.mapToGlobal(QPoint(0, 0)));
      const QAction* action = w.findChild<QAction*>(QLatin1String(item.Item));
      QCOMPARE(action->icon().pixmap(16).toImage(), MenuImages->Pixmap(item.Image).toImage());
      menu->hide();
    }
    SetTestSeed(std::nullopt);
  }
};

QTEST_MAIN(StartPaintTest)
#include "startpaint_test.moc"
