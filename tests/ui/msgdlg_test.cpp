// The message dialog: how a text becomes one or two lines, the pixel layout for the
// shipped and for odd sizes, the kinds, the answers, and the client area of the windows
// that anchor it.
#include "ui/msgdlg.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include "common/freshsession.h"
#include "store/session.h"
#include "ui/ctls.h"
#include "ui/imagelist.h"
#include "ui/uitext.h"
#include "ui_fixture.h"

// QFETCH and addColumn store values in QVariant, which needs each custom type declared as a
// metatype. The macro specialises a Qt template, so it has to stand at global scope, outside the
// namespace below.
Q_DECLARE_METATYPE(TMsgKind)
Q_DECLARE_METATYPE(fixture::TSizes)

namespace {

// Counts the keys that reach it.
class TKeyCounter : public QObject {
 public:
  int Keys = 0;
  // Overriding event() sees a posted key as well as a sent one, and a plain QObject needs no focus
  // or window to get it. The answers test uses this to learn when a queued key is delivered.
  bool event(QEvent* e) override {
    if (e->type() == QEvent::KeyPress) ++Keys;
    return QObject::event(e);
  }
};

bool IsShownLine(const TMsgDlg& dlg, const QWidget* w) {
  // isVisible() would be false for everything in a dialog that was prepared but not shown.
  // isVisibleTo() tells whether the widget would appear if the dialog were shown now.
  return w->isVisibleTo(&dlg);
}

// Rect of w in the dialog's client coordinates.
QRect InDialog(const TMsgDlg& dlg, const QWidget* w) {
  // geometry() counts from the direct parent, and some of these widgets are nested in panels, so
  // the position is mapped up to the dialog before rectangles are compared.
  return QRect(w->mapTo(&dlg, QPoint(0, 0)), w->size());
}

int MessageDialogsAlive() {
  int n = 0;
  // The cast gives null for other windows, so each dialog adds 1 and the rest add 0. The list
  // holds hidden top-level widgets too, so a dialog that was closed but not destroyed is still
  // counted.
  for (QWidget* w : QApplication::topLevelWidgets()) n += qobject_cast<TMsgDlg*>(w) != nullptr;
  return n;
}

}  // namespace

// Most tests build a TMsgDlg on the stack, call Prepare and read the result without showing it, so
// the layout must be complete when Prepare returns. Only the answers test goes through
// ShowMessageDialog and its modal loop. Qt Test runs a test slot once for every row that its slot
// with the _data suffix adds.
class MsgDlgTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;

 private slots:
  // Runs once before the tests. Captions and titles come from the session's texts and the kinds
  // test compares against Pictures, so both must be in place before the first dialog is built.
  void initTestCase() {
    fixture::UseTexts();
    PublishImageLists();
    QVERIFY(Pictures && Pictures->Count() == 10);
  }
  // Runs before each data row. The sizes live in the session that all tests share, and geometry
  // and brokenSizesStayUsable change them, so without this reset later rows would inherit odd or
  // broken values.
  void init() { fixture::UseSizes(fixture::ShippedSizes); }

  void partsRule_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("twoLines");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // The texts are long on purpose: the message, and not the buttons or the title, must decide
    // the width, or the width check in partsRule would not hold.
    QTest::newRow("no tilde") << "A single line that is long enough to set the width" << false
                              << "A single line that is long enough to set the width"
                              << "";
    QTest::newRow("two parts") << "Well done, the puzzle is solved!~Press F5 for another round." << true
                               << "Well done, the puzzle is solved!"
                               << "Press F5 for another round.";
    QTest::newRow("three parts show two")
        << "The first of three parts~the second one~and a third, never shown" << true
        << "The first of three parts"
        << "the second one";
    // A tilde separates only when there is text on both sides of it. With a single part the text
    // is shown unsplit, tilde included.
    QTest::newRow("tilde before the only part")
        << "~A lone part keeps its tilde in front" << false << "~A lone part keeps its tilde in front"
        << "";
    QTest::newRow("tilde after the only part")
        << "A lone part keeps its tilde behind~" << false << "A lone part keeps its tilde behind~"
        << "";
    // The empty part between the two tildes is skipped, so the second line is the next part that
    // has text and not a blank.
    QTest::newRow("two tildes in a row")
        << "The first line of the message~~and the second line" << true << "The first line of the message"
        << "and the second line";
    // Empty text is the exception to the one-part rule: it takes the two-line layout with both
    // captions empty.
    QTest::newRow("empty text") << "" << true << ""
                                << "";
  }
  void partsRule() {
    QFETCH(QString, text);
    QFETCH(bool, twoLines);
    QFETCH(QString, first);
    QFETCH(QString, second);
    TMsgDlg dlg;
    dlg.Prepare(QPoint(50, 60), TMsgKind::Information, text);
    // These three widgets appear and disappear together; a one-line message hides them all.
    QCOMPARE(IsShownLine(dlg, dlg.MB), twoLines);
    QCOMPARE(IsShownLine(dlg, dlg.P1), twoLines);
    QCOMPARE(IsShownLine(dlg, dlg.P2), twoLines);
    QCOMPARE(dlg.MP->Caption(), first);
    QCOMPARE(dlg.MB->Caption(), second);
    // With the shipped sizes the button row takes 42 pixels. Two lines add 5 + 21 + 20 + 5 = 51,
    // which makes 93; one line adds 41, which makes 83. The width check after this leaves out the
    // empty text, whose width does not come from its lines.
    QCOMPARE(dlg.height(), twoLines ? 93 : 83);
    // The width follows the wider line: the picture column of 50 and 8 to spare.
    if (!text.isEmpty()) QCOMPARE(dlg.width(), qMax(TextWidth(&dlg, first), TextWidth(&dlg, second)) + 58);
  }

  void geometry_data() {
    QTest::addColumn<bool>("odd");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("margin");  // P1 and P2
    QTest::addColumn<int>("mpTop");
    QTest::addColumn<int>("mpHeight");
    QTest::addColumn<int>("mbTop");
    QTest::addColumn<int>("mbHeight");
    QTest::addColumn<int>("buttonTop");
    const QString one = "A game is in progress and this line says so";
    const QString two = "A game is in progress.~Do you want to abandon it?";
    // The button top is half of what the row leaves free: (42 - 28) / 2 = 7.
    QTest::newRow("shipped sizes, one line") << false << one << 83 << 0 << 0 << 41 << 0 << 0 << 7;
    QTest::newRow("shipped sizes, two lines") << false << two << 93 << 5 << 5 << 21 << 26 << 20 << 7;
    QTest::newRow("odd sizes, one line") << true << one << 86 << 0 << 0 << 39 << 0 << 0 << 11;
    // Here the halves do not come out even. The button top is (47 - 24) / 2 = 11.5, cut to 11. Of
    // the 104 - 47 = 57 pixels above the row, the margins take 2 * 6, and the remaining 45 split
    // into 23 and 22, the upper line getting the odd pixel.
    QTest::newRow("odd sizes, two lines") << true << two << 104 << 6 << 6 << 23 << 29 << 22 << 11;
  }
  void geometry() {
    QFETCH(bool, odd);
    QFETCH(QString, text);
    QFETCH(int, height);
    QFETCH(int, margin);
    QFETCH(int, mpTop);
    QFETCH(int, mpHeight);
    QFETCH(int, mbTop);
    QFETCH(int, mbHeight);
    QFETCH(int, buttonTop);
    const fixture::TSizes sizes = odd ? fixture::OddSizes : fixture::ShippedSizes;
    // Replaces the sizes set by init, before the dialog exists, so that both its constructor and
    // Prepare see the new ones.
    fixture::UseSizes(sizes);
    TMsgDlg dlg;
    dlg.Prepare(QPoint(0, 0), TMsgKind::Confirmation, text);
    const int w = dlg.width();
    QCOMPARE(dlg.height(), height);
    // Equal minimum and maximum sizes mean that the user cannot resize the dialog, so the
    // positions checked below stay valid while it is open.
    QCOMPARE(dlg.minimumSize(), dlg.maximumSize());
    QCOMPARE(dlg.BP->geometry(), QRect(0, height - sizes.BpHeight, w, sizes.BpHeight));
    QCOMPARE(dlg.LP->width(), 50);
    QCOMPARE(InDialog(dlg, dlg.Icon), QRect(6, 6, 32, 32));
    const QRect area = InDialog(dlg, dlg.MMP);
    QCOMPARE(area, QRect(50, 0, w - 50, height - sizes.BpHeight));
    QCOMPARE(dlg.MP->geometry(), QRect(0, mpTop, w - 50, mpHeight));
    // A margin of 0 marks the one-line rows. The widgets checked here are hidden then, and their
    // geometry is left unspecified.
    if (margin > 0) {
      QCOMPARE(dlg.P1->geometry(), QRect(0, 0, w - 50, margin));
      QCOMPARE(dlg.MB->geometry(), QRect(0, mbTop, w - 50, mbHeight));
      QCOMPARE(dlg.P2->geometry(), QRect(0, area.height() - margin, w - 50, margin));
    }
    // Each button has BtnLeft free before it. With the shipped sizes the first starts at 8 and the
    // second at 2 * 8 + 92 = 108.
    QCOMPARE(dlg.BitBtn1->geometry(), QRect(sizes.BtnLeft, buttonTop, sizes.BtnWidth, sizes.BtnHeight));
    QCOMPARE(dlg.BitBtn2->geometry(),
             QRect(2 * sizes.BtnLeft + sizes.BtnWidth, buttonTop, sizes.BtnWidth, sizes.BtnHeight));
    // pixelSize() returns -1 for a font set in points, so these checks also require the fonts to
    // be set in pixels, which keeps the layout independent of the screen's resolution.
    QCOMPARE(dlg.MP->font().pixelSize(), 13);
    QCOMPARE(dlg.font().pixelSize(), 13);
    QCOMPARE(dlg.BitBtn1->font().pixelSize(), 11);
  }

  // A very short text would make the dialog narrower than its buttons; they stay whole.
  void shortTextKeepsButtonsVisible_data() {
    QTest::addColumn<TMsgKind>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("question") << TMsgKind::Confirmation << "Sure?";
    QTest::newRow("error") << TMsgKind::Error << "No.";
    QTest::newRow("empty") << TMsgKind::Information << "";
  }
  void shortTextKeepsButtonsVisible() {
    QFETCH(TMsgKind, kind);
    QFETCH(QString, text);
    TMsgDlg dlg;
    dlg.Prepare(QPoint(0, 0), kind, text);
    // Only a question shows the second button; for the other kinds the first one is the rightmost
    // in view.
    const QPushButton* last = kind == TMsgKind::Confirmation ? dlg.BitBtn2 : dlg.BitBtn1;
    // At least as wide as the buttons; the title may ask for more (below).
    QVERIFY(dlg.width() >= last->geometry().right() + 1 + Session().Config.BtnLeft);
  }

  // The window manager writes the title in bold, centred between the window's icon and
  // its three buttons: openbox's Clearlooks shows all of it once the window is 110 pixels
  // wider than the title in the window's bold font (tried by hand: a 250-pixel window cuts
  // "Something is not right", 152 pixels in bold, a 260-pixel one shows it). However
  // short the message, the box leaves that room.
  void titleIsNeverCut_data() {
    QTest::addColumn<TMsgKind>("kind");
    QTest::newRow("question") << TMsgKind::Confirmation;
    QTest::newRow("information") << TMsgKind::Information;
    QTest::newRow("tip") << TMsgKind::Hint;
    QTest::newRow("error") << TMsgKind::Error;
  }
  void titleIsNeverCut() {
    QFETCH(TMsgKind, kind);
    TMsgDlg dlg;
    // A text this short cannot set the width itself, so the room for the title has to come from a
    // minimum of its own.
    dlg.Prepare(QPoint(0, 0), kind, QStringLiteral("No."));
    // An empty title would need only the 110 pixels and let the width check pass without testing
    // anything.
    QVERIFY(!dlg.windowTitle().isEmpty());
    QFont bold = QApplication::font();
    bold.setBold(true);
    QVERIFY2(dlg.width() >= QFontMetrics(bold).horizontalAdvance(dlg.windowTitle()) + 110,
             qPrintable(dlg.windowTitle()));
  }

  // Sizes the data file lacks or gives negative: the picture, the lines and whole buttons
  // stay in view, whatever the text.
  void brokenSizesStayUsable_data() {
    QTest::addColumn<fixture::TSizes>("sizes");
    QTest::addColumn<QString>("text");
    const QString one = "A game is in progress";
    const QString two = "A game is in progress.~Do you want to abandon it?";
    // The values follow the order of TSizes: BpHeight, BtnLeft, BtnHeight, BtnWidth,
    // DualMsgStrHght. Apart from the all-zero set, each set spoils only some fields and keeps the
    // shipped values in the others.
    const fixture::TSizes lowRow{-100, 8, 28, 92, 22}, lowLines{42, 8, 28, 92, -1000}, missing{0, 0, 0, 0, 0},
        negativeButtons{42, -8, -28, -92, 22};
    QTest::newRow("BPHEIGHT -100, one line") << lowRow << one;
    QTest::newRow("BPHEIGHT -100, two lines") << lowRow << two;
    QTest::newRow("DUALMSGSTRGHGT -1000") << lowLines << two;
    QTest::newRow("all missing, one line") << missing << one;
    QTest::newRow("all missing, two lines") << missing << two;
    QTest::newRow("negative buttons") << negativeButtons << two;
  }
  void brokenSizesStayUsable() {
    QFETCH(fixture::TSizes, sizes);
    QFETCH(QString, text);
    fixture::UseSizes(sizes);
    TMsgDlg dlg;
    dlg.Prepare(QPoint(0, 0), TMsgKind::Confirmation, text);
    const QRect inside = dlg.rect();
    const QRect row = InDialog(dlg, dlg.BP);
    // The expected height is the row's own, because the configured one may be negative; what must
    // hold is that the row spans the full width and ends at the dialog's bottom edge.
    QCOMPARE(row, QRect(0, dlg.height() - dlg.BP->height(), dlg.width(), dlg.BP->height()));
    for (const QPushButton* button : {dlg.BitBtn1, dlg.BitBtn2}) {
      QVERIFY(inside.contains(InDialog(dlg, button)));
      // Being inside the dialog is not enough, since a button shrunk to nothing would be inside
      // too. The size hint is what the style needs to draw the caption and glyph whole.
      QVERIFY(button->width() >= button->sizeHint().width() &&
              button->height() >= button->sizeHint().height());
      QVERIFY(row.height() >= button->height() + 8);
    }
    // QRect::bottom() is the last pixel inside, so strictly less means that the two do not share a
    // single pixel row.
    QVERIFY(InDialog(dlg, dlg.Icon).bottom() < row.top());
    const QFontMetrics metrics(dlg.font());
    for (const TCustPnl* line : {dlg.MP, dlg.MB}) {
      // A one-line text leaves one of the two hidden, and a hidden line has no place to keep.
      if (!IsShownLine(dlg, line)) continue;
      const QRect r = InDialog(dlg, line);
      QVERIFY(r.top() >= 0 && r.bottom() < row.top());
      QVERIFY(r.height() >= metrics.height());
      QVERIFY(r.width() >= metrics.horizontalAdvance(line->Caption()));
    }
  }

  void kinds_data() {
    QTest::addColumn<TMsgKind>("kind");
    // Index into Pictures. The kinds use 0, 1, 2 and 4, so the index cannot be derived by counting
    // the kinds.
    QTest::addColumn<int>("picture");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("yes");
    QTest::addColumn<bool>("hasNo");
    QTest::newRow("confirmation") << TMsgKind::Confirmation << 0 << "Please confirm"
                                  << "Yes" << true;
    QTest::newRow("information") << TMsgKind::Information << 1 << "Torvane"
                                 << "OK" << false;
    QTest::newRow("hint") << TMsgKind::Hint << 2 << "A tip"
                          << "OK" << false;
    QTest::newRow("error") << TMsgKind::Error << 4 << "Something is not right"
                           << "OK" << false;
  }
  void kinds() {
    QFETCH(TMsgKind, kind);
    QFETCH(int, picture);
    QFETCH(QString, title);
    QFETCH(QString, yes);
    QFETCH(bool, hasNo);
    TMsgDlg dlg;
    dlg.Prepare(QPoint(0, 0), kind, "Something to say to the player~on two lines");
    // Titles and captions are compared with the strings that UseTexts put into the session, so a
    // change there must be repeated in the rows above.
    QCOMPARE(dlg.Icon->Images, Pictures);
    QCOMPARE(dlg.Icon->ImageIndex, picture);
    QCOMPARE(dlg.windowTitle(), title);
    QCOMPARE(dlg.BitBtn1->text(), yes);
    QCOMPARE(dlg.BitBtn2->isVisibleTo(&dlg), hasNo);
    if (hasNo) QCOMPARE(dlg.BitBtn2->text(), QString("No"));
    // The lookup goes by object name through all levels of children, so renaming one of these
    // objects fails here even if the layout is unchanged.
    for (const char* name : {"Panel1", "LP", "PT", "PL", "Panel2", "MMP", "P1", "MP", "MB", "P2", "BP"})
      QVERIFY2(dlg.findChild<QWidget*>(name), name);
  }

  // Every message builds its dialog anew; the style's button glyphs are decoded once and
  // shared, not decoded again for every dialog that opens.
  void buttonGlyphsAreDecodedOnce() {
    // Kept outside the loop because the first dialog is destroyed at the end of its round, and the
    // second must be compared with it.
    qint64 yes = 0, no = 0;
    for (int round = 0; round < 2; ++round) {
      TMsgDlg dlg;
      dlg.Prepare(QPoint(0, 0), TMsgKind::Confirmation, "Start a new game?");
      QVERIFY(!dlg.BitBtn1->icon().isNull() && !dlg.BitBtn2->icon().isNull());
      if (round == 0) {
        // Copies of a QIcon share one cache key, while an icon built anew gets a different one.
        // Equal keys in the second round therefore show that the glyph was reused.
        yes = dlg.BitBtn1->icon().cacheKey();
        no = dlg.BitBtn2->icon().cacheKey();
        QVERIFY(yes != no);
      } else {
        QCOMPARE(dlg.BitBtn1->icon().cacheKey(), yes);
        QCOMPARE(dlg.BitBtn2->icon().cacheKey(), no);
      }
    }
  }

  // The real call: shown modally, answered, gone afterwards.
  void answers_data() {
    QTest::addColumn<TMsgKind>("kind");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("result");
    QTest::newRow("yes") << TMsgKind::Confirmation << "yes" << true;
    QTest::newRow("no") << TMsgKind::Confirmation << "no" << false;
    QTest::newRow("close box") << TMsgKind::Confirmation << "close" << false;
    QTest::newRow("escape") << TMsgKind::Confirmation << "escape" << false;
    // The No button has the focus when a question opens, so a player who presses Enter without
    // reading does not confirm.
    QTest::newRow("enter at once answers no") << TMsgKind::Confirmation << "enter" << false;
    QTest::newRow("enter on a message is OK") << TMsgKind::Information << "enter" << true;
  }
  void answers() {
    QFETCH(TMsgKind, kind);
    QFETCH(QString, action);
    QFETCH(bool, result);
    const QPoint anchor(140, 75);
    QString focus;
    QSize size;
    TKeyCounter behind;
    // Has to be set up before ShowMessageDialog, which does not return until the dialog is
    // answered. The timer fires inside the modal loop and runs this code there.
    fixture::WhenMessageOpen([&](TMsgDlg* dlg) {
      // If the dialog never becomes active, the helper rejects it and focus stays empty, so the
      // test fails at the focus comparison instead of hanging.
      if (!QTest::qWaitForWindowActive(dlg)) return;
      focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "(none)";
      size = dlg->size();
      // A key the player typed after the answer: its command must not start inside the call.
      QCoreApplication::postEvent(&behind, new QKeyEvent(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier));
      if (action == "yes") dlg->BitBtn1->click();
      if (action == "no") dlg->BitBtn2->click();
      if (action == "close") dlg->close();
      // Keys go to the widget that has the focus, as real typing would, with the dialog as
      // fallback. Escape thus passes through the focused button on its way to the dialog.
      QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : dlg;
      if (action == "escape") QTest::keyClick(target, Qt::Key_Escape);
      if (action == "enter") QTest::keyClick(target, Qt::Key_Return);
    });
    const bool answer = ShowMessageDialog(anchor, kind, "A game is in progress.~Do you want to abandon it?");
    QCOMPARE(answer, result);
    QCOMPARE(focus, kind == TMsgKind::Confirmation ? QString("BitBtn2") : QString("BitBtn1"));
    QCOMPARE(size.height(), 93);
    QCOMPARE(TMsgDlg::Showing(), nullptr);
    // Showing() alone would not reveal a dialog that was hidden but never deleted; this count
    // does.
    QCOMPARE(MessageDialogsAlive(), 0);
    // The key posted during the dialog must still be waiting when the call returns. The next line
    // then runs the event loop until it arrives, which shows that it was delayed and not lost.
    QCOMPARE(behind.Keys, 0);
    QTRY_COMPARE(behind.Keys, 1);
  }

  // The menu bar counts as frame: a main window's client area is the part below it, also
  // before the window is shown. Where the messages go is tested with a real window
  // manager (placement_test.cpp).
  void clientAreas() {
    QMainWindow main;
    main.menuBar()->addMenu("&Game");
    main.resize(320, 240);
    main.move(120, 90);
    // Asked before show(), when the menu bar has not been laid out yet; the answer must already
    // equal the one measured on the shown window below.
    const QSize predicted = ClientSize(&main);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const int menu = main.menuBar()->height();
    QVERIFY(menu > 0);
    // resize() sets the size with the menu bar included, so the client area loses the bar's height
    // and keeps the full width.
    QCOMPARE(ClientSize(&main), QSize(320, 240 - menu));
    QCOMPARE(predicted, ClientSize(&main));

    // Without a menu bar nothing is taken off, and the client area is the whole widget.
    QWidget plain;
    plain.resize(200, 100);
    plain.move(300, 200);
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    QCOMPARE(ClientSize(&plain), QSize(200, 100));
  }
};

QTEST_MAIN(MsgDlgTest)
#include "msgdlg_test.moc"
