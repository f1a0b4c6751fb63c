// Loading a user's database: a damaged master list or a folder missing some
// tables is told with the file and the reason.
#include "stats/loaded_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/error_number.h"
#include "database/record_store.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_folder.h"

namespace kobuto {
namespace {

using testing::TempFolder;

// Every table the loader reads; the tests write each one empty, then damage or remove one at a
// time, so any failure comes from that one file.
const TableId kAllTables[] = {TableId::GameList,      TableId::ScoreList,    TableId::AgariPointList,
                              TableId::AgariYakuList, TableId::GameListIndex, TableId::PlayerList,
                              TableId::YakuList,      TableId::TakuTypeList, TableId::TakuNameList};

// Writes every table with zero records, giving a complete valid database to damage. An ASSERT
// failure inside this void helper returns only from the helper, not from the calling test.
void PutEmptyDatabase(const std::string& folder) {
  for (TableId t : kAllTables) ASSERT_EQ(StorePut(t, folder, 0, nullptr), 0);
}

// Overwrites bytes of a file at offset.
void Patch(const std::string& path, long offset, const std::string& bytes) {
  // Opening with in and out together keeps the file's length and changes only the given bytes;
  // opening for output alone would truncate it.
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(offset);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Matches a substring of any text the scripted UI showed, so a test needs only a telling part of
// the message and not its whole wording.
bool Shows(const testing::ScriptedUi& ui, const std::string& part) {
  for (const std::string& text : ui.texts()) {
    if (text.find(part) != std::string::npos) return true;
  }
  return false;
}

TEST(LoadUserTables, ADamagedMasterListHeaderIsToldWithTheFileAndTheReason) {
  struct Damage {
    const char* what;
    void (*apply)(const std::string& path);
    const char* reason;
  };
  // Each damage hits the header differently: new bytes at offset 0, at 8 or at 16, or a cut to 10
  // bytes. Each case expects its own reason text.
  const Damage damages[] = {
      {"foreign magic", [](const std::string& p) { Patch(p, 0, "NOTATABL"); },
       "not a database table of this program"},
      {"another format version", [](const std::string& p) { Patch(p, 8, std::string("\x63\0\0\0", 4)); },
       "written by another version"},
      {"a changed record count", [](const std::string& p) { Patch(p, 16, std::string("\x05\0\0\0", 4)); },
       "header of the database file is damaged"},
      {"cut inside the header", [](const std::string& p) { std::filesystem::resize_file(p, 10); },
       "too short to be a table"},
  };
  // Both master lists get every damage, each case in a fresh folder with its own scripted UI, so
  // one case's messages never reach the next.
  for (const char* file : {"MJ_PlayerList.wkd", "MJ_YakuList.wkd"}) {
    for (const Damage& d : damages) {
      SCOPED_TRACE(std::string(file) + ": " + d.what);
      testing::ScriptedUi ui;
      ScopedUi useUi(&ui);
      TempFolder dir;
      PutEmptyDatabase(dir.path());
      d.apply(dir.File(file));
      LoadedData data;
      EXPECT_EQ(LoadUserTables(dir.path(), data), err::kDatabaseDamaged);
      EXPECT_FALSE(data.loaded);
      EXPECT_TRUE(Shows(ui, file)) << ::testing::PrintToString(ui.texts());
      EXPECT_TRUE(Shows(ui, d.reason)) << ::testing::PrintToString(ui.texts());
      // The store's error text must name the file as well, not only the messages shown in the UI.
      EXPECT_NE(StoreErrorText().find(file), std::string::npos) << StoreErrorText();
    }
  }
}

TEST(LoadUserTables, NoDatabaseIsSilentAndAPartOfOneIsDamaged) {
  // A first load of the full folder must succeed before the one table is removed, so the second
  // load's result is due to that missing file alone.
  for (TableId missing : kAllTables) {
    const std::string name = InfoOf(missing).fileName;
    SCOPED_TRACE(name);
    testing::ScriptedUi ui;
    ScopedUi useUi(&ui);
    TempFolder dir;
    PutEmptyDatabase(dir.path());
    LoadedData data;
    ASSERT_EQ(LoadUserTables(dir.path(), data), 0);
    EXPECT_TRUE(data.loaded);
    std::filesystem::remove(dir.File(name));
    int32_t rc = LoadUserTables(dir.path(), data);
    if (missing == TableId::GameListIndex) {
      // No game stored: a run that met no game leaves no index.
      EXPECT_EQ(rc, 0);
      // Skips the message checks, since a missing index is no error.
      continue;
    }
    EXPECT_EQ(rc, err::kDatabaseDamaged);
    EXPECT_FALSE(data.loaded);
    EXPECT_TRUE(Shows(ui, name)) << ::testing::PrintToString(ui.texts());
  }
  testing::ScriptedUi ui;
  ScopedUi useUi(&ui);
  TempFolder empty;
  LoadedData data;
  // A folder with none of the tables reads as file not found and shows no message, unlike a folder
  // that lacks only some of them.
  EXPECT_EQ(LoadUserTables(empty.path(), data), err::kFileNotFound);
  EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
}  // namespace kobuto
