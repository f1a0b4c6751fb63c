// A database grown by many runs, each adding its games after the stored ones,
// is the database one run of the whole log gives: the same tables, the same
// CSV export. Tables of the previous release's format are read as they are
// and written in the current one; a run interrupted at any file step leaves
// the database before or after it, or, its commit journal damaged since, is
// refused; damaged staged records, and a run adding to damaged records, are
// refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "analysis/analysis_run.h"
#include "app/csv_export.h"
#include "common/error_number.h"
#include "common/file_system.h"
#include "common/ui.h"
#include "database/record_store.h"
#include "database/store_format.h"
#include "stats/loaded_data.h"
#include "tests/support/commit_journal.h"
#include "tests/support/fault_file_system.h"
#include "tests/support/format2_table.h"
#include "tools/mjlog_gen/log_generator.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/table_snapshot.h"
#include "tests/support/temp_folder.h"

namespace kobuto {
namespace {

using testing::AllFiles;
using testing::Differing;
using testing::FaultFileSystem;
using testing::ReadBytes;
using testing::TableContents;
using testing::TableSnapshot;
using testing::TempFolder;
using testing::WriteBytes;

using Files = std::map<std::string, std::string>;

const TableId kGameTables[] = {TableId::GameList, TableId::ScoreList, TableId::AgariPointList,
                               TableId::AgariYakuList};

void PutFiles(const std::string& folder, const Files& files) {
  for (const auto& [name, bytes] : files) WriteBytes(folder + "/" + name, bytes);
}

// Nothing but tables is left in the folder (and the lock files).
void ExpectOnlyTables(const std::string& folder) {
  for (const auto& [name, bytes] : AllFiles(folder)) {
    EXPECT_EQ(std::filesystem::path(name).extension(), ".wkd") << name;
  }
}

// The pieces [from, to) of a generated log, as one log text.
std::string PiecesText(const mjlog::GeneratedLog& log, size_t from, size_t to) {
  std::string text;
  for (size_t i = from; i < to && i < log.pieces.size(); ++i) text += log.pieces[i];
  return text;
}

class StoreGrowthTest : public ::testing::Test {
 protected:
  int32_t Analyse(const std::string& folder, const std::string& logBytes) {
    std::string path = logs_.File("log" + std::to_string(++logCount_) + ".txt");
    WriteBytes(path, logBytes);
    return AnalysisMJScoreTxt(path, folder, defaults_.path(), "me", false);
  }

  // The nine CSV files the export writes of the folder's database, as loaded
  // for the statistics; {"error", number} when loading or exporting fails.
  Files Export(const std::string& folder) {
    LoadedData data;
    if (int32_t rc = LoadUserTables(folder, data)) return {{"error", "load " + std::to_string(rc)}};
    if (!data.loaded) return {{"error", "not loaded"}};
    TempFolder out;
    if (int32_t rc = ExportCsvFiles(folder, out.path(), data))
      return {{"error", "export " + std::to_string(rc)}};
    Files files = AllFiles(out.path());
    EXPECT_EQ(files.size(), 9u);
    return files;
  }

  // The eight runs of the log split in consecutive pieces.
  static constexpr size_t kRuns = 8;
  std::string Part(const mjlog::GeneratedLog& log, size_t run) {
    size_t n = log.pieces.size();
    return PiecesText(log, run * n / kRuns, (run + 1) * n / kRuns);
  }

  testing::ScriptedUi ui_;
  ScopedUi useUi_{&ui_};
  TempFolder logs_, defaults_;
  int logCount_ = 0;
};

mjlog::GeneratedLog GrowthLog() {
  mjlog::GeneratorOptions options;
  options.games = 300;
  options.seed = 21;
  options.damage = 6;
  return mjlog::GenerateLog(options);
}

// A run that reads the whole log so far parses every game as one run of the
// whole log does: the grown database must equal that one. A run that reads
// only its part starts the parse afresh at the part's first game (a game's
// streak figures may then differ from one run of the whole log, as they
// would with whole rewrites): it is held against the same runs made on a
// database that every run writes anew, as the previous format was.
TEST_F(StoreGrowthTest, ManySmallRunsGiveTheDatabaseOfOneRun) {
  mjlog::GeneratedLog log = GrowthLog();
  struct Case {
    const char* what;
    std::vector<size_t> order;  // the parts, in the order the runs analyse them
    bool wholeLogSoFar;         // each run reads the log up to its part, not only its part
  };
  const Case cases[] = {
      {"each run the whole log so far", {0, 1, 2, 3, 4, 5, 6, 7}, true},
      {"each run the next part (a rotated log)", {0, 1, 2, 3, 4, 5, 6, 7}, false},
      {"later parts before earlier ones", {1, 0, 2, 4, 3, 7, 5, 6}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder reference, grown;
    std::string soFar;
    for (size_t part : c.order) {
      SCOPED_TRACE("part " + std::to_string(part));
      soFar += Part(log, part);
      const std::string& text = c.wholeLogSoFar ? soFar : Part(log, part);
      ASSERT_EQ(Analyse(grown.path(), text), 0);
      if (!c.wholeLogSoFar) {
        // Every table of the reference is of the previous format before each
        // run, so that the run writes each table it changes anew.
        if (part != c.order.front()) testing::ConvertFolderToFormat2(reference.path(), true);
        ASSERT_EQ(Analyse(reference.path(), text), 0);
      }
    }
    if (c.wholeLogSoFar) ASSERT_EQ(Analyse(reference.path(), soFar), 0);
    EXPECT_EQ(Differing(TableContents(grown.path()), TableContents(reference.path())), "");
    Files exported = Export(grown.path());
    EXPECT_EQ(exported.count("error"), 0u) << exported["error"];
    EXPECT_EQ(Differing(exported, Export(reference.path())), "");
    StoredRecords games;
    ASSERT_EQ(StoreRead(TableId::GameList, grown.path(), &games), 0);
    EXPECT_GT(games.count, 250u);
    // The game tables stay in key order, read in place.
    for (TableId table : kGameTables) {
      SCOPED_TRACE(InfoOf(table).fileName);
      StoredRecords stored;
      ASSERT_EQ(StoreRead(table, grown.path(), &stored), 0);
      EXPECT_TRUE(stored.inKeyOrder);
      // Runs in order add their records to the tables, never writing them anew.
      if (c.order == std::vector<size_t>{0, 1, 2, 3, 4, 5, 6, 7}) {
        EXPECT_EQ(stored.segments.size(), kRuns);
      }
    }
    StoredRecords index;
    ASSERT_EQ(StoreRead(TableId::GameListIndex, grown.path(), &index), 0);
    EXPECT_GT(index.segments.size(), 1u);
    ExpectOnlyTables(grown.path());
  }
  EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(StoreGrowthTest, TablesOfThePreviousFormatAreReadAndWrittenInTheCurrentOne) {
  mjlog::GeneratedLog log = GrowthLog();
  for (bool keyOrder : {true, false}) {
    // The game tables of the previous release were in the order their games
    // were added, sorted when loaded; its index was always written sorted.
    SCOPED_TRACE(keyOrder ? "records in key order" : "game tables in the order stored");
    TempFolder current, converted;
    for (size_t run = 0; run < kRuns / 2; ++run)
      ASSERT_EQ(Analyse(current.path(), Part(log, run)), 0);
    PutFiles(converted.path(), TableSnapshot(current.path()));
    testing::ConvertFolderToFormat2(converted.path(), keyOrder);
    const std::string index = "/MJ_GameListIndex.wkd";
    WriteBytes(converted.path() + index, testing::AsFormat2(ReadBytes(current.path() + index), true));
    Files old = TableSnapshot(converted.path());
    ASSERT_EQ(old.size(), 9u);
    for (const auto& [name, bytes] : old) {
      EXPECT_EQ(testing::FormatVersionOf(bytes), kStoreFormatVersionSingle) << name;
    }
    // Read as they are: the same tables, the same export; reading writes
    // nothing.
    EXPECT_EQ(Differing(TableContents(converted.path()), TableContents(current.path())), "");
    Files exported = Export(converted.path());
    EXPECT_EQ(exported.count("error"), 0u) << exported["error"];
    EXPECT_EQ(Differing(exported, Export(current.path())), "");
    EXPECT_EQ(Differing(TableSnapshot(converted.path()), old), "");

    for (size_t run = kRuns / 2; run < kRuns; ++run) {
      SCOPED_TRACE("run " + std::to_string(run));
      Files before = TableSnapshot(converted.path());
      ASSERT_EQ(Analyse(current.path(), Part(log, run)), 0);
      ASSERT_EQ(Analyse(converted.path(), Part(log, run)), 0);
      // Every table the run wrote is in the current format; the others are as
      // they were.
      for (const auto& [name, bytes] : TableSnapshot(converted.path())) {
        SCOPED_TRACE(name);
        if (bytes != before[name]) {
          EXPECT_EQ(testing::FormatVersionOf(bytes), kStoreFormatVersion);
        }
        if (testing::FormatVersionOf(bytes) == kStoreFormatVersionSingle) {
          EXPECT_TRUE(bytes == old[name]);
        }
      }
      EXPECT_EQ(Differing(TableContents(converted.path()), TableContents(current.path())), "");
      EXPECT_EQ(Differing(Export(converted.path()), Export(current.path())), "");
    }
    // The game tables were written anew once, then added to.
    for (TableId table : kGameTables) {
      SCOPED_TRACE(InfoOf(table).fileName);
      StoredRecords stored;
      ASSERT_EQ(StoreRead(table, converted.path(), &stored), 0);
      EXPECT_TRUE(stored.inKeyOrder);
      EXPECT_EQ(stored.segments.size(), kRuns / 2);
    }
    ExpectOnlyTables(converted.path());
  }
}

// A database of the first half of a log, and the run that adds the second
// half (records added to the stored tables), with its changing file calls.
class InterruptedAdditionTest : public StoreGrowthTest {
 protected:
  void SetUp() override {
    mjlog::GeneratorOptions options;
    options.games = 60;
    options.seed = 23;
    options.damage = 2;
    mjlog::GeneratedLog log = mjlog::GenerateLog(options);
    size_t half = log.pieces.size() / 2;
    WriteBytes(logs_.File("first.txt"), PiecesText(log, 0, half));
    WriteBytes(logs_.File("second.txt"), PiecesText(log, half, log.pieces.size()));
    WriteBytes(logs_.File("third.txt"), PiecesText(log, 0, log.pieces.size()));
    TempFolder user;
    ASSERT_EQ(Run(user.path(), "first.txt"), 0);
    before_ = TableSnapshot(user.path());
    beforeContents_ = TableContents(user.path());
    beforeExport_ = Export(user.path());
    {
      ScopedFileSystem use(&fs_);
      fs_.FailAt(0);
      ASSERT_EQ(Run(user.path(), "second.txt"), 0);
      steps_ = fs_.changingCalls();
      journalStep_ = testing::CommitStep(fs_);
      for (const std::string& step : fs_.log()) {
        if (step.rfind("write:", 0) == 0 && step.find(".wkd.add") != std::string::npos)
          ++additions_;
      }
    }
    afterContents_ = TableContents(user.path());
    afterExport_ = Export(user.path());
    ASSERT_NE(afterContents_, beforeContents_);
    ASSERT_GT(journalStep_, 0);
    ui_.AllowUnscriptedQuestions();
  }

  int32_t Run(const std::string& folder, const std::string& logName) {
    return AnalysisMJScoreTxt(logs_.File(logName), folder, defaults_.path(), "me", false);
  }

  FaultFileSystem fs_;
  Files before_;
  std::map<std::string, std::string> beforeContents_, afterContents_;
  Files beforeExport_, afterExport_;
  int steps_ = 0;
  int journalStep_ = 0;
  int additions_ = 0;
};

TEST_F(InterruptedAdditionTest, AFailureOrCrashAtAnyStepLeavesTheDatabaseBeforeOrAfter) {
  // The run adds to the stored tables: the four game tables and the index.
  EXPECT_GE(additions_, 5);
  for (bool crash : {false, true}) {
    for (int n = 1; n <= steps_; ++n) {
      SCOPED_TRACE((crash ? "crash at step " : "failure at step ") + std::to_string(n) + ": " +
                   fs_.log()[n - 1]);
      TempFolder user;
      PutFiles(user.path(), before_);
      int32_t rc;
      {
        ScopedFileSystem use(&fs_);
        fs_.FailAt(n, err::kDiskFull, crash);
        rc = Run(user.path(), "second.txt");
      }
      // The next access (loading for the statistics, after a restart) finishes
      // or undoes the run.
      Files exported = Export(user.path());
      auto contents = TableContents(user.path());
      bool isBefore = contents == beforeContents_ && exported == beforeExport_;
      bool isAfter = contents == afterContents_ && exported == afterExport_;
      EXPECT_TRUE(isBefore || isAfter);
      if (rc == 0) {
        EXPECT_TRUE(isAfter);
      }
      // Once the commit journal is on the disk (and kept), the run has
      // happened.
      if (n > journalStep_ + (crash ? 0 : 1)) {
        EXPECT_TRUE(isAfter);
      }
      if (n <= journalStep_) {
        EXPECT_TRUE(isBefore);
      }
      // The next writer clears what the interrupted run left behind.
      {
        StoreBatch batch(user.path());
        EXPECT_EQ(batch.status(), 0);
        EXPECT_EQ(batch.Commit(), 0);
      }
      ExpectOnlyTables(user.path());
      EXPECT_EQ(Differing(TableContents(user.path()), contents), "");
    }
  }
}

TEST_F(InterruptedAdditionTest, DamagedStagedRecordsAreRefusedAndNothingIsWrittenOverThem) {
  // A run that dies right after its commit journal is on the disk leaves the
  // staged records of each table it adds to.
  TempFolder crashed;
  PutFiles(crashed.path(), before_);
  {
    ScopedFileSystem use(&fs_);
    fs_.FailAt(journalStep_ + 1, err::kDiskFull, /*crash=*/true);
    Run(crashed.path(), "second.txt");
  }
  Files left = AllFiles(crashed.path());
  ASSERT_TRUE(left.count(kCommitJournal));
  std::vector<std::string> staged;
  for (const auto& [name, bytes] : left) {
    if (name.size() > 8 && name.compare(name.size() - 8, 8, ".wkd.add") == 0)
      staged.push_back(name);
  }
  ASSERT_GE(staged.size(), 5u);

  for (const std::string& damaged : staged) {
    SCOPED_TRACE("damaged " + damaged);
    TableId table = TableId::GameList;
    for (int t = 0; t <= static_cast<int>(TableId::TakuNameList); ++t) {
      if (std::string(InfoOf(static_cast<TableId>(t)).fileName) + ".add" == damaged) {
        table = static_cast<TableId>(t);
      }
    }
    TempFolder user;
    Files files = left;
    std::string& bytes = files[damaged];
    bytes[bytes.size() - 7] ^= 0x10;  // among the staged records
    PutFiles(user.path(), files);

    struct Access {
      const char* what;
      std::function<int32_t()> run;
    };
    const Access accesses[] = {
        {"StoreExist",
         [&] {
           int32_t count = 0;
           return StoreExist(table, user.path(), &count);
         }},
        {"LoadUserTables",
         [&] {
           LoadedData data;
           return LoadUserTables(user.path(), data);
         }},
        {"another analysis", [&] { return Run(user.path(), "third.txt"); }},
    };
    for (const Access& a : accesses) {
      SCOPED_TRACE(a.what);
      Files seen = AllFiles(user.path());
      SetStoreErrorText("");
      int32_t rc = a.run();
      // Loading for the statistics does not read the game index.
      if (table == TableId::GameListIndex && std::string(a.what) == "LoadUserTables") {
        EXPECT_EQ(rc, 0);
      } else {
        EXPECT_EQ(rc, err::kDatabaseDamaged);
        EXPECT_NE(StoreErrorText().find(damaged), std::string::npos) << StoreErrorText();
      }
      // The tables, the staged records and the journal are as they were.
      EXPECT_EQ(Differing(AllFiles(user.path()), seen), "");
    }
    EXPECT_EQ(Differing(AllFiles(user.path()), files), "");
  }
}

// How a commit journal left by an interrupted run is damaged afterwards.
struct JournalDamage {
  const char* what;
  std::function<void(std::string&)> apply;
};
const JournalDamage kJournalDamages[] = {
    {"a byte of the format line", [](std::string& j) { j[3] ^= 0x01; }},
    {"a byte of a table's name", [](std::string& j) { j[j.find(".wkd") - 1] ^= 0x20; }},
    {"a byte of the check value", [](std::string& j) { j[j.size() - 2] ^= 0x01; }},
    {"cut in the middle", [](std::string& j) { j.resize(j.size() / 2); }},
    {"emptied", [](std::string& j) { j.clear(); }},
};

// The trial's case: a run killed (or failing) at any step, for example while
// it adds to the tables, then one byte of its commit journal changed. The
// next accesses find the database wholly before or after the run, or refuse
// it, naming the journal and touching nothing, as long as the run is
// unfinished; never some tables with the new games and others without.
TEST_F(InterruptedAdditionTest, ADamagedJournalLeftAtAnyStepIsFinishedOrRefusedNeverGuessed) {
  int refused = 0, dropped = 0;
  for (bool crash : {false, true}) {
    for (int n = 1; n <= steps_; ++n) {
      for (const JournalDamage& damage : kJournalDamages) {
        SCOPED_TRACE((crash ? "crash at step " : "failure at step ") + std::to_string(n) + ": " +
                     fs_.log()[n - 1] + ", journal damaged: " + damage.what);
        TempFolder user;
        PutFiles(user.path(), before_);
        {
          ScopedFileSystem use(&fs_);
          fs_.FailAt(n, err::kDiskFull, crash);
          Run(user.path(), "second.txt");
        }
        const std::string journal = user.File(kCommitJournal);
        // Without a journal left there is nothing to damage (see the test above).
        if (!std::filesystem::exists(journal)) break;
        std::string bytes = ReadBytes(journal);
        damage.apply(bytes);
        WriteBytes(journal, bytes);
        const bool unfinished = !testing::StagedFiles(user.path()).empty();
        Files left = AllFiles(user.path());

        SetStoreErrorText("");
        Files exported = Export(user.path());
        const std::string errorText = StoreErrorText();
        auto contents = TableContents(user.path());
        bool isBefore = contents == beforeContents_ && exported == beforeExport_;
        bool isAfter = contents == afterContents_ && exported == afterExport_;
        bool isRefused = exported == Files{{"error", "load " + std::to_string(err::kDatabaseDamaged)}};
        for (const auto& [name, table] : contents) {
          isRefused = isRefused && table == "error " + std::to_string(err::kDatabaseDamaged);
        }
        EXPECT_TRUE(isBefore || isAfter || isRefused);
        // A journal under its name committed the run.
        EXPECT_FALSE(isBefore);
        EXPECT_EQ(isRefused, unfinished);
        if (isRefused) {
          ++refused;
          EXPECT_NE(errorText.find(kCommitJournal), std::string::npos) << errorText;
          // Writers refuse it as readers do.
          EXPECT_EQ(Run(user.path(), "third.txt"), err::kDatabaseDamaged);
          EXPECT_EQ(StoreBatch(user.path()).status(), err::kDatabaseDamaged);
          EXPECT_EQ(Differing(AllFiles(user.path()), left), "");
        } else {
          ++dropped;
          ExpectOnlyTables(user.path());
        }
      }
    }
  }
  // Both kinds of rows happened: runs stopped while adding, and runs stopped
  // with only their journal left.
  EXPECT_GT(refused, 0);
  EXPECT_GT(dropped, 0);
}

// A run that brings new games to a table whose stored records are damaged
// fails as loading that table does, and leaves every file as it was.
TEST_F(InterruptedAdditionTest, ARunAddingToDamagedRecordsFailsAndChangesNothing) {
  const TableId tables[] = {TableId::GameList, TableId::ScoreList, TableId::AgariPointList,
                            TableId::AgariYakuList, TableId::GameListIndex};
  for (TableId table : tables) {
    for (bool last : {false, true}) {
      const std::string name = InfoOf(table).fileName;
      SCOPED_TRACE(name + (last ? ", last record" : ", first record"));
      TempFolder user;
      Files files = before_;
      std::string& bytes = files[name];
      ASSERT_GT(bytes.size(), kTableDataOffset);
      bytes[last ? bytes.size() - 3 : kTableDataOffset + 2] ^= 0x04;
      PutFiles(user.path(), files);
      SetStoreErrorText("");
      EXPECT_EQ(Run(user.path(), "second.txt"), err::kDatabaseDamaged);
      EXPECT_NE(StoreErrorText().find(name), std::string::npos) << StoreErrorText();
      EXPECT_EQ(Differing(AllFiles(user.path()), files), "");
    }
  }
}

}  // namespace
}  // namespace kobuto
