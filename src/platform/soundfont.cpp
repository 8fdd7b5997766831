/*
 * Cuts a SoundFont 2 file down to the presets a piece of music needs and serves the result as if
 * it were a file of its own. SubsetSoundFont walks the RIFF lists, checks the preset tables and
 * rebuilds them with the wanted presets and the instruments these use. The sample data is never
 * copied: the image holds the bytes before it and after it and notes where it lies in the file.
 * TSoundFontFile joins such an image, or none, with the opened file and keeps the read position,
 * and the plain functions at the end expose it as callbacks on an untyped pointer.
 */
#include "platform/soundfont.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

#include "platform/regularfile.h"

namespace {

// Larger soundfonts than this are no General MIDI set but a damaged or foreign file.
constexpr std::uint64_t kLargestFile = std::uint64_t{2} << 30;
// The INFO list and the instrument tables are small (tens of kilobytes in a GM set).
constexpr std::uint32_t kLargestInfo = 1 << 20;
// Checked, like kLargestInfo, before the buffer is sized, so a damaged length field cannot ask for
// gigabytes of memory.
constexpr std::uint32_t kLargestTables = 64u << 20;
// Presets in this bank are chosen by the drum programs; those in every other bank, variations
// included, by the melodic ones.
constexpr int kDrumBank = 128;
// The generators that name an instrument (in a preset zone) and a sample (in an instrument zone).
constexpr std::uint16_t kInstrumentGenerator = 41;

// Record sizes of the tables, as the SoundFont 2 format fixes them.
constexpr std::size_t kPresetHeader = 38, kBag = 4, kModulator = 10, kGenerator = 4, kInstrumentHeader = 22,
                      kSampleHeader = 46;

// Tables are read byte by byte, low byte first (34 12 gives 0x1234), so neither the alignment of a
// record nor the byte order of the machine matters.
std::uint16_t U16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
// Each byte is widened before the shift, because a top byte of 0x80 or more shifted by 24 would
// not fit a signed int.
std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
void PutU16(unsigned char* p, std::uint16_t v) {
  p[0] = static_cast<unsigned char>(v & 0xFF);
  p[1] = static_cast<unsigned char>(v >> 8);
}
void AppendU32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}
void AppendTag(std::vector<unsigned char>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

// pread may deliver less than asked, hence the loop. An error or the end of the file before count
// bytes gives false, with out possibly filled in part. The descriptor's own position is neither
// used nor moved.
bool ReadAt(int fd, std::uint64_t offset, std::size_t count, unsigned char* out) {
  while (count > 0) {
    const ssize_t got = ::pread(fd, out, count, static_cast<off_t>(offset));
    if (got <= 0) return false;
    out += got;
    offset += static_cast<std::uint64_t>(got);
    count -= static_cast<std::size_t>(got);
  }
  return true;
}

// One table of the pdta list: its records, the last of which is the format's terminal record.
struct TTable {
  // Borrowed from the pdta buffer, which must outlive the table and keep its size.
  const unsigned char* Data = nullptr;
  // Includes the terminal record, so the real records are 0 to Count - 2.
  std::size_t Count = 0;
  std::size_t Size = 0;
  // Does no range check; callers compare i with Count first.
  const unsigned char* At(std::size_t i) const { return Data + i * Size; }
};

struct TTables {
  TTable Phdr, Pbag, Pmod, Pgen, Inst, Ibag, Imod, Igen, Shdr;
};

// Points each table at its chunk inside pdta without copying. Chunks with other tags are passed
// over, and of two chunks with the same tag the later one counts. A missing table or one with a
// broken length gives false.
bool FindTables(const std::vector<unsigned char>& pdta, TTables& tables) {
  const struct {
    const char* Tag;
    TTable* Table;
    std::size_t Size;
  } wanted[] = {{"phdr", &tables.Phdr, kPresetHeader},     {"pbag", &tables.Pbag, kBag},
                {"pmod", &tables.Pmod, kModulator},        {"pgen", &tables.Pgen, kGenerator},
                {"inst", &tables.Inst, kInstrumentHeader}, {"ibag", &tables.Ibag, kBag},
                {"imod", &tables.Imod, kModulator},        {"igen", &tables.Igen, kGenerator},
                {"shdr", &tables.Shdr, kSampleHeader}};
  std::size_t at = 0;
  while (pdta.size() - at >= 8) {
    const std::uint32_t length = U32(pdta.data() + at + 4);
    if (length > pdta.size() - at - 8) return false;
    for (const auto& table : wanted)
      if (std::memcmp(pdta.data() + at, table.Tag, 4) == 0) {
        // A length that is no multiple of the record size means a cut record, and indexes into
        // such a table could not be relied on.
        if (length % table.Size != 0) return false;
        *table.Table = {pdta.data() + at + 8, length / table.Size, table.Size};
      }
    at += 8 + length + (length & 1);
  }
  // Every table holds its terminal record; the headers and bags at least one more.
  for (const auto& table : wanted)
    if (table.Table->Count == 0) return false;
  // Two records are one real header plus the terminal one. The bag tables need only one record
  // here, since BagsInOrder checks every bag range before it is used.
  return tables.Phdr.Count >= 2 && tables.Inst.Count >= 2 && tables.Shdr.Count >= 2;
}

// A zone list: bag i spans generators [bag(i).gen, bag(i+1).gen) and modulators likewise. True
// when the bags from first to last (the one after the list) are in order and inside the tables.
bool BagsInOrder(const TTable& bags, std::size_t first, std::size_t last, const TTable& gens,
                 const TTable& mods) {
  // Bag last is itself read, as the end of the zone before it, so it must exist. first == last is
  // accepted and means a header without zones.
  if (first > last || last >= bags.Count) return false;
  for (std::size_t b = first; b <= last; ++b) {
    const std::uint16_t gen = U16(bags.At(b)), mod = U16(bags.At(b) + 2);
    // An index may reach the terminal record but not pass it. As ends are exclusive, the terminal
    // record is never copied as part of a zone.
    if (gen >= gens.Count || mod >= mods.Count) return false;
    if (b > first && (gen < U16(bags.At(b - 1)) || mod < U16(bags.At(b - 1) + 2))) return false;
  }
  return true;
}

// The kept headers with their zones, generators and modulators, renumbered from zero.
struct TZones {
  // Raw records, packed one after another, so a byte size divided by the record size is the index
  // of the next record. CopyZones fills all but Headers, which its caller appends.
  std::vector<unsigned char> Headers, Bags, Mods, Gens;
};

// Copies the zones first..last-1 of a header (bags index into gens and mods) and returns false on
// an index out of order. remap, when given, rewrites the amount of generator remapOperator.
template <typename TRemap>
bool CopyZones(const TTable& bags, std::size_t first, std::size_t last, const TTable& gens,
               const TTable& mods, TZones& out, std::uint16_t remapOperator, TRemap remap) {
  // Checked before anything is written, so the loops below can index the tables freely. A failure
  // later on leaves out half filled, and the callers then give up the whole subset.
  if (!BagsInOrder(bags, first, last, gens, mods)) return false;
  for (std::size_t b = first; b < last; ++b) {
    unsigned char bag[kBag];
    // The new zone starts where the records copied so far end: with 12 bytes in Gens it starts at
    // generator 3. This must be taken before the zone's own records are added.
    PutU16(bag, static_cast<std::uint16_t>(out.Gens.size() / kGenerator));
    PutU16(bag + 2, static_cast<std::uint16_t>(out.Mods.size() / kModulator));
    out.Bags.insert(out.Bags.end(), bag, bag + kBag);
    for (std::size_t g = U16(bags.At(b)); g < U16(bags.At(b + 1)); ++g) {
      unsigned char gen[kGenerator];
      std::memcpy(gen, gens.At(g), kGenerator);
      if (U16(gen) == remapOperator) {
        const std::optional<std::uint16_t> to = remap(U16(gen + 2));
        if (!to) return false;
        PutU16(gen + 2, *to);
      }
      out.Gens.insert(out.Gens.end(), gen, gen + kGenerator);
    }
    for (std::size_t m = U16(bags.At(b) + 2); m < U16(bags.At(b + 1) + 2); ++m)
      out.Mods.insert(out.Mods.end(), mods.At(m), mods.At(m) + kModulator);
  }
  // Staying below 0xFFFF leaves room for the terminal record's index in 16 bits. A start index
  // that wrapped in the loop above is never used, because this check then fails.
  return out.Bags.size() / kBag < 0xFFFF && out.Gens.size() / kGenerator < 0xFFFF &&
         out.Mods.size() / kModulator < 0xFFFF;
}

// Ends a zone list with the format's terminal records: a header naming the bag after the last,
// a bag naming the generator and modulator after the last, and an empty generator and modulator.
void Terminate(TZones& zones, const unsigned char* terminalHeader, std::size_t headerSize) {
  // The bag index sits at byte 24 of a preset header (38 - 14) and at byte 20 of an instrument
  // header (22 - 2).
  const std::size_t bagAt = headerSize - (headerSize == kPresetHeader ? 14 : 2);
  std::vector<unsigned char> header(terminalHeader, terminalHeader + headerSize);
  PutU16(header.data() + bagAt, static_cast<std::uint16_t>(zones.Bags.size() / kBag));
  zones.Headers.insert(zones.Headers.end(), header.begin(), header.end());
  unsigned char bag[kBag];
  // Taken before the empty records are appended, so it names them: after 10 generators the last
  // bag says 10, and generator 10 is the zero one.
  PutU16(bag, static_cast<std::uint16_t>(zones.Gens.size() / kGenerator));
  PutU16(bag + 2, static_cast<std::uint16_t>(zones.Mods.size() / kModulator));
  zones.Bags.insert(zones.Bags.end(), bag, bag + kBag);
  zones.Gens.insert(zones.Gens.end(), kGenerator, 0);
  zones.Mods.insert(zones.Mods.end(), kModulator, 0);
}

// Writes no pad byte, so data must have an even size. The tables have, as all their record sizes
// are even.
void AppendChunk(std::vector<unsigned char>& out, const char* tag, const std::vector<unsigned char>& data) {
  AppendTag(out, tag);
  AppendU32(out, static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
}

// Works in two passes: copying the wanted presets collects the instruments they name, and only
// then are those instruments copied. The result is the complete LIST chunk, or nothing when an
// index is out of range or no preset is wanted.
std::optional<std::vector<unsigned char>> SubsetTables(const TTables& t, const TMidiPrograms& programs) {
  TZones presets, instruments;
  std::map<std::uint16_t, std::uint16_t> newInstrument;  // old index -> new index
  std::vector<std::uint16_t> keptInstruments;
  // Numbers instruments in the order of first use and gives a repeated one its earlier number: 7,
  // 3, 7 become 0, 1, 0. Presets that share an instrument thus share one copy.
  const auto keepInstrument = [&](std::uint16_t old) -> std::optional<std::uint16_t> {
    // The terminal record is refused too, because the copy below needs the header after the
    // instrument to find where its zones end.
    if (old + 1u >= t.Inst.Count) return std::nullopt;
    const auto [at, added] = newInstrument.emplace(old, static_cast<std::uint16_t>(keptInstruments.size()));
    if (added) keptInstruments.push_back(old);
    return at->second;
  };
  // Stops before the terminal header, which also makes the header at p + 1 readable for the end of
  // the bag range.
  for (std::size_t p = 0; p + 1 < t.Phdr.Count; ++p) {
    const unsigned char* header = t.Phdr.At(p);
    const std::uint16_t program = U16(header + 20), bank = U16(header + 22);
    if (program >= 128) continue;
    const bool wanted = bank == kDrumBank ? programs.Drums.test(program) : programs.Melodic.test(program);
    if (!wanted) continue;
    std::vector<unsigned char> copy(header, header + kPresetHeader);
    // Set before CopyZones appends the zones, so it is the index of the first of them.
    PutU16(copy.data() + 24, static_cast<std::uint16_t>(presets.Bags.size() / kBag));
    presets.Headers.insert(presets.Headers.end(), copy.begin(), copy.end());
    if (!CopyZones(t.Pbag, U16(header + 24), U16(t.Phdr.At(p + 1) + 24), t.Pgen, t.Pmod, presets,
                   kInstrumentGenerator, keepInstrument))
      return std::nullopt;
  }
  if (presets.Headers.empty()) return std::nullopt;
  Terminate(presets, t.Phdr.At(t.Phdr.Count - 1), kPresetHeader);

  // The instruments keep their sample numbers: every sample header stays.
  constexpr auto kNoRemap = [](std::uint16_t) -> std::optional<std::uint16_t> { return std::nullopt; };
  // Goes in the order the new numbers were given out, so each header lands at the index the preset
  // generators now hold.
  for (const std::uint16_t old : keptInstruments) {
    const unsigned char* header = t.Inst.At(old);
    std::vector<unsigned char> copy(header, header + kInstrumentHeader);
    PutU16(copy.data() + 20, static_cast<std::uint16_t>(instruments.Bags.size() / kBag));
    instruments.Headers.insert(instruments.Headers.end(), copy.begin(), copy.end());
    if (!CopyZones(t.Ibag, U16(header + 20), U16(t.Inst.At(old + 1u) + 20), t.Igen, t.Imod, instruments,
                   0xFFFF, kNoRemap))
      return std::nullopt;
  }
  Terminate(instruments, t.Inst.At(t.Inst.Count - 1), kInstrumentHeader);

  std::vector<unsigned char> list;
  AppendTag(list, "pdta");
  AppendChunk(list, "phdr", presets.Headers);
  AppendChunk(list, "pbag", presets.Bags);
  AppendChunk(list, "pmod", presets.Mods);
  AppendChunk(list, "pgen", presets.Gens);
  AppendChunk(list, "inst", instruments.Headers);
  AppendChunk(list, "ibag", instruments.Bags);
  AppendChunk(list, "imod", instruments.Mods);
  AppendChunk(list, "igen", instruments.Gens);
  // Copied whole, terminal record included. The sample data is unchanged as well, so the positions
  // in these headers still fit.
  AppendChunk(list, "shdr",
              std::vector<unsigned char>(t.Shdr.Data, t.Shdr.Data + t.Shdr.Count * kSampleHeader));
  std::vector<unsigned char> chunk;
  AppendChunk(chunk, "LIST", list);
  return chunk;
}

}  // namespace

// Treats Head, the samples in the file and Tail as one run of bytes and takes a piece from each
// region the range touches. With a Head of 100 bytes, 50 bytes from offset 80 are 20 from Head and
// 30 from the file at SampleOffset. fd must be the file the image was made from.
bool TSoundFontImage::Read(int fd, std::uint64_t offset, std::uint64_t count, unsigned char* out) const {
  // Compared by subtraction, as offset + count could overflow.
  if (offset > Size() || count > Size() - offset) return false;
  while (count > 0) {
    std::uint64_t piece;
    if (offset < Head.size()) {
      piece = std::min<std::uint64_t>(count, Head.size() - offset);
      std::memcpy(out, Head.data() + offset, piece);
    } else if (offset < Head.size() + SampleBytes) {
      const std::uint64_t within = offset - Head.size();
      piece = std::min<std::uint64_t>(count, SampleBytes - within);
      if (!ReadAt(fd, SampleOffset + within, piece, out)) return false;
    } else {
      const std::uint64_t within = offset - Head.size() - SampleBytes;
      piece = std::min<std::uint64_t>(count, Tail.size() - within);
      std::memcpy(out, Tail.data() + within, piece);
    }
    out += piece;
    offset += piece;
    count -= piece;
  }
  return true;
}

std::optional<TSoundFontImage> SubsetSoundFont(const std::string& path, const TMidiPrograms& programs) {
  const TOpenedFile file(QString::fromStdString(path));
  if (!file.Opened()) return std::nullopt;
  const auto fileSize = static_cast<std::uint64_t>(file.Size);
  unsigned char riff[12];
  if (fileSize > kLargestFile || !ReadAt(file.Fd(), 0, 12, riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "sfbk", 4) != 0)
    return std::nullopt;
  // Bytes after the declared RIFF length are ignored, and a declared length beyond the real file
  // is cut to it.
  const std::uint64_t end = std::min<std::uint64_t>(fileSize, 8 + std::uint64_t{U32(riff + 4)});

  std::vector<unsigned char> info, pdta;
  std::uint64_t sampleOffset = 0, sampleBytes = 0;
  bool haveSamples = false;
  for (std::uint64_t at = 12; at + 12 <= end;) {
    unsigned char header[12];
    if (!ReadAt(file.Fd(), at, 12, header)) return std::nullopt;
    const std::uint32_t length = U32(header + 4);
    // Anything but a LIST at this level refuses the file. The minimum of 4 covers the list type
    // and keeps length - 4 below from wrapping.
    if (std::memcmp(header, "LIST", 4) != 0 || length < 4 || length > end - at - 8) return std::nullopt;
    const std::uint64_t body = at + 12, bodyEnd = at + 8 + length;
    if (std::memcmp(header + 8, "INFO", 4) == 0) {
      if (length > kLargestInfo) return std::nullopt;
      // Kept with its 8-byte chunk header, since it goes into the new file as it stands.
      info.resize(8 + length);
      if (!ReadAt(file.Fd(), at, info.size(), info.data())) return std::nullopt;
      if (length & 1) info.push_back(0);  // the pad byte that keeps the next chunk aligned
    } else if (std::memcmp(header + 8, "sdta", 4) == 0) {
      for (std::uint64_t sub = body; sub + 8 <= bodyEnd;) {
        unsigned char subHeader[8];
        if (!ReadAt(file.Fd(), sub, 8, subHeader)) return std::nullopt;
        const std::uint32_t subLength = U32(subHeader + 4);
        if (subLength > bodyEnd - sub - 8) return std::nullopt;
        // An sm24 chunk (the low bytes of 24-bit samples) is left out: the 16-bit samples play.
        if (std::memcmp(subHeader, "smpl", 4) == 0) {
          // Only the place and size are noted; the samples are read when the image is.
          sampleOffset = sub + 8;
          sampleBytes = subLength;
          haveSamples = true;
        }
        sub += 8 + subLength + (subLength & 1);
      }
    } else if (std::memcmp(header + 8, "pdta", 4) == 0) {
      if (length - 4 > kLargestTables) return std::nullopt;
      pdta.resize(length - 4);
      if (!ReadAt(file.Fd(), body, pdta.size(), pdta.data())) return std::nullopt;
    }
    // Chunks start at even offsets, so a length of 5 takes 8 + 5 + 1 = 14 bytes.
    at += 8 + std::uint64_t{length} + (length & 1);
  }
  TTables tables;
  // An odd size cannot be 16-bit samples, and an even one needs no pad byte between the samples
  // and Tail.
  if (info.empty() || !haveSamples || (sampleBytes & 1) || !FindTables(pdta, tables)) return std::nullopt;
  const std::optional<std::vector<unsigned char>> pdtaList = SubsetTables(tables, programs);
  if (!pdtaList) return std::nullopt;

  TSoundFontImage image;
  image.SampleOffset = sampleOffset;
  image.SampleBytes = sampleBytes;
  image.Tail = *pdtaList;
  // Counts what follows the RIFF tag and length: "sfbk" (4), INFO, the sdta list header (12), the
  // smpl header (8), samples and tables. INFO of 108, samples of 1000 and tables of 500 bytes give
  // 1632.
  const std::uint64_t riffLength = 4 + info.size() + 12 + 8 + sampleBytes + image.Tail.size();
  if (riffLength > UINT32_MAX) return std::nullopt;
  AppendTag(image.Head, "RIFF");
  AppendU32(image.Head, static_cast<std::uint32_t>(riffLength));
  AppendTag(image.Head, "sfbk");
  image.Head.insert(image.Head.end(), info.begin(), info.end());
  AppendTag(image.Head, "LIST");
  // The list length covers its type (4), the smpl header (8) and the samples: 1012 for 1000 bytes.
  // Head must end with the smpl header, because the sample bytes follow it directly.
  AppendU32(image.Head, static_cast<std::uint32_t>(4 + 8 + sampleBytes));
  AppendTag(image.Head, "sdta");
  AppendTag(image.Head, "smpl");
  AppendU32(image.Head, static_cast<std::uint32_t>(sampleBytes));
  return image;
}

// Without an image the file is served as it is. With one, path must name the file the image was
// made from, as the samples still come from there. Gives null when the file cannot be opened.
std::unique_ptr<TSoundFontFile> TSoundFontFile::Open(const std::string& path,
                                                     std::shared_ptr<const TSoundFontImage> image) {
  std::unique_ptr<TSoundFontFile> file(new TSoundFontFile(path, std::move(image)));
  if (!file->FFile.Opened()) return nullptr;
  file->FSize = file->FImage ? file->FImage->Size() : static_cast<std::uint64_t>(file->FFile.Size);
  return file;
}

TSoundFontFile::TSoundFontFile(const std::string& path, std::shared_ptr<const TSoundFontImage> image)
    : FFile(QString::fromStdString(path)), FImage(std::move(image)) {}

// Reads all of count or fails: a range past the end is refused, not shortened, and the position
// moves only on success.
bool TSoundFontFile::Read(void* out, std::uint64_t count) {
  if (FPos > FSize || count > FSize - FPos) return false;
  auto* bytes = static_cast<unsigned char*>(out);
  const bool read =
      FImage ? FImage->Read(FFile.Fd(), FPos, count, bytes) : ReadAt(FFile.Fd(), FPos, count, bytes);
  if (read) FPos += count;
  return read;
}

// Accepts positions from 0 to FSize, the end included. An unknown origin gives a base of -1 and is
// refused; on failure the position stays.
bool TSoundFontFile::Seek(std::int64_t offset, int origin) {
  const std::int64_t base = origin == SEEK_SET   ? 0
                            : origin == SEEK_CUR ? static_cast<std::int64_t>(FPos)
                            : origin == SEEK_END ? static_cast<std::int64_t>(FSize)
                                                 : -1;
  // A forward offset above FSize is refused before the sum is formed. With FSize 100 and the
  // position at 90, an offset of 20 passes here and the resulting 110 is refused below.
  if (base < 0 || (offset < 0 && -offset > base) ||
      (offset > 0 && static_cast<std::uint64_t>(offset) > FSize))
    return false;
  const std::uint64_t to = static_cast<std::uint64_t>(base + offset);
  if (to > FSize) return false;
  FPos = to;
  return true;
}

// file must be a TSoundFontFile, as in the functions below. A negative count is refused before the
// cast would turn it into a huge one. Returns 0 for success and -1 for failure.
int ReadSoundFontFile(void* out, long long count, void* file) {
  return count >= 0 && static_cast<TSoundFontFile*>(file)->Read(out, static_cast<std::uint64_t>(count)) ? 0
                                                                                                        : -1;
}

int SeekSoundFontFile(void* file, long long offset, int origin) {
  return static_cast<TSoundFontFile*>(file)->Seek(offset, origin) ? 0 : -1;
}

long long TellSoundFontFile(void* file) {
  return static_cast<long long>(static_cast<TSoundFontFile*>(file)->Tell());
}

// Ends the life of the object, so the pointer must have been released from the unique_ptr that
// Open returned and must not be used afterwards.
int CloseSoundFontFile(void* file) {
  delete static_cast<TSoundFontFile*>(file);
  return 0;
}
