#pragma once
// Small bridges between the store's UTF-8 texts and the widgets, and the window
// measurements every dialog and message shares.
#include <QPoint>
#include <QSize>
#include <QString>
#include <string>
#include <string_view>

class QWidget;

// The catalogue text of key, as read from the data file (empty when missing).
QString Txt(std::string_view key);
// The same, or the program's own translation of `english` (context "Torvane", marked for
// the translators with QT_TRANSLATE_NOOP) when the data file has no such text: a player's
// data file is never replaced by an update, so texts added later must still read properly.
QString TxtOr(std::string_view key, const char* english);
// The program's own translation of `english`, for the texts that are not in the data file.
QString Tr(const char* english);
// A field's caption with its colon as the language writes it ("Name:", French "Nom :").
QString FieldLabel(const QString& caption);
// UTF-8 to QString and back.
inline QString Q(const std::string& text) {
  return QString::fromStdString(text);
}
inline std::string S(const QString& text) {
  return text.toStdString();
}

// The name a screen reader gives the control a label stands for: the label's caption
// without its shortcut mark and the colon after it ("Step :" names the slider "Step").
QString LabelName(const QString& caption);

// Width of a caption in w's font. Every caption measurement goes through here.
int TextWidth(const QWidget* w, const QString& text);

// The client area of a window: for a main window the part below its menu bar,
// which counts as frame; for any other widget its whole size.
QSize ClientSize(const QWidget* window);

class QMainWindow;
// Height of a main window's menu bar inside the window (0 for a desktop's global menu).
int MenuBarHeight(const QMainWindow* window);

// Where a window puts the dialogs and messages it opens: just inside the top-left
// corner of its client area, 6 pixels in (the screen point of the client's top-left plus
// 6 both ways).
QPoint MessageAnchor(const QWidget* window);
