// A user folder holding some of its tables but not others is a damaged
// database: an analysis refuses it, naming the missing file, and changes
// nothing (a missing game list would let old games in again, a missing
// player list would hand out IDs anew).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "analysis/analysis_run.h"
#include "common/error_number.h"
#include "common/ui.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/table_snapshot.h"
#include "tests/support/temp_folder.h"
#include "tools/mjlog_gen/log_generator.h"

namespace kobuto {
namespace {

using testing::TableSnapshot;
using testing::TempFolder;
using testing::WriteBytes;

std::string GeneratedLog(int games, unsigned seed) {
  mjlog::GeneratorOptions options;
  options.games = games;
  options.seed = seed;
  return mjlog::GenerateLog(options).Text();
}

TEST(MissingTable, AnAnalysisRefusesAFolderWithSomeTablesAndChangesNothing) {
  testing::ScriptedUi ui;
  ScopedUi useUi(&ui);
  TempFolder logs, defaults, reference;
  WriteBytes(logs.File("first.txt"), GeneratedLog(20, 5));
  WriteBytes(logs.File("second.txt"), GeneratedLog(30, 6));
  ASSERT_EQ(AnalysisMJScoreTxt(logs.File("first.txt"), reference.path(), defaults.path(), "me", false), 0);
  const auto whole = TableSnapshot(reference.path());
  ASSERT_EQ(whole.size(), 9u);
  for (const auto& [missing, unused] : whole) {
    SCOPED_TRACE(missing);
    TempFolder user;
    for (const auto& [name, bytes] : whole) {
      if (name != missing) WriteBytes(user.File(name), bytes);
    }
    const auto before = TableSnapshot(user.path());
    ui.Clear();
    for (const char* log : {"first.txt", "second.txt"}) {
      EXPECT_EQ(AnalysisMJScoreTxt(logs.File(log), user.path(), defaults.path(), "me", false),
                err::kDatabaseDamaged);
    }
    EXPECT_EQ(TableSnapshot(user.path()), before);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_NE(ui.messages().back().text.find(missing), std::string::npos) << ui.messages().back().text;
  }
}

}  // namespace
}  // namespace kobuto
