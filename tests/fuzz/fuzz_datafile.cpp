// Fuzzes the data file reader: any bytes must decode without faults, and the codec's
// promises must hold for the input taken as a plain text, as the data file tool's plain
// lines, and as names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "store/encriptor.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

char Upper(char ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch;
}

// Names are alike exactly when they are the same bytes once ASCII letters are upper case.
void CheckNames(std::string_view a, std::string_view b) {
  std::string ua(a), ub(b);
  for (char& ch : ua) ch = Upper(ch);
  for (char& ch : ub) ch = Upper(ch);
  Check(DataCodec::SameName(a, b) == (ua == ub));
  Check(DataCodec::SameName(a, b) == DataCodec::SameName(b, a));
  Check(DataCodec::SameName(a, a));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  // The input as a data file: whatever it holds, decoding ends with some lines and a
  // marker answer. Splitting never leaves a terminator in a line, and joining the lines
  // again splits back to the same lines.
  const std::string plain = DataCodec::Decode(input);
  const auto lines = DataCodec::SplitLines(plain);
  DataCodec::HasMarker(lines);
  for (const auto& line : lines) Check(line.find_first_of("\r\n") == std::string::npos);
  Check(DataCodec::SplitLines(DataCodec::JoinLines(lines)) == lines);

  // The lines as the data file tool prints them read back as the same lines, whatever
  // they hold; and any text read as plain lines gives lines the tool prints back alike.
  const auto own = DataCodec::SplitLines(input);
  Check(DataCodec::ParsePlainLines(DataCodec::FormatPlainLines(own)) == own);
  const auto parsed = DataCodec::ParsePlainLines(input);
  Check(DataCodec::ParsePlainLines(DataCodec::FormatPlainLines(parsed)) == parsed);

  // The two halves of the input as names, and the first half looked up among the lines.
  CheckNames(input.substr(0, size / 2), input.substr(size / 2));
  if (const auto at = DataCodec::FindName(own, input.substr(0, size / 2))) {
    const std::string_view line = own[*at];
    Check(DataCodec::SameName(line.substr(0, line.find('=')), input.substr(0, size / 2)));
  }

  // The input as a plain text: its file is 80-character lines of printable characters
  // and decodes back to exactly the input.
  const std::string file = DataCodec::Encode(input);
  Check(file.size() == 4 * size + 2 * ((4 * size + 79) / 80));
  for (size_t start = 0; start < file.size();) {
    const size_t end = file.find("\r\n", start);
    Check(end != std::string::npos);
    const size_t length = end - start;
    const bool last = end + 2 == file.size();
    Check(length == 80 || (last && length > 0 && length < 80 && length % 4 == 0));
    for (size_t i = start; i < end; ++i) Check(file[i] > ' ' && file[i] < 127);
    start = end + 2;
  }
  Check(DataCodec::Decode(file) == input);
  return 0;
}
