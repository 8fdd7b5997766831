#pragma once
// The play layer's questions, asked with the message dialog beside the window; tests
// put a scripted asker in its place.
#include "play/ports.h"

class QWidget;
class TBuilder;

class TDialogAsker : public TPlayAsker {
 public:
  TDialogAsker(const QWidget& window, const TBuilder& builder);
  // Who answers in place of the dialogs; none: the dialogs.
  void SetScript(TPlayAsker* script) { FScript = script; }
  bool Confirm(TQuestion question) override;

 private:
  const QWidget& FWindow;
  const TBuilder& FBuilder;
  TPlayAsker* FScript = nullptr;
};
