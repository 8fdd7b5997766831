#pragma once
// The picture library the game code and kept game targets play against: three pictures,
// one per grid, found as the game's own library finds them (the same spelling first,
// then letter case aside). Their seeds name them.
#include <optional>
#include <string_view>

#include "game/gamecode.h"
#include "store/strutils.h"

namespace fuzzlib {

inline const TCodePicture kPictures[] = {{"pic1.bmp", 1}, {"My Picture (2).BMP", 2}, {"pic3.bmp", 3}};

inline std::optional<TCodePicture> FindPicture(std::string_view file) {
  for (const TCodePicture& picture : kPictures)
    if (picture.File == file) return picture;
  for (const TCodePicture& picture : kPictures)
    if (SameAsciiNoCase(picture.File, file)) return picture;
  return std::nullopt;
}

}  // namespace fuzzlib
