// Only a regular file with games is analysed: everything else is refused at
// once with a message, and the database stays as it was. A log that changes
// while it is read stores nothing.
#include "analysis/log_file_check.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <random>
#include <string>

#include "analysis/analysis_run.h"
#include "common/file_system.h"
#include "common/ui.h"
#include "tests/analysis/changing_file_system.h"
#include "tests/analysis/score_log_fixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/table_snapshot.h"
#include "tests/support/temp_folder.h"
#include "tools/mjlog_gen/log_generator.h"

namespace kobuto {
namespace {

using testing::ChangingFileSystem;
using testing::ReadBytes;
using testing::ScoreLogFixture;
using testing::TableSnapshot;
using testing::TempFolder;
using testing::WriteBytes;

std::string RandomBytes(size_t n, uint32_t seed, int lowest = 0) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(lowest, 255);
  std::string out(n, '\0');
  for (char& c : out) c = static_cast<char>(byte(random));
  return out;
}

class LogFileCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A user who already holds a game, so that "unchanged" means something.
    WriteBytes(logs_.File("stored.txt"), ScoreLogFixture("one_four_player_game.txt"));
    ASSERT_EQ(Analyse(logs_.File("stored.txt")), 0);
    stored_ = TableSnapshot(user_.path());
    ASSERT_FALSE(stored_.empty());
    ui_.Clear();
  }

  int32_t Analyse(const std::string& path, AnalysisReport* report = nullptr) {
    return AnalysisMJScoreTxt(path, user_.path(), defaults_.path(), "me", false, report);
  }

  testing::ScriptedUi ui_;
  ScopedUi useUi_{&ui_};
  TempFolder user_, logs_, defaults_;
  std::map<std::string, std::string> stored_;
};

TEST_F(LogFileCheckTest, BadInputsAreRefusedAndChangeNothing) {
  struct Case {
    const char* what;
    std::function<std::string()> make;  // makes the input, returns its path
    int32_t status;
    const char* message;  // a part of the one message shown
  } cases[] = {
      {"folder", [&] { return logs_.path(); }, kLogNotAFile, "a folder, not a score log"},
      {"FIFO", [&] {
         std::string path = logs_.File("fifo");
         EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
         return path;
       }, kLogNotAFile, "a special file, not a score log"},
      {"/dev/zero", [] { return std::string("/dev/zero"); }, kLogNotAFile,
       "a special file, not a score log"},
      {"program binary", [&] {
         std::string path = logs_.File("program");
         WriteBytes(path, ReadBytes("/proc/self/exe"));
         return path;
       }, kLogNotAScoreLog, "not a score log"},
      {"random bytes", [&] {
         std::string path = logs_.File("random.bin");
         WriteBytes(path, RandomBytes(100000, 7));
         return path;
       }, kLogNotAScoreLog, "not a score log"},
      {"random bytes without zeros", [&] {
         std::string path = logs_.File("random.txt");
         WriteBytes(path, RandomBytes(300, 8, 1));
         return path;
       }, kLogNotAScoreLog, "not a score log"},
      {"text without a game", [&] {
         std::string path = logs_.File("notes.txt");
         WriteBytes(path, "no game here\r\n");
         return path;
       }, kLogNotAScoreLog, "not a score log"},
      {"zeros before the first game", [&] {
         std::string path = logs_.File("zeros_first.txt");
         WriteBytes(path, std::string(16, '\0') + ScoreLogFixture("three_player_game.txt"));
         return path;
       }, kLogNotAScoreLog, "not a score log"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui_.Clear();
    std::string path = c.make();
    EXPECT_EQ(Analyse(path), c.status);
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_NE(ui_.messages()[0].text.find(c.message), std::string::npos) << ui_.messages()[0].text;
    EXPECT_NE(ui_.messages()[0].text.find(path), std::string::npos) << ui_.messages()[0].text;
    EXPECT_EQ(ui_.messages()[0].caption, "確認");
    EXPECT_EQ(TableSnapshot(user_.path()), stored_);
  }
}

// Empty and blank files are empty logs; zeros a crash left behind the last
// game do not make a log binary.
TEST_F(LogFileCheckTest, EmptyLogsAndZerosAfterTheGamesAreLogs) {
  struct Case {
    const char* what;
    std::string bytes;
    int64_t games;
  } cases[] = {
      {"empty", "", 0},
      {"blank lines", "\r\n  \r\n\t\r\n", 0},
      {"byte-order mark only", "\xEF\xBB\xBF", 0},
      {"zeros after the games", ScoreLogFixture("three_player_game.txt") + std::string(4096, '\0'), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui_.Clear();
    WriteBytes(logs_.File("log.txt"), c.bytes);
    AnalysisReport report;
    EXPECT_EQ(Analyse(logs_.File("log.txt"), &report), 0);
    EXPECT_EQ(report.gamesRead, c.games);
    EXPECT_TRUE(ui_.messages().empty());
  }
}

// A FIFO without a writer would block the reading for good: the run must
// come back. Should it not, the FIFO gets a writer so that the test ends.
TEST_F(LogFileCheckTest, FifoWithoutWriterDoesNotHang) {
  std::string path = logs_.File("mjscore.txt");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  auto run = std::async(std::launch::async, [&] {
    return AnalysisMJScoreTxt(path, user_.path(), defaults_.path(), "me", false);
  });
  if (run.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
    ADD_FAILURE() << "the run hangs on a FIFO";
    int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  }
  EXPECT_EQ(run.get(), kLogNotAFile);
}

// A log of several pieces, cut short or grown in the middle of the run, into
// an empty user (whose win tables are written while the log is read) and
// into one that holds games.
TEST_F(LogFileCheckTest, LogChangedDuringTheRun) {
  mjlog::GeneratorOptions options;
  options.games = 500;
  options.seed = 5;
  const mjlog::GeneratedLog generated = mjlog::GenerateLog(options);
  const std::string log = generated.Text();
  ASSERT_GT(log.size(), 2 * (size_t{1} << 20));
  const std::string path = logs_.File("mjscore.txt");
  for (bool emptyUser : {true, false}) {
    SCOPED_TRACE(emptyUser ? "empty user" : "user with games");
    TempFolder empty;
    const std::string folder = emptyUser ? empty.path() : user_.path();
    const auto before = TableSnapshot(folder);

    // Cut to a third before the fourth read (the second piece of lines).
    ui_.Clear();
    WriteBytes(path, log);
    {
      ChangingFileSystem fs(path, 4, [&] { std::filesystem::resize_file(path, log.size() / 3); });
      ScopedFileSystem use(&fs);
      EXPECT_EQ(AnalysisMJScoreTxt(path, folder, defaults_.path(), "me", false), kLogChanged);
      EXPECT_GE(fs.reads(), 4);
    }
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_NE(ui_.messages()[0].text.find("the log changed"), std::string::npos);
    EXPECT_EQ(TableSnapshot(folder), before);
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
      if (testing::IsStoreLockFile(e.path())) continue;
      EXPECT_EQ(e.path().extension(), ".wkd") << "left behind: " << e.path();
    }

    // Grown: what the log held when the run began is stored; the rest comes
    // with the next run.
    ui_.Clear();
    WriteBytes(path, log);
    AnalysisReport report;
    {
      ChangingFileSystem fs(path, 4, [&] {
        WriteBytes(path, log + ScoreLogFixture("three_player_game.txt"));
      });
      ScopedFileSystem use(&fs);
      EXPECT_EQ(AnalysisMJScoreTxt(path, folder, defaults_.path(), "me", false, &report), 0);
    }
    EXPECT_EQ(report.gamesRead, static_cast<int64_t>(generated.pieces.size()));
    EXPECT_TRUE(report.damaged.empty());
    EXPECT_TRUE(ui_.messages().empty());
    ASSERT_EQ(AnalysisMJScoreTxt(path, folder, defaults_.path(), "me", false, &report), 0);
    EXPECT_EQ(report.gamesNew, 1);
  }
}

}  // namespace
}  // namespace kobuto
