#include "common/ui.h"

#include <iostream>

namespace kobuto {
namespace {
Ui* g_current = nullptr;
thread_local Ui* t_current = nullptr;
}  // namespace

Ui& CurrentUi() {
  static StderrUi fallback;
  if (t_current) return *t_current;
  return g_current ? *g_current : fallback;
}

ScopedThreadUi::ScopedThreadUi(Ui* ui) : previous_(t_current) { t_current = ui; }
ScopedThreadUi::~ScopedThreadUi() { t_current = previous_; }

ScopedUi::ScopedUi(Ui* ui) : previous_(g_current) { g_current = ui; }
ScopedUi::~ScopedUi() { g_current = previous_; }

MsgAnswer StderrUi::ShowMessage(std::string_view text, std::string_view caption, MsgIcon,
                                MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok:
      std::cerr << caption << ": " << text << '\n';
      return MsgAnswer::Ok;
    // Nobody is there to answer a question: it is not printed, and what the
    // default answer leads to tells what happened.
    case MsgButtons::OkCancel: return MsgAnswer::Ok;
    default: return MsgAnswer::Yes;
  }
}

}  // namespace kobuto
