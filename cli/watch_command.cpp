// kobuto-cli watch --user NAME [--log FILE] [--format json] [KEY] [--settle MS]
// Follows the user's score log: each time the client has appended a whole
// game, the log is analysed as `analyze` does (never waiting for another
// writer of the user, never recording the run in the settings), and one line
// is printed: the time, the new games and the damaged ones. With
// --format json the line is one JSON object that also holds the record list
// of the selection (the figures `records` prints). Ctrl-C ends the command
// between two runs.
#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#include "app/follow_run.h"
#include "app/log_follower.h"
#include "app/program_folders.h"
#include "app/totalization.h"
#include "cli/command.h"
#include "cli/select_key_options.h"
#include "cli/user_data.h"
#include "common/date_value.h"
#include "database/record_store_lock.h"
#include "stats/record_list_items.h"

namespace kobuto::cli {
namespace {

volatile std::sig_atomic_t g_stop = 0;

extern "C" void StopWatching(int) { g_stop = 1; }

// How often the log is looked at: a stat of one file, a few times a second.
constexpr auto kLookEvery = std::chrono::milliseconds(250);

std::string JsonText(std::string_view text) {
  std::string out = "\"";
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      static const char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

// The record list after the run, as `records` makes it: one object per row,
// each cell under its column's caption.
bool RecordListJson(Context& ctx, const std::string& user, const KeyOptions& opts, std::string& json) {
  LoginInfo login;
  LoadedData data;
  SelectKey key;
  std::vector<RecordListRec> list;
  if (!OpenRecordList(ctx, user, opts, login, data, key, list)) return false;
  const std::vector<std::string> captions = RecordListCaptionRow();
  json = "[";
  bool firstRow = true;
  for (const std::vector<std::string>& row : RecordListRows(list, key)) {
    json += firstRow ? "{" : ",{";
    firstRow = false;
    for (size_t i = 0; i < row.size() && i < captions.size(); ++i) {
      if (i) json += ",";
      json += JsonText(captions[i]) + ":" + JsonText(row[i]);
    }
    json += "}";
  }
  json += "]";
  return true;
}

void PrintRun(Context& ctx, const std::string& user, const KeyOptions& opts, bool json,
              const FollowRunResult& run) {
  for (const std::string& m : run.messages) std::cerr << m << "\n";
  for (const DamagedGame& d : run.report.damaged) std::cerr << "line " << d.line << ": " << d.reason << "\n";
  if (run.status != 0) {
    std::cerr << "kobuto-cli: the log could not be analysed (" << run.status << ")\n";
    return;
  }
  const std::string time = FormatDate(run.finishedAt, "YYYY/MM/DD hh:nn:ss");
  if (!json) {
    std::cout << time << " new: " << run.report.gamesNew << ", damaged: " << run.report.damaged.size()
              << std::endl;
    return;
  }
  std::string records;
  if (!RecordListJson(ctx, user, opts, records)) {
    ctx.status = 0;  // the run stands; the next one tries again
    records = "null";
  }
  std::cout << "{\"time\":" << JsonText(time) << ",\"new\":" << run.report.gamesNew
            << ",\"known\":" << run.report.gamesKnown << ",\"damaged\":" << run.report.damaged.size()
            << ",\"records\":" << records << "}" << std::endl;
}

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

void AddWatchCommand(CLI::App& app, Context& ctx) {
  static std::string user, log, format = "line";
  static int64_t settleMs = FollowTimes().settleMs;
  static KeyOptions opts;
  CLI::App* cmd = app.add_subcommand(
      "watch", "Follow the user's score log: analyse each game the client appends, one line per run");
  cmd->add_option("--user", user, "User name")->required();
  cmd->add_option("--log", log, "Score log (default: the last analysed log, else the client's)");
  cmd->add_option("--format", format, "line: time, new and damaged games; json: one object per run "
                                      "with the record list of the selection")
      ->check(CLI::IsMember({"line", "json"}));
  cmd->add_option("--settle", settleMs, "Milliseconds the log must stay unchanged before a run")
      ->check(CLI::NonNegativeNumber);
  opts.AddTo(cmd);
  cmd->callback([&ctx] {
    LoginInfo login;
    if (!PrepareUser(ctx, user, login)) return;
    std::string logPath = log;
    if (logPath.empty() && !UserLogPath(login, &logPath)) {
      ctx.status = 1;
      return;
    }
    std::signal(SIGINT, StopWatching);
    std::signal(SIGTERM, StopWatching);
    std::cerr << "kobuto-cli: following " << logPath << " (Ctrl-C ends)\n";
    FollowTimes times;
    times.settleMs = settleMs;
    LogFollower follower(times);
    // Games the client wrote while nobody followed are brought in first.
    follower.Arm(std::nullopt);
    bool toldBusy = false;
    while (!g_stop) {
      const LogLook look = LookAtLog(logPath);
      if (follower.Look(look, NowMs(), [&] { return ReadLogTail(logPath); })) {
        FollowRunResult run = RunFollowedLog(login, logPath, ProgramFolder());
        follower.RunEnded(run.end, look, NowMs());
        if (run.end == FollowRunEnd::Busy) {
          if (!toldBusy) std::cerr << kWriterWaitMessage << "\n";
          toldBusy = true;
        } else if (run.end == FollowRunEnd::Done) {
          toldBusy = false;
          PrintRun(ctx, user, opts, format == "json", run);
        }
        continue;
      }
      std::this_thread::sleep_for(kLookEvery);
    }
    std::cerr << "kobuto-cli: stopped following " << logPath << "\n";
  });
}

}  // namespace kobuto::cli
