// Game codes: every kind of game survives the round trip and gives the same board on
// another machine with other settings; user puzzles travel by their rings; malformed
// and foreign codes are refused with the reason.
#include <QtTest>

#include "common/freshsession.h"
#include "game/gamecode.h"
#include "game/shufflelevel.h"
#include "game/textcode.h"
#include "game_fixture.h"
#include "store/session.h"
#include "store/strutils.h"

using namespace gamefix;

Q_DECLARE_METATYPE(TCodeError)

namespace {

// A code with this body and a matching checksum: for fields that only their reading
// can refuse. From version 2 on the version is signed with the body.
QString Signed(const QString& body, int version = 1) {
  const std::string text = (version == 1 ? "" : std::to_string(version) + "-") + body.toStdString();
  return QStringLiteral("TV%1-").arg(version) + body + "-" +
         QString::fromStdString(gametext::Checksum(text, 6));
}

const char kOddPicture[] = "my pic-1 (ä).bmp";

// The player's library in these tests: one picture of each grid, found as the game's
// own library finds them, the same spelling or letter case aside.
std::optional<TCodePicture> Library(std::string_view file) {
  const std::vector<TCodePicture> library = {{"pic1.bmp", 1}, {kOddPicture, 2}, {"Pic3.BMP", 3}};
  for (const TCodePicture& picture : library)
    if (picture.File == file) return picture;
  for (const TCodePicture& picture : library)
    if (SameAsciiNoCase(picture.File, file)) return picture;
  return std::nullopt;
}

TDecodedCode Decode(const std::string& code, TFamily family = TFamily::Numbered) {
  return DecodeGameCode(code, family, Library);
}

const char* const kPictureFiles[] = {"pic1.bmp", kOddPicture, "Pic3.BMP"};

}  // namespace

class CodeTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;  // a new one per test

 private slots:
  void init() {
    FSession.Renew();
    fixture::ResetModel();
  }

  void roundTrip_data() {
    QTest::addColumn<int>("family");  // 0 numbered, 1 user puzzle, 2 picture
    QTest::addColumn<int>("game");
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("turns");  // of a short shuffle; 0 the full one
    for (int grid = 1; grid <= 3; ++grid) {
      for (int kind = 1; kind <= 8; ++kind)
        QTest::addRow("kind %d grid %d", kind, grid) << 0 << kind << grid << 0;
      QTest::addRow("user puzzle grid %d", grid) << 1 << 14 << grid << 0;
      for (int difficulty = 1; difficulty <= 5; ++difficulty)
        QTest::addRow("picture %d grid %d", difficulty, grid) << 2 << difficulty << grid << 0;
      QTest::addRow("gentle kind 5 grid %d", grid) << 0 << 5 << grid << kGentleTurns;
      QTest::addRow("medium user puzzle grid %d", grid) << 1 << 14 << grid << kMediumTurns;
      QTest::addRow("gentle picture 4 grid %d", grid) << 2 << 4 << grid << kGentleTurns;
    }
  }

  // Encoded here, decoded "elsewhere": other tuning, another test seed, the user
  // puzzle not stored. The board must be the same piece for piece.
  void roundTrip() {
    QFETCH(int, family);
    QFETCH(int, game);
    QFETCH(int, grid);
    QFETCH(int, turns);
    const std::uint32_t seed = 0x9E3779B9u * static_cast<std::uint32_t>(family * 100 + game * 10 + grid);
    TGameSetup setup = Numbered(game, grid, seed, grid - 1);
    if (family == 1) StorePuzzle(game, grid, SampleRings(), "Bars");
    if (family == 2) setup = Picture(game, grid, seed, kPictureFiles[grid - 1]);
    setup.Shuffle->Turns = turns;
    TGame here;
    here.Start(setup, Session().Store.get());
    const std::vector<int> board = Pieces(*here.Board());
    const std::string code = EncodeGameCode(here.Setup());
    QVERIFY(code.size() < 80);

    fixture::ResetModel();
    Session().Config.RndPercent = 10;
    Session().Config.RndCoeficient = 30;
    SetTestSeed(1);
    TDecodedCode decoded = Decode(code, family == 2 ? TFamily::Picture : TFamily::Numbered);
    QCOMPARE(decoded.Error, TCodeError::None);
    TGameSetup expected = here.Setup();
    if (family == 1) expected.Puzzle.Game = 0;  // only the rings travel
    QVERIFY(decoded.Setup == expected);
    TGame there;
    there.Start(decoded.Setup, Session().Store.get());
    QCOMPARE(Pieces(*there.Board()), board);
    QCOMPARE(QString::fromStdString(EncodeGameCode(there.Setup())), QString::fromStdString(code));
    QCOMPARE(Session().Config.RndPercent, 10);  // the player's own tuning is back
    QCOMPARE(Session().Config.RndCoeficient, 30);
  }

  // Codes are passed between players and versions of the game: the written form and
  // the board it gives must not drift. The home cells of the first row's pieces were
  // taken from each code when its version was made; a version 1 code keeps its board
  // although new games draw their rotors differently.
  void aKnownCode_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("firstRow");
    QTest::newRow("version 1") << "TV1-K3.2.1.5A3F09C1.34.9-4CADF9" << 1 << "26 42 62 53 54 14";
    QTest::newRow("version 2") << "TV2-K3.2.1.5A3F09C1.34.9-AD60BB" << 2 << "51 34 33 52 11 63";
    QTest::newRow("medium") << "TV2-K3T15.2.1.5A3F09C1.34.9-D1EB01" << 2 << "11 22 12 14 16 26";
  }

  void aKnownCode() {
    QFETCH(QString, code);
    QFETCH(int, version);
    QFETCH(QString, firstRow);
    TDecodedCode decoded = Decode(code.toStdString());
    QCOMPARE(decoded.Error, TCodeError::None);
    TGameSetup expected = Numbered(3, 2, 0x5A3F09C1u, 1);
    expected.Shuffle->Version = version;
    if (code.contains(QStringLiteral("T15"))) expected.Shuffle->Turns = kMediumTurns;
    QVERIFY(decoded.Setup == expected);
    QCOMPARE(QString::fromStdString(EncodeGameCode(decoded.Setup)), code);
    std::unique_ptr<TBoard> board = BuildBoard(decoded.Setup);
    QString row;
    for (int c = 1; c <= board->Cols; ++c)
      row += QStringLiteral("%1%2 ").arg(board->TileAt(1, c)->HomeY).arg(board->TileAt(1, c)->HomeX);
    QCOMPARE(row.trimmed(), firstRow);
  }

  // The same seed under other tuning is another game, so the tuning is in the code.
  void tuningIsPartOfTheCode() {
    TGameSetup setup = Numbered(2, 2, 1234);
    const std::vector<int> board = Pieces(*BuildBoard(setup));
    setup.Shuffle->Strictness = 1;
    QVERIFY(Pieces(*BuildBoard(setup)) != board);
    QVERIFY(EncodeGameCode(setup) != EncodeGameCode(Numbered(2, 2, 1234)));
    // Outside the ranges that still make a difference the tuning is written at their ends.
    Session().Config.RndPercent = 250;
    Session().Config.RndCoeficient = 0;
    QCOMPARE(ShuffleRecipeFor(1).Percent, 100);
    QCOMPARE(ShuffleRecipeFor(1).Strictness, 9);
    Session().Config.RndPercent = -40;
    Session().Config.RndCoeficient = 5000;
    QCOMPARE(ShuffleRecipeFor(1).Percent, -1);
    QCOMPARE(ShuffleRecipeFor(1).Strictness, 999);
    const std::string code = EncodeGameCode(Numbered(5, 3, 99));
    QCOMPARE(Decode(code).Setup.Shuffle->Percent, -1);
  }

  // A code from another player's puzzle finds the same puzzle here under any number,
  // and none when the rings differ.
  void userPuzzlesAreFoundByTheirRings() {
    StorePuzzle(9, 2, {{1, 1, {{1, 1}, {1, 2}}}}, "Other");
    StorePuzzle(17, 2, SampleRings(), "Bars here");
    TDecodedCode decoded = Decode(EncodeGameCode(Unnamed(2, SampleRings(), 8)));
    QCOMPARE(decoded.Error, TCodeError::None);
    QCOMPARE(FindUserPuzzle(2, decoded.Setup.Puzzle.Rings), 17);
    QCOMPARE(FindUserPuzzle(1, decoded.Setup.Puzzle.Rings), 0);
    std::vector<TRingLayout> reversed = SampleRings();
    std::reverse(reversed[0].Cells.begin(), reversed[0].Cells.end());
    QCOMPARE(FindUserPuzzle(2, reversed), 0);
  }

  void blanksAndCase() {
    const QString code = QString::fromStdString(EncodeGameCode(Numbered(7, 3, 0xABCDEF01u)));
    QString spread = "  \n" + code;
    spread.insert(10, "\r\n\t ");
    spread.insert(5, ' ');
    TDecodedCode decoded = Decode(spread.toStdString());
    QCOMPARE(decoded.Error, TCodeError::None);
    QCOMPARE(decoded.Setup.Shuffle->Seed, 0xABCDEF01u);
    QVERIFY(EncodeGameCode(TGameSetup{}).empty());  // an ordered board has no code
  }

  // A code typed in any case is the same game; a picture's file is the library's own.
  void anyCase_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("pictures");
    const auto code = [](const TGameSetup& setup) { return QString::fromStdString(EncodeGameCode(setup)); };
    const QString numbered = code(Numbered(7, 3, 0xABCDEF01u));
    const QString user = code(Unnamed(2, SampleRings(), 0xFACE));
    for (int grid = 1; grid <= 3; ++grid) {
      const char* file = kPictureFiles[grid - 1];
      const QString picture = code(Picture(4, grid, 0xBEEF, file));
      QTest::addRow("%s in small letters", file) << picture.toLower() << true;
      QTest::addRow("%s in capitals", file) << picture.toUpper() << true;
    }
    QTest::newRow("numbered in small letters") << numbered.toLower() << false;
    QTest::newRow("numbered in capitals") << numbered.toUpper() << false;
    QTest::newRow("numbered, mixed") << numbered.left(9).toLower() + numbered.mid(9) << false;
    QTest::newRow("user puzzle in small letters") << user.toLower() << false;
    QTest::newRow("version 1 in small letters") << QStringLiteral("tv1-k3.2.1.5a3f09c1.34.9-4cadf9") << false;
  }

  void anyCase() {
    QFETCH(QString, code);
    QFETCH(bool, pictures);
    TDecodedCode decoded = Decode(code.toStdString(), pictures ? TFamily::Picture : TFamily::Numbered);
    QCOMPARE(decoded.Error, TCodeError::None);
    // Written again, it is the code as the game made it.
    QCOMPARE(QString::fromStdString(EncodeGameCode(decoded.Setup)).toLower(), code.toLower());
    if (pictures) QVERIFY(Library(decoded.Setup.Puzzle.PicFile)->File == decoded.Setup.Puzzle.PicFile);
  }

  void refused_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("pictures");
    QTest::addColumn<TCodeError>("error");
    const QString good = Signed("K3.2.1.5A3F09C1.34.9");
    QTest::newRow("empty") << "" << false << TCodeError::Empty;
    QTest::newRow("blanks") << " \n\t" << false << TCodeError::Empty;
    QTest::newRow("too long") << "TV1-" + QString(5000, 'A') << false << TCodeError::TooLong;
    QTest::newRow("far too long") << QString(20000, ' ') + "x" << false << TCodeError::TooLong;
    QTest::newRow("prose") << "hello there" << false << TCodeError::Foreign;
    QTest::newRow("another game") << "XK1-K3.2.1.5A3F09C1.34.9-000000" << false << TCodeError::Foreign;
    QTest::newRow("no version") << "TV-K3.2.1.5A3F09C1.34.9-000000" << false << TCodeError::Foreign;
    QTest::newRow("newer version") << "TV3-K3.2.1.5A3F09C1.34.9-000000" << false << TCodeError::NewerVersion;
    QTest::newRow("version with a leading zero")
        << "TV01-K3.2.1.5A3F09C1.34.9-4CADF9" << false << TCodeError::NewerVersion;
    // The version is part of a version 2 checksum: the other digit would give another board.
    QTest::newRow("version mistyped") << "TV2-K3.2.1.5A3F09C1.34.9-4CADF9" << false << TCodeError::Damaged;
    QTest::newRow("no checksum") << "TV1-K3.2.1.5A3F09C1.34.9" << false << TCodeError::Damaged;
    QTest::newRow("only the start") << "TV1" << false << TCodeError::Damaged;
    QTest::newRow("checksum wrong") << QString(good).replace(good.size() - 1, 1,
                                                             good.endsWith('0') ? "1" : "0")
                                    << false << TCodeError::Damaged;
    QTest::newRow("mistyped seed") << QString(good).replace("5A3F", "5A3E") << false << TCodeError::Damaged;
    QTest::newRow("cut short") << good.left(good.size() - 2) << false << TCodeError::Damaged;
    QTest::newRow("fields missing") << Signed("K3.2.1.5A3F09C1") << false << TCodeError::Malformed;
    QTest::newRow("extra field") << Signed("K3.2.1.5A3F09C1.34.9.x") << false << TCodeError::Malformed;
    QTest::newRow("kind 0") << Signed("K0.2.1.5A3F09C1.34.9") << false << TCodeError::UnknownPuzzle;
    QTest::newRow("kind 9") << Signed("K9.2.1.5A3F09C1.34.9") << false << TCodeError::UnknownPuzzle;
    QTest::newRow("kind not a number") << Signed("Kx.2.1.5A3F09C1.34.9") << false << TCodeError::Malformed;
    QTest::newRow("unknown letter") << Signed("Q3.2.1.5A3F09C1.34.9") << false << TCodeError::Malformed;
    QTest::newRow("grid 4") << Signed("K3.4.1.5A3F09C1.34.9") << false << TCodeError::UnknownPuzzle;
    QTest::newRow("colour set 3") << Signed("K3.2.3.5A3F09C1.34.9") << false << TCodeError::Malformed;
    QTest::newRow("seed too long") << Signed("K3.2.1.15A3F09C1.34.9") << false << TCodeError::Malformed;
    QTest::newRow("seed not hex") << Signed("K3.2.1.5G3F09C1.34.9") << false << TCodeError::Malformed;
    QTest::newRow("percent 101") << Signed("K3.2.1.5A3F09C1.101.9") << false << TCodeError::Malformed;
    QTest::newRow("percent -2") << Signed("K3.2.1.5A3F09C1.-2.9") << false << TCodeError::Malformed;
    QTest::newRow("strictness 0") << Signed("K3.2.1.5A3F09C1.34.0") << false << TCodeError::Malformed;
    QTest::newRow("strictness sign") << Signed("K3.2.1.5A3F09C1.34.+9") << false << TCodeError::Malformed;
    QTest::newRow("rings missing") << Signed("U.1.0.1.34.9") << false << TCodeError::BadRings;
    QTest::newRow("ring without cells") << Signed("U.1.0.1.34.9.11") << false << TCodeError::BadRings;
    QTest::newRow("cell off the grid") << Signed("U.1.0.1.34.9.111151") << false << TCodeError::BadRings;
    QTest::newRow("cell twice") << Signed("U.1.0.1.34.9.11111211") << false << TCodeError::BadRings;
    QTest::newRow("rotor on the last row") << Signed("U.1.0.1.34.9.411112") << false << TCodeError::BadRings;
    QTest::newRow("rotor twice") << Signed("U.1.0.1.34.9.111112,1121") << false << TCodeError::BadRings;
    QTest::newRow("odd digits") << Signed("U.1.0.1.34.9.11111") << false << TCodeError::BadRings;
    QTest::newRow("empty ring") << Signed("U.1.0.1.34.9.111112,,2233") << false << TCodeError::BadRings;
    QTest::newRow("short shuffle of 7")
        << Signed("K3T7.2.1.5A3F09C1.34.9", 2) << false << TCodeError::UnknownPuzzle;
    QTest::newRow("short shuffle of 0")
        << Signed("K3T0.2.1.5A3F09C1.34.9", 2) << false << TCodeError::UnknownPuzzle;
    QTest::newRow("short shuffle, no count")
        << Signed("K3T.2.1.5A3F09C1.34.9", 2) << false << TCodeError::Malformed;
    QTest::newRow("short shuffle twice")
        << Signed("K3T5T5.2.1.5A3F09C1.34.9", 2) << false << TCodeError::Malformed;
    QTest::newRow("short shuffle in a version 1 code")
        << Signed("K3T5.2.1.5A3F09C1.34.9") << false << TCodeError::Malformed;
    QTest::newRow("short shuffle first")
        << Signed("KT5.2.1.5A3F09C1.34.9", 2) << false << TCodeError::Malformed;
    QTest::newRow("picture among puzzles")
        << Signed("P2.1.0.1.34.9.pic1.bmp") << false << TCodeError::WrongFamily;
    QTest::newRow("puzzle among pictures") << good << true << TCodeError::WrongFamily;
    QTest::newRow("difficulty 6") << Signed("P6.1.0.1.34.9.pic1.bmp") << true << TCodeError::UnknownPuzzle;
    QTest::newRow("no picture file") << Signed("P2.1.0.1.34.9") << true << TCodeError::Malformed;
    QTest::newRow("picture not in the library")
        << Signed("P2.1.0.1.34.9.pic7.bmp") << true << TCodeError::MissingPicture;
    QTest::newRow("another grid than the picture's")
        << Signed("P2.3.0.1.34.9.pic1.bmp") << true << TCodeError::Malformed;
    // Nothing that ends a file name early, breaks a line or reaches another folder.
    QTest::newRow("NUL in the file") << Signed("P2.1.0.1.34.9.pic1.bmp%00evil") << true
                                     << TCodeError::Malformed;
    QTest::newRow("NUL alone") << Signed("P2.1.0.1.34.9.%00") << true << TCodeError::Malformed;
    QTest::newRow("line break") << Signed("P2.1.0.1.34.9.pic1%0A.bmp") << true << TCodeError::Malformed;
    QTest::newRow("DEL") << Signed("P2.1.0.1.34.9.pic1.bmp%7F") << true << TCodeError::Malformed;
    QTest::newRow("backslash") << Signed("P2.1.0.1.34.9.a%5Cpic1.bmp") << true << TCodeError::Malformed;
    QTest::newRow("parent folder") << Signed("P2.1.0.1.34.9...") << true << TCodeError::Malformed;
    QTest::newRow("picture elsewhere")
        << Signed("P2.1.0.1.34.9..%2Fpic1.bmp") << true << TCodeError::Malformed;
    QTest::newRow("bad escape") << Signed("P2.1.0.1.34.9.pic%G1.bmp") << true << TCodeError::Malformed;
    QTest::newRow("cut escape") << Signed("P2.1.0.1.34.9.pic1.bm%6") << true << TCodeError::Malformed;
  }

  void refused() {
    QFETCH(QString, code);
    QFETCH(bool, pictures);
    QFETCH(TCodeError, error);
    TDecodedCode decoded = Decode(code.toStdString(), pictures ? TFamily::Picture : TFamily::Numbered);
    QCOMPARE(decoded.Error, error);
    QVERIFY(decoded.Setup == TGameSetup{});
    QVERIFY(*CodeErrorText(error) != '\0');
  }
};

QTEST_GUILESS_MAIN(CodeTest)
#include "code_test.moc"
