// libFuzzer target for the game code reader: whatever a player pastes, the reader answers
// without a crash or a sanitizer report; a code it takes names a puzzle that exists, on a
// grid that exists, or a picture of the library on that picture's grid, carries no
// control character in its file name, and written again is read back as the same game.
// Seeds: corpus/gamecode in the build folder (made by fuzz_seeds).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_library.h"
#include "game/gamecode.h"
#include "game/textcode.h"

namespace {

void CheckTaken(const TGameSetup& setup, TFamily family) {
  const TPuzzleId& puzzle = setup.Puzzle;
  if (puzzle.Family != family || !setup.Shuffle) std::abort();
  if (puzzle.Grid < 1 || puzzle.Grid > 3 || setup.ColourSet < 0 || setup.ColourSet > 2) std::abort();
  if (family == TFamily::Picture) {
    const std::optional<TCodePicture> picture = fuzzlib::FindPicture(puzzle.PicFile);
    if (!picture || picture->File != puzzle.PicFile || picture->Grid != puzzle.Grid) std::abort();
    if (puzzle.Game < 1 || puzzle.Game > 5) std::abort();
  } else if (puzzle.IsUser()) {
    if (puzzle.Game != 0 || puzzle.Rings.empty() || !puzzle.PicFile.empty()) std::abort();
  } else if (puzzle.Game < 1 || puzzle.Game > 8 || !puzzle.PicFile.empty()) {
    std::abort();
  }
  if (gametext::HasControl(puzzle.PicFile)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (TFamily family : {TFamily::Numbered, TFamily::Picture}) {
    const TDecodedCode decoded = DecodeGameCode(text, family, fuzzlib::FindPicture);
    if (decoded.Error != TCodeError::None) {
      if (!(decoded.Setup == TGameSetup{}) || *CodeErrorText(decoded.Error) == '\0') std::abort();
      continue;
    }
    CheckTaken(decoded.Setup, family);
    const TDecodedCode again = DecodeGameCode(EncodeGameCode(decoded.Setup), family, fuzzlib::FindPicture);
    if (again.Error != TCodeError::None || !(again.Setup == decoded.Setup)) std::abort();
  }
  return 0;
}
