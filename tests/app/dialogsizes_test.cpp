// Every dialog of the game stays usable whatever sizes the data file gives it: missing
// or negative button row and message sizes, or a file cut off before them. Each dialog
// is opened the way the player opens it, checked for buttons and texts that fit, and
// answered with a click where its button is. With the shipped sizes every dialog keeps
// the size it had before the sizes were guarded.
#include <QFile>
#include <QLabel>
#include <QtTest>

#include "app_fixture.h"
#include "common/testkit.h"
#include "dialogs/bldmnudlg.h"
#include "ui/ctls.h"

namespace {

struct TDialogCase {
  const char* Name;    // the row's name
  bool Pictures;       // opened in a picture game
  const char* Opens;   // the menu command that opens it, or "BldMnuDlg" and the menu's kind
  const char* Dialog;  // its object name
  const char* Answer;  // the control a click on which closes it
  // Its client size with the shipped sizes, as it was before the sizes were guarded, less
  // the blank the English field labels had before their colon. The help window's sizes
  // are those of its frame, 640 + 160 by 500 + 80.
  QSize Shipped;
  bool Outer = false;
};

const TDialogCase Dialogs[] = {
    {"confirmation", false, "NewGameItem", "MsgDlg", "BitBtn2", QSize(238, 93)},
    // One check box row (24) taller since it can keep an unfinished game.
    {"options", false, "OptionsItem", "OptForm", "BitBtn2", QSize(434, 290)},
    {"about box", false, "AboutItem", "AboutBox", "BitBtn1", QSize(305, 219)},
    {"puzzle properties", false, "CreatePuzzleItem", "PuzprefsDlg", "BitBtn2", QSize(308, 128)},
    {"help window", false, "HelpContentsItem", "HelpForm", "BitBtn1", QSize(800, 580), true},
    // The builder menu is as wide as its caption needs beside the title bar's buttons.
    {"builder menu, define", false, "BldMnuDlg0", "BldMnuDlg", "Lbl0", QSize(149, 24)},
    {"builder menu, complete or delete", false, "BldMnuDlg1", "BldMnuDlg", "Lbl2", QSize(149, 42)},
    {"builder menu, delete", false, "BldMnuDlg2", "BldMnuDlg", "Lbl2", QSize(149, 24)},
    {"select game", true, "SelectGameItem", "JigsDlg", "BitBtn2", QSize(376, 128)},
    {"add picture", true, "AddpictureItem", "AddJigDlg", "BitBtn2", QSize(364, 102)},
};

std::vector<std::string> Settings(bool pictures) {
  auto settings = QuietSettings();
  if (pictures) {
    settings.push_back("JIG=pic1.bmp");
    settings.push_back("JIGNAME=Mountain lake 4x6");
    settings.push_back("PIC1=Mountain lake~1~pic1.bmp");
  }
  return settings;
}

QRect InDialog(const QWidget* dialog, const QWidget* w) {
  return QRect(w->mapTo(dialog, QPoint(0, 0)), w->size());
}

// Why the dialog cannot be used as it stands, or nothing: every button lies whole inside
// it and is no smaller than its caption needs, the button row is no lower than its
// buttons and a margin, and every line of a message is in full view.
QString Unusable(const QWidget* dialog) {
  const QRect inside = dialog->rect();
  int buttonHeight = 0;
  for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
    if (!button->isVisibleTo(dialog)) continue;
    const QString name = button->objectName();
    if (!inside.contains(InDialog(dialog, button))) return name + " is not inside the dialog";
    if (button->isFlat()) continue;
    if (button->width() < button->sizeHint().width() || button->height() < button->sizeHint().height())
      return name + " is smaller than its caption needs";
    buttonHeight = std::max(buttonHeight, button->height());
  }
  if (const QWidget* row = dialog->findChild<QWidget*>("BP")) {
    if (!inside.contains(InDialog(dialog, row)))
      return QStringLiteral("the button row is not inside the dialog");
    if (row->height() < buttonHeight + 8) return QStringLiteral("the button row is lower than its buttons");
  }
  for (const char* line : {"MP", "MB"}) {
    const auto* panel = dialog->findChild<TCustPnl*>(line);
    if (!panel || !panel->isVisibleTo(dialog)) continue;
    const QFontMetrics metrics(panel->font());
    if (!inside.contains(InDialog(dialog, panel)) || panel->height() < metrics.height() ||
        panel->width() < metrics.horizontalAdvance(panel->Caption()))
      return QStringLiteral("line %1 is not in full view").arg(line);
  }
  for (const QLabel* label : dialog->findChildren<QLabel*>()) {
    if (!label->isVisibleTo(dialog) || label->text().isEmpty() || !label->pixmap().isNull()) continue;
    if (!inside.contains(InDialog(dialog, label))) return label->objectName() + " is not inside the dialog";
  }
  return {};
}

struct TSeen {
  QSize Size;
  QString Unusable = QStringLiteral("the dialog never opened");
  bool Answered = false;
};

}  // namespace

class DialogSizesTest : public QObject {
  Q_OBJECT

 private slots:
  void usable_data() {
    QTest::addColumn<int>("dialog");
    QTest::addColumn<QStringList>("sizes");  // "KEY=value" set, "KEY" removed
    const QStringList cut{"BPHEIGHT", "BTNLEFT", "BTNHEIGHT", "BTNWIDTH", "DUALMSGSTRGHGT"};
    const std::pair<const char*, QStringList> sizeSets[] = {
        {"shipped sizes", {}},
        {"BPHEIGHT -100", {"BPHEIGHT=-100"}},
        {"DUALMSGSTRGHGT -1000", {"DUALMSGSTRGHGT=-1000"}},
        {"negative buttons", {"BTNLEFT=-8", "BTNWIDTH=-92", "BTNHEIGHT=-28"}},
        {"file cut before the sizes", cut},
    };
    for (int d = 0; d < int(std::size(Dialogs)); ++d)
      for (const auto& [name, sizes] : sizeSets)
        QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(Dialogs[d].Name, name))) << d << sizes;
  }
  void usable() {
    QFETCH(int, dialog);
    QFETCH(QStringList, sizes);
    const TDialogCase& c = Dialogs[dialog];
    TGameFolder folder(Settings(c.Pictures));
    if (c.Pictures)
      QVERIFY(QFile::copy(QStringLiteral(TORVANE_GAME_DIR "/pic1.bmp"), folder.Path("pic1.bmp")));
    {
      TEncriptor data("Kelvo.dat", true);
      for (const QString& size : sizes) {
        const QStringList parts = size.split('=');
        if (parts.size() == 2)
          data.WriteString(parts[0].toStdString(), parts[1].toStdString());
        else
          data.DeleteKey(parts[0].toStdString());
      }
      QVERIFY(data.Flush(true));
    }
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // A game in progress and turned, so that a second New game asks first.
    if (QLatin1String(c.Dialog) == QLatin1String("MsgDlg")) {
      w.Menus().Item("NewGameItem")->trigger();
      w.RotorClick(RotorButton(w, 1, 1), Qt::LeftButton);
    }

    TSeen seen;
    testkit::WhenModalNamed(c.Dialog, [&](QWidget* d) {
      if (!QTest::qWaitForWindowExposed(d)) return;
      // The help window takes its final size once its frame is known.
      if (c.Outer && !QTest::qWaitFor([&] { return d->frameGeometry().size() == c.Shipped; }, 1000))
        qWarning("the help window's frame kept another size");
      seen.Size = c.Outer ? d->frameGeometry().size() : d->size();
      seen.Unusable = Unusable(d);
      // Clicked where it is, through the window, as the player would.
      if (auto* answer = d->findChild<QWidget*>(c.Answer)) {
        const QPoint centre = answer->mapTo(d, answer->rect().center());
        QTest::mouseClick(d->windowHandle(), Qt::LeftButton, {}, centre);
      }
      seen.Answered = QTest::qWaitFor([d] { return !d->isVisible(); }, 1000);
      if (!seen.Answered) d->close();
    });
    const QString opens = QLatin1String(c.Opens);
    if (opens.startsWith("BldMnuDlg"))
      ExecuteBldMnuDlg(QPoint(100, 100), opens.back().digitValue());
    else
      w.Menus().Item(c.Opens)->trigger();

    QVERIFY2(seen.Unusable.isEmpty(), qPrintable(seen.Unusable));
    QVERIFY(seen.Answered);
    if (sizes.isEmpty()) QCOMPARE(seen.Size, c.Shipped);
  }

  // Two commands: the menu is as wide as the longer text needs, not only the first.
  void builderMenuFitsBothCommands() {
    auto settings = QuietSettings();
    settings.push_back("BLDDELTXT=Delete this ring and every tile picked for it");
    TGameFolder folder(settings);
    QVERIFY(folder.Open());
    QString unusable = QStringLiteral("the menu never opened");
    testkit::WhenModalNamed("BldMnuDlg", [&](QWidget* d) {
      unusable = Unusable(d);
      static_cast<QDialog*>(d)->reject();
    });
    QCOMPARE(ExecuteBldMnuDlg(QPoint(100, 100), 1), bcNone);
    QVERIFY2(unusable.isEmpty(), qPrintable(unusable));
  }
};

QTEST_MAIN(DialogSizesTest)
#include "dialogsizes_test.moc"
