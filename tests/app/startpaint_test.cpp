// What the first start paints: the artwork it shows, nothing of the colour sets, looks
// and pictures it does not. A process of its own, so that no test before it painted any.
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
    SetTestSeed(std::nullopt);
  }
};

QTEST_MAIN(StartPaintTest)
#include "startpaint_test.moc"
