// The about box: its texts, its width for long product names and addresses, the address
// switch, the links, and where it opens.
#include "dialogs/aboutbox.h"

#include <QLabel>
#include <QPushButton>

#include "common/freshsession.h"
#include "help_fixture.h"
#include "ui/uitext.h"

using namespace help;

namespace {

// WindowText is the palette role a label draws its text with. A button uses ButtonText instead, so
// the switch's colour is read separately.
QColor TextColour(const QWidget* w) {
  return w->palette().color(QPalette::WindowText);
}

// Left edge of w in the box's own coordinates.
int LeftInBox(const QWidget* w, const QWidget* box) {
  // x() counts from the direct parent, so widgets in different panels can be compared only after
  // mapping to the box, which must be an ancestor of w.
  return w->mapTo(box, QPoint(0, 0)).x();
}

}  // namespace

// Each test sets up a TGameFolder with its data entries before any box exists. Four of them then
// build a TAboutBox and call FormShow() themselves, so they can inspect it without a modal loop;
// linksAndShowing() goes through ShowAboutBox() to cover the modal path, the position and the
// closing keys.
class AboutBoxTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;

 private slots:
  void texts_data();
  void texts();
  void layout();
  void widthFitsEveryText_data();
  void widthFitsEveryText();
  void switchingTwiceRestoresPrimary();
  void linksAndShowing();
};

void AboutBoxTest::texts_data() {
  QTest::addColumn<QString>("vernum");
  QTest::addColumn<QString>("version");
  QTest::newRow("version number") << "2.5"
                                  << "Version 2.5";
  // The blank after "Version" stays even with nothing to follow it, so the expected text ends in a
  // space.
  QTest::newRow("empty VERNUM: the text and one blank") << ""
                                                        << "Version ";
}

void AboutBoxTest::texts() {
  QFETCH(QString, vernum);
  QFETCH(QString, version);
  // Declared ahead of the box, the folder is in place before the box fills its texts and is
  // destroyed after it.
  TGameFolder folder(With(Entries(), {"VERNUM=" + vernum.toStdString()}));
  TAboutBox box;
  // The box is not shown in this test: FormShow() alone has to fill the texts.
  box.FormShow();

  QCOMPARE(box.windowTitle(), QStringLiteral("About Torvane"));
  QCOMPARE(box.Product->text(), QStringLiteral("Torvane"));
  QCOMPARE(box.Version->text(), version);
  QCOMPARE(box.VersionDate->text(), QStringLiteral("December 2026"));
  QCOMPARE(box.AuthorL->text(), QStringLiteral("Author : "));
  QCOMPARE(box.HomeL->text(), QStringLiteral("Home page : "));
  QCOMPARE(box.EmailL->text(), QStringLiteral("E-mail : "));
  QCOMPARE(box.Author->text(), QStringLiteral("The Torvane developers"));
  QCOMPARE(box.Home->text(), QStringLiteral("https://torvane.example.org/"));
  QCOMPARE(box.EMail->text(), QStringLiteral("torvane@example.org"));
  QCOMPARE(box.BitBtn1->text(), QStringLiteral("OK"));
  QCOMPARE(box.URLSW->text(), QStringLiteral("Other addresses"));
}

void AboutBoxTest::layout() {
  TGameFolder folder(Entries());
  TAboutBox box;
  box.FormShow();
  box.show();

  QCOMPARE(box.TP->geometry(), QRect(0, 0, box.width(), 91));
  QCOMPARE(box.Panel9->geometry(), QRect(7, 7, 68, 68));
  QCOMPARE(box.Image1->geometry(), QRect(18, 18, 32, 32));
  // Three rows of 25 and 11 pixels more make 86, so the whole box is 91 + 86 + 42 = 219 high and
  // the bottom panel starts at 177.
  QCOMPARE(box.MP->height(), 3 * 25 + 11);
  QCOMPARE(box.LP->height(), box.MP->height());
  QCOMPARE(box.height(), 91 + box.MP->height() + 42);
  QCOMPARE(box.BP->geometry(), QRect(0, box.height() - 42, box.width(), 42));
  // One pixel lower than in the other dialogs.
  QCOMPARE(box.BitBtn1->geometry(), QRect(8, (42 - 28) / 2 + 1, 92, 28));
  QCOMPARE(box.URLSW->y(), box.BitBtn1->y());
  // QRect::right() is the last pixel inside the rectangle, one less than left plus width, hence
  // the + 1. The button ends 4 pixels before the box does.
  QCOMPARE(box.URLSW->geometry().right() + 1, box.width() - 4);

  // Rows 25 pixels high, captions beside their values; product, version and date line up
  // with the values.
  const QLabel* captions[] = {box.AuthorL, box.HomeL, box.EmailL};
  // Same order as the captions, since the loop pairs them by index.
  const QLabel* values[] = {box.Author, box.Home, box.EMail};
  for (int i = 0; i < 3; ++i) {
    QCOMPARE(captions[i]->height(), 25);
    QCOMPARE(values[i]->mapTo(&box, QPoint()).y(), captions[i]->mapTo(&box, QPoint()).y());
    // The alignment is a set of flags; testing the one bit leaves the vertical alignment open.
    QVERIFY(captions[i]->alignment() & Qt::AlignRight);
    QCOMPARE(TextColour(captions[i]), CaptionMaroon);
    QVERIFY(LeftInBox(values[i], &box) > captions[i]->geometry().right());
  }
  for (const QLabel* top : {box.Product, box.Version, box.VersionDate})
    QCOMPARE(LeftInBox(top, &box), LeftInBox(box.Author, &box));
  QCOMPARE(TextColour(box.Product), QColor(0, 128, 0));
  QVERIFY(box.Product->font().bold());
  // pixelSize() gives -1 for a font sized in points, so this also requires that the size was set
  // in pixels.
  QCOMPARE(box.Product->font().pixelSize(), 24);
  QVERIFY(box.Version->font().bold() && box.VersionDate->font().bold());
  QCOMPARE(TextColour(box.Home), LinkBlue);
  QCOMPARE(TextColour(box.EMail), LinkBlue);
  QCOMPARE(box.Home->cursor().shape(), Qt::PointingHandCursor);
  QCOMPARE(box.EMail->cursor().shape(), Qt::PointingHandCursor);
}

// Each row makes a different text the widest, so a width taken from just one or two of the three
// fails somewhere.
void AboutBoxTest::widthFitsEveryText_data() {
  QTest::addColumn<QString>("product");
  QTest::addColumn<QString>("homePage");
  QTest::addColumn<QString>("altHomePage");
  QTest::addColumn<QString>("widest");  // "product", "home" or "alternative"
  QTest::newRow("address wider") << "Torvane"
                                 << "https://torvane.example.org/a/rather/long/path/"
                                 << "https://x.org/"
                                 << "home";
  QTest::newRow("product wider") << "Torvane Rotor Rings Deluxe"
                                 << "https://x.org/"
                                 << "https://y.org/"
                                 << "product";
  // The alternative address must fit too, or switching would cut it short.
  QTest::newRow("alternative address wider") << "Torvane"
                                             << "https://x.org/"
                                             << "https://www.example.org/torvane/a/much/longer/path/"
                                             << "alternative";
}

void AboutBoxTest::widthFitsEveryText() {
  QFETCH(QString, product);
  QFETCH(QString, homePage);
  QFETCH(QString, altHomePage);
  QFETCH(QString, widest);
  TGameFolder folder(
      With(Entries(), {"PRODUCT=" + product.toStdString(), "HOMEPAGE=" + homePage.toStdString(),
                       "AHOMEPAGE=" + altHomePage.toStdString()}));
  TAboutBox box;
  box.FormShow();
  box.show();

  // Home holds one address at a time, so its size hint could not tell the width of the other. Both
  // addresses are therefore measured as given text, while the product label can be asked directly.
  const int widestWidth = widest == "product" ? box.Product->sizeHint().width()
                          : widest == "home"  ? TextWidth(box.Home, homePage)
                                              : TextWidth(box.Home, altHomePage);
  // Caption column, three spacers, the widest text.
  QCOMPARE(box.width(), box.LP->width() + 3 * 5 + widestWidth);
  // The caption column keeps its width and the value panel takes all the rest, here 15 pixels plus
  // the widest text.
  QCOMPARE(box.MP->width(), box.width() - box.LP->width());
  QVERIFY(LeftInBox(box.Product, &box) + box.Product->sizeHint().width() <= box.width());
  // The first round checks the primary address and then switches; the second checks the
  // alternative one in the same unchanged box and switches back.
  for (int click = 0; click < 2; ++click) {
    QVERIFY(LeftInBox(box.Home, &box) + TextWidth(box.Home, box.Home->text()) <= box.width());
    QTest::mouseClick(box.URLSW, Qt::LeftButton);
  }
}

void AboutBoxTest::switchingTwiceRestoresPrimary() {
  TGameFolder folder(Entries());
  TAboutBox box;
  box.FormShow();
  box.show();

  // One click has to change the addresses, the colours and the button's own caption together.
  QTest::mouseClick(box.URLSW, Qt::LeftButton);
  QCOMPARE(box.Home->text(), QStringLiteral("https://www.example.org/torvane/"));
  QCOMPARE(box.EMail->text(), QStringLiteral("support@example.org"));
  QCOMPARE(box.URLSW->text(), QStringLiteral("Main addresses"));
  QCOMPARE(TextColour(box.Home), LinkPurple);
  QCOMPARE(TextColour(box.HomeL), CaptionNavy);
  QCOMPARE(TextColour(box.EmailL), CaptionNavy);
  // The button wears the link colour of the set it would bring up: blue while the purple
  // alternative addresses show, purple while the blue main ones do.
  QCOMPARE(box.URLSW->palette().color(QPalette::ButtonText), LinkBlue);
  // The button is refitted to its new caption with 32 pixels to spare. Its right edge stays 4
  // pixels from the box's edge, so it is the left edge that moves.
  QCOMPARE(box.URLSW->width(), TextWidth(box.URLSW, QStringLiteral("Main addresses")) + 32);
  QCOMPARE(box.URLSW->geometry().right() + 1, box.width() - 4);

  // The second click must undo everything the first one changed, the captions' colours and the
  // button's width included.
  QTest::mouseClick(box.URLSW, Qt::LeftButton);
  QCOMPARE(box.Home->text(), QStringLiteral("https://torvane.example.org/"));
  QCOMPARE(box.EMail->text(), QStringLiteral("torvane@example.org"));
  QCOMPARE(box.URLSW->text(), QStringLiteral("Other addresses"));
  QCOMPARE(TextColour(box.Home), LinkBlue);
  QCOMPARE(TextColour(box.EMail), LinkBlue);
  QCOMPARE(TextColour(box.HomeL), CaptionMaroon);
  QCOMPARE(TextColour(box.EmailL), CaptionMaroon);
  QCOMPARE(box.URLSW->palette().color(QPalette::ButtonText), LinkPurple);
  QCOMPARE(box.URLSW->width(), TextWidth(box.URLSW, QStringLiteral("Other addresses")) + 32);
  // The author is no link and keeps its colour.
  QCOMPARE(TextColour(box.Author), box.palette().color(QPalette::WindowText));
}

void AboutBoxTest::linksAndShowing() {
  TGameFolder folder(Entries());
  // Must exist before the links are clicked; it collects the opened addresses in order for the
  // comparison at the end.
  TUrlRecorder desktop;
  QPoint shownAt;
  int closedBy = 0;
  auto closeWith = [&](Qt::Key key) {
    // The handler runs only once the box is open, after closeWith() has returned. The key is
    // therefore captured by value, while the results go by reference to locals that outlive the
    // call.
    WhenModal(Named("AboutBox"), [&, key](QWidget* box) {
      // The position is noted while the box is open, to be compared after ShowAboutBox() has
      // returned.
      shownAt = box->pos();
      QTest::mouseClick(box->findChild<QLabel*>("Home"), Qt::LeftButton);
      QTest::mouseClick(box->findChild<QLabel*>("EMail"), Qt::LeftButton);
      // The author is plain text: this click must add nothing to the recorded addresses.
      QTest::mouseClick(box->findChild<QLabel*>("Author"), Qt::LeftButton);
      QTest::keyClick(box, key);
      // Counted here and compared after the loop, so a handler that never ran is noticed as well
      // as a key that left the box open.
      if (!box->isVisible()) ++closedBy;
    });
  };

  for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
    // The handler has to be arranged first, because ShowAboutBox() does not return until the box
    // closes.
    closeWith(key);
    ShowAboutBox(QPoint(123, 87));
    QCOMPARE(shownAt, QPoint(123, 87));
  }
  QCOMPARE(closedBy, 2);
  // Two openings with three clicks each give four addresses, not six. The e-mail label shows the
  // bare address, and the mailto: prefix appears only in what is opened.
  QCOMPARE(desktop.Urls, QStringList({"https://torvane.example.org/", "mailto:torvane@example.org",
                                      "https://torvane.example.org/", "mailto:torvane@example.org"}));
}

// Widgets need a QApplication, which this macro creates before running the tests.
QTEST_MAIN(AboutBoxTest)
#include "aboutbox_test.moc"
