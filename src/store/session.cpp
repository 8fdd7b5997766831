#include "store/session.h"

#include <QtGlobal>

#include "store/encriptor.h"

namespace {
TSession* Current = nullptr;
}  // namespace

TSession::TSession() : FPrevious(Current) {
  Current = this;
}

TSession::~TSession() {
  // The store writes pending changes on destruction, while this session is still the one
  // its helpers reach.
  Store.reset();
  Current = FPrevious;
}

TSession& Session() {
  if (!Current) qFatal("torvane: the program-wide values are used outside a session");
  return *Current;
}
