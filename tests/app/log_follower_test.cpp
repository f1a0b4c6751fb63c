// When a follower analyses its log: after a change, once the log has settled
// and ends with a whole game; never for a game still being written; again
// after another writer let go of the user.
#include "app/log_follower.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace kobuto {
namespace {

// One look in a scenario: at ms, the log of `size` bytes (0: missing; the
// write time follows the size), ending as `tail`; `run` is what the follower
// must answer. A run it asks for ends as `end`.
struct Step {
  int64_t ms;
  uint64_t size;
  LogTail tail;
  bool run;
  FollowRunEnd end = FollowRunEnd::Done;
};

struct Scenario {
  const char* what;
  bool catchUp;  // the first look is a change (kobuto-cli watch) or the log as it is counts as analysed
  std::vector<Step> steps;
  int tailReads;  // how often the follower read the log's end
};

LogLook Look(uint64_t size) {
  LogLook look;
  look.exists = size != 0;
  look.size = size;
  look.modified = static_cast<int64_t>(size) * 7;
  return look;
}

constexpr auto W = LogTail::WholeGame;
constexpr auto P = LogTail::GameInProgress;
constexpr auto N = LogTail::NoGame;

TEST(LogFollower, AnalysesASettledLogThatEndsWithAWholeGame) {
  // Settling 1000 ms, retry 2000 ms, give up on a cut game after 120000 ms.
  const Scenario scenarios[] = {
      {"unchanged log, window opened on it", false,
       {{0, 100, W, false}, {5000, 100, W, false}, {600000, 100, W, false}}, 0},
      {"catch up at start", true, {{0, 100, W, false}, {999, 100, W, false}, {1000, 100, W, true},
                                   {2000, 100, W, false}}, 1},
      {"a game appended in one write", false,
       {{0, 100, W, false}, {100, 200, W, false}, {600, 200, W, false}, {1100, 200, W, true},
        {1200, 200, W, false}}, 1},
      {"a game appended in pieces, slower than settling", false,
       {{0, 100, W, false}, {10, 130, P, false}, {1500, 130, P, false}, {3000, 160, P, false},
        {4500, 160, P, false}, {6000, 200, W, false}, {6999, 200, W, false}, {7000, 200, W, true}}, 3},
      {"the log still changing is not analysed", false,
       {{0, 100, W, false}, {500, 120, W, false}, {1000, 140, W, false}, {1500, 160, W, false},
        {2500, 160, W, true}}, 1},
      {"a game cut off for good is analysed after the give-up time", false,
       {{0, 100, W, false}, {10, 130, P, false}, {2000, 130, P, false}, {60000, 130, P, false},
        {120009, 130, P, false}, {120010, 130, P, true}, {130000, 130, P, false}}, 1},
      {"truncated, then regrown", false,
       {{0, 300, W, false}, {10, 40, N, false}, {2000, 40, N, false}, {3000, 40, N, false},
        {4000, 200, W, false}, {5000, 200, W, true}}, 2},
      {"removed, then written again", false,
       {{0, 300, W, false}, {10, 0, N, false}, {5000, 0, N, false}, {6000, 250, W, false},
        {7000, 250, W, true}}, 1},
      {"replaced by a copy of another size", false,
       {{0, 300, W, false}, {10, 320, W, false}, {1010, 320, W, true}}, 1},
      {"another writer holds the user", false,
       {{0, 100, W, false}, {10, 200, W, false}, {1010, 200, W, true, FollowRunEnd::Busy},
        {2000, 200, W, false}, {3009, 200, W, false}, {3010, 200, W, true, FollowRunEnd::Busy},
        {5010, 200, W, true}, {6000, 200, W, false}}, 3},
      {"the log changed while it was read", false,
       {{0, 100, W, false}, {10, 200, W, false}, {1010, 200, W, true, FollowRunEnd::Changed},
        {1020, 260, W, false}, {2019, 260, W, false}, {2020, 260, W, true}}, 2},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.what);
    LogFollower follower(FollowTimes{1000, 2000, 120000});
    follower.Arm(s.catchUp ? std::nullopt : std::optional<LogLook>(Look(s.steps[0].size)));
    int tailReads = 0;
    for (const Step& step : s.steps) {
      SCOPED_TRACE("at " + std::to_string(step.ms) + " ms");
      const LogLook look = Look(step.size);
      const bool run = follower.Look(look, step.ms, [&] {
        ++tailReads;
        return step.tail;
      });
      EXPECT_EQ(run, step.run);
      if (run) follower.RunEnded(step.end, look, step.ms);
    }
    EXPECT_EQ(tailReads, s.tailReads);
  }
}

// The window arms a timer for the next moment something can be due and does
// nothing in between.
TEST(LogFollower, TellsWhenToLookAgain) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::optional<int64_t> next;
  };
  const Case cases[] = {
      {"nothing changed", {{0, 100, W, false}, {50, 100, W, false}}, std::nullopt},
      {"settling", {{0, 100, W, false}, {50, 200, W, false}}, 1050},
      {"waiting for the rest of a game", {{0, 100, W, false}, {50, 200, P, false}, {1050, 200, P, false}},
       120050},
      {"retrying", {{0, 100, W, false}, {50, 200, W, false}, {1050, 200, W, true, FollowRunEnd::Busy}},
       3050},
      {"analysed", {{0, 100, W, false}, {50, 200, W, false}, {1050, 200, W, true}}, std::nullopt},
      {"gone", {{0, 100, W, false}, {50, 0, N, false}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogFollower follower(FollowTimes{1000, 2000, 120000});
    follower.Arm(Look(c.steps[0].size));
    for (const Step& step : c.steps) {
      const LogLook look = Look(step.size);
      const bool run = follower.Look(look, step.ms, [&] { return step.tail; });
      ASSERT_EQ(run, step.run) << step.ms;
      if (run) follower.RunEnded(step.end, look, step.ms);
    }
    EXPECT_EQ(follower.NextLookMs(), c.next);
  }
}

TEST(LookAtLog, SizeAndPresence) {
  testing::TempFolder folder;
  const std::string path = folder.File("mjscore.txt");
  EXPECT_FALSE(LookAtLog(path).exists);
  EXPECT_FALSE(LookAtLog(folder.path()).exists);  // a folder is no log
  testing::WriteBytes(path, "abc");
  LogLook first = LookAtLog(path);
  EXPECT_TRUE(first.exists);
  EXPECT_EQ(first.size, 3u);
  testing::WriteBytes(path, "abcdef");
  EXPECT_NE(LookAtLog(path), first);
  EXPECT_EQ(LookAtLog(path).size, 6u);
}

}  // namespace
}  // namespace kobuto
