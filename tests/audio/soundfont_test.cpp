// The cut-down soundfont: what it keeps of a small soundfont made here, what it refuses, and that
// the synthesiser plays the game's songs from it exactly as from the whole General MIDI set.
#include "platform/soundfont.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/audio_library.h"
#include "platform/audio_midi.h"

namespace {

using TBytes = std::vector<unsigned char>;

// Numbers in a soundfont are little-endian, so the low byte goes first: 500 becomes F4 01. Bits
// above the sixteenth are dropped.
void U16(TBytes& out, unsigned v) {
  out.push_back(static_cast<unsigned char>(v & 0xFF));
  out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}
void U32(TBytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}
// A name field is always 20 bytes. Copying at most 19 into a zeroed array keeps a zero at the end,
// which Names() relies on when it reads the field back as a C string.
void Name(TBytes& out, const char* name) {
  char field[20] = {};
  std::strncpy(field, name, sizeof field - 1);
  out.insert(out.end(), field, field + 20);
}
// The length counts the body alone, without the 8 bytes of tag and length. No pad byte is added,
// which suits bodies of even length such as the tables TSmallFont builds.
void Chunk(TBytes& out, const char* tag, const TBytes& body) {
  out.insert(out.end(), tag, tag + 4);
  U32(out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
}
// The type is part of the list's body, so the length written by Chunk() includes its 4 bytes.
TBytes List(const char* type, const TBytes& body) {
  TBytes list(type, type + 4);
  list.insert(list.end(), body.begin(), body.end());
  TBytes chunk;
  Chunk(chunk, "LIST", list);
  return chunk;
}

// A small soundfont: presets Piano (bank 0, program 0), Flute (bank 0, 73), Bright flute (bank 8,
// 73) and Kit (bank 128, 0), each with one zone on its own instrument; the flutes share theirs.
// Instrument zones name samples 0 and 1 of two; sample data 0, 1, 2, ... as 16-bit words.
struct TSmallFont {
  // Each table stays a separate byte vector until File() joins them, so a test can damage one and
  // still get chunk lengths that match the damaged contents.
  TBytes Samples, Phdr, Pbag, Pmod, Pgen, Inst, Ibag, Imod, Igen, Shdr;

  TSmallFont() {
    for (unsigned i = 0; i < 200; ++i) U16(Samples, i);
    const struct {
      const char* Name;
      unsigned Program, Bank, Instrument;
    } presets[] = {{"Piano", 0, 0, 0}, {"Flute", 73, 0, 1}, {"Bright flute", 73, 8, 1}, {"Kit", 0, 128, 2}};
    // Number of the next preset zone. Each zone owns two generators, so zone n starts at generator
    // 2n: the first flute is zone 1 and starts at generator 2. A zone ends where the next one
    // starts.
    unsigned bag = 0;
    for (const auto& p : presets) {
      Name(Phdr, p.Name);
      U16(Phdr, p.Program);
      U16(Phdr, p.Bank);
      U16(Phdr, bag);
      U32(Phdr, 0), U32(Phdr, 0), U32(Phdr, 0);
      U16(Pbag, bag * 2), U16(Pbag, 0);
      U16(Pgen, 17), U16(Pgen, 500);  // pan, then the instrument last as the format asks
      U16(Pgen, 41), U16(Pgen, p.Instrument);
      ++bag;
    }
    // The closing record gives the last preset its end: its zone number is 4, one past the kit's
    // zone 3. The closing bag below does the same for generators, pointing at number 8.
    Name(Phdr, "EOP"), U16(Phdr, 0), U16(Phdr, 0), U16(Phdr, bag), U32(Phdr, 0), U32(Phdr, 0), U32(Phdr, 0);
    U16(Pbag, bag * 2), U16(Pbag, 0);
    U16(Pgen, 0), U16(Pgen, 0);
    // One all-zero record of 10 bytes is the closing entry of an otherwise empty modulator table,
    // which is why every bag gives 0 as its modulator index.
    Pmod.assign(10, 0);
    const char* instruments[] = {"Piano inst", "Flute inst", "Kit inst"};
    for (unsigned i = 0; i < 3; ++i) {
      Name(Inst, instruments[i]);
      U16(Inst, i);
      U16(Ibag, i), U16(Ibag, 0);
      // The remainder gives samples 0, 1 and 0, so piano and kit share the first sample and the
      // flute alone uses the second.
      U16(Igen, 53), U16(Igen, i % 2);  // sample id
    }
    Name(Inst, "EOI"), U16(Inst, 3);
    U16(Ibag, 3), U16(Ibag, 0);
    U16(Igen, 0), U16(Igen, 0);
    Imod.assign(10, 0);
    for (unsigned s = 0; s < 3; ++s) {
      Name(Shdr, s < 2 ? (s == 0 ? "Low" : "High") : "EOS");
      // Start, end, loop start and loop end, counted in 16-bit words: sample 1 runs from 90 to 170
      // and loops from 100 to 160, inside the 200 words of data.
      U32(Shdr, s * 90), U32(Shdr, s * 90 + 80), U32(Shdr, s * 90 + 10), U32(Shdr, s * 90 + 70);
      U32(Shdr, 44100);
      Shdr.push_back(60), Shdr.push_back(0);
      U16(Shdr, 0), U16(Shdr, s < 2 ? 1 : 0);
    }
  }

  // Lengths are taken from the tables as they are at the time of the call, so changes to the
  // fields must come before it. The nine pdta tables are written in the order the format
  // prescribes.
  TBytes File() const {
    TBytes info;
    Chunk(info, "ifil", TBytes{2, 0, 1, 0});
    Chunk(info, "INAM", TBytes{'T', 'e', 's', 't', 0, 0});
    TBytes sdta;
    Chunk(sdta, "smpl", Samples);
    TBytes pdta;
    Chunk(pdta, "phdr", Phdr), Chunk(pdta, "pbag", Pbag), Chunk(pdta, "pmod", Pmod),
        Chunk(pdta, "pgen", Pgen);
    Chunk(pdta, "inst", Inst), Chunk(pdta, "ibag", Ibag), Chunk(pdta, "imod", Imod),
        Chunk(pdta, "igen", Igen);
    Chunk(pdta, "shdr", Shdr);
    TBytes body{'s', 'f', 'b', 'k'};
    for (const TBytes& list : {List("INFO", info), List("sdta", sdta), List("pdta", pdta)})
      body.insert(body.end(), list.begin(), list.end());
    TBytes file;
    Chunk(file, "RIFF", body);
    return file;
  }
};

// True only when every byte was accepted; the file is closed as the QFile goes out of scope, so
// the path can be opened again right after.
bool Write(const QString& path, const TBytes& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) &&
         file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) ==
             static_cast<qint64>(bytes.size());
}

// The whole image, read in pieces that cross its parts' borders.
TBytes ReadImage(const TSoundFontImage& image, const std::string& original) {
  const int fd = ::open(original.c_str(), O_RDONLY | O_CLOEXEC);
  TBytes all(image.Size());
  // The last piece is shortened to what is left: an image of 20 bytes would be read as 7, 7 and 6.
  // A failed read empties the result, so the size check in the test fails.
  for (std::uint64_t at = 0; at < image.Size(); at += 7)
    if (!image.Read(fd, at, std::min<std::uint64_t>(7, image.Size() - at), all.data() + at)) all.clear();
  ::close(fd);
  return all;
}

// A table of a cut-down image's pdta list, by its tag.
TBytes Table(const TSoundFontImage& image, const char* tag) {
  const TBytes& tail = image.Tail;
  // The first 12 bytes are the list's own tag, length and type; the tables follow, each behind an
  // 8-byte header.
  for (std::size_t at = 12; at + 8 <= tail.size();) {
    const std::uint32_t length =
        tail[at + 4] | (tail[at + 5] << 8) | (tail[at + 6] << 16) | (tail[at + 7] << 24);
    if (std::memcmp(tail.data() + at, tag, 4) == 0)
      return TBytes(tail.begin() + at + 8, tail.begin() + at + 8 + length);
    at += 8 + length;
  }
  // A missing table comes back empty, which then fails the comparison with the expected bytes.
  return {};
}

// Each record begins with its name, so stepping by the record size visits them all, including the
// closing one (EOP or EOI).
QStringList Names(const TBytes& table, std::size_t recordSize) {
  QStringList names;
  for (std::size_t at = 0; at + recordSize <= table.size(); at += recordSize)
    names << QString::fromLatin1(reinterpret_cast<const char*>(table.data() + at));
  return names;
}

TMidiPrograms Programs(std::initializer_list<int> melodic, std::initializer_list<int> drums) {
  TMidiPrograms programs;
  for (const int p : melodic) programs.Melodic.set(static_cast<std::size_t>(p));
  for (const int p : drums) programs.Drums.set(static_cast<std::size_t>(p));
  return programs;
}

// The synthesiser's soundfont file access through TSoundFontFile, as the game gives it.
std::shared_ptr<const TSoundFontImage> gImage;
// The synthesiser's open callback receives nothing but the file name, so the image has to reach it
// through gImage. Ownership of the opened file passes to the synthesiser, which hands it back
// through the close callback.
void* OpenFile(const char* name) {
  return TSoundFontFile::Open(name, gImage).release();
}
// Two seconds of song as the synthesiser renders it from the soundfont at path, through image
// when one is given.
std::vector<short> Render(const TSynthLibrary& lib, const std::string& path, const TBytes& song,
                          std::shared_ptr<const TSoundFontImage> image) {
  fluid_settings_t* settings = lib.new_fluid_settings();
  lib.fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
  // One core keeps the rendering on a single thread, so two runs can be compared sample by sample.
  lib.fluid_settings_setint(settings, "synth.cpu-cores", 1);
  fluid_synth_t* synth = lib.new_fluid_synth(settings);
  // Must be set before the soundfont is loaded, because loading is what calls OpenFile().
  gImage = std::move(image);
  if (gImage) {
    fluid_sfloader_t* loader = lib.new_fluid_defsfloader(settings);
    lib.fluid_sfloader_set_callbacks(loader, OpenFile, ReadSoundFontFile, SeekSoundFontFile,
                                     TellSoundFontFile, CloseSoundFontFile);
    // The synthesiser takes ownership of the loader and tries it before its built-in one. Without
    // an image the built-in loader reads the whole file.
    lib.fluid_synth_add_sfloader(synth, loader);
  }
  std::vector<short> out;
  if (lib.fluid_synth_sfload(synth, path.c_str(), 1) != FLUID_FAILED) {
    fluid_player_t* player = lib.new_fluid_player(synth);
    lib.fluid_player_add_mem(player, song.data(), song.size());
    lib.fluid_player_play(player);
    // Two seconds at 44100 frames with two channels make 176400 values. Left goes to the even
    // places and right to the odd ones, hence the offsets 0 and 1 with a step of 2.
    out.resize(2 * 44100 * 2);
    lib.fluid_synth_write_s16(synth, 2 * 44100, out.data(), 0, 2, out.data(), 1, 2);
    lib.delete_fluid_player(player);
  }
  // The player is gone before the synthesiser it plays on, and the settings outlive both. The
  // image is let go last, once nothing can open the soundfont through it. If loading failed, the
  // result is empty.
  lib.delete_fluid_synth(synth);
  lib.delete_fluid_settings(settings);
  gImage.reset();
  return out;
}

}  // namespace

// The temporary folder is shared by all tests and data rows of the run, so files made by one row
// are still there for the next.
class SoundFontTest : public QObject {
  Q_OBJECT
  QTemporaryDir FDir;

 private slots:
  void keepsTheAskedPresetsTheirInstrumentsAndEverySample() {
    const TSmallFont font;
    const QString path = FDir.filePath("small.sf2");
    QVERIFY(Write(path, font.File()));
    // The flute in both its banks, no drum kit but the one a channel gets unasked.
    const std::optional<TSoundFontImage> image = SubsetSoundFont(path.toStdString(), Programs({73}, {0}));
    QVERIFY(image);
    QCOMPARE(Names(Table(*image, "phdr"), 38), (QStringList{"Flute", "Bright flute", "Kit", "EOP"}));
    QCOMPARE(Names(Table(*image, "inst"), 22), (QStringList{"Flute inst", "Kit inst", "EOI"}));
    // Both flutes name the one flute instrument, now number 0; the kit's instrument is number 1.
    const TBytes pgen = Table(*image, "pgen");
    // Three presets with two generators each and the closing one make 7 records of 4 bytes. The
    // instrument is the second generator of each preset, hence the offsets 4, 12 and 20 below.
    QCOMPARE(pgen.size(), std::size_t{4 * 7});
    QCOMPARE((TBytes(pgen.begin() + 4, pgen.begin() + 8)), (TBytes{41, 0, 0, 0}));
    QCOMPARE((TBytes(pgen.begin() + 12, pgen.begin() + 16)), (TBytes{41, 0, 0, 0}));
    QCOMPARE((TBytes(pgen.begin() + 20, pgen.begin() + 24)), (TBytes{41, 0, 1, 0}));
    QCOMPARE(Table(*image, "pbag"), (TBytes{0, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 6, 0, 0, 0}));
    QCOMPARE(Table(*image, "ibag"), (TBytes{0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}));
    // The flute's instrument now comes first and still names sample 1, the kit's names sample 0.
    // Sample numbers need no change because the sample table is kept whole.
    QCOMPARE(Table(*image, "igen"), (TBytes{53, 0, 1, 0, 53, 0, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(Table(*image, "shdr"), font.Shdr);

    // The image reads as one file: RIFF sizes that add up, the samples as they were.
    const TBytes bytes = ReadImage(*image, path.toStdString());
    QCOMPARE(bytes.size(), image->Size());
    QCOMPARE(bytes[0], 'R');
    const std::uint32_t riff = bytes[4] | (bytes[5] << 8) | (bytes[6] << 16) | (bytes[7] << 24);
    // The RIFF length leaves out its own tag and length field, 8 bytes together.
    QCOMPARE(std::uint64_t{riff} + 8, image->Size());
    QCOMPARE((TBytes(bytes.begin() + static_cast<long>(image->Head.size()),
                     bytes.begin() + static_cast<long>(image->Head.size() + image->SampleBytes))),
             font.Samples);

    // Read through the loader's file: seeks stay inside it.
    auto file = TSoundFontFile::Open(path.toStdString(), std::make_shared<const TSoundFontImage>(*image));
    QVERIFY(file);
    unsigned char four[4];
    QVERIFY(file->Seek(-4, SEEK_END));
    QVERIFY(file->Read(four, 4));
    QCOMPARE((TBytes(four, four + 4)), (TBytes(bytes.end() - 4, bytes.end())));
    // The read before this one ended exactly at the end of the file, so not even one more byte may
    // be had.
    QVERIFY(!file->Read(four, 1));
    QVERIFY(!file->Seek(1, SEEK_END));
    QVERIFY(!file->Seek(-1, SEEK_SET));
    QVERIFY(file->Seek(0, SEEK_SET));
    QCOMPARE(file->Tell(), std::uint64_t{0});
  }

  void damagedSoundFontsAreRefused_data() {
    QTest::addColumn<int>("damage");
    QTest::newRow("not RIFF") << 0;
    QTest::newRow("cut short") << 1;
    QTest::newRow("a bag past the generators") << 2;
    QTest::newRow("bags out of order") << 3;
    QTest::newRow("an instrument past the list") << 4;
    QTest::newRow("a table of broken records") << 5;
    QTest::newRow("no sample data") << 6;
    QTest::newRow("no preset asked for") << 7;
  }
  // Damage to a table is done before File() and damage to the finished bytes after it. Both
  // flutes, the piano and the kit are asked for, so that the damaged records belong to presets
  // that would be kept.
  void damagedSoundFontsAreRefused() {
    QFETCH(int, damage);
    TSmallFont font;
    TMidiPrograms programs = Programs({0, 73}, {0});
    // Low byte of the second bag's generator index: 2 becomes 200, while there are only 9
    // generators.
    if (damage == 2) font.Pbag[4] = 200;
    // The third bag's index drops from 4 to 0, below the second bag's 2, so the second zone would
    // end before it starts.
    if (damage == 3) font.Pbag[4 * 2] = 0;
    // Low byte of the piano's instrument number, which becomes 9 in a font with three instruments.
    if (damage == 4) font.Pgen[4 + 2] = 9;
    // Leaves 87 bytes, no longer a multiple of the 22-byte instrument record.
    if (damage == 5) font.Inst.pop_back();
    if (damage == 7) programs = Programs({5}, {9});
    TBytes bytes = font.File();
    if (damage == 0) bytes[0] = 'X';
    if (damage == 1) bytes.resize(bytes.size() / 2);
    if (damage == 6) {
      const char* tag = "smpl";
      std::memcpy(&*std::search(bytes.begin(), bytes.end(), tag, tag + 4), "smpx", 4);
    }
    const QString path = FDir.filePath("damaged.sf2");
    QVERIFY(Write(path, bytes));
    QVERIFY(!SubsetSoundFont(path.toStdString(), programs));
    QVERIFY(!SubsetSoundFont(FDir.path().toStdString(), programs));  // a folder
    // A FIFO is refused without waiting for a writer.
    const std::string fifo = FDir.filePath("fifo.sf2").toStdString();
    // The function runs once per data row in the same folder, so from the second row on the FIFO
    // already exists.
    QVERIFY(::mkfifo(fifo.c_str(), 0600) == 0 || errno == EEXIST);
    QVERIFY(!SubsetSoundFont(fifo, programs));
    QVERIFY(!TSoundFontFile::Open(fifo, nullptr));
  }

  void theGameSongsSoundTheSameFromTheCutDownSoundFont() {
    const TSynthLibrary* lib = SynthLibrary();
    const std::string path = FindSoundFont();
    // Both the library and a soundfont come from the machine, so their absence skips the test
    // rather than failing it.
    if (!lib || path.empty()) QSKIP("no synthesiser or General MIDI soundfont on this machine");
    for (const char* name : {"ttmusic.dat", "bgmusic.dat"}) {
      QFile file(QStringLiteral(TORVANE_GAME_DIR "/") + name);
      QVERIFY(file.open(QIODevice::ReadOnly));
      const QByteArray read = file.readAll();
      const TBytes song(read.begin(), read.end());
      const std::optional<TMidiFacts> facts = MidiFileFacts(song.data(), song.size());
      QVERIFY(facts);
      std::optional<TSoundFontImage> image = SubsetSoundFont(path, facts->Programs);
      QVERIFY(image);
      QVERIFY(image->Tail.size() < 200'000);  // a few of the set's instruments
      const std::vector<short> whole = Render(*lib, path, song, nullptr);
      const std::vector<short> cut =
          Render(*lib, path, song, std::make_shared<const TSoundFontImage>(*image));
      QVERIFY(!whole.empty());
      // Two empty or silent renderings would be equal as well; this makes sure the comparison
      // below is made on music that can be heard.
      QVERIFY(std::any_of(whole.begin(), whole.end(), [](short s) { return std::abs(s) > 1000; }));
      QVERIFY2(whole == cut, name);
    }
  }
};

QTEST_GUILESS_MAIN(SoundFontTest)
#include "soundfont_test.moc"
