// The music notation: what a small score turns into, and how mistakes in a score are reported.
#include "score.h"

#include <QtTest>
#include <tuple>

#include "midi.h"
#include "platform/audio_midi.h"

using namespace gensounds;

namespace {

// Tick, length and pitch of a part's notes (loudness varies on purpose and is left out).
using TShape = std::vector<std::tuple<int, int, int>>;

TShape Shape(const TPart& part) {
  TShape out;
  for (const TNote& n : part.Notes) out.emplace_back(n.Tick, n.Length, n.Pitch);
  std::sort(out.begin(), out.end());
  return out;
}

const char* kScore = R"(
title  Test Piece     # comments may follow anything
tempo  100
meter  4/4
chords
  | C | Am:2 F/A:2 |
end
part lead
  program 74
  channel 1
  notes
    | c5:2~ c5:1 e5:1! | a4+c5:4 |
  end
end
part pad
  program 49
  channel 2
  voicing 3 c4
  style hold
end
part bass
  program 33
  channel 3
  range e1 d3
  style bass 1 R.5A
end
part drums
  channel 10
  style drums 1
  hit 36 x...
  fill 2 38 ...x
end
)";

}  // namespace

class ScoreTest : public QObject {
  Q_OBJECT

 private slots:
  void smallScore() {
    const TSong song = ReadScore(kScore, "test");
    QCOMPARE(song.Title, std::string("Test Piece"));
    QCOMPARE(song.LengthTicks, 8 * kTicksPerBeat);
    QCOMPARE(song.Seconds(), 4.8);
    QCOMPARE(song.Parts.size(), std::size_t{4});

    // The tie joins the two Cs; notes sound for 95% of their length.
    QCOMPARE(Shape(song.Parts[0]),
             (TShape{{0, 1368, 72}, {1440, 456, 76}, {1920, 1824, 69}, {1920, 1824, 72}}));
    QVERIFY(song.Parts[0].Notes[1].Velocity > song.Parts[0].Notes[0].Velocity);
    // Close voicing around C4; tones the chords share are held on, the others move by a step
    // (G3 C4 E4, A3 C4 E4, A3 C4 F4).
    QCOMPARE(Shape(song.Parts[1]),
             (TShape{{0, 1920, 55}, {0, 2880, 64}, {0, 3840, 60}, {1920, 1920, 57}, {2880, 960, 65}}));
    // Root, fifth, a half step up to the next chord; a new chord (also the slash bass) enters on its
    // bass note even where the pattern holds.
    QCOMPARE(Shape(song.Parts[2]), (TShape{{0, 864, 36},
                                           {960, 432, 43},
                                           {1440, 432, 34},
                                           {1920, 864, 33},
                                           {2880, 432, 33},
                                           {3360, 432, 35}}));
    // The fill replaces the regular hits in its bar.
    QCOMPARE(Shape(song.Parts[3]), (TShape{{0, 240, 36}, {3360, 240, 38}}));
    QCOMPARE(song.Parts[3].Channel, 9);
    QCOMPARE(song.Parts[3].Program, -1);
    QCOMPARE(song.Parts[0].Program, 73);

    const std::vector<unsigned char> midi = WriteMidi(song);
    QCOMPARE(MidiFileSeconds(midi.data(), midi.size()).value_or(0), 4.8);
    // The soundfont is cut down to these: the parts' programs (GM numbers from 0), and program 0
    // of both kinds for a channel that sets none (the drums here).
    const std::optional<TMidiFacts> facts = MidiFileFacts(midi.data(), midi.size());
    QVERIFY(facts);
    QCOMPARE(facts->Seconds, 4.8);
    QCOMPARE(facts->Programs.Melodic, std::bitset<128>().set(0).set(73).set(48).set(32));
    QCOMPARE(facts->Programs.Drums, std::bitset<128>().set(0));
  }

  void mistakesAreReported_data() {
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("message");
    const QString part = "part p\n  channel 1\n  notes\n    %1\n  end\nend\n";
    QTest::newRow("bar too long") << part.arg("| c4:4 | d4:4 e4:1 |")
                                  << "test:4: bar 2 of part p has 5 beats, not 4";
    QTest::newRow("not a note") << part.arg("| h4:4 |") << "test:4: not a note: 'h4'";
    QTest::newRow("too fine") << part.arg("| c4:1/7 |") << "test:4: a length of 1/7 beats is too fine";
    QTest::newRow("unknown chord") << "chords\n | Cmaj13 |\nend\n"
                                   << "test:2: unknown chord quality in 'Cmaj13'";
    QTest::newRow("chords overfill a bar") << "chords\n | C:3 G:2 |\nend\n"
                                           << "test:2: the chords of bar 1 do not fill the bar";
    QTest::newRow("part shorter than the chords")
        << "chords\n | C | G |\nend\n" + part.arg("| c4:4 |") << "test:4: part p lasts 1 bars, the song 2";
    QTest::newRow("style without chords") << "part b\n  channel 2\n  style bass 1 R...\nend\n"
                                          << "test:3: part b accompanies chords, but the score has none";
    QTest::newRow("bad pattern") << "chords\n | C |\nend\npart b\n  channel 2\n  style bass 1 R.9.\nend\n"
                                 << "test:6: a bass pattern holds only";
    QTest::newRow("fill past the end") << "chords\n | C |\nend\npart d\n  channel 10\n  style drums 1\n  hit "
                                          "36 x...\n  fill 3 38 x...\nend\n"
                                       << "test:6: a fill names bar 3 of 1";
    QTest::newRow("no channel") << "part p\n  notes\n | c4:4 |\n  end\nend\n"
                                << "test:1: part p has no channel";
    QTest::newRow("missing end") << "part p\n  channel 1\n  notes\n | c4:4 |\n"
                                 << "test:4: the score ends inside a block";
    QTest::newRow("unknown word") << "tempi 90\n"
                                  << "test:1: unknown word 'tempi'";
    QTest::newRow("tempo out of range") << "tempo 900\n"
                                        << "test:1: 'tempo' takes a whole number from 20 to 300";
    QTest::newRow("empty") << "# nothing\n"
                           << "test:0: the score has no bars";
  }
  void mistakesAreReported() {
    QFETCH(QString, score);
    QFETCH(QString, message);
    try {
      ReadScore(score.toStdString(), "test");
      QFAIL("the score was accepted");
    } catch (const TScoreError& error) {
      QVERIFY2(QString(error.what()).startsWith(message), error.what());
    }
  }

  void noteNames() {
    QCOMPARE(PitchFromName("c4"), 60);
    QCOMPARE(PitchFromName("a4"), 69);
    QCOMPARE(PitchFromName("f#3"), 54);
    QCOMPARE(PitchFromName("bb2"), 46);
    QCOMPARE(PitchFromName("b#3"), 60);
    QCOMPARE(PitchFromName("cb4"), 59);
    QCOMPARE(PitchFromName("C4"), -1);
    QCOMPARE(PitchFromName("c"), -1);
    QCOMPARE(PitchFromName("g10"), -1);
  }
};

QTEST_GUILESS_MAIN(ScoreTest)
#include "score_test.moc"
