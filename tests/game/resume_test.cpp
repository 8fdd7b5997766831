// Resuming a game through a real data file: a game closed after some turns comes back
// with the same board, history, position, clock and flags; the option; and damaged or
// outdated records are ignored with nothing else touched.
#include "game/resume.h"

#include <QtTest>

#include "common/freshsession.h"
#include "game/gamecode.h"
#include "game/textcode.h"
#include "game_fixture.h"
#include "store/session.h"

using namespace gamefix;

namespace {

// Turns of the game's own rings, drawn from a fixed seed.
void Play(TGame& game, TFakeTime& time, int turns) {
  const std::vector<TRingLayout> rings = RingsOf(*game.Board());
  SetTestSeed(static_cast<std::uint32_t>(turns + 1));
  for (int i = 0; i < turns; ++i) {
    const TRingLayout& ring = rings[static_cast<std::size_t>(Random(static_cast<int>(rings.size())))];
    game.Turn(ring.Row, ring.Col, Random(2) ? TTurnDir::Forward : TTurnDir::Back);
    time.Now += 700;
  }
}

std::string Join(const std::vector<std::string>& fields) {
  std::string text;
  for (std::size_t i = 0; i < fields.size(); ++i) text += (i ? "|" : "") + fields[i];
  return text;
}

// The fields with a checksum that fits them in place of the last one.
std::string Resign(std::vector<std::string> fields) {
  fields.pop_back();
  const std::string text = Join(fields);
  return text + "|" + gametext::Checksum(text, 8);
}

std::vector<std::string> FieldsOf(const std::string& text) {
  std::vector<std::string> fields;
  for (std::string_view field : gametext::SplitFields(text, '|')) fields.emplace_back(field);
  return fields;
}

// The player's library: pic4.bmp of grid 1 and pic8.bmp of grid 3, each while its file
// is in the folder.
std::optional<TCodePicture> Library(std::string_view file) {
  for (const TCodePicture& picture : {TCodePicture{"pic4.bmp", 1}, TCodePicture{"pic8.bmp", 3}})
    if (picture.File == file && QFile::exists(QString::fromStdString(picture.File))) return picture;
  return std::nullopt;
}

std::optional<TGameSnapshot> Load(TFamily family = TFamily::Numbered) {
  return LoadResume(*Session().Store, family, Library);
}

std::optional<TGameSnapshot> Parse(const std::string& text, TFamily family = TFamily::Numbered) {
  return ParseResumeText(text, family, Library);
}

}  // namespace

class ResumeTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;  // a new one per test

 private slots:
  void init() {
    FSession.Renew();
    fixture::ResetModel();
    FFile = std::make_unique<TDataFile>();
    QVERIFY(QDir::setCurrent(FFile->Dir.path()));
    for (const char* name : {"pic4.bmp", "pic8.bmp"}) {
      QFile picture(name);
      QVERIFY(picture.open(QIODevice::WriteOnly));
    }
    Session().Store->DeleteKey(kResumeOptionKey);
  }

  void cleanup() {
    Session().Store.reset();
    FFile.reset();
  }

  void roundTrip_data() {
    QTest::addColumn<int>("kind");  // 0 built-in, 1 stored user puzzle, 2 user puzzle by rings, 3 picture
    QTest::addColumn<int>("turns");
    QTest::addColumn<int>("undone");
    for (int kind = 0; kind <= 3; ++kind) {
      QTest::addRow("kind %d, no turn", kind) << kind << 0 << 0;
      QTest::addRow("kind %d, one turn", kind) << kind << 1 << 0;
      QTest::addRow("kind %d, turns and redo", kind) << kind << 9 << 3;
    }
  }

  void roundTrip() {
    QFETCH(int, kind);
    QFETCH(int, turns);
    QFETCH(int, undone);
    TGameSetup setup = Numbered(6, 2, 31337, 2);
    if (kind == 1) {
      StorePuzzle(12, 3, SampleRings(), "Bars");
      setup = Numbered(12, 3, 31337, 1);
    }
    if (kind == 2) setup = Unnamed(1, SampleRings(), 31337);
    if (kind == 3) {
      setup = Picture(4, 3, 31337, "pic8.bmp");
      setup.Puzzle.PicName = "Coral reef | 6x8 %";
      setup.Puzzle.ShowGrid = true;
    }
    TFakeTime time;
    TGame game(time.Source());
    game.Start(setup, Session().Store.get());
    Play(game, time, turns);
    for (int i = 0; i < undone; ++i) game.Undo();
    if (turns > 1) game.MarkHintUsed();
    QVERIFY(!game.Won());  // a won game is not kept
    SaveResume(*Session().Store, game);
    FFile->Reopen();

    std::optional<TGameSnapshot> snapshot = Load(kind == 3 ? TFamily::Picture : TFamily::Numbered);
    QVERIFY(snapshot);
    QVERIFY(*snapshot == game.Snapshot());
    TGame again(time.Source());
    QVERIFY(again.Restore(*snapshot, Session().Store.get()));
    QCOMPARE(Pieces(*again.Board()), Pieces(*game.Board()));
    QVERIFY(again.History() == game.History());
    QCOMPARE(again.Counter(), turns - undone);
    QCOMPARE(again.CanRedo(), undone > 0);
    QCOMPARE(again.Clock().ElapsedMs(), game.Clock().ElapsedMs());
    QCOMPARE(again.Clock().State(), turns ? TClock::TState::Paused : TClock::TState::Idle);
    QVERIFY(again.Flags() == game.Flags());
    QVERIFY(again.Setup() == game.Setup());
    // Both go on alike, and back to the same shuffled start.
    while (game.CanRedo()) QCOMPARE(again.Redo().Rotor->X, game.Redo().Rotor->X);
    QCOMPARE(Pieces(*again.Board()), Pieces(*game.Board()));
    game.Restart();
    again.Restart();
    QCOMPARE(Pieces(*again.Board()), Pieces(*game.Board()));
  }

  // "RESUME" missing or "1": kept; anything else: nothing kept and nothing read.
  // Nor is an ordered board or a won game kept.
  void whatIsKept() {
    TFakeTime time;
    TGame game(time.Source());
    game.Start(Numbered(1, 1, 5), Session().Store.get());
    game.Turn(1, 1, TTurnDir::Forward);
    QVERIFY(ResumeEnabled(*Session().Store));
    SaveResume(*Session().Store, game);
    QVERIFY(!Session().Store->ReadString(kResumeKey).empty());
    const std::string record = Session().Store->ReadString(kResumeKey);

    Session().Store->WriteString(kResumeOptionKey, "yes");
    QVERIFY(!ResumeEnabled(*Session().Store));
    QVERIFY(!Load());
    SetResumeEnabled(*Session().Store, false);
    SaveResume(*Session().Store, game);
    QVERIFY(Session().Store->ReadString(kResumeKey).empty());
    SetResumeEnabled(*Session().Store, true);
    QVERIFY(ResumeEnabled(*Session().Store));

    Session().Store->WriteString(kResumeKey, record);
    TGame ordered;
    TGameSetup setup = Numbered(1, 1, 5);
    setup.Shuffle.reset();
    ordered.Start(setup, Session().Store.get());
    SaveResume(*Session().Store, ordered);
    QVERIFY(Session().Store->ReadString(kResumeKey).empty());

    game.Start(Tiny(), Session().Store.get());
    SolveTiny(game);
    QVERIFY(game.Won());
    Session().Store->WriteString(kResumeKey, record);
    SaveResume(*Session().Store, game);
    QVERIFY(Session().Store->ReadString(kResumeKey).empty());
    QVERIFY(!Load());
  }

  // A very long game keeps the turns up to its position, or nothing when even those
  // are too many.
  void longGames() {
    TGame game;
    game.Start(Numbered(1, 1, 5), Session().Store.get());
    for (std::size_t i = 0; i < kMaxResumeTurns + 10; ++i) game.Turn(1, 1, TTurnDir::Forward);
    QVERIFY(ResumeText(game.Snapshot()).empty());
    for (int i = 0; i < 20; ++i) game.Undo();
    std::optional<TGameSnapshot> kept = Parse(ResumeText(game.Snapshot()));
    QVERIFY(kept);
    QCOMPARE(kept->History.size(), kMaxResumeTurns - 10);
    QCOMPARE(kept->Position, kept->History.size());
  }

  // Field by field (see resume.h), re-signed so that only the reading of the field
  // can refuse it; and damage the checksum catches.
  void damaged_data() {
    QTest::addColumn<int>("field");  // -1: the whole text
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("resign");
    QTest::newRow("empty") << -1 << "" << false;
    QTest::newRow("garbage") << -1 << "hello" << false;
    QTest::newRow("one turn changed") << 6 << "1c3c1c" << false;
    QTest::newRow("elapsed changed") << 7 << "1" << false;
    QTest::newRow("newer version") << 0 << "R2" << true;
    QTest::newRow("code damaged") << 1 << "TV1-K6.2.2.00007A69.34.9-000000" << true;
    QTest::newRow("code of pictures") << 1 << "picture" << true;
    QTest::newRow("number of a built-in kind") << 2 << "12" << true;
    QTest::newRow("number not a number") << 2 << "x" << true;
    QTest::newRow("title in a numbered puzzle") << 3 << "Coral" << true;
    QTest::newRow("grid lines 2") << 4 << "2" << true;
    QTest::newRow("position past the turns") << 5 << "9" << true;
    QTest::newRow("position negative") << 5 << "-1" << true;
    QTest::newRow("turn letter") << 6 << "1c3h1C" << true;
    QTest::newRow("turn row 6") << 6 << "1c6c1C" << true;
    QTest::newRow("turn row 0") << 6 << "1c0c1C" << true;
    QTest::newRow("half a turn") << 6 << "1c3c1" << true;
    QTest::newRow("elapsed -5") << 7 << "-5" << true;
    QTest::newRow("elapsed beyond bounds") << 7 << "99999999999999" << true;
    QTest::newRow("flags 8") << 8 << "8" << true;
    QTest::newRow("field missing") << 9 << "" << true;
  }

  void damaged() {
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(bool, resign);
    // A clock that stands still: the record's time is 0, so "elapsed changed" always changes it.
    TGame game([] { return std::int64_t{0}; });
    game.Start(Numbered(6, 2, 31337, 2), Session().Store.get());
    for (TMove move : {TMove{1, 3, TTurnDir::Forward}, {3, 3, TTurnDir::Forward}, {1, 3, TTurnDir::Back}})
      QVERIFY(game.Turn(move.Row, move.Col, move.Dir));
    std::vector<std::string> fields = FieldsOf(ResumeText(game.Snapshot()));
    QCOMPARE(fields.size(), 10u);
    QCOMPARE(fields[6], std::string("1c3c1C"));
    std::string text = value.toStdString();
    if (field >= 0) {
      if (value == "picture") value = QString::fromStdString(EncodeGameCode(Picture(2, 1, 3, "pic4.bmp")));
      if (field == 9)
        fields.erase(fields.begin() + 8);
      else
        fields[static_cast<std::size_t>(field)] = value.toStdString();
      text = resign ? Resign(fields) : Join(fields);
    }
    Session().Store->WriteString(kResumeKey, text);
    const std::vector<std::string> lines = Session().Store->Lines();
    QVERIFY(!Load());
    QVERIFY(Session().Store->Lines() == lines);
    // The untouched record does read: the table's damage is what is refused.
    Session().Store->WriteString(kResumeKey, ResumeText(game.Snapshot()));
    QVERIFY(Load());
  }

  // Records that were sound when written but whose puzzle has gone or changed since.
  void outdated() {
    TGame game;
    StorePuzzle(12, 3, SampleRings(), "Bars");
    game.Start(Numbered(12, 3, 8), Session().Store.get());
    game.Turn(2, 3, TTurnDir::Forward);
    const std::string mine = ResumeText(game.Snapshot());
    QVERIFY(Parse(mine));
    QVERIFY(!Parse(mine, TFamily::Picture));
    Session().Store->WriteString(RingKey(12, 3, 3, 5), "46,45");
    QVERIFY(!Parse(mine));  // rings changed
    Session().Store->DeleteKeysWithPrefix(PuzzleKey(12, 3));
    QVERIFY(!Parse(mine));  // deleted

    TGameSetup picture = Picture(2, 1, 3, "pic4.bmp");
    game.Start(picture, Session().Store.get());
    game.Turn(1, 1, TTurnDir::Forward);
    const std::string pictureRecord = ResumeText(game.Snapshot());
    QVERIFY(Parse(pictureRecord, TFamily::Picture));
    // The title goes into the caption and the data file: no line break or NUL in it.
    std::vector<std::string> fields = FieldsOf(pictureRecord);
    for (const char* title : {"Coral%0Areef", "Coral%00"}) {
      fields[3] = title;
      QVERIFY(!Parse(Resign(fields), TFamily::Picture));
    }
    fields[3] = "Coral%2Freef%204x6";  // a title, not a file: a slash is fine
    QVERIFY(Parse(Resign(fields), TFamily::Picture));
    QVERIFY(QFile::remove("pic4.bmp"));
    QVERIFY(!Parse(pictureRecord, TFamily::Picture));
  }

  // A turn of a rotor that has no ring on this board reads, but the game refuses it
  // and stays as it was.
  void turnsMustFitTheBoard() {
    TGame game;
    game.Start(Numbered(2, 1, 99), Session().Store.get());  // checkers: rotor (1,2) has no ring
    game.Turn(1, 1, TTurnDir::Forward);
    std::vector<std::string> fields = FieldsOf(ResumeText(game.Snapshot()));
    fields[6] = "1a1b";
    fields[5] = "2";
    std::optional<TGameSnapshot> snapshot = Parse(Resign(fields));
    QVERIFY(snapshot);

    TGame shown;
    shown.Start(Numbered(7, 3, 4), Session().Store.get());
    QVERIFY(shown.Turn(3, 4, TTurnDir::Back));
    const TBoard* board = shown.Board();
    const std::vector<int> pieces = Pieces(*board);
    QVERIFY(!shown.Restore(*snapshot, Session().Store.get()));
    QCOMPARE(shown.Board(), board);
    QCOMPARE(Pieces(*shown.Board()), pieces);
    QCOMPARE(shown.Counter(), 1);
    QCOMPARE(shown.Setup().Puzzle.Game, 7);
    QCOMPARE(shown.Setup().Puzzle.Grid, 3);
    snapshot->Position = 5;
    QVERIFY(!shown.Restore(*snapshot, Session().Store.get()));
  }

 private:
  std::unique_ptr<TDataFile> FFile;
};

QTEST_GUILESS_MAIN(ResumeTest)
#include "resume_test.moc"
