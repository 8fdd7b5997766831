// libFuzzer target for the kept game reader (the "RESUMEGAME" record of the data file,
// which a player may edit): whatever the record holds, reading it ends without a crash,
// a hang or a sanitizer report; a record it takes lies within the bounds the game keeps,
// is kept again as the same game, and can be restored or is refused as a whole. Each
// input is read as it is and once more signed, so that the fields behind the checksum
// are reached. Seeds: corpus/resume in the build folder (made by fuzz_seeds).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_library.h"
#include "game/game.h"
#include "game/resume.h"
#include "game/textcode.h"

namespace {

void CheckTaken(const TGameSnapshot& snapshot, TFamily family) {
  if (snapshot.Setup.Puzzle.Family != family || !snapshot.Setup.Shuffle) std::abort();
  if (snapshot.Position > snapshot.History.size() || snapshot.History.size() > kMaxResumeTurns) std::abort();
  if (snapshot.ElapsedMs < 0 || snapshot.ElapsedMs > kMaxResumeMs) std::abort();
  if (gametext::HasControl(snapshot.Setup.Puzzle.PicName)) std::abort();
  const std::string kept = ResumeText(snapshot);
  const std::optional<TGameSnapshot> again = ParseResumeText(kept, family, nullptr, fuzzlib::FindPicture);
  if (!again || !(*again == snapshot)) std::abort();
  TGame game([] { return std::int64_t{0}; });
  if (game.Restore(snapshot) && game.Snapshot().History != snapshot.History) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string withChecksum = text + "|" + gametext::Checksum(text, 8);
  for (const std::string* record : {&text, &withChecksum})
    for (TFamily family : {TFamily::Numbered, TFamily::Picture})
      if (const std::optional<TGameSnapshot> snapshot =
              ParseResumeText(*record, family, nullptr, fuzzlib::FindPicture))
        CheckTaken(*snapshot, family);
  return 0;
}
