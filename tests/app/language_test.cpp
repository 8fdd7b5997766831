// The game in another language: a German data file gives German menus, titles and the
// program's own strings, and a change of language in Options rewrites only the texts.
#include "store/language.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QKeySequence>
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

// The letter after the "&" of a caption (none for a caption without one).
QChar Mnemonic(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] != '&') return caption[i + 1].toLower();
    ++i;
  }
  return {};
}

// Every pair of items of one menu (or of the menu bar) the player sees in this family that
// share the letter Alt picks them by.
QStringList SharedMnemonics(const QMenuBar& bar) {
  QStringList shared;
  std::vector<const QWidget*> menus{&bar};
  for (QAction* title : bar.actions())
    if (title->menu()) menus.push_back(title->menu());
  for (const QWidget* menu : menus) {
    QHash<QChar, QString> taken;
    for (QAction* action : menu->actions()) {
      if (!action->isVisible() || action->isSeparator()) continue;
      const QChar letter = Mnemonic(action->text());
      if (letter.isNull()) continue;
      if (taken.contains(letter)) shared << taken[letter] + QStringLiteral(" / ") + action->text();
      taken[letter] = action->text();
    }
  }
  return shared;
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
    // Qt's own texts: key names in the menus' shortcuts, the standard buttons.
    const auto keys = [&w](const char* item) {
      return w.findChild<QAction*>(QLatin1String(item))->shortcut().toString(QKeySequence::NativeText);
    };
    QCOMPARE(keys("RedoItem"), QStringLiteral("Strg+Umschalt+Z"));
    QCOMPARE(keys("DeletePuzzleItem"), QStringLiteral("Entf"));
    QCOMPARE(QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text(),
             QStringLiteral("Abbrechen"));
    QCOMPARE(Session().Config.HelpFile, std::string("torvane-de.rtf"));
  }

  // A start in every language, in either family: Alt and a letter picks one item (no two
  // items of a menu share their letter), and the window class is the one the desktop
  // entry names, whatever the language.
  void startInEveryLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("pictures");
    QTest::addColumn<QString>("title");
    const struct {
      const char* Language;
      const char* Numbered;
      const char* Pictures;
    } titles[] = {{"en", "Torvane [Squares 4x6]", "Torvane Pictures [Mountain lake 4x6, "},
                  {"de", "Torvane [Quadrate 4x6]", "Torvane-Bilder [Bergsee 4x6, "},
                  {"fr", "Torvane [Carrés 4x6]", "Torvane Images [Lac de montagne 4x6, "}};
    for (const auto& t : titles)
      for (bool pictures : {false, true})
        QTest::addRow("%s %s", t.Language, pictures ? "pictures" : "numbered")
            << QString::fromLatin1(t.Language) << pictures
            << QString::fromUtf8(pictures ? t.Pictures : t.Numbered);
  }
  void startInEveryLanguage() {
    QFETCH(QString, language);
    QFETCH(bool, pictures);
    QFETCH(QString, title);
    TGameFolder folder;
    const QString built = language == QLatin1String("en") ? QStringLiteral(TORVANE_GAME_DIR)
                                                          : QStringLiteral(TORVANE_GAME_DIR "/") + language;
    QFile::remove(folder.Path("Kelvo.dat"));
    QVERIFY(QFile::copy(built + (pictures ? "/Pictures.dat" : "/Kelvo.dat"), folder.Path("Kelvo.dat")));
    QFile::setPermissions(folder.Path("Kelvo.dat"), QFile::ReadOwner | QFile::WriteOwner);
    if (pictures) QVERIFY(QFile::copy(TORVANE_GAME_DIR "/pic1.bmp", folder.Path("pic1.bmp")));
    QVERIFY(folder.Open());
    TPuz1 w;
    QCOMPARE(Session().PictureMode, pictures);
    QCOMPARE(SharedMnemonics(*w.menuBar()), QStringList());
    QCOMPARE(QApplication::applicationName(),
             pictures ? QStringLiteral("Torvane Pictures") : QStringLiteral("Torvane"));
    // The shipped picture's title in the window's language.
    QVERIFY2(w.windowTitle().startsWith(title), qPrintable(w.windowTitle()));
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

  // A change of language retitles the shipped pictures, the current one's title with them,
  // and leaves the player's own picture as the player named it.
  void shippedPictureTitlesFollowTheLanguage() {
    TGameFolder folder(QuietSettings(), PlayersOwn);
    QFile::remove(folder.Path("Kelvo.dat"));
    QVERIFY(QFile::copy(TORVANE_GAME_DIR "/Pictures.dat", folder.Path("Kelvo.dat")));
    QFile::setPermissions(folder.Path("Kelvo.dat"), QFile::ReadOwner | QFile::WriteOwner);
    {
      TEncriptor store("Kelvo.dat", true);
      store.WriteString("PIC10", "Mountain lake~1~pic10.bmp");
      store.WriteString("JIG", "pic4.bmp");
      store.WriteString("JIGNAME", "Rose window 6x6");
      store.Flush(false);
    }
    QVERIFY(QFile::copy(TORVANE_GAME_DIR "/pic4.bmp", folder.Path("pic4.bmp")));
    QVERIFY(folder.Open());
    Session().PictureMode = true;
    QVERIFY(SwitchLanguage("de"));
    auto disk = TGameFolder::ReadBack();
    QCOMPARE(disk->ReadString("PIC1"), std::string("Bergsee~1~pic1.bmp"));
    QCOMPARE(disk->ReadString("PIC4"), std::string("Rosettenfenster~2~pic4.bmp"));
    QCOMPARE(disk->ReadString("JIGNAME"), std::string("Rosettenfenster 6x6"));
    QCOMPARE(disk->ReadString("PIC10"), std::string("Mountain lake~1~pic10.bmp"));
    QVERIFY(SwitchLanguage("fr"));
    disk = TGameFolder::ReadBack();
    QCOMPARE(disk->ReadString("PIC4"), std::string("Rosace~2~pic4.bmp"));
    QCOMPARE(disk->ReadString("JIGNAME"), std::string("Rosace 6x6"));
    QCOMPARE(disk->ReadString("PIC10"), std::string("Mountain lake~1~pic10.bmp"));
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
      for (const QAction* a : w.Menus().SelectMenu()->findChildren<QAction*>())
        if (a->objectName().startsWith(QLatin1String("PZ_"))) items << a->objectName() + "=" + a->text();
      items.sort();
      return items;
    };
    const QStringList english = puzzles();
    const int groups = static_cast<int>(w.Menus().SelectMenu()->actions().size());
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
    QCOMPARE(static_cast<int>(w.Menus().SelectMenu()->actions().size()), groups);
    QVERIFY2(french.contains(QStringLiteral("PZ_1_1=Carrés 4x6")), qPrintable(french.join(", ")));
    QCOMPARE(w.Status().Text(TStatusPanel::Hint), Txt(statusKey.toLatin1().constData()));
    QVERIFY(w.Status().Text(TStatusPanel::Hint) != QString());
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
      // Picture games need a picture of their library to start on.
      QVERIFY(QFile::copy(TORVANE_GAME_DIR "/pic1.bmp", folder.Path("pic1.bmp")));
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
