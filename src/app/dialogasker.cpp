/*
 * Puts each question to the script if one is set, and otherwise picks a confirmation text and
 * returns the dialog's answer.
 */
#include "app/dialogasker.h"

#include "app/builder.h"
#include "ui/msgdlg.h"
#include "ui/uitext.h"

TDialogAsker::TDialogAsker(const QWidget& window, const TBuilder& builder)
    : FWindow(window), FBuilder(builder) {}

bool TDialogAsker::Confirm(TQuestion question) {
  if (FScript) return FScript->Confirm(question);
  switch (question) {
    // The builder's state is read when the question is asked: DROPBUILDER while it is active, else
    // NEWGAMETXT.
    case TQuestion::AbandonGame:
      return ShowMessageDialog(MessageAnchor(&FWindow), TMsgKind::Confirmation,
                               Txt(FBuilder.Active() ? "DROPBUILDER" : "NEWGAMETXT"));
    // Leaves the switch for the restart text below, which a question without a case would get too.
    case TQuestion::RestartGame:
      break;
  }
  return ShowMessageDialog(
      MessageAnchor(&FWindow), TMsgKind::Confirmation,
      TxtOr("RESTARTTXT", QT_TRANSLATE_NOOP("Torvane",
                                            "Start this game again from its shuffled board?~"
                                            "Your turns and the time so far will be lost.")));
}
