/*
 * Checks the master lists module: the player and yaku general lists, table types and table names.
 * It covers the binary store (Put, Get, Exist), CSV import and export in cp932, ID assignment
 * (FindMax, Insert, Merge), and the load and save of all four lists together. Builders make
 * records with Order set to kUnorderedOrder and text cut to its fixed field. Name comparisons use
 * the cp932 bytes. Temporary folders hold the files, a recording UI captures error boxes, and a
 * fault file system makes chosen writes fail.
 */
#include "database/master_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/cp932.h"
#include "common/error_number.h"
#include "common/file_system.h"
#include "common/fixed_bytes.h"
#include "common/ui.h"
#include "database/record_keys.h"
#include "tests/support/fault_file_system.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_folder.h"

namespace kobuto {
namespace {

using testing::FaultFileSystem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

using BoxRecorder = testing::ScriptedUi;

// Builds the path only. Callers read it through ReadBytes when comparing written files with the
// expected ones.
std::string DataPath(const std::string& name) {
  return std::string(KOBUTO_TEST_DATA_DIR) + "/" + name;
}

// The default master files shipped in the program folder.
std::string ResourcesFolder() { return std::string(KOBUTO_TEST_DATA_DIR) + "/../../resources"; }

// Name and DispName get the same text. MasterID and Comment keep their defaults unless a test sets
// them afterwards.
GeneralListRec Entry(int32_t id, std::string_view name, int32_t lastRate = 0) {
  GeneralListRec r;
  r.ID = id;
  r.Order = kUnorderedOrder;
  ToFixedBytes(name, r.Name);
  ToFixedBytes(name, r.DispName);
  r.LastRate = lastRate;
  return r;
}

TakuTypeListRec TakuType(int32_t id, std::string_view name, int32_t players) {
  TakuTypeListRec r;
  r.ID = id;
  r.Order = kUnorderedOrder;
  ToFixedBytes(name, r.Name);
  r.PlayerCount = players;
  return r;
}

TakuNameListRec TakuName(int32_t id, std::string_view name) {
  TakuNameListRec r;
  r.ID = id;
  r.Order = kUnorderedOrder;
  ToFixedBytes(name, r.Name);
  return r;
}

// Decodes each fixed Name field, so tests can compare list order and contents as plain strings.
template <class Rec>
std::vector<std::string> Names(const std::vector<Rec>& list) {
  std::vector<std::string> names;
  for (const Rec& r : list) names.push_back(FromFixedBytes(r.Name));
  return names;
}

// Sizes are compared first, then every byte of every record, including fields a test never set.
template <class Rec>
bool SameBytes(const std::vector<Rec>& a, const std::vector<Rec>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Rec)) == 0;
}

// The cp932 file of a UTF-8 text, as an editor or the program writes it.
void WriteAnsi(const std::string& path, const std::string& utf8) { WriteBytes(path, toAnsi(utf8)); }

// Exist is checked before and after Put for each kind. The stale record in read shows that Get
// replaces what the caller had.
TEST(MasterLists, PutThenGetReturnsTheStoredRecords) {
  TempFolder dir;
  BoxRecorder ui;
  ScopedUi useUi(&ui);
  for (int kind : {kPlayerKind, kYakuKind}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    EXPECT_EQ(ExistGeneralList(kind, dir.path()), kFalse);
    std::vector<GeneralListRec> list = {Entry(2, "b", 1500), Entry(1, "a", -3)};
    ToFixedBytes("メモ", list[1].Comment);
    // Records are written in the order given, with ID 2 before ID 1. The byte comparison after Get
    // shows they are not reordered.
    ASSERT_EQ(PutGeneralList(kind, dir.path(), 2, list), 0);
    EXPECT_EQ(ExistGeneralList(kind, dir.path()), kTrue);
    std::vector<GeneralListRec> read = {Entry(9, "stale")};
    ASSERT_EQ(GetGeneralList(kind, dir.path(), read), 0);
    EXPECT_TRUE(SameBytes(read, list));  // stored as given, not sorted
  }
  // The two kinds are two lists.
  std::vector<GeneralListRec> players;
  // Overwriting the player list with one entry leaves the yaku list written in the loop at two
  // entries, so each kind has its own file.
  ASSERT_EQ(PutGeneralList(kPlayerKind, dir.path(), 1, {Entry(5, "only")}), 0);
  ASSERT_EQ(GetGeneralList(kPlayerKind, dir.path(), players), 0);
  ASSERT_EQ(players.size(), 1u);
  std::vector<GeneralListRec> yaku;
  ASSERT_EQ(GetGeneralList(kYakuKind, dir.path(), yaku), 0);
  EXPECT_EQ(yaku.size(), 2u);

  std::vector<TakuTypeListRec> types = {TakuType(1, "東風戦", 4), TakuType(2, "三人打ち", 3)};
  ASSERT_EQ(PutTakuTypeList(dir.path(), 2, types), 0);
  std::vector<TakuTypeListRec> typesRead;
  ASSERT_EQ(GetTakuTypeList(dir.path(), typesRead), 0);
  EXPECT_TRUE(SameBytes(typesRead, types));

  std::vector<TakuNameListRec> names = {TakuName(1, "一般卓"), TakuName(2, "ランキング卓")};
  ASSERT_EQ(PutTakuNameList(dir.path(), 1, names), 0);  // the count decides
  std::vector<TakuNameListRec> namesRead;
  ASSERT_EQ(GetTakuNameList(dir.path(), namesRead), 0);
  EXPECT_EQ(Names(namesRead), std::vector<std::string>{"一般卓"});
  EXPECT_TRUE(ui.boxes().empty());
}

// None of the three Get procedures treats a missing file as an error box. Each one clears its list
// and returns kFileNotFound.
TEST(MasterLists, ListNotStoredReadsEmptyWithoutABox) {
  TempFolder dir;
  BoxRecorder ui;
  ScopedUi useUi(&ui);
  std::vector<GeneralListRec> general = {Entry(1, "x")};
  EXPECT_EQ(GetGeneralList(kYakuKind, dir.path(), general), err::kFileNotFound);
  EXPECT_TRUE(general.empty());
  std::vector<TakuTypeListRec> types = {TakuType(1, "x", 4)};
  EXPECT_EQ(GetTakuTypeList(dir.path(), types), err::kFileNotFound);
  EXPECT_TRUE(types.empty());
  std::vector<TakuNameListRec> names = {TakuName(1, "x")};
  EXPECT_EQ(GetTakuNameList(dir.path(), names), err::kFileNotFound);
  EXPECT_TRUE(names.empty());
  EXPECT_TRUE(ui.boxes().empty());
}

// Only kPlayerKind and kYakuKind are accepted. Here -1, 2 and 7 are all refused, with different
// behaviour for the CSV procedures and the store procedures.
TEST(MasterLists, UnknownKindIsRefused) {
  TempFolder dir;
  BoxRecorder ui;
  ScopedUi useUi(&ui);
  std::vector<GeneralListRec> list = {Entry(1, "x")};
  for (int kind : {-1, 2, 7}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    // The recorder is cleared for each kind, so the two-box count below belongs to that kind
    // alone.
    ui.Clear();
    EXPECT_EQ(ExistGeneralList(kind, dir.path()), kFalse);
    // The CSV procedures do nothing at all.
    EXPECT_EQ(PutGeneralListCsv(kind, dir.path(), list), 0);
    EXPECT_EQ(GetGeneralListCsv(kind, dir.path(), list), 0);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_TRUE(ui.boxes().empty());
    // Neither CSV call created any file in the folder.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    // The store procedures report the bad call.
    EXPECT_EQ(PutGeneralList(kind, dir.path(), 1, list), err::kInvalidCall);
    std::vector<GeneralListRec> read = {Entry(1, "x")};
    // Get still clears its output list when it refuses the kind.
    EXPECT_EQ(GetGeneralList(kind, dir.path(), read), err::kInvalidCall);
    EXPECT_TRUE(read.empty());
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[0].rfind("PutGeneralList: ", 0), 0u) << ui.boxes()[0];
    EXPECT_EQ(ui.boxes()[1].rfind("GetGeneralList: ", 0), 0u) << ui.boxes()[1];
  }
}

// One bit pattern in the last byte is flipped. The read must report damage, clear the list, show
// one box and leave the file as it found it.
TEST(MasterLists, DamagedListIsReportedAndLeftAlone) {
  TempFolder dir;
  BoxRecorder ui;
  ScopedUi useUi(&ui);
  ASSERT_EQ(PutTakuNameList(dir.path(), 1, {TakuName(1, "一般卓")}), 0);
  std::string path = dir.File("MJ_TakuNameList.wkd");
  std::string damaged = ReadBytes(path);
  damaged.back() ^= 0x55;
  WriteBytes(path, damaged);
  std::vector<TakuNameListRec> list = {TakuName(3, "x")};
  EXPECT_EQ(GetTakuNameList(dir.path(), list), err::kDatabaseDamaged);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(ReadBytes(path), damaged);
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ui.boxes()[0].rfind("GetTakuNameList: ", 0), 0u) << ui.boxes()[0];
}

// Holds the expected value of each field that CSV import fills, so a case can state a whole record
// in one line.
struct GeneralExpect {
  int32_t id, order, masterID;
  std::string name, dispName;
  int32_t lastRate;
  std::string comment;
};

// The first line is always skipped as a header, whatever it says. CR LF, lone LF and lone CR each
// end a line. Blank lines give no entry. The last line needs no line end.
TEST(GeneralListCsv, ReadsEveryLineAfterTheHeader) {
  const std::string kHeader = "ＩＤ,順序,マスターID,名前,表示名,コメント";
  const std::string kLong40 = "0123456789012345678901234567890123456789";
  struct Case {
    const char* what;
    int kind;
    std::string text;
    std::vector<GeneralExpect> expected;
  } cases[] = {
      {"empty file", kYakuKind, "", {}},
      {"header only", kYakuKind, kHeader + "\r\n", {}},
      {"header without line end", kYakuKind, kHeader, {}},
      {"CR LF lines",
       kYakuKind,
       kHeader + "\r\n1,1,0,リーチ,リーチ,\r\n2,2,0,一発,一発,メモ\r\n",
       {{1, 1, 0, "リーチ", "リーチ", 0, ""}, {2, 2, 0, "一発", "一発", 0, "メモ"}}},
      {"lone LF and lone CR",
       kYakuKind,
       kHeader + "\n1,1,0,a,a,\r2,2,0,b,b,\n",
       {{1, 1, 0, "a", "a", 0, ""}, {2, 2, 0, "b", "b", 0, ""}}},
      {"last line without end",
       kYakuKind,
       kHeader + "\r\n5,6,7,x,y,z",
       {{5, 6, 7, "x", "y", 0, "z"}}},
      {"missing columns stay zero", kYakuKind, kHeader + "\r\n9,3\r\n", {{9, 3, 0, "", "", 0, ""}}},
      {"extra columns are ignored",
       kYakuKind,
       kHeader + "\r\n1,2,3,n,d,c,extra,more\r\n",
       {{1, 2, 3, "n", "d", 0, "c"}}},
      {"non-numeric numbers become 0",
       kYakuKind,
       kHeader + "\r\nabc,1x,&H10,n,d,c\r\n",
       {{0, 0, 16, "n", "d", 0, "c"}}},
      {"number out of the Long range becomes 0",
       kYakuKind,
       kHeader + "\r\n2147483648,2147483647,-2147483648,n,d,\r\n",
       {{0, 2147483647, -2147483648, "n", "d", 0, ""}}},
      {"blank lines are no entries",
       kYakuKind,
       kHeader + "\r\n\r\n1,1,0,a,a,\r\n\r\n\n",
       {{1, 1, 0, "a", "a", 0, ""}}},
      {"spaces stay in texts",
       kYakuKind,
       kHeader + "\r\n 7 ,1,0, a ,b ,\r\n",
       {{7, 1, 0, " a ", "b ", 0, ""}}},
      {"texts are cut to their field",
       kYakuKind,
       kHeader + "\r\n1,1,0," + kLong40 + "," + kLong40 + "," + kLong40 + "\r\n",
       {{1, 1, 0, kLong40.substr(0, 32), kLong40.substr(0, 20), 0, kLong40.substr(0, 20)}}},
      {"the player file has the LastRate column",
       kPlayerKind,
       "ＩＤ,順序,マスターID,名前,表示名,最終Ｒ値,コメント\r\n4,999999,0,東家,とん,1650,常連\r\n",
       {{4, 999999, 0, "東家", "とん", 1650, "常連"}}},
      {"the yaku file has none",
       kYakuKind,
       kHeader + "\r\n4,999999,0,東家,とん,1650,常連\r\n",
       {{4, 999999, 0, "東家", "とん", 0, "1650"}}},
  };
  BoxRecorder ui;
  ScopedUi useUi(&ui);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    // The file name depends on the kind, and the text is written in cp932 as the reader expects.
    WriteAnsi(dir.File(c.kind == kPlayerKind ? "MJ_PlayerList.csv" : "MJ_YakuList.csv"), c.text);
    std::vector<GeneralListRec> list = {Entry(99, "stale")};
    ASSERT_EQ(GetGeneralListCsv(c.kind, dir.path(), list), 0);
    ASSERT_EQ(list.size(), c.expected.size());
    for (size_t i = 0; i < list.size(); ++i) {
      const GeneralListRec& r = list[i];
      const GeneralExpect& e = c.expected[i];
      SCOPED_TRACE("record " + std::to_string(i));
      EXPECT_EQ(r.ID, e.id);
      EXPECT_EQ(r.Order, e.order);
      EXPECT_EQ(r.MasterID, e.masterID);
      EXPECT_EQ(FromFixedBytes(r.Name), e.name);
      EXPECT_EQ(FromFixedBytes(r.DispName), e.dispName);
      EXPECT_EQ(r.LastRate, e.lastRate);
      EXPECT_EQ(FromFixedBytes(r.Comment), e.comment);
      // The reserved bytes must equal those of a default-built record, so import leaves them at
      // their default.
      GeneralListRec zero;
      EXPECT_EQ(std::memcmp(r.reserved, zero.reserved, sizeof(zero.reserved)), 0);
    }
  }
  EXPECT_TRUE(ui.boxes().empty());
}

// A missing file, or a missing folder, is a quiet -1. A folder standing where the file should be
// is a real access failure and shows a box.
TEST(GeneralListCsv, MissingOrUnreadableFile) {
  BoxRecorder ui;
  ScopedUi useUi(&ui);
  TempFolder dir;
  struct Case {
    const char* what;
    std::string folder;
    int32_t expected;
    size_t boxes;
  } cases[] = {
      {"no file", dir.path(), -1, 0},
      {"no folder", dir.File("missing"), -1, 0},
      {"a folder in the file's place", dir.File("blocked"), err::kPathFileAccess, 1},
  };
  // Creates a directory named MJ_YakuList.csv inside "blocked", so opening it as a file fails.
  std::filesystem::create_directories(dir.File("blocked") + "/MJ_YakuList.csv");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.Clear();
    std::vector<GeneralListRec> list = {Entry(1, "stale")};
    EXPECT_EQ(GetGeneralListCsv(kYakuKind, c.folder, list), c.expected);
    // Even on failure the caller's stale entry is removed.
    EXPECT_TRUE(list.empty());
    ASSERT_EQ(ui.boxes().size(), c.boxes);
    if (c.boxes) {
      EXPECT_EQ(ui.boxes()[0].rfind("GetGeneralListCsv: ", 0), 0u) << ui.boxes()[0];
    }
  }
}

// Type rows are ID, Order, name and player count, and name rows are ID, Order and name. The first
// line is skipped as a header even when it is just "h".
TEST(TakuListCsv, ReadsTypesAndNames) {
  struct TypeCase {
    const char* what;
    std::string text;
    std::vector<std::tuple<int32_t, int32_t, std::string, int32_t>> expected;
  } typeCases[] = {
      {"header only", "卓種別ID,順序,卓種別,参加人数\r\n", {}},
      {"types",
       "卓種別ID,順序,卓種別,参加人数\r\n1,1,東風戦,4\r\n3,999999,三人打ち,3\r\n",
       {{1, 1, "東風戦", 4}, {3, 999999, "三人打ち", 3}}},
      {"name cut to 8 bytes, missing count", "h\n2,2,東南戦東南戦\n", {{2, 2, "東南戦東", 0}}},
      {"extra column", "h\r\n1,2,x,4,9\r\n", {{1, 2, "x", 4}}},
  };
  for (const TypeCase& c : typeCases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    WriteAnsi(dir.File("MJ_TakuTypeList.csv"), c.text);
    std::vector<TakuTypeListRec> list;
    ASSERT_EQ(GetTakuTypeListCsv(dir.path(), list), 0);
    ASSERT_EQ(list.size(), c.expected.size());
    for (size_t i = 0; i < list.size(); ++i) {
      EXPECT_EQ(list[i].ID, std::get<0>(c.expected[i])) << i;
      EXPECT_EQ(list[i].Order, std::get<1>(c.expected[i])) << i;
      EXPECT_EQ(FromFixedBytes(list[i].Name), std::get<2>(c.expected[i])) << i;
      EXPECT_EQ(list[i].PlayerCount, std::get<3>(c.expected[i])) << i;
    }
  }

  struct NameCase {
    const char* what;
    std::string text;
    std::vector<std::tuple<int32_t, int32_t, std::string>> expected;
  } nameCases[] = {
      {"header only", "卓名称ID,順序,卓名称", {}},
      {"names",
       "卓名称ID,順序,卓名称\r\n1,1,一般卓\r\n2,x,ランキング卓\r",
       {{1, 1, "一般卓"}, {2, 0, "ランキング卓"}}},
      {"missing name", "h\r\n5\r\n", {{5, 0, ""}}},
  };
  for (const NameCase& c : nameCases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    WriteAnsi(dir.File("MJ_TakuNameList.csv"), c.text);
    std::vector<TakuNameListRec> list;
    ASSERT_EQ(GetTakuNameListCsv(dir.path(), list), 0);
    ASSERT_EQ(list.size(), c.expected.size());
    for (size_t i = 0; i < list.size(); ++i) {
      EXPECT_EQ(list[i].ID, std::get<0>(c.expected[i])) << i;
      EXPECT_EQ(list[i].Order, std::get<1>(c.expected[i])) << i;
      EXPECT_EQ(FromFixedBytes(list[i].Name), std::get<2>(c.expected[i])) << i;
    }
  }

  // When neither file exists, both readers return -1 and clear their lists.
  TempFolder empty;
  std::vector<TakuTypeListRec> types = {TakuType(1, "x", 4)};
  EXPECT_EQ(GetTakuTypeListCsv(empty.path(), types), -1);
  EXPECT_TRUE(types.empty());
  std::vector<TakuNameListRec> names = {TakuName(1, "x")};
  EXPECT_EQ(GetTakuNameListCsv(empty.path(), names), -1);
  EXPECT_TRUE(names.empty());
}

// The first name holds a comma, a multibyte text and trailing spaces. The second entry has an
// empty DispName, a MasterID and a negative LastRate. The output must match the expected files
// byte for byte.
TEST(MasterListsCsv, FilesAreByteExact) {
  TempFolder dir;
  std::vector<GeneralListRec> general = {Entry(3, "東家,さん  "), Entry(12, "Bob")};
  general[0].Order = 1;
  ToFixedBytes("とん", general[0].DispName);
  general[0].LastRate = 1650;
  ToFixedBytes("常連", general[0].Comment);
  general[1].MasterID = 3;
  ToFixedBytes("", general[1].DispName);
  general[1].LastRate = -20;
  ASSERT_EQ(PutGeneralListCsv(kPlayerKind, dir.path(), general), 0);
  // The same records are exported as yaku. The yaku file has no LastRate column, so its expected
  // file differs from the player file.
  ASSERT_EQ(PutGeneralListCsv(kYakuKind, dir.path(), general), 0);

  std::vector<TakuTypeListRec> types = {TakuType(1, "東風戦", 4), TakuType(2, "三人打ち", 3)};
  types[0].Order = 1;
  ASSERT_EQ(PutTakuTypeListCsv(dir.path(), types), 0);
  std::vector<TakuNameListRec> names = {TakuName(1, "一般卓"), TakuName(7, "ランキング卓")};
  names[0].Order = 1;
  ASSERT_EQ(PutTakuNameListCsv(dir.path(), names), 0);

  for (const char* name :
       {"MJ_PlayerList.csv", "MJ_YakuList.csv", "MJ_TakuTypeList.csv", "MJ_TakuNameList.csv"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadBytes(dir.File(name)),
              ReadBytes(DataPath(std::string("master_lists_csv/") + name)));
  }
}

// An empty list still writes a file holding exactly its header line in cp932, followed by CR LF.
TEST(MasterListsCsv, EmptyListsWriteTheHeaderOnly) {
  TempFolder dir;
  ASSERT_EQ(PutGeneralListCsv(kPlayerKind, dir.path(), {}), 0);
  ASSERT_EQ(PutGeneralListCsv(kYakuKind, dir.path(), {}), 0);
  ASSERT_EQ(PutTakuTypeListCsv(dir.path(), {}), 0);
  ASSERT_EQ(PutTakuNameListCsv(dir.path(), {}), 0);
  struct Case {
    const char* file;
    const char* header;
  } cases[] = {
      {"MJ_PlayerList.csv", "ＩＤ,順序,マスターID,名前,表示名,最終Ｒ値,コメント"},
      {"MJ_YakuList.csv", "ＩＤ,順序,マスターID,名前,表示名,コメント"},
      {"MJ_TakuTypeList.csv", "卓種別ID,順序,卓種別,参加人数"},
      {"MJ_TakuNameList.csv", "卓名称ID,順序,卓名称"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(ReadBytes(dir.File(c.file)), toAnsi(std::string(c.header) + "\r\n"));
  }
}

// Export followed by import must give byte-identical records. Every field the writer emits is read
// back into the same place, and no field is lost or changed.
TEST(MasterListsCsv, ExportReadsBackAsTheSameRecords) {
  TempFolder dir;
  std::vector<GeneralListRec> players = {Entry(4, "東家", 1700), Entry(9, "南家", -5)};
  players[1].MasterID = 4;
  ToFixedBytes("ひとこと", players[1].Comment);
  ASSERT_EQ(PutGeneralListCsv(kPlayerKind, dir.path(), players), 0);
  std::vector<GeneralListRec> read;
  ASSERT_EQ(GetGeneralListCsv(kPlayerKind, dir.path(), read), 0);
  EXPECT_TRUE(SameBytes(read, players));

  std::vector<TakuTypeListRec> types = {TakuType(1, "東風戦", 4), TakuType(5, "三人打ち", 3)};
  ASSERT_EQ(PutTakuTypeListCsv(dir.path(), types), 0);
  std::vector<TakuTypeListRec> typesRead;
  ASSERT_EQ(GetTakuTypeListCsv(dir.path(), typesRead), 0);
  EXPECT_TRUE(SameBytes(typesRead, types));
}

// Each writer gets a folder that does not exist. It must return nonzero and show one box starting
// with its own procedure name.
TEST(MasterListsCsv, UnwritableFolderShowsTheBox) {
  BoxRecorder ui;
  ScopedUi useUi(&ui);
  struct Case {
    const char* proc;
    std::function<int32_t()> call;
  } cases[] = {
      {"PutGeneralListCsv",
       [] { return PutGeneralListCsv(kYakuKind, "/nonexistent-folder/x", {}); }},
      {"PutTakuTypeListCsv", [] { return PutTakuTypeListCsv("/nonexistent-folder/x", {}); }},
      {"PutTakuNameListCsv", [] { return PutTakuNameListCsv("/nonexistent-folder/x", {}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.proc);
    ui.Clear();
    EXPECT_NE(c.call(), 0);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].rfind(std::string(c.proc) + ": ", 0), 0u) << ui.boxes()[0];
  }
}

// FindMax never returns less than 0. For {-4, 0, -1} the result is 0, so the next ID handed out is
// 1.
TEST(MasterLists, FindMaxIsTheGreatestID) {
  struct Case {
    const char* what;
    std::vector<int32_t> ids;
    int32_t expected;
  } cases[] = {
      {"empty", {}, 0},
      {"one", {5}, 5},
      {"unordered", {3, 17, 9}, 17},
      {"largest Long", {1, 2147483647}, 2147483647},
      // New IDs must never be 0 ("none") or below.
      {"no positive ID", {-4, 0, -1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<GeneralListRec> general;
    std::vector<TakuTypeListRec> types;
    std::vector<TakuNameListRec> names;
    for (int32_t id : c.ids) {
      general.push_back(Entry(id, "n"));
      types.push_back(TakuType(id, "n", 4));
      names.push_back(TakuName(id, "n"));
    }
    // All three list types must agree on each case.
    EXPECT_EQ(FindGeneralListMax(general), c.expected);
    EXPECT_EQ(FindTakuTypeListMax(types), c.expected);
    EXPECT_EQ(FindTakuNameListMax(names), c.expected);
  }
}

// Each case starts from A (ID 5) and B (ID 17), sorted by name, with maxID 17. A known name keeps
// its ID and only its LastRate changes. A new name gets maxID plus 1, and maxID moves up with it.
TEST(MergeGeneralList, KnownNamesKeepTheirIDsAndNewNamesGetTheNext) {
  // Exactly 32 bytes, the size of the Name field, so any text after it is cut off on insert.
  const std::string kStem(32, 'x');  // a name filling the whole field
  struct New {
    std::string name;
    int32_t lastRate;
  };
  struct Case {
    const char* what;
    std::vector<New> newRecs;
    std::vector<int32_t> ids;  // the IDs the new records learn
    int32_t maxAfter;
    std::vector<std::pair<std::string, int32_t>> list;  // name and LastRate, by name
  } cases[] = {
      {"a known name updates only its LastRate",
       {{"A", 1600}},
       {5},
       17,
       {{"A", 1600}, {"B", 1500}}},
      {"two new names after 17 get 18 and 19 in their order",
       {{"Z", 1}, {"C", 2}},
       {18, 19},
       19,
       {{"A", 1400}, {"B", 1500}, {"C", 2}, {"Z", 1}}},
      {"known and new mixed",
       {{"B", 1510}, {"New", 0}, {"A", 1410}},
       {17, 18, 5},
       18,
       {{"A", 1410}, {"B", 1510}, {"New", 0}}},
      {"the same new name twice is one entry",
       {{"N", 10}, {"N", 20}},
       {18, 18},
       18,
       {{"A", 1400}, {"B", 1500}, {"N", 20}}},
      {"names that differ only after 32 bytes are one entry",
       {{kStem + "first", 1}, {kStem + "second", 2}},
       {18, 18},
       18,
       {{"A", 1400}, {"B", 1500}, {kStem, 2}}},
      {"nothing to merge", {}, {}, 17, {{"A", 1400}, {"B", 1500}}},
  };
  BoxRecorder ui;
  ScopedUi useUi(&ui);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<GeneralListRec> list = {Entry(5, "A", 1400), Entry(17, "B", 1500)};
    list[0].Order = 2;
    list[0].MasterID = 17;
    ToFixedBytes("えー", list[0].DispName);
    ToFixedBytes("c", list[0].Comment);
    // Sorted by name first, because entries are found with Wk_FindGeneralListName.
    Wk_SortGeneralListName(list);
    int32_t maxID = FindGeneralListMax(list);
    ASSERT_EQ(maxID, 17);

    std::vector<GeneralListRec> newRecs;
    for (const New& n : c.newRecs) newRecs.push_back(Entry(0, n.name, n.lastRate));
    // Status starts at -7, so the check below shows that Merge sets it to 0 on success.
    int32_t status = -7;
    // The return value is the size of the list after the merge.
    EXPECT_EQ(MergeGeneralList(list, newRecs, maxID, &status), static_cast<int32_t>(c.list.size()));
    EXPECT_EQ(status, 0);
    std::vector<int32_t> ids;
    for (const GeneralListRec& r : newRecs) ids.push_back(r.ID);
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(maxID, c.maxAfter);

    ASSERT_EQ(list.size(), c.list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      SCOPED_TRACE("entry " + std::to_string(i));
      EXPECT_EQ(FromFixedBytes(list[i].Name), c.list[i].first);
      EXPECT_EQ(list[i].LastRate, c.list[i].second);
      // Still sorted and searchable by name.
      EXPECT_EQ(Wk_FindGeneralListName(list[i], list), static_cast<int32_t>(i));
    }
    // The known entry keeps everything but LastRate, and the caller learns all of it.
    const GeneralListRec& a = list[0];
    EXPECT_EQ(a.ID, 5);
    EXPECT_EQ(a.Order, 2);
    EXPECT_EQ(a.MasterID, 17);
    EXPECT_EQ(FromFixedBytes(a.DispName), "えー");
    EXPECT_EQ(FromFixedBytes(a.Comment), "c");
    // Only the record that matched the known entry A is checked. It must equal the stored entry
    // byte for byte, not just in its ID.
    for (const GeneralListRec& r : newRecs) {
      if (r.ID == 5) {
        EXPECT_EQ(std::memcmp(&r, &a, sizeof(r)), 0);
      }
    }
  }
  EXPECT_TRUE(ui.boxes().empty());
}

// Steps: m gets ID 1, c gets 2, x gets 3. The repeated c finds ID 2 and the count stays 3. Then a
// gets 4, and m finds 1. Each call returns the list size.
TEST(InsertGeneralList, NewEntryJoinsTheListInNameOrder) {
  std::vector<GeneralListRec> list;
  int32_t maxID = 0;
  struct Step {
    const char* name;
    int32_t id;
    int32_t count;
  } steps[] = {{"m", 1, 1}, {"c", 2, 2}, {"x", 3, 3}, {"c", 2, 3}, {"a", 4, 4}, {"m", 1, 4}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    GeneralListRec rec = Entry(0, s.name);
    EXPECT_EQ(InsertGeneralList(list, rec, maxID), s.count);
    EXPECT_EQ(rec.ID, s.id);
  }
  // The list stays in name order whatever order the entries were inserted in.
  EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "c", "m", "x"}));
  EXPECT_EQ(maxID, 4);
  // A new entry is stored as given, with its new ID.
  EXPECT_EQ(list[0].Order, kUnorderedOrder);
  EXPECT_EQ(FromFixedBytes(list[0].DispName), "a");
}

// The only entry already holds the largest int32 ID, so a new name has no ID left to take.
TEST(InsertGeneralList, NoIDBeyondTheLongRange) {
  BoxRecorder ui;
  ScopedUi useUi(&ui);
  std::vector<GeneralListRec> list = {Entry(std::numeric_limits<int32_t>::max(), "top")};
  int32_t maxID = FindGeneralListMax(list);
  GeneralListRec rec = Entry(0, "new");
  int32_t status = 0;
  // The list is unchanged at one entry. The status reports kOverflow, rec.ID stays 0, maxID is not
  // moved, and one box names InsertGeneralList.
  EXPECT_EQ(InsertGeneralList(list, rec, maxID, &status), 1);  // the count reached
  EXPECT_EQ(status, err::kOverflow);
  EXPECT_EQ(rec.ID, 0);
  EXPECT_EQ(maxID, std::numeric_limits<int32_t>::max());
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ui.boxes()[0].rfind("InsertGeneralList: ", 0), 0u) << ui.boxes()[0];

  // A known name still finds its entry.
  GeneralListRec known = Entry(0, "top", 1234);
  // A known name needs no new ID, so the same call succeeds and resets status to 0.
  EXPECT_EQ(InsertGeneralList(list, known, maxID, &status), 1);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(known.ID, std::numeric_limits<int32_t>::max());

  // The merge passes the first failure on and goes on with the rest.
  std::vector<GeneralListRec> newRecs = {Entry(0, "p"), Entry(0, "top")};
  // "p" overflows and "top" is found. The result is still one entry, status keeps the overflow
  // from "p", and "top" still learns its ID.
  EXPECT_EQ(MergeGeneralList(list, newRecs, maxID, &status), 1);
  EXPECT_EQ(status, err::kOverflow);
  EXPECT_EQ(newRecs[1].ID, std::numeric_limits<int32_t>::max());

  // Table types and table names report the same overflow when their largest ID is already taken.
  std::vector<TakuTypeListRec> types = {TakuType(std::numeric_limits<int32_t>::max(), "t", 4)};
  int32_t typeMax = FindTakuTypeListMax(types);
  TakuTypeListRec type = TakuType(0, "u", 4);
  EXPECT_EQ(InsertTakuTypeList(types, type, typeMax, &status), 1);
  EXPECT_EQ(status, err::kOverflow);
  std::vector<TakuNameListRec> names = {TakuName(std::numeric_limits<int32_t>::max(), "t")};
  int32_t nameMax = FindTakuNameListMax(names);
  TakuNameListRec name = TakuName(0, "u");
  EXPECT_EQ(InsertTakuNameList(names, name, nameMax, &status), 1);
  EXPECT_EQ(status, err::kOverflow);
}

// Types start with 東風戦 (ID 2) and 三人打ち (ID 7), so typeMax is 7. A known name copies the stored
// entry back into the caller's record and changes nothing in the list.
TEST(InsertTakuLists, KnownEntryIsOnlyCopiedBack) {
  std::vector<TakuTypeListRec> types = {TakuType(2, "東風戦", 4), TakuType(7, "三人打ち", 3)};
  types[0].Order = 1;
  Wk_SortTakuTypeListName(types);
  int32_t typeMax = FindTakuTypeListMax(types);
  struct TypeCase {
    const char* name;
    int32_t players;
    int32_t id, count, storedPlayers;
  } typeCases[] = {
      {"東風戦", 3, 2, 2, 4},        // the stored entry is not changed
      {"東南戦", 4, 8, 3, 4},        // new
      {"三人打ちです", 4, 7, 3, 3},  // cut to 8 bytes: a known name
      {"", 0, 9, 4, 0},
  };
  for (const TypeCase& c : typeCases) {
    SCOPED_TRACE(c.name);
    TakuTypeListRec rec = TakuType(0, c.name, c.players);
    EXPECT_EQ(InsertTakuTypeList(types, rec, typeMax), c.count);
    EXPECT_EQ(rec.ID, c.id);
    int32_t at = Wk_FindTakuTypeListName(rec, types);
    ASSERT_GE(at, 0);
    EXPECT_EQ(types[at].PlayerCount, c.storedPlayers);
    // After the call, the caller's record and the stored entry are identical byte for byte.
    EXPECT_EQ(std::memcmp(&types[at], &rec, sizeof(rec)), 0);
  }
  EXPECT_EQ(types[0].Order, kUnorderedOrder);  // "" sorts first
  EXPECT_EQ(typeMax, 9);

  // Starting from an empty list, nameMax is 0, so the first two names get IDs 1 and 2. The
  // repeated name finds ID 1 and the count stays 2.
  std::vector<TakuNameListRec> names;
  int32_t nameMax = FindTakuNameListMax(names);
  struct NameCase {
    const char* name;
    int32_t id, count;
  } nameCases[] = {{"一般卓", 1, 1}, {"ランキング卓", 2, 2}, {"一般卓", 1, 2}};
  for (const NameCase& c : nameCases) {
    SCOPED_TRACE(c.name);
    TakuNameListRec rec = TakuName(0, c.name);
    EXPECT_EQ(InsertTakuNameList(names, rec, nameMax), c.count);
    EXPECT_EQ(rec.ID, c.id);
  }
  // The order checked is a raw byte comparison of the whole Name field.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const auto& a, const auto& b) {
    return std::memcmp(a.Name, b.Name, sizeof(a.Name)) < 0;
  }));
}

// Writes the three default files into folder.
void WriteDefaults(const std::string& folder) {
  // The defaults give yaku IDs up to 3, type IDs up to 2, and name IDs 1 and 4, so the largest
  // name ID is 4, not the count of 2. No player file is written.
  WriteAnsi(
      folder + "/MJ_YakuList.csv",
      "ＩＤ,順序,マスターID,名前,表示名,コメント\r\n1,1,0,リーチ,リーチ,\r\n2,2,0,一発,一発,\r\n"
      "3,3,0,ドラ1,ドラ1,\r\n");
  WriteAnsi(folder + "/MJ_TakuTypeList.csv",
            "卓種別ID,順序,卓種別,参加人数\r\n1,1,東風戦,4\r\n2,2,東南戦,4\r\n");
  WriteAnsi(folder + "/MJ_TakuNameList.csv",
            "卓名称ID,順序,卓名称\r\n1,1,一般卓\r\n4,2,ランキング卓\r\n");
}

// Used where the expected name order of multibyte texts is not plain to see.
std::vector<std::string> SortedNames(std::vector<std::string> names) {
  // Name order is the order of the cp932 bytes.
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return toAnsi(a) < toAnsi(b); });
  return names;
}

// Each list comes from the user's store if it was stored there, even empty. Otherwise it comes
// from the default CSV in the program folder. Every list ends up sorted by name, and each max is
// the greatest ID. There is no default player file, so players stay empty unless stored.
TEST(LoadMasterLists, StoredListsFirstThenTheDefaultFiles) {
  using Names_ = std::vector<std::string>;
  struct Case {
    const char* what;
    std::function<void(const std::string& user)> store;
    bool defaults;
    int32_t status;
    Names_ players, yaku, types, names;
    int32_t maxes[4];
    size_t boxes;
  } cases[] = {
      {"a new user takes the defaults",
       [](const std::string&) {},
       true,
       0,
       {},
       {"ドラ1", "リーチ", "一発"},
       {"東南戦", "東風戦"},
       {"ランキング卓", "一般卓"},
       {0, 3, 2, 4},
       0},
      {"no defaults either: empty lists",
       [](const std::string&) {},
       false,
       0,
       {},
       {},
       {},
       {},
       {0, 0, 0, 0},
       0},
      {"stored lists win, sorted by name",
       [](const std::string& user) {
         // The return values of the Put calls are not checked here. The expectations below show
         // whether the writes happened.
         PutGeneralList(kPlayerKind, user, 3, {Entry(3, "c"), Entry(9, "a"), Entry(1, "b")});
         PutGeneralList(kYakuKind, user, 2, {Entry(40, "白"), Entry(2, "中")});
         PutTakuTypeList(user, 1, {TakuType(6, "三人打ち", 3)});
         PutTakuNameList(user, 1, {TakuName(2, "一般卓")});
       },
       true,
       0,
       {"a", "b", "c"},
       SortedNames({"白", "中"}),
       {"三人打ち"},
       {"一般卓"},
       {9, 40, 6, 2},
       0},
      {"a stored empty list is not replaced",
       [](const std::string& user) { PutGeneralList(kYakuKind, user, 0, {}); },
       true,
       0,
       {},
       {},
       {"東南戦", "東風戦"},
       {"ランキング卓", "一般卓"},
       {0, 0, 2, 4},
       0},
      {"a damaged yaku list stops the run instead of giving way to the defaults",
       [](const std::string& user) {
         PutGeneralList(kYakuKind, user, 1, {Entry(30, "白")});
         std::string path = user + "/MJ_YakuList.wkd";
         std::string bytes = ReadBytes(path);
         bytes.back() ^= 0x01;
         WriteBytes(path, bytes);
       },
       true,
       err::kDatabaseDamaged,
       {},
       {},
       {"東南戦", "東風戦"},
       {"ランキング卓", "一般卓"},
       {0, 0, 2, 4},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoxRecorder ui;
    ScopedUi useUi(&ui);
    TempFolder user, program;
    c.store(user.path());
    if (c.defaults) WriteDefaults(program.path());
    // Records the bytes of every user file before loading, so the check below can show that
    // loading wrote nothing.
    std::map<std::string, std::string> before;
    for (const auto& f : std::filesystem::directory_iterator(user.path())) {
      before[f.path().string()] = ReadBytes(f.path().string());
    }
    MasterLists lists;
    // The stale player entry must be replaced, even where the expected player list is empty.
    lists.players = {Entry(1, "stale")};
    EXPECT_EQ(LoadMasterLists(user.path(), program.path(), lists), c.status);
    EXPECT_EQ(Names(lists.players), c.players);
    EXPECT_EQ(Names(lists.yaku), c.yaku);
    EXPECT_EQ(Names(lists.takuTypes), c.types);
    EXPECT_EQ(Names(lists.takuNames), c.names);
    EXPECT_EQ(lists.playerMax, c.maxes[0]);
    EXPECT_EQ(lists.yakuMax, c.maxes[1]);
    EXPECT_EQ(lists.takuTypeMax, c.maxes[2]);
    EXPECT_EQ(lists.takuNameMax, c.maxes[3]);
    EXPECT_EQ(ui.boxes().size(), c.boxes);
    // Loading never writes.
    for (const auto& [path, bytes] : before) EXPECT_EQ(ReadBytes(path), bytes) << path;
  }
}

// Saving and then loading with the user folder as both folders gives back the players, yaku and
// names byte for byte, because those lists are already in name order. Types are sorted by name on
// load, which puts ID 2 first.
TEST(SaveMasterLists, StoresAllFourWithTheirSizes) {
  TempFolder user;
  MasterLists lists;
  lists.players = {Entry(1, "a", 1500), Entry(2, "b")};
  lists.yaku = {Entry(1, "リーチ")};
  lists.takuTypes = {TakuType(1, "東風戦", 4), TakuType(2, "三人打ち", 3)};
  lists.takuNames = {TakuName(1, "一般卓")};
  ASSERT_EQ(SaveMasterLists(user.path(), lists), 0);
  MasterLists read;
  ASSERT_EQ(LoadMasterLists(user.path(), user.path(), read), 0);
  EXPECT_TRUE(SameBytes(read.players, lists.players));
  EXPECT_TRUE(SameBytes(read.yaku, lists.yaku));
  EXPECT_TRUE(SameBytes(read.takuNames, lists.takuNames));
  ASSERT_EQ(read.takuTypes.size(), 2u);  // sorted by name on loading
  EXPECT_EQ(read.takuTypes[0].ID, 2);

  // Empty lists are stored too, as empty tables.
  ASSERT_EQ(SaveMasterLists(user.path(), MasterLists()), 0);
  EXPECT_EQ(ExistGeneralList(kYakuKind, user.path()), kTrue);
  ASSERT_EQ(LoadMasterLists(user.path(), user.path(), read), 0);
  EXPECT_TRUE(read.yaku.empty());
  EXPECT_TRUE(read.takuTypes.empty());
}

// The fault file system fails the chosen file operation with kDiskFull. Both cases end in one box
// from PutGeneralList, and SaveMasterLists returns that status.
TEST(SaveMasterLists, StopsAtTheFirstFailure) {
  BoxRecorder ui;
  ScopedUi useUi(&ui);
  MasterLists lists;
  lists.players = {Entry(1, "a")};
  lists.yaku = {Entry(1, "b")};
  lists.takuTypes = {TakuType(1, "c", 4)};
  lists.takuNames = {TakuName(1, "d")};
  struct Case {
    const char* what;
    int failAt;
  } cases[] = {{"first write", 1}, {"second call", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder user;
    FaultFileSystem fs;
    ScopedFileSystem useFs(&fs);
    fs.FailAt(c.failAt, err::kDiskFull);
    ui.Clear();
    EXPECT_EQ(SaveMasterLists(user.path(), lists), err::kDiskFull);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].rfind("PutGeneralList: ", 0), 0u) << ui.boxes()[0];
    // Heal is called before the checks so the reads below go through the normal file system.
    fs.Heal();
    // Nothing after the failing list was written.
    EXPECT_EQ(ExistGeneralList(kYakuKind, user.path()), kFalse);
    std::vector<TakuNameListRec> names;
    EXPECT_EQ(GetTakuNameList(user.path(), names), err::kFileNotFound);
  }
}

// Reads the default files shipped with the program and checks that they load without boxes. IDs
// follow file order from 1, Order equals ID, there is no MasterID, each display name is the name
// itself, and no name appears twice.
TEST(DefaultMasterFiles, ShippedFilesAreWellFormed) {
  BoxRecorder ui;
  ScopedUi useUi(&ui);
  const std::string folder = ResourcesFolder();
  std::vector<GeneralListRec> yaku;
  ASSERT_EQ(GetGeneralListCsv(kYakuKind, folder, yaku), 0);
  std::vector<TakuTypeListRec> types;
  ASSERT_EQ(GetTakuTypeListCsv(folder, types), 0);
  std::vector<TakuNameListRec> names;
  ASSERT_EQ(GetTakuNameListCsv(folder, names), 0);
  ASSERT_FALSE(yaku.empty());

  // IDs from 1 in file order, placed (Order = ID), no aliases, shown as written.
  std::set<std::string> seen;
  for (size_t i = 0; i < yaku.size(); ++i) {
    const GeneralListRec& r = yaku[i];
    std::string name = FromFixedBytes(r.Name);
    SCOPED_TRACE(name);
    EXPECT_EQ(r.ID, static_cast<int32_t>(i + 1));
    EXPECT_EQ(r.Order, r.ID);
    EXPECT_EQ(r.MasterID, 0);
    EXPECT_EQ(FromFixedBytes(r.DispName), name);
    // The name must also fit DispName, which is a smaller field than Name, or the displayed text
    // would be cut.
    EXPECT_LE(toAnsi(name).size(), sizeof(r.DispName));
    EXPECT_TRUE(seen.insert(name).second) << "twice";
  }
  // The spellings the client writes in its logs.
  std::vector<std::string> spellings = {
      "リーチ",       "一発",         "門前清模和", "断ヤオ",   "平和",
      "一盃口",       "自風",         "場風",       "白",       "発",
      "中",           "嶺上開花",     "槍槓",       "海底撈月", "河底撈魚",
      "ダブルリーチ", "三色同順",     "一気通貫",   "全帯",     "七対子",
      "対々和",       "三暗刻",       "混老頭",     "三色同刻", "三槓子",
      "小三元",       "混一色",       "純全帯",     "二盃口",   "清一色",
      "混全帯ヤオ九", "純全帯ヤオ九", "海底摸月",   "東",       "南",
      "西",           "北",           "流し満貫",   "フリテン", "ノーテンリーチ",
      "国士無双",     "四暗刻",       "大三元",     "字一色",   "緑一色",
      "清老頭",       "小四喜",       "大四喜",     "四槓子",   "九蓮宝燈",
      "天和",         "地和"};
  // Adds ドラ1 through ドラ12 to the spellings that must be present.
  for (int i = 1; i <= 12; ++i) spellings.push_back("ドラ" + std::to_string(i));
  for (const std::string& s : spellings) EXPECT_TRUE(seen.count(s)) << s;

  struct TypeCase {
    const char* name;
    int32_t players;
  } typeCases[] = {{"東風戦", 4}, {"東南戦", 4}, {"三人打ち", 3}};
  // Exactly three types, in this order, with IDs 1 to 3 and Order equal to ID.
  ASSERT_EQ(types.size(), std::size(typeCases));
  for (size_t i = 0; i < types.size(); ++i) {
    EXPECT_EQ(FromFixedBytes(types[i].Name), typeCases[i].name);
    EXPECT_EQ(types[i].PlayerCount, typeCases[i].players);
    EXPECT_EQ(types[i].ID, static_cast<int32_t>(i + 1));
    EXPECT_EQ(types[i].Order, types[i].ID);
  }
  EXPECT_EQ(Names(names), (std::vector<std::string>{"一般卓", "ランキング卓"}));

  // Written exactly as the program writes these files: cp932, CR LF, the headers.
  TempFolder out;
  // Writing the loaded lists back must reproduce the shipped files byte for byte, so they are in
  // the program's own export format.
  ASSERT_EQ(PutGeneralListCsv(kYakuKind, out.path(), yaku), 0);
  ASSERT_EQ(PutTakuTypeListCsv(out.path(), types), 0);
  ASSERT_EQ(PutTakuNameListCsv(out.path(), names), 0);
  for (const char* file : {"MJ_YakuList.csv", "MJ_TakuTypeList.csv", "MJ_TakuNameList.csv"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(ReadBytes(out.File(file)), ReadBytes(folder + "/" + file));
  }
  EXPECT_TRUE(ui.boxes().empty());
}

}  // namespace
}  // namespace kobuto
