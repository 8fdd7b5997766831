/*
 * Turns Ogg Vorbis data from a file or memory into interleaved float frames, either as an
 * endlessly looping song or as one whole effect. A TSource supplies the bytes through callbacks,
 * Open() hands these to libvorbisfile and checks the stream, and Read() decodes while FPos follows
 * the decoder's place. Songs take their loop from the comments in ReadTags(); DecodeVorbis skips
 * the tags and makes the whole stream the loop. Open() must succeed before ReadTags() or Read(),
 * which both go through FDecoder.
 */
#include "platform/audio_vorbis.h"

#include <unistd.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>

#include "platform/audio_library.h"
#include "platform/regularfile.h"

namespace {

constexpr int kLowestRate = 8000;
constexpr int kHighestRate = 192000;
// The shortest loop played: a round of a tenth of a second.
constexpr double kShortestLoopSeconds = 0.1;

// The value of a "NAME=value" comment whose name matches (ASCII letters in either case).
std::optional<std::string> Tag(const vorbis_comment& comments, const char* name) {
  const std::size_t length = std::strlen(name);
  for (int i = 0; i < comments.comments; ++i) {
    const char* entry = comments.user_comments[i];
    const int size = comments.comment_lengths[i];
    // The size test comes first, so entry[length] lies within the entry. "LOOPSTART=" (10 bytes,
    // name 9) passes and yields an empty value.
    if (!entry || size < 0 || static_cast<std::size_t>(size) <= length || entry[length] != '=') continue;
    bool same = true;
    for (std::size_t k = 0; k < length && same; ++k) {
      const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
      same = lower(entry[k]) == lower(name[k]);
    }
    // Cut by the stored length, not by a terminating null: "LOOPSTART=4410" has 14 bytes, so 14 -
    // 9 - 1 = 4 are taken. With duplicate names the first entry wins.
    if (same) return std::string(entry + length + 1, static_cast<std::size_t>(size) - length - 1);
  }
  return std::nullopt;
}

// A frame count written as plain decimal digits.
std::optional<std::int64_t> FrameCount(const std::optional<std::string>& text) {
  // Eighteen digits fit in 64 bits whatever they are.
  if (!text || text->empty() || text->size() > 18) return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  // from_chars stops quietly at the first character it cannot use, so "12a" is refused by the end
  // check; it also accepts a minus sign, hence the test for negative values.
  if (error != std::errc() || end != text->data() + text->size() || value < 0) return std::nullopt;
  return value;
}

}  // namespace

std::string MidiDigest(const unsigned char* data, std::size_t size) {
  const QByteArray digest = QCryptographicHash::hash(
      QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
      QCryptographicHash::Sha256);
  return digest.toHex().toStdString();
}

// Where the stream's bytes come from: an opened regular file, read at our own offset, or memory.
struct TRenderedSong::TSource {
  // One of File and Bytes is set; Read() goes to the file when Bytes is null.
  std::unique_ptr<TOpenedFile> File;
  std::shared_ptr<const std::vector<unsigned char>> Bytes;
  std::int64_t Size = 0;
  // Seek() and Read() keep this between 0 and Size, which the copy from memory relies on.
  std::int64_t Pos = 0;

  // Follows fread: returns whole items, and fewer than asked at the end of the data or after a
  // read error.
  static size_t Read(void* out, size_t size, size_t count, void* self) {
    auto* source = static_cast<TSource*>(self);
    if (size == 0) return 0;
    // The count is cut first so that its product with size cannot wrap around.
    const std::int64_t want = static_cast<std::int64_t>(std::min<size_t>(count, SIZE_MAX / size) * size);
    const std::int64_t room = std::max<std::int64_t>(0, std::min(want, source->Size - source->Pos));
    std::int64_t done = 0;
    if (source->Bytes) {
      std::memcpy(out, source->Bytes->data() + source->Pos, static_cast<size_t>(room));
      done = room;
    } else {
      while (done < room) {
        // pread may deliver less than asked, so the loop asks again for the rest, from Pos plus
        // what has arrived.
        const ssize_t got = ::pread(source->File->Fd(), static_cast<char*>(out) + done,
                                    static_cast<size_t>(room - done), source->Pos + done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += got;
      }
    }
    source->Pos += done;
    return static_cast<size_t>(done / static_cast<std::int64_t>(size));
  }
  static int Seek(void* self, ogg_int64_t offset, int origin) {
    auto* source = static_cast<TSource*>(self);
    const std::int64_t base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? source->Pos : source->Size;
    if (origin != SEEK_SET && origin != SEEK_CUR && origin != SEEK_END) return -1;
    // Bounding the offset by Size before adding keeps base + offset from overflowing. With Size
    // 1000 and Pos 300, a step of -400 passes here but gives -100 and is refused below.
    if (offset > source->Size || offset < -source->Size) return -1;
    const std::int64_t to = base + offset;
    if (to < 0 || to > source->Size) return -1;
    source->Pos = to;
    return 0;
  }
  static long Tell(void* self) { return static_cast<long>(static_cast<TSource*>(self)->Pos); }
};

struct TRenderedSong::TDecoder {
  const TVorbisLibrary* Lib = nullptr;
  OggVorbis_File File{};
  // Set only after a successful open, so that the destructor clears no stream that failed to open.
  bool Opened = false;
  ~TDecoder() {
    if (Opened) Lib->ov_clear(&File);
  }
};

TRenderedSong::TRenderedSong(std::unique_ptr<TSource> source) : FSource(std::move(source)) {}

// Defined here, where TSource and TDecoder are complete, as their unique_ptr members need.
// FDecoder is declared after FSource and so goes first, while its source still exists.
TRenderedSong::~TRenderedSong() = default;

std::unique_ptr<TRenderedSong> TRenderedSong::FromFile(const QString& path) {
  auto file = std::make_unique<TOpenedFile>(path);
  if (!file->Opened() || file->Size > RenderedSongFileLimit) return nullptr;
  auto source = std::make_unique<TSource>();
  // Taken before the file is moved away; later reads stop at this size even if the file grows.
  source->Size = file->Size;
  source->File = std::move(file);
  std::unique_ptr<TRenderedSong> song(new TRenderedSong(std::move(source)));
  if (!song->Open() || !song->ReadTags()) return nullptr;
  return song;
}

std::unique_ptr<TRenderedSong> TRenderedSong::FromBytes(
    std::shared_ptr<const std::vector<unsigned char>> bytes) {
  if (!bytes || static_cast<std::int64_t>(bytes->size()) > RenderedSongFileLimit) return nullptr;
  auto source = std::make_unique<TSource>();
  source->Size = static_cast<std::int64_t>(bytes->size());
  source->Bytes = std::move(bytes);
  std::unique_ptr<TRenderedSong> song(new TRenderedSong(std::move(source)));
  if (!song->Open() || !song->ReadTags()) return nullptr;
  return song;
}

// Opens the stream and checks what any sound of ours must be: one stream, one or two channels, a
// rate a device plays, a known length of at most LongestRenderedSeconds.
bool TRenderedSong::Open() {
  const TVorbisLibrary* lib = VorbisLibrary();
  if (!lib) return false;
  FDecoder = std::make_unique<TDecoder>();
  FDecoder->Lib = lib;
  // No close callback: the TSource owns the file or bytes and releases them itself.
  const ov_callbacks callbacks{&TSource::Read, &TSource::Seek, nullptr, &TSource::Tell};
  if (lib->ov_open_callbacks(FSource.get(), &FDecoder->File, nullptr, 0, callbacks) != 0) {
    FDecoder.reset();
    return false;
  }
  FDecoder->Opened = true;
  // A chained file could change its rate or channels midway, but FRate and FChannels are read just
  // once.
  if (lib->ov_streams(&FDecoder->File) != 1) return false;
  const vorbis_info* info = lib->ov_info(&FDecoder->File, -1);
  if (!info || info->channels < 1 || info->channels > 2 || info->rate < kLowestRate ||
      info->rate > kHighestRate)
    return false;
  FRate = static_cast<int>(info->rate);
  FChannels = info->channels;
  FFrames = lib->ov_pcm_total(&FDecoder->File, -1);
  // ov_pcm_total reports failure as a negative number, which the first test refuses. At 44100 Hz
  // the longest length is 52,920,000 frames.
  return FFrames > 0 && FFrames <= static_cast<std::int64_t>(LongestRenderedSeconds * FRate);
}

bool TRenderedSong::ReadTags() {
  const vorbis_comment* comments = FDecoder->Lib->ov_comment(&FDecoder->File, -1);
  if (!comments) return false;
  const std::optional<std::int64_t> start = FrameCount(Tag(*comments, "LOOPSTART"));
  const std::optional<std::int64_t> length = FrameCount(Tag(*comments, "LOOPLENGTH"));
  // Subtracting avoids an overflowing sum. Of 100000 frames, a loop of 60000 may start at 40000 at
  // the latest; a loop longer than the stream makes the right side negative, which any start
  // exceeds.
  if (!start || !length || *length < kShortestLoopSeconds * FRate || *start > FFrames - *length) return false;
  FLoopStart = *start;
  FLoopLength = *length;
  // A missing digest does not refuse the song; it stays empty.
  FDigest = Tag(*comments, kMidiDigestTag).value_or("");
  return true;
}

int TRenderedSong::Read(float* out, int frames) {
  const TVorbisLibrary* lib = FDecoder->Lib;
  int done = 0;
  // A loop whose end cannot be reached (the stream was shorter than it said) ends the song.
  int emptyReads = 0;
  while (done < frames && !FBroken) {
    const std::int64_t loopEnd = FLoopStart + FLoopLength;
    if (FPos >= loopEnd) {
      if (lib->ov_pcm_seek(&FDecoder->File, FLoopStart) != 0) break;
      FPos = FLoopStart;
    }
    // Stops each request at the loop's end. With the end at 1000, FPos at 900 and 300 frames
    // wanted, 100 are decoded, then the next pass seeks back for the rest.
    const int want = static_cast<int>(std::min<std::int64_t>(frames - done, loopEnd - FPos));
    float** planes = nullptr;
    int section = 0;
    const long got = lib->ov_read_float(&FDecoder->File, &planes, want, &section);
    if (got == OV_HOLE) continue;  // a gap in the data; decoding goes on after it
    if (got < 0 || (got == 0 && ++emptyReads > 1)) break;
    if (got == 0) {
      // The data ended before the loop did: moving FPos to the end makes the next pass seek to the
      // loop's start. A second empty read in a row gives up.
      FPos = loopEnd;
      continue;
    }
    emptyReads = 0;
    const int n = static_cast<int>(std::min<long>(got, want));
    for (int i = 0; i < n; ++i)
      for (int c = 0; c < FChannels; ++c) out[(done + i) * FChannels + c] = planes[c][i];
    done += n;
    FPos += n;
  }
  // Lasting: later calls skip the loop and return 0.
  if (done < frames) FBroken = true;
  return done;
}

std::optional<TDecodedSound> DecodeVorbis(std::shared_ptr<const std::vector<unsigned char>> bytes,
                                          double maxSeconds) {
  if (!bytes || static_cast<std::int64_t>(bytes->size()) > RenderedSongFileLimit) return std::nullopt;
  auto source = std::make_unique<TRenderedSong::TSource>();
  source->Size = static_cast<std::int64_t>(bytes->size());
  source->Bytes = std::move(bytes);
  std::unique_ptr<TRenderedSong> sound(new TRenderedSong(std::move(source)));
  if (!sound->Open()) return std::nullopt;
  // The whole stream is one pass of a loop over all of it, decoded a piece at a time: the length
  // the stream states is not trusted for the buffer's size.
  const std::int64_t longest =
      std::min<std::int64_t>(sound->FFrames, static_cast<std::int64_t>(maxSeconds * sound->FRate));
  sound->FLoopStart = 0;
  sound->FLoopLength = sound->FFrames;
  TDecodedSound decoded{sound->FRate, sound->FChannels, {}};
  constexpr int kPiece = 4096;
  std::vector<float> piece(static_cast<std::size_t>(kPiece * sound->FChannels));
  std::int64_t frames = 0;
  while (frames < longest) {
    // For 10000 frames the requests are 4096, 4096 and 1808.
    const int want = static_cast<int>(std::min<std::int64_t>(kPiece, longest - frames));
    const int got = sound->Read(piece.data(), want);
    decoded.Samples.insert(decoded.Samples.end(), piece.begin(), piece.begin() + got * sound->FChannels);
    frames += got;
    // A short read means the stream broke off; the frames decoded so far are kept.
    if (got < want) break;
  }
  if (frames == 0) return std::nullopt;
  return decoded;
}
