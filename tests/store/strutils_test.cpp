// The text helpers every part of the game splits, trims and converts with.
#include "store/strutils.h"

#include <QtTest>
#include <cstdint>
#include <vector>

namespace {
// QtTest can store and print QByteArray columns without any registration, while the functions
// under test take std::string. The conversion keeps the bytes unchanged, so UTF-8 text in a row
// reaches the function as written.
std::string S(const QByteArray& b) {
  return b.toStdString();
}
}  // namespace

// QtTest pairs each slot with the slot of the same name ending in _data and runs it once per row.
// A new case therefore only needs a new row, whose values must match the declared columns in order
// and in type.
class StrUtilsTest : public QObject {
  Q_OBJECT

 private slots:
  // WordCount, ExtractWord and SplitWords must agree on the same words, so all are
  // checked against one list per text: every word by number, then the first one past
  // the end; the split as a whole, and cut short at every count.
  void wordRule_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<char>("sep");
    QTest::addColumn<QByteArrayList>("words");
    QTest::newRow("two parts") << QByteArray("Classic~Squares") << '~'
                               << QByteArrayList{"Classic", "Squares"};
    // Words are the non-empty stretches between separators, so a separator at either end adds no
    // empty word.
    QTest::newRow("separator at both ends") << QByteArray("~a~") << '~' << QByteArrayList{"a"};
    QTest::newRow("separators in a row") << QByteArray("a~~~b") << '~' << QByteArrayList{"a", "b"};
    QTest::newRow("only separators") << QByteArray("~~~") << '~' << QByteArrayList{};
    QTest::newRow("empty text") << QByteArray("") << ',' << QByteArrayList{};
    QTest::newRow("no separator") << QByteArray("abc") << ',' << QByteArrayList{"abc"};
    // Five separators yield just three words, numbered 1 to 3 without counting the gaps. Word 2 is
    // "2", although an empty stretch lies before it.
    QTest::newRow("list") << QByteArray(",1,,2,3,") << ',' << QByteArrayList{"1", "2", "3"};
    QTest::newRow("rotor name") << QByteArray("12_1_34") << '_' << QByteArrayList{"12", "1", "34"};
    QTest::newRow("leading underscores") << QByteArray("__20_1") << '_' << QByteArrayList{"20", "1"};
    QTest::newRow("file name") << QByteArray("pic.01.bmp") << '.' << QByteArrayList{"pic", "01", "bmp"};
    QTest::newRow("one separator at a time") << QByteArray("a;b,c") << ';' << QByteArrayList{"a", "b,c"};
    QTest::newRow("spaces belong to words") << QByteArray(" a ~ b ") << '~' << QByteArrayList{" a ", " b "};
  }
  void wordRule() {
    QFETCH(QByteArray, text);
    QFETCH(char, sep);
    QFETCH(QByteArrayList, words);
    const std::string t = S(text);
    QCOMPARE(WordCount(t, sep), words.size());
    // ExtractWord counts from 1 and the list from 0. For ",1,,2,3," the last turn has i = 2, asks
    // for word 3 and expects "3".
    for (int i = 0; i < words.size(); ++i) QCOMPARE(ExtractWord(i + 1, t, sep), S(words[i]));
    // A word number out of range gives empty text instead of an error, both past the end and for 0
    // or below. For "~~~" the first number past the end is already 1.
    QCOMPARE(ExtractWord(static_cast<int>(words.size()) + 1, t, sep), std::string());
    QCOMPARE(ExtractWord(0, t, sep), std::string());
    QCOMPARE(ExtractWord(-1, t, sep), std::string());
    std::vector<std::string> expected;
    for (const auto& w : words) expected.push_back(S(w));
    QVERIFY(SplitWords(t, sep, SIZE_MAX) == expected);
    // The limit drops the remaining words and does not glue them to the last one: "pic.01.bmp" cut
    // at 1 gives "pic" alone. A limit of 0 gives an empty list. The loop stops at the number of
    // words, which keeps begin() + max inside the vector.
    for (size_t max = 0; max <= expected.size(); ++max)
      QVERIFY(SplitWords(t, sep, max) == std::vector<std::string>(expected.begin(), expected.begin() + max));
  }

  // A list of a million words, or one word of a megabyte, is split in one pass and
  // only as far as the caller asks.
  void splitLongLists() {
    std::string list;
    // Each turn adds a digit and two commas, so every word is followed by an empty stretch that
    // must not be counted as a word.
    for (int i = 0; i < 1000000; ++i) list += std::to_string(i % 10) + ",,";
    const auto first = SplitWords(list, ',', 48);
    QCOMPARE(first.size(), size_t(48));
    // The element at index 47 was written when i was 47, and 47 % 10 is 7.
    QCOMPARE(first[47], std::string("7"));
    QCOMPARE(SplitWords(list, ',', SIZE_MAX).size(), size_t(1000000));
    // 1 << 20 is 1,048,576 characters. The limit of 3 used below is higher than the single word
    // present, so the result must not be filled up to the limit.
    const std::string word(1 << 20, 'x');
    QVERIFY(SplitWords("," + word + ",", ',', 3) == std::vector<std::string>{word});
  }

  void trim_data() {
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<QByteArray>("out");
    QTest::newRow("both ends") << QByteArray("  text  ") << QByteArray("text");
    QTest::newRow("spaces only") << QByteArray("    ") << QByteArray("");
    QTest::newRow("empty") << QByteArray("") << QByteArray("");
    QTest::newRow("inner spaces stay") << QByteArray(" a  b ") << QByteArray("a  b");
    QTest::newRow("tabs stay") << QByteArray("\tx\t") << QByteArray("\tx\t");
    // Trimming ends at the first character that is not a space. At the back the last space goes
    // and the tab stops it, so the space between "x" and that tab stays.
    QTest::newRow("stops at a tab") << QByteArray(" \tx \t ") << QByteArray("\tx \t");
    QTest::newRow("line breaks stay") << QByteArray("\nx \r") << QByteArray("\nx \r");
  }
  void trim() {
    QFETCH(QByteArray, in);
    QFETCH(QByteArray, out);
    QCOMPARE(Trim(S(in)), S(out));
  }

  void intToHex_data() {
    QTest::addColumn<qlonglong>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("padded") << 255LL << 4 << QByteArray("00FF");
    // Zero still gives one digit when no minimum is asked for, so the result is never empty text.
    QTest::newRow("zero, no minimum") << 0LL << 0 << QByteArray("0");
    QTest::newRow("zero, three digits") << 0LL << 3 << QByteArray("000");
    // The digit count is a minimum and not a width: 0x1ABC needs four digits and keeps them all,
    // although only two are asked for.
    QTest::newRow("never cut to the minimum") << 0x1ABCLL << 2 << QByteArray("1ABC");
    QTest::newRow("upper case") << 0xBEEFLL << 1 << QByteArray("BEEF");
  }
  void intToHex() {
    QFETCH(qlonglong, value);
    QFETCH(int, digits);
    QFETCH(QByteArray, text);
    QCOMPARE(IntToHex(value, digits), S(text));
    // Each row is also read back. Padding must not change the value, so "00FF" has to give 255
    // again.
    QCOMPARE(HexToInt(S(text)), value);
  }

  // Malformed text gives 0, the same result as a real zero, so a caller of HexToInt cannot tell
  // the two apart from the result.
  void hexToInt_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qlonglong>("value");
    QTest::newRow("upper") << QByteArray("FF") << 255LL;
    QTest::newRow("dollar, lower case") << QByteArray("$ff") << 255LL;
    // 1 * 256 + 10 * 16 + 11 = 427; upper and lower case digits may be mixed in one number.
    QTest::newRow("mixed case") << QByteArray("$1aB") << 427LL;
    // The dollar sign is optional here: "49" is read as hexadecimal, which is 73 in decimal.
    // TryStrToInt differs, as it takes plain digits as decimal.
    QTest::newRow("icon code") << QByteArray("49") << 0x49LL;
    QTest::newRow("empty") << QByteArray("") << 0LL;
    QTest::newRow("dollar alone") << QByteArray("$") << 0LL;
    QTest::newRow("not a digit") << QByteArray("G1") << 0LL;
    // One bad character spoils the whole text; the valid leading 1 is not kept as a partial
    // result.
    QTest::newRow("bad last digit") << QByteArray("1g") << 0LL;
    QTest::newRow("leading space") << QByteArray(" 1") << 0LL;
    QTest::newRow("trailing space") << QByteArray("1 ") << 0LL;
    QTest::newRow("sign") << QByteArray("-1") << 0LL;
    QTest::newRow("two dollars") << QByteArray("$$1") << 0LL;
  }
  void hexToInt() {
    QFETCH(QByteArray, text);
    QFETCH(qlonglong, value);
    QCOMPARE(HexToInt(S(text)), value);
  }

  void normalizeTitle_data() {
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("blanks and mixed case") << QString("  my PUZZLE  ") << QString("My puzzle");
    QTest::newRow("empty") << QString("") << QString("");
    QTest::newRow("spaces only") << QString("   ") << QString("");
    QTest::newRow("one letter") << QString("x") << QString("X");
    // Only the first character is a candidate for the capital. A digit has no upper case, and the
    // capital does not move on to the "s" behind it.
    QTest::newRow("digit first") << QString("1st GAME") << QString("1st game");
    // In UTF-8 this first letter takes two bytes, so changing case byte by byte would miss it or
    // damage the text.
    QTest::newRow("umlaut first") << QString("äPFEL") << QString("Äpfel");
    QTest::newRow("accents throughout") << QString("  ÉCOLE D'ÉTÉ") << QString("École d'été");
  }
  void normalizeTitle() {
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(QString::fromStdString(NormalizeTitle(in.toStdString())), out);
  }

  void tryStrToInt_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("decimal") << QByteArray("12") << true << 12;
    QTest::newRow("minus") << QByteArray("-12") << true << -12;
    QTest::newRow("plus") << QByteArray("+7") << true << 7;
    QTest::newRow("leading zeros") << QByteArray("007") << true << 7;
    QTest::newRow("dollar hex") << QByteArray("$1f") << true << 31;
    // The sign stands before the dollar sign. The opposite order, "$-1", is refused in the last
    // row.
    QTest::newRow("negative hex") << QByteArray("-$10") << true << -16;
    QTest::newRow("largest") << QByteArray("2147483647") << true << 2147483647;
    // Written as a difference because 2147483648 does not fit an int: the plain literal would have
    // a wider type and no longer match the int column.
    QTest::newRow("smallest") << QByteArray("-2147483648") << true << -2147483647 - 1;
    // Hexadecimal may fill all 32 bits and is taken as a bit pattern, so eight F digits give -1,
    // while decimal text stops at 2147483647.
    QTest::newRow("all bits hex") << QByteArray("$FFFFFFFF") << true << -1;
    QTest::newRow("too large") << QByteArray("2147483648") << false << 0;
    QTest::newRow("too small") << QByteArray("-2147483649") << false << 0;
    QTest::newRow("hex too large") << QByteArray("$100000000") << false << 0;
    QTest::newRow("many digits") << QByteArray("99999999999999999999999") << false << 0;
    QTest::newRow("empty") << QByteArray("") << false << 0;
    QTest::newRow("sign alone") << QByteArray("-") << false << 0;
    QTest::newRow("dollar alone") << QByteArray("$") << false << 0;
    QTest::newRow("word") << QByteArray("word") << false << 0;
    QTest::newRow("digits then letters") << QByteArray("12abc") << false << 0;
    QTest::newRow("hex digit without dollar") << QByteArray("1F") << false << 0;
    QTest::newRow("inner space") << QByteArray("1 2") << false << 0;
    QTest::newRow("space is not trimmed here") << QByteArray(" 12") << false << 0;
    QTest::newRow("exponent") << QByteArray("1e3") << false << 0;
    // Only "$" marks hexadecimal.
    QTest::newRow("C-style hex") << QByteArray("0x10") << false << 0;
    QTest::newRow("C-style hex, capital X") << QByteArray("0X1F") << false << 0;
    QTest::newRow("negative C-style hex") << QByteArray("-0x10") << false << 0;
    QTest::newRow("zero") << QByteArray("0") << true << 0;
    QTest::newRow("sign after dollar") << QByteArray("$-1") << false << 0;
  }
  void tryStrToInt() {
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    // Only accepted rows have their value compared; the 0 in the refused rows merely fills the
    // column.
    int got = 12345;
    QCOMPARE(TryStrToInt(S(text), got), ok);
    if (ok) QCOMPARE(got, value);
  }

  // An amount beyond 32 bits is still a number: the clamped reading gives the nearest int.
  void tryStrToIntClamped_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("fits") << QByteArray("-12") << true << -12;
    // Eight hex digits still fit 32 bits, so the clamped reading keeps the bit pattern as -1 and
    // does not raise it to the largest int.
    QTest::newRow("all bits hex") << QByteArray("$FFFFFFFF") << true << -1;
    QTest::newRow("just too large") << QByteArray("2147483648") << true << 2147483647;
    QTest::newRow("just too small") << QByteArray("-2147483649") << true << -2147483647 - 1;
    QTest::newRow("beyond 64 bits") << QByteArray("99999999999999999999999") << true << 2147483647;
    QTest::newRow("far below") << QByteArray("-99999999999999999999999") << true << -2147483647 - 1;
    QTest::newRow("hex beyond 32 bits") << QByteArray("$100000000") << true << 2147483647;
    // Here the digits count as the amount 4294967295. Negated, it lies below the smallest int and
    // is clamped to it; negating the bit pattern -1 would give 1 instead.
    QTest::newRow("negative hex beyond") << QByteArray("-$FFFFFFFF") << true << -2147483647 - 1;
    // Clamping applies only to text that is a number throughout. The trailing letter makes it
    // fail, however large the digits before it are.
    QTest::newRow("digits then a letter") << QByteArray("99999999999x") << false << 0;
    QTest::newRow("sign alone") << QByteArray("-") << false << 0;
  }
  void tryStrToIntClamped() {
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    int got = 12345;
    QCOMPARE(TryStrToIntClamped(S(text), got), ok);
    // A refused text must leave the caller's variable untouched, which is why the start value
    // 12345 is expected back.
    QCOMPARE(got, ok ? value : 12345);
  }

  void caseFolding() {
    QVERIFY(SameTextNoCase("lastgame", "LASTGAME"));
    QVERIFY(SameTextNoCase("äpfel", "ÄPFEL"));
    // The whole text has to match, not just a shared beginning; otherwise numbered names such as
    // PIC1 and PIC10 would be confused.
    QVERIFY(!SameTextNoCase("PIC1", "PIC10"));
    QVERIFY(!SameTextNoCase("A", "A "));
    QCOMPARE(UpperCase("other.dat"), std::string("OTHER.DAT"));
    QCOMPARE(UpperCase("äpfel.dat"), std::string("ÄPFEL.DAT"));
  }
};

// This main creates no Qt application object, which is enough for plain text functions that need
// neither events nor windows.
QTEST_APPLESS_MAIN(StrUtilsTest)
#include "strutils_test.moc"
