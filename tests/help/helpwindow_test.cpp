// The help window shown from the game: the address band and button row, the address pair
// switch, the help document and the Open button, and F1 inside it. Its size and place on
// the screen are tested with a real window manager (placement_test.cpp).
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>

#include "common/freshsession.h"
#include "common/hostile.h"
#include "dialogs/helpform.h"
#include "help_fixture.h"
#include "platform/regularfile.h"
#include "platform/rtf.h"
#include "ui/ctls.h"
#include "ui/msgdlg.h"
#include "ui/uitext.h"

using namespace help;

namespace {

QColor TextColour(const QWidget* w) {
  return w->palette().color(QPalette::WindowText);
}
QColor ButtonColour(const QWidget* w) {
  return w->palette().color(QPalette::ButtonText);
}

// A dialog of the game: F1 asks for help, as every input dialog does.
class TAskingDialog : public QDialog {
 public:
  TAskingDialog() { setObjectName(QStringLiteral("Asking")); }

 protected:
  void keyReleaseEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_F1) ShowHelp();
  }
};

// Answers every message the window shows, and keeps its text (the two lines joined by "~").
class TMessageCatcher {
 public:
  TMessageCatcher() {
    QObject::connect(&FPoll, &QTimer::timeout, [this] {
      if (TMsgDlg* dlg = TMsgDlg::Showing(); dlg && dlg->isVisible()) {
        const QString second = dlg->MB->isVisible() ? dlg->MB->Caption() : QString();
        Texts << dlg->MP->Caption() + (second.isEmpty() ? QString() : "~" + second);
        dlg->BitBtn1->click();
      }
    });
    FPoll.start(5);
  }
  QStringList Texts;

 private:
  QTimer FPoll;
};

int HelpWindowCount() {
  int count = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<THelpForm*>(w) && w->isVisible()) ++count;
  return count;
}

}  // namespace

class HelpWindowTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;

 private slots:
  void layout();
  void switchAlternates_data();
  void switchAlternates();
  void linksHandOverShownAddress();
  void helpFile_data();
  void helpFile();
  void helpDocumentLoads();
  void everyTextColourIsReadable_data();
  void everyTextColourIsReadable();
  void f1InsideHelpOpensNoSecondWindow();
};

void HelpWindowTest::layout() {
  TGameFolder folder(Entries());
  THelpForm form(nullptr, false, QSize(1280, 1024));
  form.show();
  // 640 + 160 by 500 + 120 is the size with the frame; the client is what is left.
  QTRY_COMPARE(form.frameGeometry().size(), QSize(800, 620));
  const int w = form.width(), height = form.height();

  QCOMPARE(form.windowTitle(), QStringLiteral("Torvane Help"));
  QCOMPARE(form.HomeL->text(), QStringLiteral("Web page :  "));
  QCOMPARE(form.MailL->text(), QStringLiteral("E-mail :  "));
  QCOMPARE(form.BitBtn1->text(), QStringLiteral("OK"));
  QCOMPARE(form.BitBtn2->text(), QStringLiteral("Open in viewer"));
  QVERIFY(form.BitBtn1->isDefault());
  QVERIFY(form.MainText->isReadOnly());
  QCOMPARE(form.MainText->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  QCOMPARE(form.focusWidget(), form.MainText);

  // Text on top, the address band below it, the button row at the bottom; nothing overlaps.
  const int h = form.HomeP->height();
  QVERIFY(h > 0);
  QCOMPARE(form.BBP->height(), 2 * h + 3);
  for (QLabel* label : {form.HomeL, form.MailL, form.MailP}) QCOMPARE(label->height(), h);
  QCOMPARE(form.MainText->geometry(), QRect(0, 0, w, height - 42 - form.BBP->height()));
  QCOMPARE(form.BBP->geometry(), QRect(0, form.MainText->height(), w, form.BBP->height()));
  QCOMPARE(form.BP->geometry(), QRect(0, height - 42, w, 42));
  QCOMPARE(form.BPR->geometry(), QRect(w - 99, 0, 99, form.BBP->height()));
  QCOMPARE(form.BPL->geometry(), QRect(0, 0, w - 99, form.BBP->height()));
  QVERIFY(form.HomeP->geometry().bottom() < form.MailP->geometry().top());
  QVERIFY(form.MailP->geometry().bottom() < form.BPL->height());
  QCOMPARE(form.HomeP->x(), form.HomeL->geometry().right() + 1);

  // The icons split the free width of their panel into three equal gaps.
  const int iconTop = (form.BBP->height() - 32) / 2;
  QCOMPARE(form.HomeI->geometry(), QRect(11, iconTop, 32, 32));
  QCOMPARE(form.MailI->geometry(), QRect(54, iconTop, 32, 32));

  // OK, Open twice as wide, the switch ending half a BTNLEFT before the right edge.
  QCOMPARE(form.BitBtn1->geometry(), QRect(8, 7, 92, 28));
  QCOMPARE(form.BitBtn2->geometry(), QRect(2 * 8 + 92, 7, 2 * 92, 28));
  QCOMPARE(form.URLSW->geometry(), QRect(w - 4 - form.URLSW->width(), 7, form.URLSW->width(), 28));
  QCOMPARE(form.URLSW->width(), TextWidth(form.URLSW, QStringLiteral("Other addresses")) + 32);
  QCOMPARE(form.URLSW->font().pointSize(), 8);
  QVERIFY(form.URLSW->isFlat());
  QVERIFY(form.URLSW->font().underline());

  for (QWidget* link : {static_cast<QWidget*>(form.HomeP), static_cast<QWidget*>(form.MailP),
                        static_cast<QWidget*>(form.HomeI), static_cast<QWidget*>(form.MailI)})
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
}

void HelpWindowTest::switchAlternates_data() {
  QTest::addColumn<QString>("altCaption");
  QTest::addColumn<QString>("primCaption");
  QTest::newRow("captions from the data file") << "Other addresses"
                                               << "Main addresses";
  // Without the two texts the captions cannot tell the pairs apart; the switch still must.
  QTest::newRow("captions missing") << ""
                                    << "";
}

void HelpWindowTest::switchAlternates() {
  QFETCH(QString, altCaption);
  QFETCH(QString, primCaption);
  TGameFolder folder(
      With(Entries(), {"ALTINETTL=" + altCaption.toStdString(), "PRIMINETTL=" + primCaption.toStdString()}));
  THelpForm form(nullptr, false, QSize(1280, 1024));
  form.show();

  struct TPair {
    const char* Web;
    const char* Mail;
    QString Caption;
    QColor Links, Captions, Switch;
  };
  const TPair primary{"https://torvane.example.org/help/",
                      "torvane@example.org",
                      altCaption,
                      LinkBlue,
                      CaptionMaroon,
                      LinkPurple};
  const TPair alternative{"https://www.example.org/torvane/help/",
                          "support@example.org",
                          primCaption,
                          LinkPurple,
                          CaptionNavy,
                          LinkBlue};
  auto check = [&](const TPair& pair, const char* when) {
    const QByteArray where = QByteArray(when);
    QVERIFY2(form.HomeP->text() == QLatin1String(pair.Web), where);
    QVERIFY2(form.MailP->text() == QLatin1String(pair.Mail), where);
    QVERIFY2(form.URLSW->text() == pair.Caption, where);
    QVERIFY2(TextColour(form.HomeP) == pair.Links && TextColour(form.MailP) == pair.Links, where);
    QVERIFY2(TextColour(form.HomeL) == pair.Captions && TextColour(form.MailL) == pair.Captions, where);
    QVERIFY2(ButtonColour(form.URLSW) == pair.Switch, where);
    // Measured and placed again for the new caption.
    QVERIFY2(form.URLSW->width() == TextWidth(form.URLSW, pair.Caption) + 32, where);
    QVERIFY2(form.URLSW->geometry().right() + 1 == form.BP->width() - 4, where);
  };

  check(primary, "shown");
  QTest::mouseClick(form.URLSW, Qt::LeftButton);
  check(alternative, "first click");
  QTest::mouseClick(form.URLSW, Qt::LeftButton);
  check(primary, "second click");
  QTest::mouseClick(form.URLSW, Qt::LeftButton);
  check(alternative, "third click");

  // Every showing starts with the primary pair.
  form.hide();
  form.show();
  check(primary, "shown again");
}

void HelpWindowTest::linksHandOverShownAddress() {
  TGameFolder folder(Entries());
  TUrlRecorder desktop;
  THelpForm form(nullptr, false, QSize(1280, 1024));
  form.show();

  QTest::mouseClick(form.HomeP, Qt::LeftButton);
  QTest::mouseClick(form.MailI, Qt::LeftButton);
  QTest::mouseClick(form.URLSW, Qt::LeftButton);
  QTest::mouseClick(form.HomeI, Qt::LeftButton);
  QTest::mouseClick(form.MailP, Qt::LeftButton);
  // A press that slides off the link is no click.
  QTest::mousePress(form.HomeP, Qt::LeftButton);
  QTest::mouseRelease(form.HomeP, Qt::LeftButton, {}, QPoint(-5, -5));
  QTest::mouseClick(form.HomeP, Qt::RightButton);

  QCOMPARE(desktop.Urls,
           QStringList({"https://torvane.example.org/help/", "mailto:torvane@example.org",
                        "https://www.example.org/torvane/help/", "mailto:support@example.org"}));
}

void HelpWindowTest::helpFile_data() {
  QTest::addColumn<QString>("helpFile");  // HELPFILE
  QTest::addColumn<QString>("shown");     // the text the window shows
  QTest::addColumn<bool>("handed");       // Open hands it to the desktop
  QTest::addColumn<QString>("refusal");   // what Open says instead; empty: nothing
  const QString rings = QStringLiteral("Rings turn.");
  QTest::newRow("document present") << "torvane.rtf" << rings << true << "";
  QTest::newRow("document missing") << "absent.rtf"
                                    << "" << false << "";
  QTest::newRow("no HELPFILE") << ""
                               << "" << false << "";
  QTest::newRow("HELPFILE names a folder") << "docs"
                                           << "" << false << "not an ordinary file";
  // Shown as plain text, as any file that is not RTF, but not handed over.
  QTest::newRow("system file") << "/etc/passwd"
                               << "root:" << false << "not an RTF document";
  QTest::newRow("RTF in a desktop entry") << "evil.desktop" << rings << false << "name does not end";
  QTest::newRow("executable RTF") << "runs.rtf" << rings << false << "marked as a program";
  QTest::newRow("FIFO") << "fifo.rtf"
                        << "" << false << "not an ordinary file";
  QTest::newRow("link to /dev/zero") << "zero.rtf"
                                     << "" << false << "not an ordinary file";
  QTest::newRow("larger than a help document") << "huge.rtf"
                                               << "" << false << "larger than 8 MB";
}

void HelpWindowTest::helpFile() {
  QFETCH(QString, helpFile);
  QFETCH(QString, shown);
  QFETCH(bool, handed);
  QFETCH(QString, refusal);
  TGameFolder folder(With(Entries(), {"HELPFILE=" + helpFile.toStdString()}));
  const QByteArray rtf = "{\\rtf1\\ansi {\\b Rings} turn.\\par}";
  WriteBytes(folder.Path("torvane.rtf"), rtf);
  WriteBytes(folder.Path("evil.desktop"), rtf + "\n[Desktop Entry]\nExec=sh -c id\n");
  WriteBytes(folder.Path("runs.rtf"), rtf);
  QVERIFY(
      QFile::setPermissions(folder.Path("runs.rtf"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  QVERIFY(hostile::Make(folder.Path("fifo.rtf"), hostile::TKind::Fifo));
  QVERIFY(hostile::Make(folder.Path("zero.rtf"), hostile::TKind::DevZero));
  QVERIFY(hostile::MakeLarge(folder.Path("huge.rtf"), rtf, HelpFileLimit + 1));
  QVERIFY(QDir(folder.Path("")).mkdir("docs"));
  TUrlRecorder desktop;
  TMessageCatcher messages;
  const hostile::TWatchdog watchdog("the help window", 60);
  THelpForm form(nullptr, false, QSize(1280, 1024));
  form.show();

  QVERIFY2(form.MainText->toPlainText().trimmed().startsWith(shown),
           qPrintable(form.MainText->toPlainText()));
  if (shown.isEmpty()) QVERIFY(form.MainText->document()->isEmpty());
  QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
  QCOMPARE(desktop.Urls,
           handed ? QStringList{QUrl::fromLocalFile(QFileInfo(folder.Path("torvane.rtf")).canonicalFilePath())
                                    .toString()}
                  : QStringList());
  if (refusal.isEmpty()) {
    QCOMPARE(messages.Texts, QStringList());
  } else {
    QCOMPARE(messages.Texts.size(), 1);
    QVERIFY2(messages.Texts[0].contains(refusal), qPrintable(messages.Texts[0]));
    QVERIFY(messages.Texts[0].startsWith(QLatin1String("The help document was not opened in a viewer:~")));
  }
  QVERIFY(form.isVisible());  // Open leaves the window as it is
}

void HelpWindowTest::helpDocumentLoads() {
  TGameFolder folder(With(Entries(), {"HELPFILE=" TORVANE_SOURCE_DIR "/data/torvane.rtf"}));
  THelpForm form(nullptr, false, QSize(1280, 1024));
  form.show();

  const QTextDocument* doc = form.MainText->document();
  const QString text = doc->toPlainText();
  QVERIFY2(text.size() > 2000, qPrintable(QString::number(text.size())));
  QVERIFY(text.contains(QLatin1String("Torvane")));
  // Read as RTF, not shown as its source.
  QVERIFY(!text.contains(QLatin1String("\\par")) && !text.contains(QLatin1String("{\\")));
  bool bold = false;
  for (QTextBlock b = doc->begin(); b.isValid() && !bold; b = b.next())
    for (auto it = b.begin(); !it.atEnd() && !bold; ++it)
      bold = it.fragment().charFormat().fontWeight() >= QFont::Bold;
  QVERIFY(bold);
  // The reader starts at the top of the document, with more to scroll to below.
  QCOMPARE(form.MainText->verticalScrollBar()->value(), 0);
  QVERIFY(form.MainText->verticalScrollBar()->maximum() > 0);
}

// Each shipped help document under a light and a dark desktop palette: every piece of text
// keeps a readable contrast against what it is shown on.
void HelpWindowTest::everyTextColourIsReadable_data() {
  QTest::addColumn<QString>("document");
  QTest::addColumn<QColor>("base");
  QTest::addColumn<QColor>("text");
  for (const char* document : {"torvane.rtf", "torvane-de.rtf", "torvane-fr.rtf"}) {
    QTest::addRow("%s, light", document) << QString::fromLatin1(document) << QColor(255, 255, 255) << QColor(0, 0, 0);
    QTest::addRow("%s, dark", document) << QString::fromLatin1(document) << QColor(0x2a, 0x2e, 0x32)
                                        << QColor(0xfc, 0xfc, 0xfc);
  }
}

void HelpWindowTest::everyTextColourIsReadable() {
  QFETCH(QString, document);
  QFETCH(QColor, base);
  QFETCH(QColor, text);
  const QPalette before = QApplication::palette();
  QPalette palette = before;
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::Text, text);
  QApplication::setPalette(palette);
  TGameFolder folder(With(Entries(), {"HELPFILE=" TORVANE_SOURCE_DIR "/data/" + S(document)}));
  THelpForm form(nullptr, false, QSize(1280, 1024));
  form.show();
  QApplication::setPalette(before);
  const QTextDocument* doc = form.MainText->document();
  QVERIFY(doc->characterCount() > 2000);
  int coloured = 0;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      const bool own = f.hasProperty(QTextFormat::ForegroundBrush);
      coloured += own;
      const QColor shown = own ? f.foreground().color() : text;
      const QColor on = f.hasProperty(QTextFormat::BackgroundBrush) ? f.background().color() : base;
      QVERIFY2(ContrastRatio(shown, on) >= ReadableContrast,
               qPrintable(QStringLiteral("%1 on %2 (%3:1): %4")
                              .arg(shown.name(), on.name())
                              .arg(ContrastRatio(shown, on), 0, 'f', 2)
                              .arg(it.fragment().text().left(40))));
    }
  // The headings and notes keep colours of their own.
  QVERIFY(coloured > 10);
}

void HelpWindowTest::f1InsideHelpOpensNoSecondWindow() {
  TGameFolder folder(Entries());
  TAskingDialog asking;
  int helpWindows = -1;
  int secondWindows = 0;
  QPointer<QWidget> help;
  QWidget* helpOver = nullptr;
  bool helpGone = false, askingStayed = false;

  WhenModal(Named("Asking"), [&](QWidget* dialog) {
    WhenModal(Named("HelpForm"), [&](QWidget* w) {
      help = w;
      helpOver = w->parentWidget();
      TSecondHelpCatcher second(w);
      auto* text = w->findChild<QTextEdit*>("MainText");
      QTest::keyClick(text, Qt::Key_F1);
      QTest::keyClick(w, Qt::Key_F1);
      QTest::qWait(50);
      helpWindows = HelpWindowCount();
      secondWindows = second.Count;
      QVERIFY(w->isVisible());
      QTest::keyClick(text, Qt::Key_Escape);  // ends the modal showing
    });
    QTest::keyClick(dialog, Qt::Key_F1);  // opens help over the dialog and returns when it closes
    helpGone = help.isNull() && !THelpForm::Exists();
    askingStayed = dialog->isVisible();
    static_cast<QDialog*>(dialog)->accept();
  });
  asking.exec();

  QCOMPARE(helpWindows, 1);
  QCOMPARE(helpOver, &asking);  // kept in front of the dialog that asked
  QCOMPARE(secondWindows, 0);
  QVERIFY(helpGone);
  QVERIFY(askingStayed);
}

QTEST_MAIN(HelpWindowTest)
#include "helpwindow_test.moc"
