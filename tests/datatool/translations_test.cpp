// The translations of the data file's texts: each overlay holds exactly the English texts,
// the data tool tells a translator what is missing, and the encoded data files of every
// language give back the UTF-8 of the overlays byte for byte.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "common/testkit.h"
#include "store/encriptor.h"
#include "store/language.h"

namespace {

// A file that cannot be opened gives an empty list, not a failure, so a caller that relies on its
// lines has to check that there are some.
std::vector<std::string> PlainLines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return DataCodec::ParsePlainLines(f.readAll().toStdString());
}

QString Data(const QString& name) {
  return QStringLiteral(TORVANE_SOURCE_DIR "/data/") + name;
}

// Puts a space after each key, so an empty list gives an empty array and a failed comparison
// prints the offending keys by name.
QByteArray Joined(const std::vector<std::string>& keys) {
  QByteArray all;
  for (const auto& key : keys) all += QByteArray::fromStdString(key) + ' ';
  return all;
}

}  // namespace

// Qt Test runs each slot once per row of its _data partner; the names and types fetched must match
// the columns added there.
class TranslationsTest : public QObject {
  Q_OBJECT

 private slots:
  void overlaysHoldExactlyTheEnglishTexts_data() {
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("overlay");
    for (const char* language : {"de", "fr"}) {
      QTest::addRow("kelvo %s", language) << "kelvo.txt" << QStringLiteral("kelvo.%1.txt").arg(language);
      QTest::addRow("pictures %s", language)
          << "pictures.txt" << QStringLiteral("pictures.%1.txt").arg(language);
    }
  }
  void overlaysHoldExactlyTheEnglishTexts() {
    QFETCH(QString, english);
    QFETCH(QString, overlay);
    const auto englishLines = PlainLines(Data(english));
    const auto overlayLines = PlainLines(Data(overlay));
    // An unreadable English file would come back as an empty list, leaving no text to be missed
    // below.
    QVERIFY(!LanguageLines(englishLines).empty());
    QCOMPARE(Joined(MissingTexts(englishLines, overlayLines)), QByteArray());
    QCOMPARE(Joined(ExtraTexts(englishLines, overlayLines)), QByteArray());
    QProcess tool;
    tool.start(TORVANE_DATA_TOOL, {QStringLiteral("missing"), Data(overlay)});
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.readAllStandardOutput(), QByteArray());
    QCOMPARE(tool.exitCode(), 0);
  }

  // An overlay a key short and a key too many, beside its English text; a picture overlay
  // without the title of a shipped picture.
  void missingTellsTheTranslator_data() {
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("overlay");
    QTest::addColumn<QByteArray>("dropped");
    QTest::addColumn<QByteArray>("added");
    QTest::addColumn<QByteArray>("told");
    // A missing key is told with its English line, ready to translate. FISHSIZE is a key of
    // kelvo.txt but a setting, so in an overlay it counts as extra just like the unknown
    // SCHLIESSEN.
    QTest::newRow("texts") << "kelvo.txt"
                           << "kelvo.de.txt" << QByteArray("CLOSETTL=Schließen\n")
                           << QByteArray("FISHSIZE=44\nSCHLIESSEN=Zu\n")
                           << QByteArray(
                                  "CLOSETTL=Close\n"
                                  "# not an English text: FISHSIZE\n"
                                  "# not an English text: SCHLIESSEN\n");
    QTest::newRow("picture title") << "pictures.txt"
                                   << "pictures.de.txt" << QByteArray("PIC3=Stadt bei Nacht~1~pic3.bmp\n")
                                   << QByteArray() << QByteArray("PIC3=City at night~1~pic3.bmp\n");
  }
  void missingTellsTheTranslator() {
    QFETCH(QString, english);
    QFETCH(QString, overlay);
    QFETCH(QByteArray, dropped);
    QFETCH(QByteArray, added);
    QFETCH(QByteArray, told);
    QTemporaryDir dir;
    // The tool is given only the overlay's path, so the English file must lie in the same folder
    // under its own name.
    QFile::copy(Data(english), dir.filePath(english));
    QByteArray text = testkit::ReadBytes(Data(overlay));
    // The leading line break ties the match to a whole line, and the check is needed because
    // replace does nothing when the text is not found. Putting one break back keeps the line
    // before it ended.
    QVERIFY(text.contains("\n" + dropped));
    text.replace("\n" + dropped, "\n");
    // Relies on the overlay ending in a line break; otherwise the first added key would run on
    // from the last line.
    text += added;
    testkit::WriteBytes(dir.filePath(overlay), text);
    QProcess tool;
    tool.start(TORVANE_DATA_TOOL, {QStringLiteral("missing"), dir.filePath(overlay)});
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.readAllStandardOutput(), told);
    QCOMPARE(tool.exitCode(), 1);
  }

  // Umlauts, accents and the French non-breaking spaces through the scrambled file.
  void encodedFilesKeepTheTranslatedBytes_data() {
    QTest::addColumn<QString>("built");
    QTest::addColumn<QStringList>("sources");
    for (const char* language : {"de", "fr"}) {
      const QString l = QLatin1String(language);
      QTest::addRow("Kelvo.dat %s", language)
          << l + "/Kelvo.dat" << QStringList{"kelvo.txt", "kelvo." + l + ".txt"};
      // The order matters: a source overrides those before it, so each translation follows its
      // English file.
      QTest::addRow("Pictures.dat %s", language)
          << l + "/Pictures.dat"
          << QStringList{"kelvo.txt", "kelvo." + l + ".txt", "pictures.txt", "pictures." + l + ".txt"};
    }
  }
  void encodedFilesKeepTheTranslatedBytes() {
    QFETCH(QString, built);
    QFETCH(QStringList, sources);
    const TEncriptor store((QStringLiteral(TORVANE_GAME_DIR "/") + built).toStdString(), true);
    QVERIFY(store.Valid());
    int nonAscii = 0;
    for (const QString& source : sources)
      for (const std::string& line : LanguageLines(PlainLines(Data(source)))) {
        // Splitting at the first '=' leaves any further ones in the value.
        const size_t eq = line.find('=');
        const std::string value = line.substr(eq + 1);
        // A later source overrides an earlier one: only the last one of a key counts.
        bool overridden = false;
        // For the four picture sources, a text of kelvo.txt (index 0) is looked up in sources 1 to
        // 3; found in the translated kelvo file, its English value is skipped. The last source has
        // nothing after it, so its lines are all compared. Source names must differ, as indexOf
        // gives the first match.
        for (int later = static_cast<int>(sources.indexOf(source)) + 1; later < sources.size(); ++later)
          overridden =
              overridden || DataCodec::FindName(PlainLines(Data(sources[later])), line.substr(0, eq));
        if (overridden) continue;
        QCOMPARE(store.ReadString(line.substr(0, eq)), value);
        // Counts values, not bytes. Without the cast, a UTF-8 byte such as 0xC3 is negative where
        // char is signed and would not exceed 127.
        nonAscii += std::any_of(value.begin(), value.end(),
                                [](char c) { return static_cast<unsigned char>(c) > 127; });
      }
    // Shows that the comparisons really covered text beyond ASCII; it also fails if no line was
    // compared at all.
    QVERIFY(nonAscii > 0);
  }
};

QTEST_MAIN(TranslationsTest)
#include "translations_test.moc"
