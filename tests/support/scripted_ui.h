// A Ui for tests: records every message box (text, caption, icon, buttons and
// the answer given), answers questions from a queue, and counts the busy
// pointer and progress calls. Install it with ScopedUi for one test.
#pragma once

// How an unscripted question fails the running test: GoogleTest's way unless
// the test program chose its own (see scripted_ui_qttest.h).
#ifndef KOBUTO_SCRIPTED_UI_FAIL
#include <gtest/gtest.h>
#define KOBUTO_SCRIPTED_UI_FAIL(message) ADD_FAILURE() << (message)
#endif

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "common/ui.h"

namespace kobuto::testing {

struct ShownMessage {
  std::string text;
  std::string caption;
  MsgIcon icon = MsgIcon::None;
  MsgButtons buttons = MsgButtons::Ok;
  MsgAnswer answer = MsgAnswer::Ok;
};

struct ShownProgress {
  std::string what;
  int64_t done = 0;
  int64_t total = 0;
};

class ScriptedUi : public Ui {
 public:
  // Queues the answer to the next question (a box with more than an OK
  // button). Boxes with only OK are answered OK without using the queue.
  ScriptedUi& Answer(MsgAnswer answer) {
    answers_.push_back(answer);
    return *this;
  }

  // A question with no queued answer fails the test unless this is set;
  // then it gets the box's first button (Ok or Yes).
  void AllowUnscriptedQuestions(bool allow = true) { allowUnscripted_ = allow; }

  MsgAnswer ShowMessage(std::string_view text, std::string_view caption, MsgIcon icon,
                        MsgButtons buttons) override {
    ShownMessage m{std::string(text), std::string(caption), icon, buttons, MsgAnswer::Ok};
    if (buttons != MsgButtons::Ok) {
      if (!answers_.empty()) {
        m.answer = answers_.front();
        answers_.pop_front();
      } else {
        if (!allowUnscripted_) {
          KOBUTO_SCRIPTED_UI_FAIL("unscripted question: [" + std::string(caption) + "] " +
                                  std::string(text));
        }
        m.answer = buttons == MsgButtons::OkCancel ? MsgAnswer::Ok : MsgAnswer::Yes;
      }
    }
    messages_.push_back(m);
    return m.answer;
  }

  void SetBusy(bool busy) override {
    busyDepth_ += busy ? 1 : -1;
    ++busyCalls_;
  }
  void ShowProgress(std::string_view what, int64_t done, int64_t total) override {
    progress_.push_back({std::string(what), done, total});
  }
  void EndProgress() override { ++progressEnds_; }

  const std::vector<ShownMessage>& messages() const { return messages_; }
  const std::vector<ShownProgress>& progress() const { return progress_; }
  // Answers queued but not asked for.
  size_t pendingAnswers() const { return answers_.size(); }
  int busyDepth() const { return busyDepth_; }
  int busyCalls() const { return busyCalls_; }
  int progressEnds() const { return progressEnds_; }

  // The texts of the messages shown, in order; handy for EXPECT_EQ.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const ShownMessage& m : messages_) out.push_back(m.text);
    return out;
  }

  // Every message as "caption: text".
  std::vector<std::string> boxes() const {
    std::vector<std::string> out;
    for (const ShownMessage& m : messages_) out.push_back(m.caption + ": " + m.text);
    return out;
  }

  void Clear() {
    messages_.clear();
    progress_.clear();
    answers_.clear();
    busyCalls_ = 0;
    progressEnds_ = 0;
  }

 private:
  std::deque<MsgAnswer> answers_;
  std::vector<ShownMessage> messages_;
  std::vector<ShownProgress> progress_;
  bool allowUnscripted_ = false;
  int busyDepth_ = 0;
  int busyCalls_ = 0;
  int progressEnds_ = 0;
};

}  // namespace kobuto::testing
