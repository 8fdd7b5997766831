// The RTF reader: the game's help document, files as other word processors write
// them, and damaged input.
#include "platform/rtf.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <random>

namespace {

// Reads a file by its path under the source tree. An unreadable file ends the whole run through
// qFatal, so it can't pass for empty input.
QByteArray ReadSource(const QString& relative) {
  QFile file(QStringLiteral(TORVANE_SOURCE_DIR "/") + relative);
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(relative));
  return file.readAll();
}

// The text of every block joined by "\n", with line separators and no-break
// spaces left as they are (toPlainText would replace them).
QString BlockText(const QTextDocument& doc) {
  QStringList blocks;
  // Joining adds no separator after the last block, so expected text that ends in "\n" means the
  // document closes with an empty block.
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) blocks << b.text();
  return blocks.join(u'\n');
}

// The character format of the first character of `text`.
QTextCharFormat FormatOf(const QTextDocument& doc, const QString& text) {
  // Takes the first match from the start, case included, so a marker must not appear earlier in
  // the same case. In paragraphFormats "I" and "i" are different markers.
  const QTextCursor found = doc.find(text, 0, QTextDocument::FindCaseSensitively);
  if (found.isNull()) qFatal("text not found: %s", qPrintable(text));
  QTextCursor c(found);
  // charFormat() describes the character before the cursor, so the cursor goes one past the start
  // of the match. Left at the start, it would report the preceding run.
  c.setPosition(found.selectionStart() + 1);
  return c.charFormat();
}

// Same first-match rule as FormatOf, for checks on paragraph properties.
QTextBlock BlockOf(const QTextDocument& doc, const QString& text) {
  const QTextCursor found = doc.find(text, 0, QTextDocument::FindCaseSensitively);
  if (found.isNull()) qFatal("text not found: %s", qPrintable(text));
  return found.block();
}

// Stop positions in pixels, in the order the block holds them. The kind of stop is dropped, so
// right-aligned stops need a separate check.
QList<qreal> TabPositions(const QTextBlock& block) {
  QList<qreal> positions;
  for (const QTextOption::Tab& tab : block.blockFormat().tabPositions()) positions << tab.position;
  return positions;
}

}  // namespace

// Qt Test runs the slots in declaration order and calls each _data slot before the test it is
// named after. The class has no fields, and each test fills documents of its own, so tests can be
// added or moved freely.
class RtfTest : public QObject {
  Q_OBJECT

 private slots:
  void helpDocument();
  void text_data();
  void text();
  void characterFormats();
  void paragraphFormats();
  void wordProcessorFiles_data();
  void wordProcessorFiles();
  void damagedInput_data();
  void damagedInput();
  void everyPrefixOfARealFileLoads();
  void randomInputNeverBreaksTheReader();
  void longWordsGetBreakOpportunities_data();
  void longWordsGetBreakOpportunities();
  void loadFile();
};

void RtfTest::helpDocument() {
  // A real text view is used because LoadRtfFile fills a widget, while LoadRtf works on a bare
  // document.
  QTextEdit view;
  QVERIFY(LoadRtfFile(view, QStringLiteral(TORVANE_SOURCE_DIR "/data/torvane.rtf")));
  const QTextDocument& doc = *view.document();
  const QString text = doc.toPlainText();

  // Nothing of the markup leaks into the text.
  QVERIFY(!text.contains(QRegularExpression(QStringLiteral("\\\\[a-z']"))));
  QVERIFY(!text.contains(u'{'));
  QVERIFY(!text.contains(u'}'));
  // The phrases go through fromUtf8 because some hold characters outside ASCII. On failure the
  // phrase that was not found is the message.
  for (const char* words : {"New game",           "Select game",   "Show demo",    "Create puzzle",
                            "Edit puzzle",        "Rename puzzle", "Drop puzzle",  "Save puzzle",
                            "Delete puzzle",      "Options",       "Add picture",  "Define the ring",
                            "Complete the ring",  "Squares",       "Checkers",     "Zigzag",
                            "Half zigzag",        "Hexagons",      "Rectangles",   "Medley",
                            "Diagonals",          "Normal",        "Hard",         "Medium",
                            "Very hard",          "Crazy",         "352\u00d7264", "440\u00d7352",
                            "Game \u00bb Options"})
    QVERIFY2(text.contains(QString::fromUtf8(words)), words);

  // The title, then headings in colour and bigger than the body text.
  const QTextCharFormat title = FormatOf(doc, QStringLiteral("Torvane Help"));
  // The longer phrase is needed: "Torvane" alone would first be found in the title and give the
  // title's format.
  const QTextCharFormat body = FormatOf(doc, QStringLiteral("Torvane is a board"));
  const QTextCharFormat heading = FormatOf(doc, QStringLiteral("How to play"));
  QCOMPARE(doc.firstBlock().text(), QStringLiteral("Torvane Help"));
  QCOMPARE(doc.firstBlock().blockFormat().alignment(), Qt::AlignHCenter);
  QVERIFY(title.fontWeight() == QFont::Bold && title.fontPointSize() > heading.fontPointSize());
  QVERIFY(heading.fontWeight() == QFont::Bold && heading.fontPointSize() > body.fontPointSize());
  QVERIFY(heading.foreground().color() != body.foreground().color());
  QCOMPARE(body.fontWeight(), QFont::Normal);
  QCOMPARE(body.fontFamilies().toStringList(), QStringList{QStringLiteral("DejaVu Sans")});

  // Bullets hang, and the key list lines its commands up on a tab stop.
  const QTextBlock bullet = BlockOf(doc, QStringLiteral("\u2022\tPoint at a rotor"));
  QVERIFY(bullet.blockFormat().textIndent() < 0);
  // One stop, as far to the right as the first line hangs to the left: an indent of -24 needs a
  // stop at 24. The text after the bullet then starts level with the wrapped lines.
  QCOMPARE(TabPositions(bullet), QList<qreal>{-bullet.blockFormat().textIndent()});
  const QTextBlock key = BlockOf(doc, QStringLiteral("F5\tNew game"));
  QCOMPARE(key.text(), QStringLiteral("F5\tNew game"));
  QCOMPARE(FormatOf(doc, QStringLiteral("F5\tNew game")).fontWeight(), QFont::Bold);
  QCOMPARE(TabPositions(key).size(), 1);
  // Guards against a load that stops early but still got as far as the phrases above.
  QVERIFY(doc.blockCount() > 100);

  // RTF drops line ends, so a paragraph that runs on to the next source line
  // needs a blank before the line end or two words run together.
  const QList<QByteArray> lines = ReadSource("data/torvane.rtf").split('\n');
  bool inBody = false;  // past the font and colour tables
  // Stops one short of the end because each line is judged together with the one after it.
  for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
    const QByteArray& line = lines[i];
    const QByteArray& next = lines[i + 1];
    // Once set it stays set, so lines before the first one starting with \pard are exempt from the
    // blank rule.
    inBody = inBody || line.startsWith("\\pard");
    // These lines end a paragraph, or stand next to an empty line or a new \pard, so no words can
    // run together there.
    if (!inBody || line.isEmpty() || line.endsWith("\\par") || next.isEmpty() || next.startsWith("\\pard"))
      continue;
    QVERIFY2(line.endsWith(' '), line.constData());
  }
}

// Each row is the inside of an RTF document, to which text() adds the header and closing brace.
// The expected side is in BlockText form: "\n" between paragraphs, U+2028 for a line break inside
// one.
void RtfTest::text_data() {
  QTest::addColumn<QByteArray>("body");
  QTest::addColumn<QString>("expected");
  const QString ls(QChar::LineSeparator);

  // The space after a control word is its delimiter and not text, so "Two" has no leading blank.
  // The final \par closes "Four" without adding an empty paragraph.
  QTest::newRow("paragraphs and line breaks")
      << QByteArray("One\\par Two\\line Three\\page Four\\par") << "One\nTwo" + ls + "Three\nFour";
  QTest::newRow("an empty paragraph stays") << QByteArray("a\\par\\par b") << "a\n\nb";
  // A bare line end disappears and joins "split" to "word", but a backslash right before a line
  // end counts as \par.
  QTest::newRow("line ends in the source are not text")
      << QByteArray("split\r\nword\\\nnext") << "splitword\nnext";
  QTest::newRow("escaped symbols") << QByteArray("\\{\\}\\\\ a\\~b c\\-d e\\_f\\tab g")
                                   << QString::fromUtf8("{}\\ a\u00a0b c\u00add e\u2011f\tg");
  QTest::newRow("named characters") << QByteArray(
                                           "\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote")
                                    << QString::fromUtf8("\u2014\u2013\u2022\u2018\u2019\u201c\u201d");
  // Four escapes give three characters, because byte 8d has no character in code page 1252 and is
  // dropped.
  QTest::newRow("hex escapes in code page 1252")
      << QByteArray("\\'e9\\'80\\'93\\'8d") << QString::fromUtf8("é€“");
  QTest::newRow("unicode with fallback")
      << QByteArray("\\u8364?\\uc2\\u8364??x\\uc0\\u8364 y") << QString::fromUtf8("€€x€y");
  // A hex escape counts as one fallback character, though it takes four bytes in the source.
  QTest::newRow("unicode with an escaped fallback") << QByteArray("\\u1040\\'c0x") << QString::fromUtf8("Аx");
  QTest::newRow("unicode surrogate pair") << QByteArray("\\u-10179?\\u-8704?") << QString::fromUtf8("😀");
  // Three fallback characters are still due when the group closes. Carrying the count past the
  // brace would swallow "abc".
  QTest::newRow("fallback ends with its group")
      << QByteArray("{\\uc3\\u8364}abc") << QString::fromUtf8("€abc");
  // \* marks a group that a reader may skip when it doesn't know it. The others here are known
  // destinations whose content is not body text.
  QTest::newRow("destinations a reader does not see")
      << QByteArray(
             "{\\*\\unknown hidden}{\\info{\\title T}}{\\pict\\pngblip 0102}{\\stylesheet{\\s1 Heading;}}"
             "{\\header H}{\\footer F}{\\*\\generator G;}{\\footnote N}Body")
      << "Body";
  QTest::newRow("an unknown group without a star is shown") << QByteArray("{\\foo shown}") << "shown";
  // The five bytes after the delimiting space are "{", "}", "\", "}" and "x". Parsed as markup
  // they would upset the group depth; skipped by count, the next brace closes the picture.
  QTest::newRow("binary data with braces") << QByteArray("{\\pict\\bin5 {}\\}x}after") << "after";
  QTest::newRow("hidden text") << QByteArray("a{\\v hidden}b") << "ab";
  QTest::newRow("field result") << QByteArray(
                                       "{\\field{\\*\\fldinst HYPERLINK \"http://x/\"}{\\fldrslt link}}")
                                << "link";
  // Byte b7 becomes a bullet because font 1 has the symbol charset. The \pntext and \listtext
  // groups hold the visible label, while the starred \pn group only describes it and must not add
  // a second bullet.
  QTest::newRow("legacy bullets")
      << QByteArray(
             "{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}{\\pntext\\f1\\'b7\\tab}"
             "{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'b7}}Item\\par{\\listtext 2.\\tab}Next")
      << QString::fromUtf8("•\tItem\n2.\tNext");
  // \cell puts a tab between cells but none after the last one, and \row ends the line. An empty
  // cell keeps its place, hence the two tabs between C and D.
  QTest::newRow("table rows as lines")
      << QByteArray(
             "\\trowd\\cellx1000\\cellx2000\\intbl A\\cell B\\cell\\row"
             "\\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl C\\cell\\cell D\\cell\\row\\pard E")
      << "A\tB\nC\t\tD\nE";
  // A paragraph end inside a cell becomes a blank, so the row stays on one line.
  QTest::newRow("paragraphs inside a cell")
      << QByteArray("\\intbl one\\par two\\cell three\\cell\\row") << "one two\tthree";
  // Inner cells are flattened into the outer row with tabs, and the end of the inner row becomes a
  // blank before "d".
  QTest::newRow("nested table") << QByteArray(
                                       "\\intbl a\\cell\\itap2 b\\nestcell c\\nestcell\\nestrow"
                                       "{\\*\\nesttableprops\\trowd\\cellx500}d\\cell\\row")
                                << "a\tb\tc d";
  // The last character is a raw byte c2, not an escape: both forms must be decoded with the
  // declared code page.
  QTest::newRow("code page 1251") << QByteArray("\\ansicpg1251 \\'cf\\'f0\\'e8 \xc2")
                                  << QString::fromUtf8("При В");
  QTest::newRow("code page 1250") << QByteArray("\\ansicpg1250 \\'9a\\'e8") << QString::fromUtf8("šč");
  // The same byte c0 gives a Cyrillic А in font 1 and a Latin À in font 0, so the current font's
  // charset or code page overrides the document's.
  QTest::newRow("font charsets")
      << QByteArray("{\\fonttbl{\\f0 A;}{\\f1\\fcharset204 B;}{\\f2\\cpg1253 C;}}\\f1\\'c0\\f0\\'c0\\f2\\'e1")
      << QString::fromUtf8("АÀα");
  // Two separate escapes make one character, so bytes must be gathered before decoding. The "!"
  // checks that the byte after the pair is not drawn in.
  QTest::newRow("double-byte code page")
      << QByteArray("\\ansicpg932 \\'82\\'a0!") << QString::fromUtf8("あ!");
  QTest::newRow("mac code page") << QByteArray("\\mac \\'8e") << QString::fromUtf8("é");
  // QTextDocument uses U+FDD0 and U+2029 for its own structure and U+FFFC for embedded objects. As
  // text, 64976 and 65532 become U+FFFD, 8233 becomes a line separator, and the control character
  // 10 is dropped.
  QTest::newRow("structure characters are not inserted")
      << QByteArray("a\\u64976?b\\u8233?c\\u65532?d\\u10?e") << QString::fromUtf8("a\ufffdb\u2028c\ufffdde");
}

void RtfTest::text() {
  QFETCH(QByteArray, body);
  QFETCH(QString, expected);
  QTextDocument doc;
  // The blank after \ansi ends that control word, so a body starting with a letter doesn't become
  // part of it.
  QVERIFY(LoadRtf(doc, "{\\rtf1\\ansi " + body + "}"));
  QCOMPARE(BlockText(doc), expected);
}

void RtfTest::characterFormats() {
  QTextDocument doc;
  // Each run starts with a distinct marker word that FormatOf can look up. The colour table opens
  // with an empty entry 0, so \cf1 is red and \highlight2 is blue.
  LoadRtf(doc,
          "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}"
          "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\f0\\fs20 "
          "Nrm{\\b Bld}{\\i Itl}{\\ul Und\\ulnone Off}{\\strike Str}{\\fs36 Big}{\\cf1 Red}{\\highlight2 Hil}"
          "{\\f1 Mon}{\\super Sup}{\\cf9 Noc}\\b\\i\\plain Pln\\b Bol{\\b0 Unb}Zed"
          "{\\field{\\*\\fldinst {HYPERLINK \"https://torvane.example.org/\"}}{\\fldrslt Lnk}}Aft}");
  const QTextCharFormat n = FormatOf(doc, "Nrm");
  QCOMPARE(n.fontWeight(), QFont::Normal);
  // Sizes are in half points: \fs20 is 10 points, and \fs36 below is 18.
  QCOMPARE(n.fontPointSize(), 10.0);
  QCOMPARE(n.fontFamilies().toStringList(), QStringList{"Arial"});
  QCOMPARE(n.fontStyleHint(), QFont::SansSerif);
  QCOMPARE(FormatOf(doc, "Bld").fontWeight(), QFont::Bold);
  QVERIFY(FormatOf(doc, "Itl").fontItalic());
  QVERIFY(FormatOf(doc, "Und").fontUnderline());
  QVERIFY(!FormatOf(doc, "Off").fontUnderline());
  QVERIFY(FormatOf(doc, "Str").fontStrikeOut());
  QCOMPARE(FormatOf(doc, "Big").fontPointSize(), 18.0);
  QCOMPARE(FormatOf(doc, "Red").foreground().color(), QColor(255, 0, 0));
  QCOMPARE(FormatOf(doc, "Hil").background().color(), QColor(0, 0, 255));
  QCOMPARE(FormatOf(doc, "Mon").fontFamilies().toStringList(), QStringList{"Courier New"});
  QCOMPARE(FormatOf(doc, "Sup").verticalAlignment(), QTextCharFormat::AlignSuperScript);
  // Entry 9 is past the end of the colour table, so no colour is set at all and the view's default
  // applies.
  QVERIFY(!FormatOf(doc, "Noc").hasProperty(QTextFormat::ForegroundBrush));
  // \plain resets to 12 points in the default font; groups restore what they changed.
  const QTextCharFormat p = FormatOf(doc, "Pln");
  QVERIFY(p.fontWeight() == QFont::Normal && !p.fontItalic());
  QCOMPARE(p.fontPointSize(), 12.0);
  QCOMPARE(p.fontFamilies().toStringList(), QStringList{"Arial"});
  QCOMPARE(FormatOf(doc, "Bol").fontWeight(), QFont::Bold);
  // \b0 holds within its group only. The bold set before the group is back for "Zed".
  QCOMPARE(FormatOf(doc, "Unb").fontWeight(), QFont::Normal);
  QCOMPARE(FormatOf(doc, "Zed").fontWeight(), QFont::Bold);
  // A hyperlink field's result links to its target, and only the result does.
  QVERIFY(FormatOf(doc, "Lnk").isAnchor());
  QCOMPARE(FormatOf(doc, "Lnk").anchorHref(), QStringLiteral("https://torvane.example.org/"));
  QVERIFY(!FormatOf(doc, "Aft").isAnchor());
}

void RtfTest::paragraphFormats() {
  QTextDocument doc;
  // Each paragraph begins with its own capital letter, which BlockOf uses to find it.
  LoadRtf(doc,
          "{\\rtf1\\deftab360\\pard\\qc C\\par\\pard\\qr R\\par\\pard\\qj J\\par"
          "\\pard\\li720\\ri360\\fi-360\\sb120\\sa240 I\\tab i\\par"
          "\\pard\\li300\\tx1440\\tqr\\tx4320 T\\tab x\\tab y\\par"
          "\\pard\\sl360\\slmult1 S\\par\\pard\\sl-300 F\\par\\pard L\\page\\pagebb P\\par}");
  QCOMPARE(BlockOf(doc, "C").blockFormat().alignment(), Qt::AlignHCenter);
  QCOMPARE(BlockOf(doc, "R").blockFormat().alignment(), Qt::AlignRight);
  QCOMPARE(BlockOf(doc, "J").blockFormat().alignment(), Qt::AlignJustify);

  // Twips become pixels at 96 an inch (15 twips a pixel).
  const QTextBlockFormat indented = BlockOf(doc, "I").blockFormat();
  // 720 / 15 = 48, and in the same way 360 gives 24, 120 gives 8 and 240 gives 16.
  QCOMPARE(indented.leftMargin(), 48.0);
  QCOMPARE(indented.rightMargin(), 24.0);
  QCOMPARE(indented.textIndent(), -24.0);
  QCOMPARE(indented.topMargin(), 8.0);
  QCOMPARE(indented.bottomMargin(), 16.0);
  // The hanging indent's own stop, where the following lines begin.
  QCOMPARE(TabPositions(BlockOf(doc, "I")), QList<qreal>{24.0});

  // RTF measures stops from the margin, the view from where the line starts.
  const QTextBlock tabbed = BlockOf(doc, "T");
  // The left margin of 300 twips is 20 pixels, so the stop at 1440 is 96 - 20 = 76 and the one at
  // 4320 is 288 - 20 = 268.
  QCOMPARE(TabPositions(tabbed), (QList<qreal>{76.0, 268.0}));
  // \tqr applies to the \tx that follows it, here the second stop.
  QCOMPARE(tabbed.blockFormat().tabPositions().at(1).type, QTextOption::RightTab);
  QCOMPARE(doc.defaultTextOption().tabStopDistance(), 24.0);

  // With \slmult1 the spacing is a multiple of 240 twips for a single line: 360 / 240 is 150
  // percent.
  QCOMPARE(BlockOf(doc, "S").blockFormat().lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
  QCOMPARE(BlockOf(doc, "S").blockFormat().lineHeight(), 150.0);
  // A negative \sl is an exact height whatever the font, here 300 / 15 = 20 pixels.
  QCOMPARE(BlockOf(doc, "F").blockFormat().lineHeightType(), int(QTextBlockFormat::FixedHeight));
  QCOMPARE(BlockOf(doc, "F").blockFormat().lineHeight(), 20.0);

  // \pard starts from the defaults again.
  const QTextBlockFormat plain = BlockOf(doc, "L").blockFormat();
  QCOMPARE(plain.alignment(), Qt::AlignLeft);
  QCOMPARE(plain.leftMargin(), 0.0);
  QVERIFY(plain.tabPositions().isEmpty());
  // The policy is a set of flags, hence the bit test. \page marks the paragraph it ends, while
  // \pagebb marks the one it stands in.
  QVERIFY(plain.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter);
  QVERIFY(BlockOf(doc, "P").blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
}

// Besides the whole text, each row gives the colour of the first paragraph, which shows that the
// file's colour table was read and applied.
void RtfTest::wordProcessorFiles_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("expected");
  QTest::addColumn<QColor>("headingColour");
  QTest::newRow("WordPad, code page 1251")
      << "wordpad.rtf" << QString::fromUtf8("Правила\n•\tКрутите кольца.\n•\tСлово курсив.\nCafé")
      << QColor(192, 0, 0);
  QTest::newRow("Word") << "word.rtf"
                        << QString::fromUtf8(
                               "Getting started\nTurn the rings – left or right — until “done”. Naïve\n"
                               "•\tFirst point\nour home page\nF5\tNew game\nF8\tShow demo in a new window\n")
                        << QColor(31, 56, 99);
  QTest::newRow("LibreOffice, font charset 238")
      << "writer.rtf"
      << QString::fromUtf8(
             "Zasady gry\nObracaj pierścienie, aż każdy rząd ma jeden kolor.\nźółw\n•\tPierwszy\n"
             "Klawisz\tPolecenie\nF5\tNowa gra\n")
      << QColor(0, 0, 128);
}

void RtfTest::wordProcessorFiles() {
  QFETCH(QString, file);
  QFETCH(QString, expected);
  QFETCH(QColor, headingColour);
  QTextDocument doc;
  QVERIFY(LoadRtf(doc, ReadSource("tests/rtf/fixtures/" + file)));
  QCOMPARE(BlockText(doc), expected);
  // The first three letters of the document are enough to find the heading, whatever the language
  // of the file.
  const QTextCharFormat heading = FormatOf(doc, doc.firstBlock().text().left(3));
  QCOMPARE(heading.fontWeight(), QFont::Bold);
  QCOMPARE(heading.foreground().color(), headingColour);
  // Table rows line their cells up at the cell edges.
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    if (b.text().startsWith("F5\t")) QCOMPARE(TabPositions(b).size(), 1);
}

// isRtf is what LoadRtf must return. It is true for damaged RTF too and false when the input
// doesn't start as RTF, in which case the bytes are shown as plain text.
void RtfTest::damagedInput_data() {
  QTest::addColumn<QByteArray>("input");
  QTest::addColumn<bool>("isRtf");
  QTest::addColumn<QString>("expected");
  QTest::newRow("truncated inside a group") << QByteArray("{\\rtf1{\\b Hello wor") << true << "Hello wor";
  // The cut-off "\pa" is an unknown control word and is dropped rather than shown.
  QTest::newRow("truncated inside a control word") << QByteArray("{\\rtf1 Text\\pa") << true << "Text";
  QTest::newRow("truncated escape") << QByteArray("{\\rtf1 Caf\\'e") << true << "Caf";
  // The character itself is complete; the end of input before its fallback must not lose it.
  QTest::newRow("truncated after a unicode character")
      << QByteArray("{\\rtf1 a\\u8364") << true << QString::fromUtf8("a€");
  QTest::newRow("lone backslash at the end") << QByteArray("{\\rtf1 end\\") << true << "end";
  // Surplus closing braces are ignored and reading goes on, so the text after them is kept.
  QTest::newRow("closing braces too many") << QByteArray("{\\rtf1 one}} two}") << true << "one two";
  QTest::newRow("groups never closed") << QByteArray("{\\rtf1 {{{{ a") << true << " a";
  QTest::newRow("huge numbers")
      << QByteArray(
             "{\\rtf1{\\fonttbl{\\f99999999999 A;}{B;}}\\fs99999999999999999999 "
             "\\li-99999999999\\cf4294967296"
             "\\uc999999\\uc1"
             "\\u99999999999?\\sl-2147483648 \\fi-2147483648 x\\par\\trleft2147483647\\cellx-2147483648 "
             "\\trgaph2147483647 \\intbl y\\cell\\row}")
      << true << "x\ny";
  // The count takes in the rest of the input, so reading ends there without running past the
  // buffer.
  QTest::newRow("binary count past the end") << QByteArray("{\\rtf1 a\\bin999999999 {\\b b}}") << true << "a";
  QTest::newRow("very long control word") << "{\\rtf1 \\" + QByteArray(100000, 'a') + " x}" << true << "x";
  // A reader that recursed for each brace could exhaust the stack here. Text at the deepest level
  // and after the way back out must both survive.
  QTest::newRow("very deep nesting") << "{\\rtf1 " + QByteArray(100000, '{') + "deep" +
                                            QByteArray(100000, '}') + " after}"
                                     << true << "deep after";
  QTest::newRow("font table never closed")
      << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Tim") << true << "";
  QTest::newRow("not RTF: plain text")
      << QByteArray("Plain words\r\nsecond line") << false << "Plain words\nsecond line";
  QTest::newRow("not RTF: empty") << QByteArray() << false << "";
  // The explicit length of 10 is needed because the first byte is a zero, where a plain C string
  // would end. Control characters are dropped and the rest is read as code page 1252.
  QTest::newRow("not RTF: binary") << QByteArray("\x00\x01\x89PNG\r\n\xfd\xd0", 10) << false
                                   << QString::fromUtf8("‰PNG\nýÐ");
  QTest::newRow("byte order mark and blank lines first")
      << QByteArray("\xef\xbb\xbf\r\n{\\rtf1 ok}") << true << "ok";
}

void RtfTest::damagedInput() {
  QFETCH(QByteArray, input);
  QFETCH(bool, isRtf);
  QFETCH(QString, expected);
  QTextDocument doc;
  QCOMPARE(LoadRtf(doc, input), isRtf);
  QCOMPARE(BlockText(doc), expected);
  doc.setTextWidth(400);  // what was read can be laid out
  // Even an empty document has one block, so its height is above zero for the rows that yield no
  // text.
  QVERIFY(doc.size().height() > 0);
}

void RtfTest::everyPrefixOfARealFileLoads() {
  // A file cut off anywhere, as by an interrupted download: whatever was read is shown.
  const QByteArray file = ReadSource("tests/rtf/fixtures/word.rtf");
  // Adding 4 takes in "\par" itself. A failed search gives -1 + 4 = 3, which the next check
  // rejects.
  const qsizetype firstParagraph = file.indexOf("\\par }\\pard") + 4;
  QVERIFY(firstParagraph > 4);
  // Five bytes is the length of "{\rtf", the shortest start that must be accepted as RTF.
  for (qsizetype length = 5; length <= file.size(); ++length) {
    QTextDocument doc;
    QVERIFY(LoadRtf(doc, file.left(length)));
    if (length >= firstParagraph) QCOMPARE(doc.firstBlock().text(), QStringLiteral("Getting started"));
  }
}

void RtfTest::randomInputNeverBreaksTheReader() {
  // Streams of RTF pieces and random bytes: every one is read to its end.
  static const char* const pieces[] = {
      "{",       "}",         "\\",     "\\par ",    "\\'",        "\\'e",    "\\u-",     "\\u",
      "\\uc",    "\\bin",     "\\*",    "\\fonttbl", "\\colortbl", "\\f",     "\\fs",     "\\cf",
      "\\pict",  "\\tx",      "\\cell", "\\row",     "\\trowd",    "\\cellx", "\\intbl",  "\\fi-",
      "\\field", "\\fldinst", ";",      " ",         "9",          "-",       "\\ansicpg"};
  // The fixed seed and plain remainders give the same streams in each run and with any standard
  // library, so a failing round can be repeated.
  std::mt19937 random(2024);
  for (int round = 0; round < 2000; ++round) {
    QByteArray input("{\\rtf1 ");
    const int length = static_cast<int>(random() % 200);
    for (int i = 0; i < length; ++i) {
      // About one piece in three is a random byte. The rest are RTF fragments, which can join up
      // into longer control words and numbers, such as "\bin" followed by "9".
      if (random() % 3 == 0)
        input += static_cast<char>(random() % 256);
      else
        input += pieces[random() % std::size(pieces)];
    }
    QTextDocument doc;
    // The intact header in front means the input must be recognised as RTF whatever follows.
    QVERIFY(LoadRtf(doc, input));
    doc.setTextWidth(300);
    QVERIFY(doc.size().height() >= 0);
  }
}

void RtfTest::longWordsGetBreakOpportunities_data() {
  QTest::addColumn<QByteArray>("input");
  QTest::addColumn<QString>("expected");  // without the break opportunities
  const QByteArray word(100000, 'a');
  const QString text = QString::fromLatin1(word);
  QTest::newRow("one long word") << "{\\rtf1 " + word + "}" << text;
  QByteArray formatted("{\\rtf1 ");
  // Alternating bold and italic groups make one word of 1000 x 100 letters. A limit counted per
  // run would see only 100 at a time and never add a break.
  for (int i = 0; i < 1000; ++i) formatted += (i % 2 ? "{\\b " : "{\\i ") + QByteArray(100, 'b') + "}";
  formatted += "}";
  QTest::newRow("a word in many runs") << formatted << QString(100000, u'b');
  QTest::newRow("long word after short ones") << "{\\rtf1 Short words, then " + word + " and more.}"
                                              << "Short words, then " + text + " and more.";
  // Input that isn't RTF takes the plain-text path, which has to keep words short as well.
  QTest::newRow("plain text") << word + "\r\n" + word << text + "\n" + text;
}

void RtfTest::longWordsGetBreakOpportunities() {
  // Qt takes time quadratic in a word's length to wrap it; the reader keeps words short
  // enough for the layout to stay linear, without changing what the reader sees.
  QFETCH(QByteArray, input);
  QFETCH(QString, expected);
  QTextDocument doc;
  // The result is not checked, since the plain-text row rightly returns false.
  LoadRtf(doc, input);
  QString text = doc.toPlainText();
  int longest = 0, run = 0;
  for (QChar ch : text) {
    // The zero-width space U+200B is not a letter, so a break opportunity ends the run just as a
    // blank does.
    run = ch.isLetter() ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  QVERIFY2(longest <= 1000, qPrintable(QString("a word of %1 letters").arg(longest)));
  // The breaks must also be sparse: 100000 letters need about 100 of them to stay within 1000, and
  // 2000 or more would fail.
  QVERIFY(text.count(QChar(0x200B)) < text.size() / 50);
  // remove() changes the string in place, so this comes after the count. Without the breaks the
  // text must be exactly what was put in.
  QCOMPARE(text.remove(QChar(0x200B)), expected);
}

void RtfTest::loadFile() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString path = dir.filePath("help.rtf");
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("{\\rtf1 First\\par Second\\par}");
  // Closing writes out the buffered bytes; LoadRtfFile opens the file afresh and could otherwise
  // find it empty.
  file.close();

  QTextEdit view;
  QVERIFY(LoadRtfFile(view, path));
  QCOMPARE(view.toPlainText(), QStringLiteral("First\nSecond"));
  // The cursor is back at the start after loading, so the reader begins at the top of the
  // document.
  QCOMPARE(view.textCursor().position(), 0);

  // A missing file leaves the view empty, whatever it showed before.
  QVERIFY(!LoadRtfFile(view, dir.filePath("missing.rtf")));
  QVERIFY(view.document()->isEmpty());
  // A folder exists but cannot be read as a document, so it must fail like an absent file.
  QVERIFY(!LoadRtfFile(view, dir.path()));
  QVERIFY(view.document()->isEmpty());
}

// The full application is needed, not the guiless one, because some tests create a QTextEdit.
QTEST_MAIN(RtfTest)
#include "rtf_test.moc"
