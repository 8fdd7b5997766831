// What the first start paints: the artwork it shows, nothing of the colour sets, looks,
// pictures and menus it does not, and no image format plugin loaded on the way. A process of
// its own, so that no test before it painted any or loaded one.
#include <QFile>
#include <QMenu>
#include <QStyleFactory>
#include <QtTest>
#include <map>
#include <memory>
#include <set>

#include "app_fixture.h"
#include "common/freshsession.h"
#include "model/random.h"
#include "platform/regularfile.h"
#include "store/session.h"
#include "store/sessioncore.h"
#include "ui/application.h"
#include "ui/gamestyle.h"
#include "ui/imagelist.h"

namespace {

// The image format plugins mapped into this process (their file names).
QStringList LoadedImagePlugins() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return {QStringLiteral("(maps unreadable)")};
  QStringList found;
  for (const QByteArray& line : maps.readAll().split('\n'))
    if (const qsizetype at = line.indexOf("/imageformats/"); at >= 0) {
      const QString name = QString::fromUtf8(line.mid(at + 14));
      if (!found.contains(name)) found << name;
    }
  return found;
}

}  // namespace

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

  // Reading a PNG, BMP or icon by content, the image reader asks every format plugin on the
  // machine; the menu bar's overflow arrow is such a reading in the stock style.
  void noImagePluginIsLoadedOnTheWayToTheFirstPaint() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    {
      TPuz1 w;
      w.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      w.grab();
      QCOMPARE(LoadedImagePlugins(), QStringList());
    }
    // The icon file reads through the icon plugin alone.
    QVERIFY(!ReadIconFile(QStringLiteral(TORVANE_GAME_DIR "/torvane.ico")).isNull());
    QCOMPARE(LoadedImagePlugins(), QStringList{QStringLiteral("libqico.so")});

    // The overflow arrows and the dialog buttons' glyphs the program's style gives are read
    // without another plugin (a question's dialog shows the glyphs), and they are the stock
    // ones, pixel for pixel. The stock style lists its largest dialog glyphs as 128 pixels
    // square, which one of the pictures is not: their sizes are compared up to that one.
    const auto* style = qobject_cast<TGameStyle*>(QApplication::style());
    QVERIFY(style);
    const QStyle::StandardPixmap glyphs[] = {
        QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
        QStyle::SP_DialogOkButton, QStyle::SP_DialogCancelButton, QStyle::SP_DialogHelpButton};
    const int sizes[] = {8, 16, 32};
    using TKey = std::pair<QStyle::StandardPixmap, int>;
    std::map<TKey, QImage> ours;
    for (const auto which : glyphs) {
      const QIcon icon = QApplication::style()->standardIcon(which);
      QVERIFY(!icon.isNull());
      for (const int size : sizes) ours[TKey(which, size)] = icon.pixmap(size).toImage();
    }
    QCOMPARE(LoadedImagePlugins(), QStringList{QStringLiteral("libqico.so")});
    const std::unique_ptr<QStyle> stock(QStyleFactory::create(style->baseStyle()->name()));
    QVERIFY(stock);
    const auto upTo128 = [](QList<QSize> list) {
      for (QSize& size : list) size = size.boundedTo(QSize(128, 126));
      return list;
    };
    for (const auto which : glyphs) {
      const QIcon theirs = stock->standardIcon(which);
      QCOMPARE(upTo128(QApplication::style()->standardIcon(which).availableSizes()),
               upTo128(theirs.availableSizes()));
      for (const int size : sizes) QCOMPARE(ours[TKey(which, size)], theirs.pixmap(size).toImage());
    }
  }
};

// The program's own application object, which sets the program's style.
int main(int argc, char** argv) {
  TApplication app(argc, argv);
  StartPaintTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "startpaint_test.moc"
