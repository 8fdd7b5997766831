#pragma once
// The game's own message box: one or two lines of text beside a picture, with OK, or
// Yes and No for a question. Every message and question of the game goes through it.
//
// Testing a message: ShowMessageDialog (and anything that calls it) blocks in the
// dialog's own event loop. Schedule the checks before the call, e.g.
//   QTimer::singleShot(0, [] {
//     auto* dlg = TMsgDlg::Showing();  // or qobject_cast<TMsgDlg*>(QApplication::activeModalWidget())
//     ... look at dlg->MP->Caption(), dlg->size() ...
//     dlg->BitBtn2->click();           // or dlg->reject(), or a key to QApplication::focusWidget()
//   });
//   bool yes = ShowMessageDialog(anchor, TMsgKind::Confirmation, text);
#include <QDialog>
#include <QPoint>
#include <QString>

#include "ui/buttonrow.h"

class QPushButton;
class TCustImg;
class TCustPnl;

enum class TMsgKind { Confirmation, Information, Hint, Error };

class TMsgDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TMsgDlg(QWidget* parent = nullptr);
  ~TMsgDlg() override;

  // Lays the dialog out for one message: position, lines, picture, buttons, title, size.
  void Prepare(QPoint anchor, TMsgKind kind, const QString& text);
  // Client height of a one-line message, fixed when the dialog is made.
  int OneLineHeight() const { return FOneLineHeight; }
  // The message dialog in its modal loop just now, or null.
  static TMsgDlg* Showing();

  // Picture column on the left: margins PT (top) and PL (left), the picture in Panel2.
  TCustPnl* Panel1;
  TCustPnl* LP;
  TCustPnl* PT;
  TCustPnl* PL;
  TCustPnl* Panel2;
  TCustImg* Icon;
  // Message area: MP the first (or only) line, MB the second, P1 and P2 their margins.
  TCustPnl* MMP;
  TCustPnl* P1;
  TCustPnl* MP;
  TCustPnl* MB;
  TCustPnl* P2;
  // Button row: BitBtn1 is OK or Yes, BitBtn2 is No (questions only).
  QWidget* BP;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

  int exec() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Relayout();
  QPushButton* FirstFocus() const;
  // Client height that shows the picture, lines of text in the message font, and the buttons.
  int NeededHeight(int lines, int margins) const;
  TButtonRow FRow;
  int FOneLineHeight;
};

// Shows text (an optional "~" between its two lines) modally with its top-left corner
// at anchor and waits. True only for OK or Yes. It returns at once after the answer,
// running no event loop of its own: a key queued behind the answer would start its
// command inside this call, and a question that command asks would never be drawn (the
// window system's events do not reach an event loop nested in their own handling).
bool ShowMessageDialog(QPoint anchor, TMsgKind kind, const QString& text);
