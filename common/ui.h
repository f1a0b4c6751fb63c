// The user interface as the core sees it: message boxes, questions, the busy
// pointer and progress of long work. The desktop program shows Qt dialogs,
// kobuto-cli prints to stderr, tests script the answers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kobuto {

enum class MsgIcon { None, Information, Warning, Question, Critical };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

class Ui {
 public:
  virtual ~Ui() = default;

  // A modal message box; returns the button chosen.
  virtual MsgAnswer ShowMessage(std::string_view text, std::string_view caption, MsgIcon icon,
                                MsgButtons buttons) = 0;

  // A question whose Enter key gives defaultAnswer instead of the first
  // button: destructive questions default to No.
  virtual MsgAnswer AskQuestion(std::string_view text, std::string_view caption, MsgIcon icon,
                                MsgButtons buttons, MsgAnswer /*defaultAnswer*/) {
    return ShowMessage(text, caption, icon, buttons);
  }

  // The hourglass pointer around long work.
  virtual void SetBusy(bool /*busy*/) {}

  // Progress of long work: `done` of `total` items (total 0 when unknown).
  virtual void ShowProgress(std::string_view /*what*/, int64_t /*done*/, int64_t /*total*/) {}
  virtual void EndProgress() {}
};

// The Ui every procedure reports through. Without one set, messages go to stderr.
Ui& CurrentUi();

// Installs `ui` for the lifetime of this object, then restores the previous one.
class ScopedUi {
 public:
  explicit ScopedUi(Ui* ui);
  ~ScopedUi();
  ScopedUi(const ScopedUi&) = delete;
  ScopedUi& operator=(const ScopedUi&) = delete;

 private:
  Ui* previous_;
};

// Installs `ui` for this thread alone (a worker whose messages must not
// reach the windows), for the lifetime of this object.
class ScopedThreadUi {
 public:
  explicit ScopedThreadUi(Ui* ui);
  ~ScopedThreadUi();
  ScopedThreadUi(const ScopedThreadUi&) = delete;
  ScopedThreadUi& operator=(const ScopedThreadUi&) = delete;

 private:
  Ui* previous_;
};

// Keeps quiet: counts the messages instead of showing them and answers with
// the default. For work that is redone in the open when it met a message.
class SilentUi : public Ui {
 public:
  MsgAnswer ShowMessage(std::string_view, std::string_view, MsgIcon, MsgButtons buttons) override {
    ++messages_;
    return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgAnswer::Ok : MsgAnswer::Yes;
  }
  int messages() const { return messages_; }

 private:
  int messages_ = 0;
};

// Prints every message to stderr and answers every question, without printing
// it, with its default (the first button: Ok or Yes). Used by kobuto-cli and
// when no Ui is set.
class StderrUi : public Ui {
 public:
  MsgAnswer ShowMessage(std::string_view text, std::string_view caption, MsgIcon icon,
                        MsgButtons buttons) override;
};

// Busy pointer for the extent of a scope.
class BusyScope {
 public:
  BusyScope() { CurrentUi().SetBusy(true); }
  ~BusyScope() { CurrentUi().SetBusy(false); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
};

}  // namespace kobuto
