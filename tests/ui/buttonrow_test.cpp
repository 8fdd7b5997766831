// The standard dialog button row and the dialog icon.
#include "ui/buttonrow.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "ui/ctls.h"
#include "ui/imagelist.h"
#include "ui_fixture.h"

class ButtonRowTest : public QObject {
  Q_OBJECT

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
    QCOMPARE(row.BP->geometry(), QRect(0, 160 - 47, 300, 47));
    const QPushButton* buttons[] = {row.BitBtn1, row.BitBtn2, row.BitBtn3};
    const char* captions[] = {"OK", "Cancel", "Help"};
    // Left edges 5, 90, 175; top (47 - 24) / 2 = 11.
    const int lefts[] = {5, 90, 175};
    for (int k = 0; k < 3; ++k) {
      if (k >= count) {
        QCOMPARE(buttons[k], nullptr);
        continue;
      }
      QVERIFY(buttons[k]);
      QCOMPARE(buttons[k]->objectName(), QString("BitBtn%1").arg(k + 1));
      QCOMPARE(buttons[k]->text(), QString(captions[k]));
      QVERIFY(!buttons[k]->icon().isNull());
      QCOMPARE(buttons[k]->parentWidget(), row.BP);
      QCOMPARE(buttons[k]->geometry(), QRect(lefts[k], 11, 80, 24));
    }
    QVERIFY(row.BitBtn1->isDefault());

    // The row follows the dialog when it is given another size.
    dialog.setFixedSize(260, 120);
    QCOMPARE(row.BP->geometry(), QRect(0, 120 - 47, 260, 47));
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
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    field->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), field);
    if (action == "enter") QTest::keyClick(field, Qt::Key_Return);
    if (action == "escape") QTest::keyClick(field, Qt::Key_Escape);
    if (action == "ok") row.BitBtn1->click();
    if (action == "cancel") row.BitBtn2->click();
    QCOMPARE(dialog.isVisible(), open);
    QCOMPARE(dialog.result(), result);
  }

  void dialogIcon() {
    QDialog dialog;
    TCustImg* icon = CreateDialogIcon(&dialog, "48");
    QCOMPARE(icon->parentWidget(), &dialog);
    QCOMPARE(icon->geometry(), QRect(4, 4, 32, 32));
    QCOMPARE(icon->Images, Pictures);
    QCOMPARE(icon->ImageIndex, 8);
  }
};

QTEST_MAIN(ButtonRowTest)
#include "buttonrow_test.moc"
