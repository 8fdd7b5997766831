#pragma once
// Reads RTF into Qt's rich text classes. Qt's rich text view understands HTML and
// Markdown only, and the help document, like the files players may put in its
// place, is RTF written by whatever word processor was at hand.
//
// The reader keeps text and the formatting a reader needs: paragraphs and line
// breaks, bold, italic, underline, strike-through, font names and sizes, colours,
// alignment, indents, spacing, tab stops, bullets as their text and table rows
// as tab-separated lines. Pictures, headers, footers, style sheets, document
// information and everything else a reader does not see are skipped. Damaged or
// truncated input shows what could be read: the reader never throws, never
// crashes and runs in time linear in the input, and what it gives is laid out in
// linear time too (words of hundreds of letters get invisible break opportunities).
#include <QByteArray>
#include <QString>

class QColor;
class QTextDocument;
class QTextEdit;

// Replaces the contents of `doc` with the document in `rtf`. Returns false only
// when `rtf` is not RTF at all; the document then shows the bytes as plain text.
bool LoadRtf(QTextDocument& doc, const QByteArray& rtf);

// Whether the reader takes `data` for RTF: "{\rtf" after an optional UTF-8 byte
// order mark and blanks. Everything else is shown as plain text.
bool IsRtf(const QByteArray& data);

// The contrast of two colours as the readability guidelines for the web measure it, from
// 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);
// The least contrast a text colour keeps against what it is shown on.
constexpr double ReadableContrast = 4.5;
// Makes every coloured text of `doc` readable on `background` (or on its own background
// colour, where the document gives one): a colour with too little contrast is made lighter
// on a dark background, darker on a light one, until it has ReadableContrast. A document
// written for white paper stays readable under a dark desktop palette.
void KeepColoursReadable(QTextDocument& doc, const QColor& background);

// Loads the RTF file at `path` into `view` and scrolls to its start; its colours are kept
// readable on the view's background. A file that
// cannot be read, or is refused (not a regular file, over HelpFileLimit), leaves the
// view empty and returns false; otherwise the result of LoadRtf.
bool LoadRtfFile(QTextEdit& view, const QString& path);
