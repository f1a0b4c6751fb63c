// libFuzzer target: the score log parser on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "analysis/score_log_parser.h"
#include "analysis/score_log_reader.h"
#include "common/ui.h"

namespace {

// Answers every message with Ok, so a message the parser shows never waits for a user.
class SilentUi : public kobuto::Ui {
 public:
  kobuto::MsgAnswer ShowMessage(std::string_view, std::string_view, kobuto::MsgIcon,
                                kobuto::MsgButtons) override {
    return kobuto::MsgAnswer::Ok;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SilentUi ui;
  // Sends the parser's messages to ui while this input is parsed.
  kobuto::ScopedUi useUi(&ui);
  kobuto::ScoreLogReader reader;
  reader.OpenBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  kobuto::MasterLists masters;
  kobuto::ParsedLog out;
  // The results are discarded; only crashes and sanitizer reports count as findings.
  kobuto::ParseScoreLog(reader, "fuzz", masters, out);
  return 0;
}
