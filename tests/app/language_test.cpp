// The game in another language: a German data file gives German menus, titles and the
// program's own strings, and a change of language in Options rewrites only the texts.
#include "store/language.h"

#include <QComboBox>
#include <QMenuBar>

#include "../common/testkit.h"
#include "app_fixture.h"
#include "dialogs/optform.h"
#include "ui/language.h"

namespace {

// The entries a player makes, which no change of language may touch.
const std::vector<std::string> PlayersOwn = {"9_1=Meine~Spirale",
                                             "9_1_1=1,2,8,7",
                                             "BEST_K1_1=12,2025-01-31,30000,2025-01-30",
                                             "PIC10=Unsere Katze~1~pic10.bmp",
                                             "JIGNAME=Unsere Katze 4x6",
                                             "RESUME=1"};

// The lines of the data file that belong to no language, in their order.
std::vector<std::string> LinesOutsideTheTexts(const TEncriptor& store) {
  std::vector<std::string> rest;
  for (const std::string& line : store.Lines())
    if (!IsLanguageKey(line.substr(0, line.find('=')))) rest.push_back(line);
  return rest;
}

QString ItemText(TPuz1& w, const char* name) {
  QAction* action = w.findChild<QAction*>(QLatin1String(name));
  return action ? action->text() : QString();
}

}  // namespace

class LanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { InstallTranslator("en"); }

  // The start in a folder made from the German data file.
  void germanDataFileSpeaksGerman() {
    TGameFolder folder;
    QFile::remove(folder.Path("Kelvo.dat"));
    QVERIFY(QFile::copy(TORVANE_GAME_DIR "/de/Kelvo.dat", folder.Path("Kelvo.dat")));
    QVERIFY(folder.Open());
    TPuz1 w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Torvane [Quadrate 4x6]"));
    QCOMPARE(ItemText(w, "GameItem"), QStringLiteral("&Spiel"));
    QCOMPARE(ItemText(w, "ZoomInItem"), QStringLiteral("&Vergrößern"));
    QCOMPARE(ItemText(w, "AboutItem"), QStringLiteral("Ü&ber Torvane..."));
    // Not in the data file: the program's own translation.
    QCOMPARE(ItemText(w, "HomePageItem"), QStringLiteral("&Startseite.."));
    QCOMPARE(Tr("Sound effects"), QStringLiteral("Klangeffekte"));
    QCOMPARE(Session().Config.HelpFile, std::string("torvane-de.rtf"));
  }

  // Options, French, OK: the window speaks French at once, and every line of the data file
  // that is no text stays as it was, in its place.
  void optionsSwitchKeepsThePlayersEntries() {
    TGameFolder folder(QuietSettings(), PlayersOwn);
    QVERIFY(folder.Open());
    TPuz1 w;
    const std::vector<std::string> before = LinesOutsideTheTexts(*Session().Store);
    testkit::WhenModalNamed(QStringLiteral("OptForm"), [](QWidget* dlg) {
      auto* language = dlg->findChild<QComboBox*>(QStringLiteral("Language"));
      QCOMPARE(language->currentText(), QStringLiteral("English"));
      language->setCurrentIndex(language->findData(QStringLiteral("fr")));
      dlg->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    });
    w.findChild<QAction*>(QStringLiteral("OptionsItem"))->trigger();
    QCOMPARE(ItemText(w, "GameItem"), QStringLiteral("&Jeu"));
    QCOMPARE(ItemText(w, "EmailmeItem"), QStringLiteral("&Nous écrire.."));
    QCOMPARE(w.windowTitle(), QStringLiteral("Torvane [Carrés 4x6]"));
    auto disk = TGameFolder::ReadBack();
    QCOMPARE(disk->ReadString("LANGUAGE"), std::string("fr"));
    QCOMPARE(disk->ReadString("SUCCESSTXT"),
             std::string("Bravo, le puzzle est résolu\u00a0!~Appuyez sur F5 pour une autre partie."));
    QCOMPARE(LinesOutsideTheTexts(*disk), before);
  }

  // After a switch the Select game menu lists every puzzle once, in the new language, and
  // the status line speaks it at once, in whatever state the game is: idle, in play or
  // paused (the pointer need not cross a control first).
  void switchRebuildsMenuAndStatus_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("statusKey");
    QTest::newRow("idle") << "idle"
                          << "NEWGAMHINT";
    QTest::newRow("in play") << "play"
                             << "DEFAHINT";
    QTest::newRow("paused") << "paused"
                            << "PAUSEDHINT";
  }
  void switchRebuildsMenuAndStatus() {
    QFETCH(QString, state);
    QFETCH(QString, statusKey);
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    QVERIFY(ShowActive(w));
    if (state != "idle") w.NewGameItemClick();
    if (state == "paused") w.PauseItemClick();
    QCOMPARE(w.Paused(), state == "paused");
    const auto puzzles = [&w] {
      QStringList items;
      for (const QAction* a : w.SelectMenu()->findChildren<QAction*>())
        if (a->objectName().startsWith(QLatin1String("PZ_"))) items << a->objectName() + "=" + a->text();
      items.sort();
      return items;
    };
    const QStringList english = puzzles();
    const int groups = static_cast<int>(w.SelectMenu()->actions().size());
    QVERIFY(english.contains(QStringLiteral("PZ_1_1=Squares 4x6")));

    for (int round = 0; round < 2; ++round) {  // every switch used to add another copy
      testkit::WhenModalNamed(QStringLiteral("OptForm"), [round](QWidget* dlg) {
        auto* language = dlg->findChild<QComboBox*>(QStringLiteral("Language"));
        language->setCurrentIndex(
            language->findData(round == 0 ? QStringLiteral("de") : QStringLiteral("fr")));
        dlg->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
      });
      w.OptionsItemClick();
    }
    const QStringList french = puzzles();
    QCOMPARE(french.size(), english.size());
    QCOMPARE(static_cast<int>(w.SelectMenu()->actions().size()), groups);
    QVERIFY2(french.contains(QStringLiteral("PZ_1_1=Carrés 4x6")), qPrintable(french.join(", ")));
    QCOMPARE(w.StatusText(0), Txt(statusKey.toLatin1().constData()));
    QVERIFY(w.StatusText(0) != QString());
    QCOMPARE(w.Paused(), state == "paused");
  }

  // Through every language and back to English: the data file is the one it was, byte for
  // byte, the picture family with its own texts as well.
  void roundTripGivesBackTheFile_data() {
    QTest::addColumn<bool>("pictures");
    QTest::newRow("numbered puzzles") << false;
    QTest::newRow("picture games") << true;
  }
  void roundTripGivesBackTheFile() {
    QFETCH(bool, pictures);
    TGameFolder folder(QuietSettings(), PlayersOwn);
    if (pictures) {
      // The picture family's data file as the build makes it, with the player's entries.
      QFile::remove(folder.Path("Kelvo.dat"));
      QVERIFY(QFile::copy(TORVANE_GAME_DIR "/Pictures.dat", folder.Path("Kelvo.dat")));
      QFile::setPermissions(folder.Path("Kelvo.dat"), QFile::ReadOwner | QFile::WriteOwner);
      TEncriptor store("Kelvo.dat", true);
      for (const std::string& line : PlayersOwn)
        store.WriteString(line.substr(0, line.find('=')), line.substr(line.find('=') + 1));
    }
    const QByteArray original = testkit::ReadBytes(folder.Path("Kelvo.dat"));
    QVERIFY(folder.Open());
    Session().PictureMode = pictures;
    for (std::string_view language : {"de", "fr", "en"}) QVERIFY(SwitchLanguage(language));
    QVERIFY(!SwitchLanguage("pt"));
    QCOMPARE(testkit::ReadBytes(folder.Path("Kelvo.dat")), original);
  }
};

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
