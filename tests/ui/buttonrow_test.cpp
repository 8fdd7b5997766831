// The standard dialog button row and the dialog icon.
#include "ui/buttonrow.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "common/freshsession.h"
#include "ui/ctls.h"
#include "ui/imagelist.h"
#include "ui_fixture.h"

// Builds button rows in plain dialogs and compares the resulting geometry, texts and dialog
// results with numbers worked out by hand. The sizes come from shared settings that the fixture
// replaces: initTestCase sets the odd sizes for the whole run, and a slot that needs others must
// put these back. Each dialog is shown before its geometry is read, because the row is created
// before the dialog gets its size.
class ButtonRowTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;

 private slots:
  void initTestCase() {
    fixture::UseTexts();
    fixture::UseSizes(fixture::OddSizes);  // 47 high, buttons 80 x 24, 5 apart
    PublishImageLists();
  }

  void layout_data() {
    QTest::addColumn<int>("count");
    QTest::newRow("OK") << 1;
    QTest::newRow("OK, Cancel") << 2;
    QTest::newRow("OK, Cancel, Help") << 3;
  }
  void layout() {
    QFETCH(int, count);
    QDialog dialog;
    const TButtonRow row = CreateButtonRow(&dialog, count);
    dialog.setFixedSize(300, 160);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QCOMPARE(row.BP->objectName(), QString("BP"));
    // The row takes the full width at the bottom edge: its top is at 160 - 47 = 113.
    QCOMPARE(row.BP->geometry(), QRect(0, 160 - 47, 300, 47));
    const QPushButton* buttons[] = {row.BitBtn1, row.BitBtn2, row.BitBtn3};
    const char* captions[] = {"OK", "Cancel", "Help"};
    // Left edges 5, 90, 175; top (47 - 24) / 2 = 11.
    const int lefts[] = {5, 90, 175};
    for (int k = 0; k < 3; ++k) {
      // A button that was not asked for is a null pointer, not a hidden widget, so code using the
      // row must not touch buttons beyond its count.
      if (k >= count) {
        QCOMPARE(buttons[k], nullptr);
        continue;
      }
      QVERIFY(buttons[k]);
      QCOMPARE(buttons[k]->objectName(), QString("BitBtn%1").arg(k + 1));
      QCOMPARE(buttons[k]->text(), QString(captions[k]));
      QVERIFY(!buttons[k]->icon().isNull());
      QCOMPARE(buttons[k]->parentWidget(), row.BP);
      // Positions are relative to the row, not to the dialog.
      QCOMPARE(buttons[k]->geometry(), QRect(lefts[k], 11, 80, 24));
    }
    QVERIFY(row.BitBtn1->isDefault());

    // The row follows the dialog when it is given another size.
    dialog.setFixedSize(260, 120);
    // Checked without waiting, so the row must already have moved when setFixedSize returns.
    QCOMPARE(row.BP->geometry(), QRect(0, 120 - 47, 260, 47));
  }

  // Sizes the data file lacks, or gives negative or too small: the buttons grow to what
  // their captions and icons need (80 x 24 for these in the Fusion style), the row to the
  // buttons and 4 pixels above and below them, and the buttons never overlap.
  void growsToItsButtons_data() {
    QTest::addColumn<int>("bpHeight");
    QTest::addColumn<int>("btnLeft");
    QTest::addColumn<int>("btnHeight");
    QTest::addColumn<int>("btnWidth");
    QTest::addColumn<QRect>("first");  // BitBtn1
    QTest::addColumn<int>("rowHeight");
    // With no left distance the buttons touch but do not overlap; the row is 24 + 2 * 4 = 32 high.
    QTest::newRow("all missing") << 0 << 0 << 0 << 0 << QRect(0, 4, 80, 24) << 32;
    // The given button size is large enough and is kept; only the row grows, to 28 + 2 * 4 = 36.
    QTest::newRow("BPHEIGHT -100") << -100 << 8 << 28 << 92 << QRect(8, 4, 92, 28) << 36;
    // A negative distance counts as 0. The row's 42 is more than the 32 needed and stays, so the
    // buttons start at (42 - 24) / 2 = 9.
    QTest::newRow("negative buttons") << 42 << -8 << -28 << -92 << QRect(0, 9, 80, 24) << 42;
    // Width and height are judged separately: 20 grows to 80, while 28 stays and gives a top of
    // (42 - 28) / 2 = 7.
    QTest::newRow("buttons narrower than their captions") << 42 << 8 << 28 << 20 << QRect(8, 7, 80, 28) << 42;
  }
  void growsToItsButtons() {
    QFETCH(int, bpHeight);
    QFETCH(int, btnLeft);
    QFETCH(int, btnHeight);
    QFETCH(int, btnWidth);
    QFETCH(QRect, first);
    QFETCH(int, rowHeight);
    fixture::UseSizes({bpHeight, btnLeft, btnHeight, btnWidth, 22});
    QDialog dialog;
    const TButtonRow row = CreateButtonRow(&dialog, 3);
    dialog.setFixedSize(400, 160);
    // The usual sizes return before the dialog is shown. The row must therefore keep the sizes it
    // was created with, and later slots find the usual ones even if a check below fails.
    fixture::UseSizes(fixture::OddSizes);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QCOMPARE(row.BitBtn1->geometry(), first);
    // One distance plus one button. For the row with 8 and 92 this is 100, which puts the buttons
    // at 8, 108 and 208.
    const int step = first.x() + first.width();
    QCOMPARE(row.BitBtn2->geometry(), first.translated(step, 0));
    QCOMPARE(row.BitBtn3->geometry(), first.translated(2 * step, 0));
    for (const QPushButton* button : {row.BitBtn1, row.BitBtn2, row.BitBtn3})
      QVERIFY(button->width() >= button->sizeHint().width() &&
              button->height() >= button->sizeHint().height());
    QCOMPARE(row.BP->geometry(), QRect(0, 160 - rowHeight, 400, rowHeight));
    // The width includes a closing distance after the last button. QRect::right() is the last
    // pixel inside, hence the + 1: 208 + 92 + 8 = 308.
    QCOMPARE(row.Width(), row.BitBtn3->geometry().right() + 1 + first.x());
  }

  void keysAndClicks_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("okCloses");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter in a field is OK") << "enter" << true << false << int(QDialog::Accepted);
    QTest::newRow("OK button") << "ok" << true << false << int(QDialog::Accepted);
    QTest::newRow("Escape cancels") << "escape" << true << false << int(QDialog::Rejected);
    QTest::newRow("Cancel button") << "cancel" << true << false << int(QDialog::Rejected);
    // With okCloses off, a click on OK leaves the dialog open. Its result is then still the 0 a
    // QDialog starts with, which equals Rejected.
    QTest::newRow("OK left to the dialog") << "ok" << false << true << int(QDialog::Rejected);
  }
  void keysAndClicks() {
    QFETCH(QString, action);
    QFETCH(bool, okCloses);
    QFETCH(bool, open);
    QFETCH(int, result);
    QDialog dialog;
    auto* field = new QLineEdit(&dialog);
    field->setGeometry(10, 10, 120, 24);
    const TButtonRow row = CreateButtonRow(&dialog, 3, okCloses);
    dialog.setFixedSize(300, 120);
    dialog.show();
    // Key presses need a focused field, and a field only gets the focus in an active window.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    field->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), field);
    // The field does not use up Enter, so the dialog receives it and clicks its default button,
    // which is OK.
    if (action == "enter") QTest::keyClick(field, Qt::Key_Return);
    if (action == "escape") QTest::keyClick(field, Qt::Key_Escape);
    if (action == "ok") row.BitBtn1->click();
    if (action == "cancel") row.BitBtn2->click();
    QCOMPARE(dialog.isVisible(), open);
    QCOMPARE(dialog.result(), result);
  }

  void dialogIcon() {
    QDialog dialog;
    // The one text selects both the image list and the picture in it: "48" leads to Pictures and
    // index 8.
    TCustImg* icon = CreateDialogIcon(&dialog, "48");
    QCOMPARE(icon->parentWidget(), &dialog);
    QCOMPARE(icon->geometry(), QRect(4, 4, 32, 32));
    QCOMPARE(icon->Images, Pictures);
    QCOMPARE(icon->ImageIndex, 8);
  }
};

QTEST_MAIN(ButtonRowTest)
#include "buttonrow_test.moc"
