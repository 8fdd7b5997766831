/*
 * Turns the bytes of a help document into formatted text in a QTextDocument. One pass over the
 * bytes drives a stack of group states: bytes and escapes are collected, decoded with the code
 * page in force, gathered into runs of one format and inserted, and each paragraph end gives its
 * block the layout that holds at that point. Buffered bytes must be flushed before the state they
 * depend on changes, and the run must be inserted before its block ends. Data that does not start
 * as RTF is shown as plain text instead. After a file is loaded, text colours too close to their
 * background are shifted until they can be read.
 */
#include "platform/rtf.h"

#include <QColor>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/regularfile.h"

namespace {

// Word processors nest a few dozen groups at most. Deeper groups are still read,
// with the state of the deepest one kept, so that hostile input cannot make the
// state stack grow without bound.
constexpr size_t kMaxGroupDepth = 512;
// Tab stops past this count in one paragraph are ignored.
constexpr size_t kMaxTabStops = 64;
// Bounds both the cell edges kept for a row and the tabs that a series of empty cells can produce.
constexpr size_t kMaxCells = 64;
// Counts code pages looked up, found or not. Once it is reached, a new code page is decoded as
// 1252.
constexpr size_t kMaxDecoders = 64;
constexpr int kMaxUnicodeSkip = 16;
// 22 inches, wider than any page: indents, spacing and tab stops are clamped to it.
constexpr int kMaxTwips = 31680;
// Qt wraps a line by looking ahead for the end of the word it is in, so a word of a
// million letters takes time quadratic in its length to lay out (minutes for one such
// line). Longer words get an invisible break opportunity: no reader reads such a word
// anyway, and the layout stays linear.
constexpr int kLongestWord = 200;

// RTF measures in twips, 1440 an inch; the text view lays out at 96 pixels an inch.
qreal Px(int twips) {
  // 1440 / 96 = 15 twips a pixel, so the usual tab distance of 720 twips becomes 48 pixels.
  return twips / 15.0;
}

// If lo is above hi the result is hi; std::clamp would be undefined there.
int Clamp(int v, int lo, int hi) {
  return std::min(std::max(v, lo), hi);
}

// Windows code page 1252 for the bytes 0x80..0x9F (0: undefined); the rest is Latin-1.
constexpr char16_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Needs no Qt codec, so it is also the last resort for code pages without a decoder and for plain
// text that is not UTF-8.
QString DecodeCp1252(QByteArrayView bytes) {
  QString out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    // Byte 0x93 reads entry 0x13 and gives 0x201C, a left double quote; 0x81 finds 0 and is left
    // out, as is a zero byte.
    const char16_t u = (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : b;
    if (u != 0) out += QChar(u);
  }
  return out;
}

// Symbol fonts have no code page: their bytes are glyph numbers. The few glyphs
// that word processors use for bullets get their Unicode look-alikes.
enum class Symbols { None, Symbol, Wingdings };

// The result is one UTF-16 character for a glyph number. Numbers without a look-alike come back
// unchanged, as if they were Latin-1.
QChar SymbolChar(unsigned char b, Symbols symbols) {
  if (symbols == Symbols::Wingdings) {
    switch (b) {
      case 0x6C:
        return QChar(0x25CF);
      case 0x6E:
        return QChar(0x25A0);
      case 0x6F:
        return QChar(0x25A1);
      case 0x71:
        return QChar(0x2751);
      case 0x76:
        return QChar(0x2756);
      case 0xA7:
        return QChar(0x25AA);
      case 0xD8:
        return QChar(0x27A2);
      case 0xFC:
        return QChar(0x2713);
      default:
        break;
    }
  }
  // Reached for both symbol fonts: 0xB7 is a bullet in either, so it stands outside the Wingdings
  // switch.
  if (b == 0xB7) return QChar(0x2022);
  return QChar(b);
}

// The code page a font's \fcharset stands for; 0 means the document's own.
int CharsetCodePage(int charset) {
  // Charset 2, the symbol charset, also ends in the default: EndFontEntry deals with it by setting
  // the font's Symbols instead of a code page.
  switch (charset) {
    case 77:
      return 10000;
    case 128:
      return 932;
    case 129:
      return 949;
    case 134:
      return 936;
    case 136:
      return 950;
    case 161:
      return 1253;
    case 162:
      return 1254;
    case 163:
      return 1258;
    case 177:
      return 1255;
    case 178:
      return 1256;
    case 186:
      return 1257;
    case 204:
      return 1251;
    case 222:
      return 874;
    case 238:
      return 1250;
    case 254:
      return 437;
    case 255:
      return 850;
    default:
      return 0;
  }
}

// Candidate codec names, in the order DecoderFor tries them. For 932 these are windows-932, cp932
// and IBM932; the first one Qt knows is used.
std::vector<QByteArray> CodePageNames(int cp) {
  if (cp == 10000) return {"macintosh"};
  if (cp == 20866) return {"KOI8-R"};
  // 28592 is ISO-8859-2 and 28599 is ISO-8859-9, hence the 28590. Page 28591 is absent because
  // Decode handles it as Latin-1 itself.
  if (cp >= 28592 && cp <= 28599) return {"ISO-8859-" + QByteArray::number(cp - 28590)};
  const QByteArray n = QByteArray::number(cp);
  return {"windows-" + n, "cp" + n, "IBM" + n};
}

// The defaults are what \plain restores, 24 half-points being 12 pt. CurrentFormat compares whole
// objects to decide whether its cached format still fits, so a new property must take part in the
// comparison.
struct CharProps {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  bool hidden = false;
  bool caps = false;
  bool smallCaps = false;
  int vertical = 0;  // 1 superscript, -1 subscript
  int font = -1;     // -1: the document's default font
  int halfPoints = 24;
  int foreground = -1;  // colour table index; none: the view's own text colour
  int background = -1;
  bool operator==(const CharProps&) const = default;
};

// The position is counted from the page margin, as RTF writes it; ParagraphTabs converts it to
// Qt's origin.
struct TabStop {
  int twips;
  QTextOption::TabType type;
};

// Lengths are in twips and the defaults are what \pard restores. The sign of lineSpacing has a
// meaning: positive is a minimum height, negative an exact one, 0 leaves it to Qt. With
// lineMultiple a positive value counts in 240ths of a line.
struct ParaProps {
  Qt::Alignment alignment = Qt::AlignLeft;
  int left = 0;
  int right = 0;
  int firstLine = 0;
  int before = 0;
  int after = 0;
  int lineSpacing = 0;
  bool lineMultiple = false;
  bool inTable = false;
  bool pageBreakBefore = false;
  std::vector<TabStop> tabs;
  QTextOption::TabType nextTabType = QTextOption::LeftTab;
};

// Where the text of a group goes.
enum class Dest { Text, Skip, FontTable, ColorTable, FieldInstruction };

// The state one brace pair can change. It is copied when a group opens and thrown away when it
// closes, which is how formatting set inside a group ends with it.
struct Group {
  Dest dest = Dest::Text;
  CharProps chr;
  ParaProps para;
  int unicodeSkip = 1;
  QString href;          // the target while inside a hyperlink field's result
  bool starred = false;  // a \* was just read: an unknown destination is skipped
};

// The font table entry being read. It belongs to the reader and not to the group, because its
// name, number and charset may be spread over nested groups.
struct FontEntry {
  QString name;
  int charset = -1;
  int codePage = 0;  // from \cpg, overrides the charset
  QFont::StyleHint hint = QFont::AnyStyle;
};

// A finished entry. When symbols is set, bytes are translated through SymbolChar and codePage is
// not used.
struct Font {
  QString name;
  int codePage = 0;  // 0: the document's code page
  QFont::StyleHint hint = QFont::AnyStyle;
  Symbols symbols = Symbols::None;
};

// clang-format off
enum class Kw {
  // Several control words may share one value, for instance the many underline styles that are all
  // shown as a plain underline.
  Rtf, Ansi, Mac, Pc, Pca, AnsiCpg, Deff, DefTab, Uc, U, Bin,
  FontTable, ColorTable, FieldInstruction, TextDest, SkipDest,
  FontNumber, Charset, Cpg, FontHint,
  Red, Green, Blue,
  Plain, Bold, Italic, Underline, UnderlineNone, Strike, Hidden, Super, Sub, NoSuperSub, Caps, SmallCaps,
  FontSize, Foreground, Background,
  Pard, AlignLeft, AlignCenter, AlignRight, AlignJustify, LeftIndent, RightIndent, FirstIndent,
  SpaceBefore, SpaceAfter, LineSpacing, LineMultiple, InTable, PageBreakBefore,
  TabPos, TabRight, TabCenter, TabDecimal, TabBar,
  Par, Line, Page, Sect, Tab, Cell, Row, NestRow, RowDefaults, CellEdge, RowLeft, CellGap,
  Char,
};
// clang-format on

struct Keyword {
  // A table row: which action to take, plus a constant for the two kinds that need one.
  Kw id;
  char16_t value = 0;  // the character of Kw::Char, the style hint of Kw::FontHint
};

// Null for a word that is not in the table. The match is case-sensitive, as RTF words are. The
// returned pointer stays valid, since the table is static and is not changed after it is built.
const Keyword* FindKeyword(std::string_view word) {
  using H = QFont::StyleHint;
  // clang-format off
  static const std::unordered_map<std::string_view, Keyword> table = {
      {"rtf", {Kw::Rtf}}, {"ansi", {Kw::Ansi}}, {"mac", {Kw::Mac}}, {"pc", {Kw::Pc}},
      {"pca", {Kw::Pca}}, {"ansicpg", {Kw::AnsiCpg}}, {"deff", {Kw::Deff}}, {"deftab", {Kw::DefTab}},
      {"uc", {Kw::Uc}}, {"u", {Kw::U}}, {"bin", {Kw::Bin}},
      {"fonttbl", {Kw::FontTable}}, {"colortbl", {Kw::ColorTable}}, {"fldinst", {Kw::FieldInstruction}},
      {"field", {Kw::TextDest}}, {"fldrslt", {Kw::TextDest}}, {"pntext", {Kw::TextDest}},
      {"listtext", {Kw::TextDest}},
      // Destinations a reader does not see.
      {"stylesheet", {Kw::SkipDest}}, {"info", {Kw::SkipDest}}, {"pict", {Kw::SkipDest}},
      {"header", {Kw::SkipDest}}, {"headerl", {Kw::SkipDest}}, {"headerr", {Kw::SkipDest}},
      {"headerf", {Kw::SkipDest}}, {"footer", {Kw::SkipDest}}, {"footerl", {Kw::SkipDest}},
      {"footerr", {Kw::SkipDest}}, {"footerf", {Kw::SkipDest}}, {"footnote", {Kw::SkipDest}},
      {"annotation", {Kw::SkipDest}}, {"object", {Kw::SkipDest}}, {"objdata", {Kw::SkipDest}},
      {"listtable", {Kw::SkipDest}}, {"listoverridetable", {Kw::SkipDest}}, {"revtbl", {Kw::SkipDest}},
      {"rsidtbl", {Kw::SkipDest}}, {"filetbl", {Kw::SkipDest}}, {"xmlnstbl", {Kw::SkipDest}},
      {"pn", {Kw::SkipDest}}, {"pnseclvl", {Kw::SkipDest}}, {"template", {Kw::SkipDest}},
      {"bkmkstart", {Kw::SkipDest}}, {"bkmkend", {Kw::SkipDest}}, {"shp", {Kw::SkipDest}},
      {"shpinst", {Kw::SkipDest}}, {"shppict", {Kw::SkipDest}}, {"nonshppict", {Kw::SkipDest}},
      {"shprslt", {Kw::SkipDest}}, {"do", {Kw::SkipDest}}, {"pgdsctbl", {Kw::SkipDest}},
      {"ftnsep", {Kw::SkipDest}}, {"ftnsepc", {Kw::SkipDest}}, {"ftncn", {Kw::SkipDest}},
      {"aftnsep", {Kw::SkipDest}}, {"aftnsepc", {Kw::SkipDest}}, {"aftncn", {Kw::SkipDest}},
      {"atnid", {Kw::SkipDest}}, {"atnauthor", {Kw::SkipDest}}, {"themedata", {Kw::SkipDest}},
      {"colorschememapping", {Kw::SkipDest}}, {"latentstyles", {Kw::SkipDest}},
      {"datastore", {Kw::SkipDest}}, {"docvar", {Kw::SkipDest}}, {"userprops", {Kw::SkipDest}},
      {"generator", {Kw::SkipDest}}, {"fchars", {Kw::SkipDest}}, {"lchars", {Kw::SkipDest}},
      {"xe", {Kw::SkipDest}}, {"tc", {Kw::SkipDest}}, {"txe", {Kw::SkipDest}}, {"rxe", {Kw::SkipDest}},
      {"panose", {Kw::SkipDest}}, {"falt", {Kw::SkipDest}}, {"fontemb", {Kw::SkipDest}},
      {"fontfile", {Kw::SkipDest}}, {"protusertbl", {Kw::SkipDest}}, {"nonesttables", {Kw::SkipDest}},
      {"f", {Kw::FontNumber}}, {"fcharset", {Kw::Charset}}, {"cpg", {Kw::Cpg}},
      {"fnil", {Kw::FontHint, H::AnyStyle}}, {"froman", {Kw::FontHint, H::Serif}},
      {"fswiss", {Kw::FontHint, H::SansSerif}}, {"fmodern", {Kw::FontHint, H::TypeWriter}},
      {"fscript", {Kw::FontHint, H::Cursive}}, {"fdecor", {Kw::FontHint, H::Decorative}},
      {"red", {Kw::Red}}, {"green", {Kw::Green}}, {"blue", {Kw::Blue}},
      {"plain", {Kw::Plain}}, {"b", {Kw::Bold}}, {"i", {Kw::Italic}}, {"ul", {Kw::Underline}},
      {"uld", {Kw::Underline}}, {"uldb", {Kw::Underline}}, {"uldash", {Kw::Underline}},
      {"uldashd", {Kw::Underline}}, {"uldashdd", {Kw::Underline}}, {"ulth", {Kw::Underline}},
      {"ulw", {Kw::Underline}}, {"ulwave", {Kw::Underline}}, {"ulnone", {Kw::UnderlineNone}},
      {"strike", {Kw::Strike}}, {"striked", {Kw::Strike}}, {"v", {Kw::Hidden}}, {"super", {Kw::Super}},
      {"sub", {Kw::Sub}}, {"nosupersub", {Kw::NoSuperSub}}, {"caps", {Kw::Caps}},
      {"scaps", {Kw::SmallCaps}}, {"fs", {Kw::FontSize}}, {"cf", {Kw::Foreground}},
      {"cb", {Kw::Background}}, {"highlight", {Kw::Background}}, {"chcbpat", {Kw::Background}},
      {"pard", {Kw::Pard}}, {"ql", {Kw::AlignLeft}}, {"qc", {Kw::AlignCenter}},
      {"qr", {Kw::AlignRight}}, {"qj", {Kw::AlignJustify}}, {"qd", {Kw::AlignJustify}},
      {"li", {Kw::LeftIndent}}, {"ri", {Kw::RightIndent}}, {"fi", {Kw::FirstIndent}},
      {"sb", {Kw::SpaceBefore}}, {"sa", {Kw::SpaceAfter}}, {"sl", {Kw::LineSpacing}},
      {"slmult", {Kw::LineMultiple}}, {"intbl", {Kw::InTable}}, {"pagebb", {Kw::PageBreakBefore}},
      {"tx", {Kw::TabPos}}, {"tqr", {Kw::TabRight}}, {"tqc", {Kw::TabCenter}},
      {"tqdec", {Kw::TabDecimal}}, {"tb", {Kw::TabBar}},
      {"par", {Kw::Par}}, {"line", {Kw::Line}}, {"page", {Kw::Page}}, {"sect", {Kw::Sect}},
      {"column", {Kw::Sect}}, {"tab", {Kw::Tab}}, {"cell", {Kw::Cell}}, {"nestcell", {Kw::Cell}},
      {"row", {Kw::Row}}, {"nestrow", {Kw::NestRow}}, {"trowd", {Kw::RowDefaults}},
      {"cellx", {Kw::CellEdge}}, {"trleft", {Kw::RowLeft}}, {"trgaph", {Kw::CellGap}},
      {"emdash", {Kw::Char, 0x2014}}, {"endash", {Kw::Char, 0x2013}}, {"emspace", {Kw::Char, 0x2003}},
      {"enspace", {Kw::Char, 0x2002}}, {"qmspace", {Kw::Char, 0x2005}}, {"bullet", {Kw::Char, 0x2022}},
      {"lquote", {Kw::Char, 0x2018}}, {"rquote", {Kw::Char, 0x2019}},
      {"ldblquote", {Kw::Char, 0x201C}}, {"rdblquote", {Kw::Char, 0x201D}},
      {"zwj", {Kw::Char, 0x200D}}, {"zwnj", {Kw::Char, 0x200C}}, {"zwbo", {Kw::Char, 0x200B}},
      {"ltrmark", {Kw::Char, 0x200E}}, {"rtlmark", {Kw::Char, 0x200F}},
  };
  // clang-format on
  const auto it = table.find(word);
  return it == table.end() ? nullptr : &it->second;
}

// ASCII letters by range, so the locale has no say in where a control word ends.
bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// -1 tells HexEscape that the character is not a digit and must stay in the input.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Appends `s` without the characters that would break the document's structure
// (Qt's block and frame markers) or that a reader cannot see.
void AppendClean(QString& out, QStringView s, bool keepNewlines) {
  // Newlines are kept for plain text only, where insertText turns each into a new block. In RTF
  // text a paragraph comes from a control word, so a newline that slipped through decoding would
  // split one.
  for (QChar ch : s) {
    const char16_t u = ch.unicode();
    if (u == '\t' || (u == '\n' && keepNewlines)) {
      out += ch;
    } else if (u < 0x20 || (u >= 0x7F && u < 0xA0)) {
      continue;
    } else if (u == QChar::ParagraphSeparator) {
      // insertText would start a new block at a paragraph separator; a line separator breaks the
      // line but stays in the block.
      out += QChar(QChar::LineSeparator);
    } else if (u == 0xFDD0 || u == 0xFDD1 || u == QChar::ObjectReplacementCharacter) {
      // 0xFDD0 and 0xFDD1 mark the start and end of a frame inside Qt's documents, and the object
      // replacement character stands for an image or another object.
      out += QChar(QChar::ReplacementCharacter);
    } else {
      out += ch;
    }
  }
}

// Whether a line may break at ch, so the word before it has ended there.
bool EndsWord(QChar ch) {
  const char16_t u = ch.unicode();
  // These must be tested first: isSpace is true for the no-break spaces, and the word would seem
  // to end where the layout cannot break it.
  if (u == 0x00A0 || u == 0x2007 || u == 0x202F || u == 0x2011) return false;  // the non-breaking ones
  return ch.isSpace() || u == 0x200B || u == '-';
}

// Appends text to out, putting a zero-width space into every word longer than
// kLongestWord. wordLength carries the length of the word in progress from one call to
// the next, since a word may be written in several runs.
void AppendBreakable(QString& out, QStringView text, int& wordLength) {
  for (QChar ch : text) {
    if (EndsWord(ch)) {
      // The character that ends a word is not counted, so the next word starts from 0.
      wordLength = 0;
    } else if (++wordLength > kLongestWord) {
      out += QChar(0x200B);
      // Counts the character about to be added. A word of 450 letters gets its breaks before the
      // 201st and the 401st letter.
      wordLength = 1;
    }
    out += ch;
  }
}

// The target of a HYPERLINK field instruction, or empty.
QString HyperlinkTarget(const QString& instruction) {
  // The quoted form is looked for first, since a quoted target may contain spaces. A missing
  // closing quote takes the rest of the instruction.
  const QString text = instruction.trimmed();
  if (!text.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive)) return {};
  const qsizetype open = text.indexOf(u'"');
  if (open >= 0) {
    const qsizetype close = text.indexOf(u'"', open + 1);
    return text.mid(open + 1, close < 0 ? -1 : close - open - 1).trimmed();
  }
  // Without quotes the target is the first word after the 9 letters of HYPERLINK; switches that
  // follow it are dropped.
  return text.mid(9).trimmed().section(u' ', 0, 0, QString::SectionSkipEmpty);
}

// Reads one document once. Text passes through three buffers on its way: bytes_ (undecoded), run_
// (decoded, one format) and the document itself. Control words act on the top group, after
// FlushBytes has moved the bytes before them onward.
class RtfReader {
 public:
  // Both arguments are kept by reference and must outlive the reader. start is the offset of the
  // opening brace that RtfStart found.
  RtfReader(QTextDocument& doc, const QByteArray& data, qsizetype start)
      : doc_(doc), cursor_(&doc), data_(data), pos_(start) {}

  // The main loop. Whichever branch is taken moves pos_ forward, so the loop ends after at most
  // one turn per byte.
  void Read() {
    // One edit block around the whole load spares the document a layout update for each insertion.
    cursor_.beginEditBlock();
    // CloseGroup never removes this entry, so Top() is valid throughout, even with surplus closing
    // braces.
    groups_.emplace_back();  // the state outside every group
    // Half an inch, RTF's default when the document has no \deftab.
    SetDefaultTab(720);
    const qsizetype n = data_.size();
    while (pos_ < n) {
      const char c = data_[pos_];
      if (c == '{') {
        ++pos_;
        // The bytes before the brace take the outer group's font and destination, so they go out
        // before the state changes. The closing brace below does the same for the inner group.
        FlushBytes();
        OpenGroup();
      } else if (c == '}') {
        ++pos_;
        FlushBytes();
        CloseGroup();
      } else if (c == '\\') {
        ReadControl();
      } else {
        ++pos_;
        TextByte(static_cast<unsigned char>(c));
      }
    }
    // Must come before endEditBlock, as it still inserts the last run and sets the last block's
    // format.
    Finish();
    cursor_.endEditBlock();
  }

 private:
  Group& Top() { return groups_.back(); }
  const Group& Top() const { return groups_.back(); }

  // --- groups ---

  void OpenGroup() {
    unicodePending_ = 0;
    // Past the limit only a counter grows and the top group is shared by the deeper levels, so a
    // format change made there lasts until that top group closes.
    if (groups_.size() >= kMaxGroupDepth) {
      ++phantomDepth_;
      return;
    }
    // A copy is made first because push_back may move the vector's elements. The \* flag is the
    // one thing not inherited, since it concerns just the word that follows it.
    Group inner = Top();
    inner.starred = false;
    groups_.push_back(std::move(inner));
  }

  void CloseGroup() {
    unicodePending_ = 0;
    if (phantomDepth_ > 0) {
      // The uncounted levels are the innermost ones, so they close first. The real stack is popped
      // only when none are left, which keeps braces paired.
      --phantomDepth_;
      return;
    }
    if (groups_.size() <= 1) return;  // a closing brace too many: read on
    // Saved before the pop: what must be completed depends on both the group that ends and the one
    // it returns to.
    const Dest closing = Top().dest;
    groups_.pop_back();
    // Back at the base state. If nothing but filler follows, reading stops; otherwise the closing
    // brace came too early and the remaining text is read too.
    if (groups_.size() == 1 && OnlyBlankLeft()) {
      pos_ = data_.size();  // the document's own end, not a stray brace
      return;
    }
    const Dest outer = Top().dest;
    if (closing == Dest::FontTable) EndFontEntry();  // an entry without its ';'
    // Completes a last colour without its ';'. The test on the outer group makes this wait for the
    // end of the table, so a nested group inside it does not end a colour halfway.
    if (closing == Dest::ColorTable && outer != Dest::ColorTable && colourSet_) EndColourEntry();
    if (closing == Dest::FieldInstruction && outer != Dest::FieldInstruction)
      Top().href = HyperlinkTarget(fieldInstruction_);
  }

  // What follows the outermost group is read on only when it holds more than the
  // line ends, blanks and zero bytes that writers leave behind it.
  bool OnlyBlankLeft() const {
    // Surplus closing braces count as filler too. The scan stops at the first byte of real
    // content.
    for (qsizetype i = pos_; i < data_.size(); ++i) {
      const char c = data_[i];
      if (c != ' ' && c != '\r' && c != '\n' && c != '\t' && c != '\0' && c != '}') return false;
    }
    return true;
  }

  // --- tokens ---

  void TextByte(unsigned char b) {
    // Line ends in RTF source only wrap the file. They are ignored before the fallback count is
    // touched, so they do not use up a character of it.
    if (b == '\r' || b == '\n') return;
    if (unicodePending_ > 0) {
      --unicodePending_;
      return;
    }
    switch (Top().dest) {
      case Dest::Skip:
        return;
      case Dest::ColorTable:
        // Entries are told apart by ';' alone, and other text in the table means nothing.
        if (b == ';') EndColourEntry();
        return;
      case Dest::FontTable:
        if (b == ';') {
          // The name may still sit in bytes_; it has to reach fontEntry_ before the entry is
          // stored.
          FlushBytes();
          EndFontEntry();
          return;
        }
        break;
      default:
        break;
    }
    if (b == '\t') {
      // A raw tab counts as \tab. Other control bytes below 0x20 are dropped.
      EmitChar(u'\t');
    } else if (b >= 0x20) {
      AddByte(b);
    }
  }

  // Splits a control into word, number and delimiter. For \fs24 followed by a space and text, the
  // word is fs, the number 24, and that one space is consumed; a second space would be text.
  void ReadControl() {
    const qsizetype n = data_.size();
    ++pos_;  // the backslash
    if (pos_ >= n) return;
    const char c = data_[pos_];
    if (!IsLetter(c)) {
      ++pos_;
      ControlSymbol(c);
      return;
    }
    const qsizetype start = pos_;
    while (pos_ < n && IsLetter(data_[pos_])) ++pos_;
    const std::string_view word(data_.constData() + start, static_cast<size_t>(pos_ - start));
    bool hasParam = false;
    int param = 0;
    qsizetype p = pos_;
    // The minus sign is taken only if a digit follows. In \par-x, pos_ stays on the minus and it
    // is shown as text.
    const bool negative = p < n && data_[p] == '-';
    if (negative) ++p;
    if (p < n && IsDigit(data_[p])) {
      long long value = 0;
      // All digits are consumed, but adding stops once the value exceeds INT_MAX. It then is at
      // most about ten times INT_MAX, which fits a long long, and the next line caps it.
      for (; p < n && IsDigit(data_[p]); ++p)
        if (value <= INT_MAX) value = value * 10 + (data_[p] - '0');
      value = std::min<long long>(value, INT_MAX);
      // After the cap the negated value is -INT_MAX at the lowest, so it fits an int.
      param = static_cast<int>(negative ? -value : value);
      hasParam = true;
      pos_ = p;
    }
    if (pos_ < n && data_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word
    ControlWord(word, hasParam, param);
  }

  void ControlSymbol(char c) {
    // Handled before the fallback check below because HexEscape must take its digits from the
    // input even when the character itself is skipped.
    if (c == '\'') {
      HexEscape();
      return;
    }
    if (c == '*') {
      // Only a flag: the next control word reads it, clears it and decides whether the group is
      // skipped.
      Top().starred = true;
      return;
    }
    if (c == '\r' || c == '\n') {  // a backslash before a line end is a paragraph mark
      // Going through ControlWord makes it count as a fallback character, or be skipped with its
      // group, just like a written \par.
      ControlWord("par", false, 0);
      return;
    }
    if (unicodePending_ > 0) {
      --unicodePending_;
      return;
    }
    switch (c) {
      case '\\':
      case '{':
      case '}':
        // The escape is what lets these three appear as text; unescaped they are RTF syntax.
        EmitChar(static_cast<char16_t>(c));
        break;
      case '~':
        EmitChar(0x00A0);
        break;
      case '-':
        EmitChar(0x00AD);
        break;
      case '_':
        EmitChar(0x2011);
        break;
      case '\t':
        EmitChar(u'\t');
        break;
      default:
        break;  // \| \: and unknown symbols show nothing
    }
  }

  void HexEscape() {
    const qsizetype n = data_.size();
    const int hi = pos_ < n ? HexValue(data_[pos_]) : -1;
    // No digit at all: just the backslash and the quote are dropped, and the next character is
    // read as usual.
    if (hi < 0) return;
    ++pos_;
    int value = hi;
    const int lo = pos_ < n ? HexValue(data_[pos_]) : -1;
    if (lo >= 0) {
      // \'e9 gives 14 * 16 + 9 = 233. A lone digit, as in \'5 before a blank, stands for itself.
      value = hi * 16 + lo;
      ++pos_;
    }
    if (unicodePending_ > 0) {
      // A whole \'hh escape is one fallback character, so it is counted after both digits are
      // consumed.
      --unicodePending_;
      return;
    }
    const Dest dest = Top().dest;
    if (dest == Dest::Text || dest == Dest::FontTable || dest == Dest::FieldInstruction)
      AddByte(static_cast<unsigned char>(value));
  }

  void ControlWord(std::string_view word, bool hasParam, int param) {
    const Keyword* kw = FindKeyword(word);
    Group& g = Top();
    const bool starred = g.starred;
    // Cleared by whichever word comes next, so \* acts on one word and not on later ones in the
    // group.
    g.starred = false;
    if (kw && kw->id == Kw::Bin) {
      // Done even in a skipped group or a fallback: the raw bytes may include braces and
      // backslashes that would upset the group structure if they were read as RTF.
      SkipBinary(param);
      if (unicodePending_ > 0) --unicodePending_;
      return;
    }
    if (unicodePending_ > 0) {  // part of the fallback of a \u character
      --unicodePending_;
      return;
    }
    // Nothing inside a skipped group can switch it back to text; the skipping ends with its
    // closing brace.
    if (g.dest == Dest::Skip) return;
    FlushBytes();  // bytes read so far belong to the font, code page and group before this word
    const bool handledDest = kw && (kw->id == Kw::FontTable || kw->id == Kw::ColorTable ||
                                    kw->id == Kw::FieldInstruction || kw->id == Kw::TextDest);
    // An unknown word without \* is ignored and the text after it stays visible. With \* the group
    // is an optional destination this reader does not know, so its content is hidden, as it is for
    // the listed skip words.
    if (!kw || kw->id == Kw::SkipDest || (starred && !handledDest)) {
      if (starred || kw) g.dest = Dest::Skip;
      return;
    }
    switch (kw->id) {
      case Kw::U:
        EmitUnicode(param);
        return;
      case Kw::Uc:
        g.unicodeSkip = Clamp(param, 0, kMaxUnicodeSkip);
        return;
      case Kw::FontTable:
        g.dest = Dest::FontTable;
        // Drops whatever an earlier, unfinished entry left behind.
        StartFontEntry();
        return;
      case Kw::ColorTable:
        g.dest = Dest::ColorTable;
        // A later table replaces the earlier one instead of extending it, because text refers to
        // colours by index from 0.
        colours_.clear();
        colourSet_ = false;
        red_ = green_ = blue_ = 0;
        // The cached format was built with colours from the old table, and its key holds just
        // their indexes.
        formatValid_ = false;
        return;
      case Kw::FieldInstruction:
        g.dest = Dest::FieldInstruction;
        // Nested groups inherit this destination and add to the same string; CloseGroup turns it
        // into a target when the outermost of them ends.
        fieldInstruction_.clear();
        return;
      case Kw::TextDest:
        // Gives a field's result its text destination. The link target was set on the surrounding
        // field group, and this group got it when it was opened.
        g.dest = Dest::Text;
        return;
      default:
        break;
    }
    // The same word may mean different things: \f names the entry's number in a font table and
    // selects a font in text. In a field instruction these words have no effect.
    switch (g.dest) {
      case Dest::FontTable:
        FontTableWord(*kw, hasParam, param);
        break;
      case Dest::ColorTable:
        ColourTableWord(*kw, param);
        break;
      case Dest::Text:
        TextWord(*kw, hasParam, param);
        break;
      default:
        break;
    }
  }

  void SkipBinary(int count) {
    const qsizetype left = data_.size() - pos_;
    // A negative count skips nothing and one that is too large stops at the end of the data, so
    // pos_ never passes data_.size().
    pos_ += std::min<qsizetype>(std::max(count, 0), left);
  }

  // --- font and colour tables ---

  void StartFontEntry() {
    fontEntry_ = FontEntry{};
    fontNumber_ = -1;
  }

  // Stores the collected entry and starts a new one. It may be called with nothing collected, as
  // happens when a group closes right after its ';'. An entry without a number gets the highest
  // one so far plus 1, capped to avoid overflow.
  void EndFontEntry() {
    if (fontNumber_ < 0 && fontEntry_.name.trimmed().isEmpty()) return StartFontEntry();
    Font font;
    font.name = fontEntry_.name.trimmed();
    font.codePage = EntryCodePage();
    font.hint = fontEntry_.hint;
    // Matched anywhere in the name, so numbered variants count as well. This test precedes the
    // charset test because those fonts usually carry charset 2 too, and would then miss their own
    // glyph table.
    if (font.name.contains(QLatin1String("Wingdings"), Qt::CaseInsensitive))
      font.symbols = Symbols::Wingdings;
    else if (fontEntry_.charset == 2 || font.name.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0)
      font.symbols = Symbols::Symbol;
    // An entry without its \f number follows the last one.
    const int number = fontNumber_ >= 0
                           ? fontNumber_
                           : (fonts_.empty() ? 0 : std::min(fonts_.rbegin()->first, INT_MAX - 1) + 1);
    // A repeated number replaces the earlier font. The cached format may have used that number, so
    // it is invalidated next.
    fonts_[number] = font;
    formatValid_ = false;
    StartFontEntry();
  }

  int EntryCodePage() const {
    return fontEntry_.codePage > 0 ? fontEntry_.codePage : CharsetCodePage(fontEntry_.charset);
  }

  void FontTableWord(const Keyword& kw, bool hasParam, int param) {
    switch (kw.id) {
      case Kw::FontNumber:
        // The name is complete here, because ControlWord has flushed the bytes before this word.
        if (fontNumber_ >= 0 && !fontEntry_.name.trimmed().isEmpty()) EndFontEntry();  // a missing ';'
        fontNumber_ = hasParam ? std::max(param, 0) : 0;
        break;
      case Kw::Charset:
        fontEntry_.charset = param;
        break;
      case Kw::Cpg:
        fontEntry_.codePage = param;
        break;
      case Kw::FontHint:
        fontEntry_.hint = static_cast<QFont::StyleHint>(kw.value);
        break;
      case Kw::Char:
        // EmitChar looks at the destination, so the character is added to the font's name and not
        // to the document.
        EmitChar(kw.value);
        break;
      default:
        break;
    }
  }

  void ColourTableWord(const Keyword& kw, int param) {
    const int v = Clamp(param, 0, 255);
    switch (kw.id) {
      case Kw::Red:
        red_ = v;
        break;
      case Kw::Green:
        green_ = v;
        break;
      case Kw::Blue:
        blue_ = v;
        break;
      default:
        return;
    }
    // Set by an explicit 0 as well, which tells black (\red0\green0\blue0;) from an empty,
    // automatic entry.
    colourSet_ = true;
  }

  // The position in the list is the colour's index. A table that starts with ';' and goes on with
  // \red255\green0\blue0; gives automatic at 0 and red at 1.
  void EndColourEntry() {
    // An entry without components is "automatic": the view's own colour.
    colours_.push_back(colourSet_ ? QColor(red_, green_, blue_) : QColor());
    colourSet_ = false;
    red_ = green_ = blue_ = 0;
    formatValid_ = false;
  }

  // --- document text ---

  void TextWord(const Keyword& kw, bool hasParam, int param) {
    // The references stay valid during the call, since nothing in it opens or closes a group.
    Group& g = Top();
    CharProps& c = g.chr;
    ParaProps& p = g.para;
    // \b and \b1 switch on, \b0 switches off.
    const bool on = !hasParam || param != 0;
    switch (kw.id) {
      case Kw::Ansi:
        SetCodePage(1252);
        break;
      case Kw::Mac:
        SetCodePage(10000);
        break;
      case Kw::Pc:
        SetCodePage(437);
        break;
      case Kw::Pca:
        SetCodePage(850);
        break;
      case Kw::AnsiCpg:
        SetCodePage(param);
        break;
      case Kw::Deff:
        defaultFont_ = param;
        // Text without a font number of its own uses the default font, and the cache key would not
        // show that this font has changed.
        formatValid_ = false;
        break;
      case Kw::DefTab:
        SetDefaultTab(param);
        break;
      case Kw::FontNumber:
        c.font = hasParam ? param : 0;
        break;
      case Kw::Plain:
        // Resets hidden text, colours and font as well; the paragraph properties and the link
        // target stay.
        c = CharProps{};
        break;
      case Kw::Bold:
        c.bold = on;
        break;
      case Kw::Italic:
        c.italic = on;
        break;
      case Kw::Underline:
        c.underline = on;
        break;
      case Kw::UnderlineNone:
        c.underline = false;
        break;
      case Kw::Strike:
        c.strike = on;
        break;
      case Kw::Hidden:
        c.hidden = on;
        break;
      case Kw::Super:
        c.vertical = 1;
        break;
      case Kw::Sub:
        c.vertical = -1;
        break;
      case Kw::NoSuperSub:
        c.vertical = 0;
        break;
      case Kw::Caps:
        c.caps = on;
        break;
      case Kw::SmallCaps:
        c.smallCaps = on;
        break;
      case Kw::FontSize:
        // In half-points: \fs21 is 10.5 pt. The range is 1 to 1638 pt, and a missing or
        // non-positive size gives 12 pt.
        c.halfPoints = (hasParam && param > 0) ? Clamp(param, 2, 3276) : 24;
        break;
      case Kw::Foreground:
        c.foreground = hasParam ? param : 0;
        break;
      case Kw::Background:
        c.background = hasParam ? param : 0;
        break;
      case Kw::Pard:
        // Also leaves the table and removes the tab stops; \intbl has to be given again for the
        // next cell paragraph.
        p = ParaProps{};
        break;
      case Kw::AlignLeft:
        p.alignment = Qt::AlignLeft;
        break;
      case Kw::AlignCenter:
        p.alignment = Qt::AlignHCenter;
        break;
      case Kw::AlignRight:
        p.alignment = Qt::AlignRight;
        break;
      case Kw::AlignJustify:
        p.alignment = Qt::AlignJustify;
        break;
      case Kw::LeftIndent:
        // Negative indents are stored as given and are cut to 0 when the block format is built.
        p.left = Clamp(param, -kMaxTwips, kMaxTwips);
        break;
      case Kw::RightIndent:
        p.right = Clamp(param, -kMaxTwips, kMaxTwips);
        break;
      case Kw::FirstIndent:
        p.firstLine = Clamp(param, -kMaxTwips, kMaxTwips);
        break;
      case Kw::SpaceBefore:
        p.before = Clamp(param, 0, kMaxTwips);
        break;
      case Kw::SpaceAfter:
        p.after = Clamp(param, 0, kMaxTwips);
        break;
      case Kw::LineSpacing:
        p.lineSpacing = Clamp(param, -kMaxTwips, kMaxTwips);
        break;
      case Kw::LineMultiple:
        p.lineMultiple = on;
        break;
      case Kw::InTable:
        p.inTable = true;
        break;
      case Kw::PageBreakBefore:
        p.pageBreakBefore = on;
        break;
      case Kw::TabRight:
        // The type words come before the \tx they describe. \tx uses the type up and goes back to
        // a left tab.
        p.nextTabType = QTextOption::RightTab;
        break;
      case Kw::TabCenter:
        p.nextTabType = QTextOption::CenterTab;
        break;
      case Kw::TabDecimal:
        p.nextTabType = QTextOption::DelimiterTab;
        break;
      case Kw::TabBar:
        p.nextTabType = QTextOption::LeftTab;
        break;
      case Kw::TabPos:
        if (p.tabs.size() < kMaxTabStops) p.tabs.push_back({Clamp(param, 0, kMaxTwips), p.nextTabType});
        p.nextTabType = QTextOption::LeftTab;
        break;
      case Kw::Par:
        // Paragraphs inside a table cell stay on the row's line.
        if (p.inTable)
          pendingCellSpace_ = true;
        else
          EndParagraph(false, false);
        break;
      case Kw::Sect:
        // A section or column end closes the paragraph even inside a table, unlike \par.
        EndParagraph(false, false);
        break;
      case Kw::Page:
        EndParagraph(true, false);
        break;
      case Kw::Line:
        EmitChar(QChar::LineSeparator);
        break;
      case Kw::Tab:
        EmitChar(u'\t');
        break;
      case Kw::Cell:
        // The tab is held back until visible text follows. Two \cell words and then text give two
        // tabs, while the empty cells at the end of a row leave none.
        pendingCellTabs_ = std::min<int>(pendingCellTabs_ + 1, kMaxCells);
        pendingCellSpace_ = false;
        break;
      case Kw::Row:
        // The \cell that ends the last cell has no following cell, so its tab is dropped before
        // the row becomes one paragraph.
        pendingCellTabs_ = 0;
        pendingCellSpace_ = false;
        EndParagraph(false, true);
        break;
      case Kw::NestRow:  // a row of a table inside a cell: its cells run on in the outer cell
        pendingCellTabs_ = 0;
        pendingCellSpace_ = true;
        break;
      case Kw::RowDefaults:
        // Each \trowd starts a new row description. Without it, the edges of the row before would
        // be added to those of this one.
        cellEdges_.clear();
        rowLeft_ = 0;
        cellGap_ = 0;
        break;
      case Kw::CellEdge:
        if (cellEdges_.size() < kMaxCells) cellEdges_.push_back(Clamp(param, -kMaxTwips, kMaxTwips));
        break;
      case Kw::RowLeft:
        rowLeft_ = Clamp(param, -kMaxTwips, kMaxTwips);
        break;
      case Kw::CellGap:
        cellGap_ = Clamp(param, 0, kMaxTwips);
        break;
      case Kw::Char:
        EmitChar(kw.value);
        break;
      default:
        break;
    }
  }

  // A missing or non-positive number falls back to 1252, so codePage_ is always positive.
  void SetCodePage(int cp) { codePage_ = cp > 0 ? cp : 1252; }

  void SetDefaultTab(int twips) {
    QTextOption option = doc_.defaultTextOption();
    // This holds for the whole document and applies past a paragraph's own tab stops.
    option.setTabStopDistance(Px(twips > 0 ? std::min(twips, kMaxTwips) : 720));
    doc_.setDefaultTextOption(option);
  }

  // Null when the number has no entry in the table; the callers then use the document's code page
  // and set no font name.
  const Font* CurrentFont() {
    const int number = Top().chr.font >= 0 ? Top().chr.font : defaultFont_;
    const auto it = fonts_.find(number);
    return it == fonts_.end() ? nullptr : &it->second;
  }

  void EmitUnicode(int param) {
    // Set before any return below: even a code that shows nothing is followed by its fallback,
    // which must not appear.
    unicodePending_ = Top().unicodeSkip;
    const int code = param < 0 ? param + 65536 : param;
    // Still negative for numbers below -65536, which stand for no character.
    if (code < 0) return;
    if (code >= 0xD800 && code <= 0xDBFF) {
      highSurrogate_ = static_cast<char16_t>(code);
      return;
    }
    QString s;
    if (code >= 0xDC00 && code <= 0xDFFF) {
      // A low half without its high half leaves s empty, and nothing is shown.
      if (highSurrogate_ != 0) {
        s += QChar(highSurrogate_);
        s += QChar(static_cast<char16_t>(code));
      }
    } else {
      const Font* font = CurrentFont();
      if (font && font->symbols != Symbols::None && code >= 0xF020 && code <= 0xF0FF) {
        // Symbol fonts are written as private-use characters at 0xF000 + glyph number.
        s += SymbolChar(static_cast<unsigned char>(code & 0xFF), font->symbols);
      } else if (code <= 0x10FFFF) {
        const char32_t c32 = static_cast<char32_t>(code);
        s = QString::fromUcs4(&c32, 1);
      }
    }
    highSurrogate_ = 0;
    AppendText(s);
  }

  void EmitChar(char16_t c) {
    // Earlier bytes are still undecoded; without this flush the character would appear in front of
    // them.
    FlushBytes();
    AppendText(QString(QChar(c)));
  }

  // Bytes of text and \'hh escapes are collected and decoded together, so that a
  // character of a double-byte code page written as two escapes stays whole.
  void AddByte(unsigned char b) {
    // Code page and symbol set are fixed by the first byte. They hold for the whole batch because
    // control words and braces flush before they change anything.
    if (bytes_.isEmpty()) {
      // Font names are written in their own font's code page.
      const Font* font = Top().dest == Dest::FontTable ? nullptr : CurrentFont();
      bytesCodePage_ = font ? font->codePage : (Top().dest == Dest::FontTable ? EntryCodePage() : 0);
      bytesSymbols_ = font ? font->symbols : Symbols::None;
      // The font names no code page, so the document's own is used.
      if (bytesCodePage_ <= 0) bytesCodePage_ = codePage_;
    }
    bytes_.append(static_cast<char>(b));
  }

  void FlushBytes() {
    if (bytes_.isEmpty()) return;
    QByteArray bytes;
    // Leaves bytes_ empty, so the next byte starts a new batch with its own code page.
    bytes.swap(bytes_);
    AppendText(Decode(bytes));
  }

  QString Decode(const QByteArray& bytes) {
    // Comes before the code pages, since the bytes of a symbol font are glyph numbers and not
    // characters.
    if (bytesSymbols_ != Symbols::None) {
      QString out;
      for (char c : bytes) out += SymbolChar(static_cast<unsigned char>(c), bytesSymbols_);
      return out;
    }
    switch (bytesCodePage_) {
      case 1252:
        return DecodeCp1252(bytes);
      case 28591:
        return QString::fromLatin1(bytes);
      case 65001:
        return QString::fromUtf8(bytes);
      default:
        break;
    }
    // Reached for pages without a branch above. When Qt has no decoder for one, the text is still
    // shown, read as 1252.
    if (QStringDecoder* decoder = DecoderFor(bytesCodePage_)) return decoder->decode(bytes);
    return DecodeCp1252(bytes);
  }

  // Null when no name is known to Qt or the cache is full. The pointer belongs to decoders_.
  QStringDecoder* DecoderFor(int cp) {
    const auto it = decoders_.find(cp);
    if (it != decoders_.end()) return it->second.get();
    if (decoders_.size() >= kMaxDecoders) return nullptr;
    std::unique_ptr<QStringDecoder> found;
    for (const QByteArray& name : CodePageNames(cp)) {
      // Stateless, so an incomplete character at the end of one batch does not affect the next
      // batch decoded with the same object.
      auto decoder = std::make_unique<QStringDecoder>(name.constData(), QStringConverter::Flag::Stateless);
      if (decoder->isValid()) {
        found = std::move(decoder);
        break;
      }
    }
    QStringDecoder* result = found.get();
    // A failed search is stored as null too, so the names are not tried again for each batch.
    decoders_.emplace(cp, std::move(found));
    return result;
  }

  // The one place where decoded text is sent on: to the document, to a font's name or to the field
  // instruction.
  void AppendText(const QString& s) {
    if (s.isEmpty()) return;
    switch (Top().dest) {
      case Dest::Text:
        AppendVisible(s);
        break;
      case Dest::FontTable:
        fontEntry_.name += s;
        break;
      case Dest::FieldInstruction:
        fieldInstruction_ += s;
        break;
      default:
        break;
    }
  }

  void AppendVisible(const QString& s) {
    // Hidden text returns before the pending cell tabs are used, so they wait for the next visible
    // text.
    if (Top().chr.hidden) return;
    QString text;
    // Tabs take precedence over the space between paragraphs of a cell. That space is left out at
    // the start of a block, where it would only indent the line.
    if (pendingCellTabs_ > 0) {
      text = QString(pendingCellTabs_, u'\t');
    } else if (pendingCellSpace_ && (!run_.isEmpty() || !cursor_.block().text().isEmpty())) {
      text = QStringLiteral(" ");
    }
    AppendClean(text, s, false);
    if (text.isEmpty()) return;
    pendingCellTabs_ = 0;
    pendingCellSpace_ = false;
    const QTextCharFormat& format = CurrentFormat();
    // Text of the same format is joined into one run, so that the document gets few insertions. A
    // new format first sends off the old run.
    if (!run_.isEmpty() && format != runFormat_) InsertRun();
    if (run_.isEmpty()) runFormat_ = format;
    // The count goes on across runs: a word whose middle is bold is still one word to the layout.
    AppendBreakable(run_, text, wordLength_);
  }

  void InsertRun() {
    if (run_.isEmpty()) return;
    cursor_.insertText(run_, runFormat_);
    run_.clear();
  }

  const QTextCharFormat& CurrentFormat() {
    const Group& g = Top();
    // The key is the character properties and the link. Fonts, colours and the default font are
    // outside it, so code that changes those must clear formatValid_. The reference returned is
    // overwritten by the next rebuild.
    if (formatValid_ && g.chr == formatProps_ && g.href == formatHref_) return format_;
    formatProps_ = g.chr;
    formatHref_ = g.href;
    formatValid_ = true;
    format_ = BuildFormat(g.chr, g.href);
    return format_;
  }

  QTextCharFormat BuildFormat(const CharProps& c, const QString& href) {
    QTextCharFormat f;
    f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.italic);
    f.setFontUnderline(c.underline);
    f.setFontStrikeOut(c.strike);
    f.setFontPointSize(c.halfPoints / 2.0);
    // A symbol font's name is not set, because its glyphs have already become ordinary Unicode
    // characters that such a font would show wrongly.
    if (const Font* font = CurrentFont(); font && font->symbols == Symbols::None) {
      if (!font->name.isEmpty()) f.setFontFamilies({font->name});
      if (font->hint != QFont::AnyStyle) f.setFontStyleHint(font->hint);
    }
    // An invalid colour leaves the property unset. The text then takes the view's own colour, and
    // KeepColoursReadable passes over it.
    if (const QColor colour = Colour(c.foreground); colour.isValid()) f.setForeground(colour);
    if (const QColor colour = Colour(c.background); colour.isValid()) f.setBackground(colour);
    if (c.vertical != 0)
      f.setVerticalAlignment(c.vertical > 0 ? QTextCharFormat::AlignSuperScript
                                            : QTextCharFormat::AlignSubScript);
    if (c.caps)
      f.setFontCapitalization(QFont::AllUppercase);
    else if (c.smallCaps)
      f.setFontCapitalization(QFont::SmallCaps);
    if (!href.isEmpty()) {
      f.setAnchor(true);
      f.setAnchorHref(href);
    }
    return f;
  }

  // The index comes straight from the document; one outside the table counts as automatic.
  QColor Colour(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= colours_.size()) return {};
    return colours_[static_cast<size_t>(index)];
  }

  // --- paragraphs ---

  void EndParagraph(bool pageBreakAfter, bool tableRow) {
    // Order matters: bytes become text, the text enters the block, the block gets its format, and
    // only then does a new block open.
    FlushBytes();
    InsertRun();
    wordLength_ = 0;
    ApplyBlockFormat(pageBreakAfter, tableRow);
    // Starts with an empty block format, so nothing carries over from this paragraph; its real
    // format is set when it ends.
    cursor_.insertBlock(QTextBlockFormat());
  }

  // RTF gives a paragraph the properties in force at its end.
  void ApplyBlockFormat(bool pageBreakAfter, bool tableRow) {
    const ParaProps& p = Top().para;
    QTextBlockFormat block;
    block.setAlignment(p.alignment);
    int left = Clamp(p.left, 0, kMaxTwips);
    // The first line may not start left of the margin: with left 360 and first line -720 it is
    // limited to -360.
    int first = std::max(p.firstLine, -left);
    QList<QTextOption::Tab> tabs;
    if (tableRow) {
      // The row's own position replaces the paragraph's indents. The gap is added because cell
      // text starts that far inside the cell's edge.
      left = Clamp(rowLeft_ + cellGap_, 0, kMaxTwips);
      first = 0;
      tabs = RowTabs();
    } else {
      tabs = ParagraphTabs(left, first);
    }
    if (!tabs.isEmpty()) block.setTabPositions(tabs);
    block.setLeftMargin(Px(left));
    block.setTextIndent(Px(first));
    block.setRightMargin(Px(Clamp(p.right, 0, kMaxTwips)));
    block.setTopMargin(Px(p.before));
    block.setBottomMargin(Px(p.after));
    // With \slmult1, 240 is single spacing: \sl360 gives 360 * 100 / 240 = 150 percent, kept
    // between 50 and 500.
    if (p.lineSpacing > 0 && p.lineMultiple)
      block.setLineHeight(Clamp(p.lineSpacing * 100 / 240, 50, 500), QTextBlockFormat::ProportionalHeight);
    else if (p.lineSpacing < 0)
      block.setLineHeight(Px(-p.lineSpacing), QTextBlockFormat::FixedHeight);
    else if (p.lineSpacing > 0)
      block.setLineHeight(Px(p.lineSpacing), QTextBlockFormat::MinimumHeight);
    QTextFormat::PageBreakFlags breaks = QTextFormat::PageBreak_Auto;
    if (p.pageBreakBefore) breaks |= QTextFormat::PageBreak_AlwaysBefore;
    if (pageBreakAfter) breaks |= QTextFormat::PageBreak_AlwaysAfter;
    block.setPageBreakPolicy(breaks);
    cursor_.setBlockFormat(block);
    QTextCharFormat mark = CurrentFormat();  // sets the height of an empty paragraph
    // If the paragraph ended inside a link, its mark would otherwise carry the link as well.
    mark.setAnchor(false);
    mark.clearProperty(QTextFormat::AnchorHref);
    cursor_.setBlockCharFormat(mark);
  }

  // RTF measures tab stops from the page margin, Qt from where the line starts.
  // A hanging indent has an implicit stop where the following lines begin.
  QList<QTextOption::Tab> ParagraphTabs(int left, int first) const {
    // A sorted copy: documents may list stops in any order, and the loop below needs them
    // ascending to place the implicit stop.
    std::vector<TabStop> stops = Top().para.tabs;
    std::stable_sort(stops.begin(), stops.end(),
                     [](const TabStop& a, const TabStop& b) { return a.twips < b.twips; });
    const int lineStart = left + first;
    bool hanging = first < 0;
    QList<QTextOption::Tab> tabs;
    for (const TabStop& stop : stops) {
      const int offset = stop.twips - lineStart;
      if (offset <= 0) continue;
      // Left 720, first line -360 and a stop at 1440: the line starts at 360, so the stop lies
      // 1080 away. The implicit stop at 360 goes in first (24 pixels), then 1080 (72 pixels). A
      // stop exactly at the indent takes the implicit one's place.
      if (hanging && offset >= -first) {
        if (offset > -first) tabs << QTextOption::Tab(Px(-first), QTextOption::LeftTab);
        hanging = false;
      }
      tabs << QTextOption::Tab(Px(offset), stop.type,
                               stop.type == QTextOption::DelimiterTab ? QChar(u'.') : QChar());
    }
    // No explicit stop reached the indent, so the implicit one comes last.
    if (hanging) tabs << QTextOption::Tab(Px(-first), QTextOption::LeftTab);
    return tabs;
  }

  // A table row is one line: its cells start at the stops of the row's cell edges.
  QList<QTextOption::Tab> RowTabs() const {
    QList<QTextOption::Tab> tabs;
    int last = 0;
    // The last edge is the row's right end, where no cell begins. Edges at 1440, 2880 and 4320
    // give stops at 96 and 192 pixels. Writing i + 1 keeps an empty list from wrapping around.
    for (size_t i = 0; i + 1 < cellEdges_.size(); ++i) {
      const int offset = cellEdges_[i] - rowLeft_;
      // Edges that do not move right are dropped to keep the stops ascending.
      if (offset <= last) continue;
      tabs << QTextOption::Tab(Px(offset), QTextOption::LeftTab);
      last = offset;
    }
    return tabs;
  }

  // Handles what the data's end leaves open: buffered bytes, the last run and the last block's
  // format. After a final \par the block is empty, and deleting the character before it joins it
  // to the paragraph above.
  void Finish() {
    FlushBytes();
    InsertRun();
    ApplyBlockFormat(false, false);
    // The last paragraph mark ends the last paragraph; it does not open another one.
    if (doc_.blockCount() > 1 && cursor_.block().text().isEmpty()) cursor_.deletePreviousChar();
  }

  QTextDocument& doc_;
  QTextCursor cursor_;
  // A reference: the bytes are not copied and must stay unchanged while Read runs.
  const QByteArray& data_;
  qsizetype pos_;

  // Never empty once Read has begun; the first entry is the state outside the braces.
  std::vector<Group> groups_;
  int phantomDepth_ = 0;    // groups opened past kMaxGroupDepth
  int unicodePending_ = 0;  // fallback characters of the last \u still to skip
  char16_t highSurrogate_ = 0;
  int codePage_ = 1252;
  int defaultFont_ = 0;

  // Ordered by number, so the last element gives EndFontEntry the highest number in use.
  std::map<int, Font> fonts_;
  FontEntry fontEntry_;
  int fontNumber_ = -1;
  std::vector<QColor> colours_;
  int red_ = 0, green_ = 0, blue_ = 0;
  bool colourSet_ = false;
  QString fieldInstruction_;

  QByteArray bytes_;
  // This and bytesSymbols_ describe the content of bytes_ and mean something only while it is not
  // empty.
  int bytesCodePage_ = 1252;
  Symbols bytesSymbols_ = Symbols::None;
  std::unordered_map<int, std::unique_ptr<QStringDecoder>> decoders_;

  // Decoded text not yet in the document, all of it in runFormat_.
  QString run_;
  int wordLength_ = 0;  // letters since the last place a line may break
  QTextCharFormat runFormat_;
  // The cached format. formatProps_ and formatHref_ are what it was built from, and formatValid_
  // is cleared when a table behind it changes.
  QTextCharFormat format_;
  CharProps formatProps_;
  QString formatHref_;
  bool formatValid_ = false;

  // Right edges of the current row's cells in twips, in document order.
  std::vector<int> cellEdges_;
  int rowLeft_ = 0;
  int cellGap_ = 0;
  int pendingCellTabs_ = 0;
  bool pendingCellSpace_ = false;
};

// Where the RTF starts: after an optional UTF-8 byte order mark and white space. -1 if it is not RTF.
qsizetype RtfStart(const QByteArray& data) {
  // i never exceeds the size, so sliced below is valid for empty data as well, which gives -1.
  qsizetype i = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n')) ++i;
  return QByteArrayView(data).sliced(i).startsWith("{\\rtf") ? i : -1;
}

// Tries UTF-8 first, because text in another encoding seldom passes as valid UTF-8; on any error
// the whole data is decoded again as 1252.
void ShowPlainText(QTextDocument& doc, const QByteArray& data) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
  QString decoded = utf8.decode(data);
  if (utf8.hasError()) decoded = DecodeCp1252(data);
  // Pairs are replaced first; otherwise the next step would turn each into two line ends.
  decoded.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  decoded.replace(u'\r', u'\n');
  QString clean;
  AppendClean(clean, decoded, true);
  QString text;
  text.reserve(clean.size());
  int wordLength = 0;
  AppendBreakable(text, clean, wordLength);
  QTextCursor cursor(&doc);
  cursor.insertText(text);
}

}  // namespace

// Replaces the document's content. False means the data was not RTF, but its text is shown all the
// same.
bool LoadRtf(QTextDocument& doc, const QByteArray& rtf) {
  const bool undo = doc.isUndoRedoEnabled();
  // Loading is not something to undo, and recording it would cost memory; the caller's setting is
  // restored at the end.
  doc.setUndoRedoEnabled(false);
  doc.clear();
  const qsizetype start = RtfStart(rtf);
  if (start >= 0)
    RtfReader(doc, rtf, start).Read();
  else
    ShowPlainText(doc, rtf);
  doc.setUndoRedoEnabled(undo);
  return start >= 0;
}

bool IsRtf(const QByteArray& data) {
  return RtfStart(data) >= 0;
}

namespace {

// Relative luminance from 0 for black to 1 for white. The channels are made linear before they are
// weighted, as the contrast ratio is defined on light and not on stored values.
double Luminance(const QColor& c) {
  const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  const QColor rgb = c.toRgb();
  return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

// `colour` mixed with white (on a dark background) or black (on a light one) just enough
// for the contrast; the hue stays recognisable.
QColor ReadableOn(const QColor& colour, const QColor& background) {
  // A colour that already has the contrast is returned as it is, which KeepColoursReadable relies
  // on to see that nothing changed.
  if (ContrastRatio(colour, background) >= ReadableContrast) return colour;
  // Near 0.18 white and black contrast equally: 1.05 / 0.23 is about 4.57 and 0.23 / 0.05 is 4.6.
  // Below it white offers more room, above it black.
  const bool dark = Luminance(background) < 0.18;
  const QColor target = dark ? QColor(Qt::white) : QColor(Qt::black);
  const QColor from = colour.toRgb();
  // Steps of 5 percent, of which the first that suffices is used; step 20 is the target colour
  // itself.
  for (int step = 1; step <= 20; ++step) {
    const double t = step / 20.0;
    const QColor mixed =
        QColor::fromRgbF(static_cast<float>(from.redF() + (target.redF() - from.redF()) * t),
                         static_cast<float>(from.greenF() + (target.greenF() - from.greenF()) * t),
                         static_cast<float>(from.blueF() + (target.blueF() - from.blueF()) * t));
    if (ContrastRatio(mixed, background) >= ReadableContrast) return mixed;
  }
  // The best that can be had, even if it misses the wanted contrast.
  return target;
}

}  // namespace

// The order of the arguments does not matter. The result runs from 1 for equal luminance to 21 for
// black on white, and the 0.05 also keeps the divisor above zero.
double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void KeepColoursReadable(QTextDocument& doc, const QColor& background) {
  // Collected first: changing a format merges and splits the fragments being walked.
  struct TChange {
    int Position, Length;
    QColor Colour;
  };
  std::vector<TChange> changes;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      const QTextCharFormat format = fragment.charFormat();
      // Text without a colour of its own follows the view's palette and is left to it.
      if (!format.hasProperty(QTextFormat::ForegroundBrush)) continue;
      // Highlighted text is judged against its highlight, since that is what lies behind it.
      const QColor shownOn =
          format.hasProperty(QTextFormat::BackgroundBrush) ? format.background().color() : background;
      const QColor colour = format.foreground().color();
      const QColor readable = ReadableOn(colour, shownOn);
      if (readable != colour) changes.push_back({fragment.position(), fragment.length(), readable});
    }
  }
  // Changing colours moves no text, so the positions collected above stay right throughout this
  // loop.
  QTextCursor cursor(&doc);
  for (const TChange& change : changes) {
    cursor.setPosition(change.Position);
    cursor.setPosition(change.Position + change.Length, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setForeground(change.Colour);
    // Merging touches the foreground alone; font, highlight and link remain.
    cursor.mergeCharFormat(format);
  }
}

// False either for a refused file, which leaves the view empty, or for one that is not RTF, whose
// text is shown. A caller that must tell them apart has to look at the view.
bool LoadRtfFile(QTextEdit& view, const QString& path) {
  const TFileRead file = ReadRegularFile(path, HelpFileLimit);
  if (!file.Read()) {
    view.clear();
    return false;
  }
  const bool ok = LoadRtf(*view.document(), file.Bytes);
  // Runs after loading, as it works on the finished document, and uses the view's present
  // background; a later palette change needs another call.
  KeepColoursReadable(*view.document(), view.palette().color(QPalette::Base));
  // Shows the document from its beginning, whatever position the view had before.
  view.moveCursor(QTextCursor::Start);
  return ok;
}
