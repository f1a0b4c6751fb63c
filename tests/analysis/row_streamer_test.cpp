// A first analysis writes the win tables while the log is read. Its tables
// must be byte for byte those that writing after the parse gives.
#include "analysis/row_streamer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "analysis/analysis_run.h"
#include "common/error_number.h"
#include "common/ui.h"
#include "database/game_tables.h"
#include "tests/support/fault_file_system.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/table_snapshot.h"
#include "tests/support/temp_folder.h"
#include "tools/mjlog_gen/log_generator.h"

namespace kobuto {
namespace {

using testing::TableContents;
using testing::TableSnapshot;
using testing::TempFolder;
using testing::WriteBytes;

// Nothing but tables (and the settings) is left in the folder.
void ExpectNoLeftovers(const std::string& folder) {
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    if (testing::IsStoreLockFile(e.path())) continue;
    EXPECT_EQ(e.path().extension(), ".wkd") << e.path();
  }
}

class FirstAnalysisTest : public ::testing::Test {
 protected:
  int32_t Analyse(const std::string& folder, const std::string& logBytes,
                  AnalysisReport* report = nullptr) {
    std::string path = logs_.File("log" + std::to_string(++logCount_) + ".txt");
    WriteBytes(path, logBytes);
    return AnalysisMJScoreTxt(path, folder, defaults_.path(), "me", false, report);
  }

  testing::ScriptedUi ui_;
  ScopedUi useUi_{&ui_};
  TempFolder logs_, defaults_;
  int logCount_ = 0;
};

// Hundreds of games (several pieces of rows for the writing thread), damaged
// games among them: analysed at once into an empty folder, or first half then
// whole (the rows added to stored tables after the parse), the folders hold
// the same tables.
TEST_F(FirstAnalysisTest, StreamedTablesEqualTablesWrittenAfterTheParse) {
  mjlog::GeneratorOptions options;
  options.games = 700;
  options.seed = 11;
  options.damage = 6;
  mjlog::GeneratedLog log = mjlog::GenerateLog(options);
  std::string whole = log.Text();
  std::string firstHalf;
  for (size_t i = 0; i < log.pieces.size() / 2; ++i) firstHalf += log.pieces[i];

  TempFolder streamed, appended;
  AnalysisReport report;
  ASSERT_EQ(Analyse(streamed.path(), whole, &report), 0);
  EXPECT_GT(report.gamesNew, 600);
  EXPECT_EQ(report.gamesKnown, 0);
  ASSERT_EQ(Analyse(appended.path(), firstHalf), 0);
  ASSERT_EQ(Analyse(appended.path(), whole), 0);

  std::vector<AgariPointListRec> points;
  ASSERT_EQ(GetAgariPointList(streamed.path(), points), 0);
  EXPECT_GT(points.size(), 20000u);
  EXPECT_EQ(TableContents(streamed.path()), TableContents(appended.path()));
  ExpectNoLeftovers(streamed.path());
  EXPECT_TRUE(ui_.messages().empty());
}

// The same games logged again under another clock in the same first run are
// known by their fingerprint: the rows written while reading are dropped and
// the tables hold each game once, as if the log held it once.
TEST_F(FirstAnalysisTest, AGameKnownInTheFirstRunDropsTheStreamedRows) {
  mjlog::GeneratorOptions options;
  options.games = 300;
  options.seed = 12;
  std::string once = mjlog::GenerateLog(options).Text();
  options.shiftMinutes = 7;
  options.providerVariant = true;
  std::string again = mjlog::GenerateLog(options).Text();

  TempFolder twice, single;
  AnalysisReport report;
  ASSERT_EQ(Analyse(twice.path(), once + again, &report), 0);
  EXPECT_EQ(report.gamesKnown, report.gamesNew);
  ASSERT_EQ(Analyse(single.path(), once), 0);
  EXPECT_EQ(TableSnapshot(twice.path()), TableSnapshot(single.path()));
  ExpectNoLeftovers(twice.path());
}

// A file system whose piece-by-piece writers fail after a few appends (a
// disk that fills up while the log is read), while whole-file writes work.
class FailingWriters : public FileSystemWrapper {
 public:
  FailingWriters() : FileSystemWrapper(&posix_) {}
  int32_t OpenWriter(const std::string& path, std::unique_ptr<FileWriter>* writer) override {
    std::unique_ptr<FileWriter> real;
    if (int32_t rc = posix_.OpenWriter(path, &real)) return rc;
    *writer = std::make_unique<Failing>(std::move(real));
    return 0;
  }

 private:
  class Failing : public FileWriter {
   public:
    explicit Failing(std::unique_ptr<FileWriter> real) : real_(std::move(real)) {}
    int32_t Append(std::string_view bytes) override {
      if (++appends_ > 2) return err::kDiskFull;
      return real_->Append(bytes);
    }
    int32_t WriteAt(uint64_t offset, std::string_view bytes) override {
      return real_->WriteAt(offset, bytes);
    }
    int32_t Finish(bool sync) override { return real_->Finish(sync); }

   private:
    std::unique_ptr<FileWriter> real_;
    int appends_ = 0;
  };
  SystemFileSystem posix_;
};

TEST_F(FirstAnalysisTest, WritingThatFailsWhileReadingFallsBackToTheUsualWriting) {
  mjlog::GeneratorOptions options;
  options.games = 500;
  options.seed = 14;
  std::string bytes = mjlog::GenerateLog(options).Text();
  TempFolder failing, reference;
  ASSERT_EQ(Analyse(reference.path(), bytes), 0);
  FailingWriters fs;
  {
    ScopedFileSystem use(&fs);
    AnalysisReport report;
    ASSERT_EQ(Analyse(failing.path(), bytes, &report), 0);
    EXPECT_EQ(report.gamesNew, 500);
  }
  EXPECT_EQ(TableSnapshot(failing.path()), TableSnapshot(reference.path()));
  ExpectNoLeftovers(failing.path());
  EXPECT_TRUE(ui_.messages().empty());
}

// A first run that fails or crashes at any step leaves an empty folder (as
// after a restart) or the whole result.
TEST_F(FirstAnalysisTest, AFailureAtAnyStepLeavesNothingOrEverything) {
  mjlog::GeneratorOptions options;
  options.games = 40;
  options.seed = 13;
  std::string bytes = mjlog::GenerateLog(options).Text();
  TempFolder reference;
  ASSERT_EQ(Analyse(reference.path(), bytes), 0);
  auto after = TableSnapshot(reference.path());

  testing::FaultFileSystem fs;
  int steps;
  {
    TempFolder user;
    ScopedFileSystem use(&fs);
    fs.FailAt(0);
    ASSERT_EQ(Analyse(user.path(), bytes), 0);
    steps = fs.changingCalls();
    EXPECT_EQ(TableSnapshot(user.path()), after);
  }
  ui_.AllowUnscriptedQuestions();
  for (int n = 1; n <= steps; ++n) {
    for (bool crash : {false, true}) {
      SCOPED_TRACE((crash ? "crash at step " : "failure at step ") + std::to_string(n));
      TempFolder user;
      int32_t rc;
      {
        ScopedFileSystem use(&fs);
        fs.FailAt(n, err::kDiskFull, crash);
        rc = Analyse(user.path(), bytes);
      }
      std::vector<GameListRec> games;
      GetGameList(user.path(), games);  // finishes or undoes the interrupted run
      auto seen = TableSnapshot(user.path());
      EXPECT_TRUE(seen.empty() || seen == after);
      if (rc == 0) {
        EXPECT_EQ(seen, after);
      }
    }
  }
}

}  // namespace
}  // namespace kobuto
