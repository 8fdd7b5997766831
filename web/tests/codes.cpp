// The desktop side of the browser tests: game codes made and read by the same core the
// desktop game links, and the boards they give.
//
//   web_codes make               one line per kind and grid, then per picture difficulty:
//                                "<code> <home of the piece on each cell>..."
//   web_codes board <code> [<row> <col> <0 back|1 forward>]...
//                                the board of a code after those turns, as above, or
//                                "error <reason>"
// Picture codes name their picture by file: run it in the game folder.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "game/game.h"
#include "game/gamecode.h"
#include "game/puzzle.h"
#include "model/board.h"

namespace {

// The shipped picture library, as data/pictures.txt lists it: file name to grid.
std::map<std::string, int> Library() {
  std::map<std::string, int> library;
  std::ifstream file(TORVANE_PICTURES_TEXT);
  std::string line;
  while (std::getline(file, line)) {
    if (line.rfind("PIC", 0) != 0 || line.find('=') == std::string::npos) continue;
    const std::string value = line.substr(line.find('=') + 1);
    const std::size_t a = value.find('~'), b = value.find('~', a + 1);
    if (a == std::string::npos || b == std::string::npos) continue;
    library[value.substr(b + 1)] = std::atoi(value.substr(a + 1, b - a - 1).c_str());
  }
  return library;
}

std::optional<TCodePicture> FindPicture(std::string_view file) {
  static const std::map<std::string, int> library = Library();
  const auto found = library.find(std::string(file));
  if (found == library.end()) return std::nullopt;
  return TCodePicture{found->first, found->second};
}

void PrintBoard(const std::string& code, const TBoard& board) {
  std::printf("%s", code.c_str());
  for (int r = 1; r <= board.Rows; ++r)
    for (int c = 1; c <= board.Cols; ++c) {
      const TPnt* tile = board.TileAt(r, c);
      std::printf(" %d", (tile->HomeY - 1) * board.Cols + (tile->HomeX - 1));
    }
  std::printf("\n");
}

void Make() {
  std::uint32_t seed = 0x5EED0001;
  for (int kind = 1; kind <= 8; ++kind)
    for (int grid = 1; grid <= 3; ++grid) {
      TGameSetup setup;
      setup.Puzzle.Game = kind;
      setup.Puzzle.Grid = grid;
      setup.ColourSet = (kind + grid) % 3;
      setup.Shuffle = TShuffleRecipe{seed++, 34, 9};
      TGame game;
      game.Start(setup);
      PrintBoard(EncodeGameCode(setup), *game.Board());
    }
  // A picture of each library size; each plays on the grid of its size.
  const char* pictures[] = {"pic1.bmp", "pic4.bmp", "pic7.bmp", "pic2.bmp", "pic9.bmp"};
  const int grids[] = {1, 2, 3, 1, 3};
  for (int difficulty = 1; difficulty <= 5; ++difficulty) {
    TGameSetup setup;
    setup.Puzzle.Family = TFamily::Picture;
    setup.Puzzle.Game = difficulty;
    setup.Puzzle.Grid = grids[difficulty - 1];
    setup.Puzzle.PicFile = pictures[difficulty - 1];
    setup.Shuffle = TShuffleRecipe{seed++, 34, 9};
    TGame game;
    game.Start(setup);
    PrintBoard(EncodeGameCode(setup), *game.Board());
  }
}

int Board(int argc, char** argv) {
  const std::string code = argv[2];
  const TFamily family = code.find("-P") != std::string::npos ? TFamily::Picture : TFamily::Numbered;
  const TDecodedCode decoded = DecodeGameCode(code, family, FindPicture);
  if (decoded.Error != TCodeError::None) {
    std::printf("error %s\n", CodeErrorText(decoded.Error));
    return 0;
  }
  TGame game;
  game.Start(decoded.Setup);
  for (int i = 3; i + 2 < argc; i += 3)
    game.Turn(std::atoi(argv[i]), std::atoi(argv[i + 1]),
              std::atoi(argv[i + 2]) ? TTurnDir::Forward : TTurnDir::Back);
  PrintBoard(code, *game.Board());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "make") {
    Make();
    return 0;
  }
  if (argc >= 3 && std::string(argv[1]) == "board") return Board(argc, argv);
  std::fprintf(stderr, "usage: web_codes make | board <code> [<row> <col> <dir>]...\n");
  return 2;
}
