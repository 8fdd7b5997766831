// torvane-solve: one position on standard input, the turns that solve it on standard
// output, worked out by the same calls as the game's Hint and Solve. Exit 0 with an
// answer, 1 when there is none (out of time, or proved unsolvable), 2 for input it cannot
// read, with a one-line reason.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/board.h"
#include "solver/boardinput.h"
#include "solver/solver.h"

namespace {

// Turns a text position into a TSolverInput, hands it to SolveAsTheGame and prints the turns
// found. A reader walks the text once, line by line, in a fixed order: the head line sets goal and
// size, the rings follow, and the contents come last because their coding depends on both goal and
// column count. A fault in the text is thrown from wherever it is noticed and caught in main,
// which turns it into a message and an exit status.
constexpr const char* kUsage =
    "usage: torvane-solve [--budget MS]\n"
    "Reads a position from standard input and writes the turns that solve it, one a line\n"
    "(\"R C back\" or \"R C forward\").\n"
    "\n"
    "Input: a first line \"board KIND GRID GOAL\" (KIND 1..8, GRID 1..3 for 4x6, 6x6, 6x8)\n"
    "or \"puzzle ROWS COLS GOAL\" (4 6, 6 6 or 6 8) followed by one line\n"
    "\"ring R C CELL CELL ...\" per rotor (CELL: the digits of its row and column); GOAL is\n"
    "numbered or picture. Then ROWS lines of COLS numbers: the piece on each cell, named by\n"
    "its home cell, (row - 1) * COLS + column.\n"
    "\n"
    "  --budget MS  time for the whole run (default: the game's, 21000)\n"
    "  --help       this text\n"
    "  --version    the version\n"
    "\n"
    "Exit status: 0 solved (nothing written for a solved board), 1 no solution found or\n"
    "cannot be solved, 2 malformed input.\n";

// The budget of the game's Hint and Solve: a second for a short answer, then the first
// one found within twenty more.
constexpr long kGameBudgetMs = static_cast<long>(kGameBudget.count());

// Thrown by TReader::Fail and caught in main. Reason already carries the line number, so main only
// adds the program name.
struct TMalformed {
  std::string Reason;
};

// Words of one line, separated by spaces or tabs.
std::vector<std::string_view> Words(std::string_view line) {
  // The words are views into the text behind line, so that text must outlive them. A blank line
  // gives an empty vector.
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    // at equals start only when the line ends in blanks, so trailing blanks add no empty word.
    if (at > start) words.push_back(line.substr(start, at - start));
  }
  return words;
}

// A decimal number of at most nine digits; nothing else.
std::optional<int> Number(std::string_view word) {
  // Nine digits stop at 999999999, which fits a 32-bit int, so the sum below cannot overflow. A
  // sign is refused, while leading zeros pass: "007" is 7.
  if (word.empty() || word.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// A cursor over its own copy of the text that only moves forward, so Read works once per reader.
// The words it hands around point into FText, which must not change while they are in use.
class TReader {
 public:
  explicit TReader(std::string text) : FText(std::move(text)) {}

  TSolverInput Read() {
    const std::vector<std::string_view> head = Line("a first line \"board ...\" or \"puzzle ...\"");
    TSolverInput input;
    // The size is tested first, since a blank line has no head[0] to look at.
    if (head.size() != 4 || (head[0] != "board" && head[0] != "puzzle"))
      Fail("the first line is not \"board KIND GRID GOAL\" or \"puzzle ROWS COLS GOAL\"");
    input.Goal = GoalOf(head[3]);
    if (head[0] == "board")
      ReadBoard(input, head);
    else
      ReadPuzzle(input, head);
    ReadContents(input);
    return input;
  }

 private:
  [[noreturn]] void Fail(const std::string& reason) const {
    // Line counts a line before returning its words, so the number here is that of the line being
    // examined, starting at 1.
    throw TMalformed{"line " + std::to_string(FLineNumber) + ": " + reason};
  }

  bool AtEnd() const { return FAt >= FText.size(); }
  std::string_view PeekLine() const {
    const std::size_t end = FText.find('\n', FAt);
    return std::string_view(FText).substr(FAt, (end == std::string::npos ? FText.size() : end) - FAt);
  }
  std::vector<std::string_view> Line(const char* expected) {
    if (AtEnd()) {
      ++FLineNumber;
      Fail(std::string("the input ends where ") + expected + " should be");
    }
    const std::string_view line = PeekLine();
    // The extra 1 skips the LF. After a last line without one, FAt ends up one past the size,
    // which is why AtEnd compares with >=. PeekLine must not be called then, as substr would
    // throw.
    FAt += line.size() + 1;
    ++FLineNumber;
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
    // refused as control characters. A CR is refused, so text with CRLF line ends fails at its
    // first line.
    for (char c : line)
      if (static_cast<unsigned char>(c) < ' ' && c != '\t')
        Fail("a control character (lines end with LF alone)");
    return Words(line);
  }

  TSolverGoal GoalOf(std::string_view word) const {
    if (word == "numbered") return TSolverGoal::Numbered;
    if (word == "picture") return TSolverGoal::Picture;
    // Fail is [[noreturn]], so no return has to follow it.
    Fail("unknown goal \"" + std::string(word) + "\" (numbered or picture)");
  }

  void ReadBoard(TSolverInput& input, const std::vector<std::string_view>& head) const {
    const std::optional<int> kind = Number(head[1]), grid = Number(head[2]);
    if (!kind || *kind < 1 || *kind > 8) Fail("unknown kind \"" + std::string(head[1]) + "\" (1 to 8)");
    if (!grid || *grid < 1 || *grid > 3) Fail("unknown grid \"" + std::string(head[2]) + "\" (1 to 3)");
    // Only the size and rings are taken over. Contents stays empty here because ReadContents
    // appends to it.
    const TSolverInput wiring = SolverInputOf(*CreateBoard(*kind, *grid), input.Goal);
    input.Rows = wiring.Rows;
    input.Cols = wiring.Cols;
    input.Rings = wiring.Rings;
  }

  void ReadPuzzle(TSolverInput& input, const std::vector<std::string_view>& head) {
    const std::optional<int> rows = Number(head[1]), cols = Number(head[2]);
    if (!rows || !cols ||
        !((*rows == 4 && *cols == 6) || (*rows == 6 && *cols == 6) || (*rows == 6 && *cols == 8)))
      Fail("unknown grid " + std::string(head[1]) + " x " + std::string(head[2]) + " (4 6, 6 6 or 6 8)");
    input.Rows = *rows;
    input.Cols = *cols;
    std::vector<bool> taken(static_cast<std::size_t>(input.Rows * input.Cols), false);
    // Peeks so that the first line that is not a ring stays unread for ReadContents. The tests run
    // in this order to guard the index into the words. No ring lines at all is accepted.
    while (!AtEnd() && Words(PeekLine()).size() > 0 && Words(PeekLine())[0] == "ring") {
      const std::vector<std::string_view> words = Line("a ring");
      if (words.size() < 4) Fail("a ring needs its lattice point and at least one cell");
      const std::optional<int> row = Number(words[1]), col = Number(words[2]);
      // Lattice points stop one short of the last row and column: on 4 x 6, R runs from 1 to 3 and
      // C from 1 to 5.
      if (!row || !col || *row < 1 || *row >= input.Rows || *col < 1 || *col >= input.Cols)
        Fail("lattice point " + std::string(words[1]) + " " + std::string(words[2]) +
             " out of range (1 <= R < " + std::to_string(input.Rows) + ", 1 <= C < " +
             std::to_string(input.Cols) + ")");
      std::size_t point = static_cast<std::size_t>((*row - 1) * input.Cols + *col - 1);
      if (taken[point])
        Fail("a second ring at lattice point " + std::to_string(*row) + " " + std::to_string(*col));
      taken[point] = true;
      TSolverRing ring{*row, *col, {}};
      std::vector<bool> inRing(static_cast<std::size_t>(input.Rows * input.Cols), false);
      for (std::size_t i = 3; i < words.size(); ++i) {
        const std::string_view cell = words[i];
        // One digit each for row and column is enough because no accepted grid exceeds 8 either
        // way.
        if (cell.size() != 2 || cell[0] < '1' || cell[0] > '0' + input.Rows || cell[1] < '1' ||
            cell[1] > '0' + input.Cols)
          Fail("ring cell \"" + std::string(cell) +
               "\" is not a cell of the board (two digits, row and column)");
        // Zero-based cell index in reading order: "23" with 6 columns is 1 * 6 + 2 = 8.
        const int index = (cell[0] - '1') * input.Cols + (cell[1] - '1');
        if (inRing[static_cast<std::size_t>(index)]) Fail("cell " + std::string(cell) + " twice in one ring");
        inRing[static_cast<std::size_t>(index)] = true;
        ring.Cells.push_back(index);
      }
      input.Rings.push_back(std::move(ring));
    }
  }

  void ReadContents(TSolverInput& input) {
    const int cells = input.Rows * input.Cols;
    // One slot more than there are cells, as pieces count from 1 and index this directly.
    std::vector<bool> seen(static_cast<std::size_t>(cells) + 1, false);
    for (int row = 1; row <= input.Rows; ++row) {
      const std::vector<std::string_view> words = Line("a row of pieces");
      if (static_cast<int>(words.size()) != input.Cols)
        Fail("a row of " + std::to_string(input.Cols) + " pieces expected, " + std::to_string(words.size()) +
             " found");
      for (std::string_view word : words) {
        const std::optional<int> piece = Number(word);
        if (!piece || *piece < 1 || *piece > cells)
          Fail("piece \"" + std::string(word) + "\" is not one of 1 to " + std::to_string(cells));
        if (seen[static_cast<std::size_t>(*piece)]) Fail("piece " + std::to_string(*piece) + " twice");
        seen[static_cast<std::size_t>(*piece)] = true;
        // A numbered goal keeps just the home row, from 1, so pieces of one row become
        // interchangeable; a picture goal keeps the home cell, from 0. With 6 columns, piece 8
        // becomes 2 or 7.
        input.Contents.push_back(input.Goal == TSolverGoal::Numbered ? (*piece - 1) / input.Cols + 1
                                                                     : *piece - 1);
      }
    }
    // Every piece is there once (as many as cells, none twice). Then only empty lines.
    while (!AtEnd()) {
      // Lines holding only spaces or tabs count as empty. The expected text is never shown, since
      // AtEnd was just tested.
      if (!Line("").empty()) Fail("more after the last row of pieces");
    }
  }

  std::string FText;
  std::size_t FAt = 0;
  int FLineNumber = 0;
};

// Returns the exit status so that main can return the call itself, for bad arguments as well as
// bad input.
int Malformed(const std::string& reason) {
  std::fprintf(stderr, "torvane-solve: %s\n", reason.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  long budget = kGameBudgetMs;
  // Arguments take effect from left to right: the first --help, --version or error ends the run,
  // and a later --budget replaces an earlier one.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--version") {
      std::printf("torvane-solve %s\n", TORVANE_VERSION);
      return 0;
    }
    if (arg == "--budget" && i + 1 < argc) {
      const std::optional<int> ms = Number(argv[++i]);
      if (!ms || *ms < 1) return Malformed("--budget wants a number of milliseconds, 1 or more");
      budget = *ms;
      continue;
    }
    return Malformed("unknown argument \"" + std::string(arg) + "\" (see --help)");
  }

  // The extra parentheses keep this from being parsed as a function declaration.
  std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
  TSolverInput input;
  try {
    // The reader dies at the end of this statement, which is fine because the input holds numbers
    // and no views into its text.
    input = TReader(std::move(text)).Read();
  } catch (const TMalformed& malformed) {
    return Malformed(malformed.Reason);
  }

  // Nothing sets this flag, so the search is never stopped from here.
  const std::atomic<bool> stop{false};
  const TSolveResult result = SolveAsTheGame(input, std::chrono::milliseconds(budget), stop);
  if (result.Status == TSolveStatus::Unsolvable) {
    std::fputs("cannot be solved\n", stderr);
    return 1;
  }
  if (result.Status != TSolveStatus::Solved) {
    std::fputs("no solution found\n", stderr);
    return 1;
  }
  std::string out;
  for (const TSolverTurn& turn : result.Turns)
    out += std::to_string(turn.Row) + " " + std::to_string(turn.Col) +
           (turn.Dir == TSolverDir::Back ? " back\n" : " forward\n");
  std::fputs(out.c_str(), stdout);
  // Flushing here brings out a failed write, such as on a full disk, while the exit status can
  // still report it.
  return std::fflush(stdout) == 0 ? 0 : 1;
}
