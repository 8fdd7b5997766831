// Fuzzes the soundfont reader that cuts the General MIDI set down to the songs' instruments: any
// bytes in a soundfont file must be read without faults or hangs, and an image it makes must read
// back whole and be no larger than the file plus its own headers and tables.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/soundfont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int fd = memfd_create("soundfont", MFD_CLOEXEC);
  if (fd < 0) return 0;
  if (size > 0 && ::write(fd, data, size) != static_cast<ssize_t>(size)) {
    ::close(fd);
    return 0;
  }
  TMidiPrograms programs;
  // The first byte picks the programs, so that any preset of the input may be kept.
  for (std::size_t p = 0; p < 128; ++p)
    if (size == 0 || ((data[0] + p) % 3) == 0) programs.Melodic.set(p), programs.Drums.set(p);
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  if (const std::optional<TSoundFontImage> image = SubsetSoundFont(path, programs)) {
    if (image->SampleOffset + image->SampleBytes > size) std::abort();
    std::vector<unsigned char> all(image->Size());
    if (!image->Read(fd, 0, all.size(), all.data())) std::abort();
    if (image->Read(fd, 1, all.size(), all.data())) std::abort();  // one byte past the end
  }
  ::close(fd);
  return 0;
}
