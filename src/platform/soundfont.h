#pragma once
// A General MIDI soundfont cut down to the instruments the songs play. The synthesiser keeps the
// zones and generators of every instrument of a soundfont it loads (about 5.6 MB for the one
// Debian ships, which holds 136 presets on 210 instruments, against about 1 MB for the ten the
// songs use), and reads the samples of an instrument when a song picks it. The cut-down soundfont
// is a file in memory: its own headers and instrument tables, and the original's sample data read
// from the original file where it lies.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio_midi.h"
#include "platform/regularfile.h"

struct TSoundFontImage {
  std::vector<unsigned char> Head;  // RIFF header, the original INFO list, sdta and smpl headers
  std::uint64_t SampleOffset = 0;   // the sample data in the original file
  std::uint64_t SampleBytes = 0;
  std::vector<unsigned char> Tail;  // the pdta list: the kept presets and instruments, every sample

  std::uint64_t Size() const { return Head.size() + SampleBytes + Tail.size(); }
  // Copies count bytes from offset of the image into out, the sample data from the original file
  // (open as fd); false past the end or when the file cannot be read.
  bool Read(int fd, std::uint64_t offset, std::uint64_t count, unsigned char* out) const;
};

// The soundfont at path with only the presets programs names (melodic ones in every bank but the
// drum bank 128, drum kits in bank 128), their instruments and every sample header. Nothing when
// the file is no SoundFont 2 file this reader understands (the caller then loads it whole).
std::optional<TSoundFontImage> SubsetSoundFont(const std::string& path, const TMidiPrograms& programs);

// A soundfont file as the synthesiser's loader reads it: through image when one is given, else
// the file at path as it is. Nothing when path is no regular file.
class TSoundFontFile {
 public:
  static std::unique_ptr<TSoundFontFile> Open(const std::string& path,
                                              std::shared_ptr<const TSoundFontImage> image);
  TSoundFontFile(const TSoundFontFile&) = delete;
  TSoundFontFile& operator=(const TSoundFontFile&) = delete;

  bool Read(void* out, std::uint64_t count);
  bool Seek(std::int64_t offset, int origin);  // origin: SEEK_SET, SEEK_CUR or SEEK_END
  std::uint64_t Tell() const { return FPos; }

 private:
  TSoundFontFile(const std::string& path, std::shared_ptr<const TSoundFontImage> image);
  TOpenedFile FFile;
  std::uint64_t FSize = 0;
  std::uint64_t FPos = 0;
  std::shared_ptr<const TSoundFontImage> FImage;
};

// The synthesiser's read, seek, tell and close callbacks for a TSoundFontFile its open callback
// made (FluidSynth's loader callbacks: 0 for done, -1 for failed).
int ReadSoundFontFile(void* out, long long count, void* file);
int SeekSoundFontFile(void* file, long long offset, int origin);
long long TellSoundFontFile(void* file);
int CloseSoundFontFile(void* file);
