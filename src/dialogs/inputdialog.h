#pragma once
// The frame the game's input dialogs share: a fixed-size dialog window whose FormShow
// runs once just before it is first shown, and F1 opening the help window, also while one
// of the dialog's controls has the keyboard focus (an edit field would otherwise keep the
// release of F1 to itself).
#include <QDialog>

class TInputDialog : public QDialog {
 public:
  explicit TInputDialog(const char* name, QWidget* owner = nullptr);

  void setVisible(bool visible) override;

 protected:
  // Called once, just before the dialog is first shown.
  virtual void FormShow() {}
  // Routes F1 of every control the dialog has now to the dialog; call once the
  // controls exist.
  void WatchControlsForHelp();

  void keyReleaseEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool FShown = false;
};
