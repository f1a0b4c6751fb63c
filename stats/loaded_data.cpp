#include "stats/loaded_data.h"

#include <thread>

#include "common/error_number.h"
#include "common/error_report.h"
#include "common/ui.h"
#include "database/game_tables.h"
#include "database/master_lists.h"
#include "database/record_keys.h"
#include "database/record_store.h"
#include "database/table_procs.h"

namespace kobuto {
namespace {

// "<table>の読込に失敗しました(<result>)" in an information box.
int32_t TellLoadFailure(const char* tableName, int32_t rc) {
  CurrentUi().ShowMessage(std::string(tableName) + "の読込に失敗しました(" + std::to_string(rc) + ")",
                          "確認", MsgIcon::Information, MsgButtons::Ok);
  return rc;
}

}  // namespace

bool ExistMasterFiles(const std::string& folder) {
  return ExistGeneralList(0, folder) == kTrue && ExistGeneralList(1, folder) == kTrue;
}

int32_t GetMasterFiles(const std::string& folder, LoadedData& data) {
  if (int32_t rc = GetGeneralList(0, folder, data.players)) return TellLoadFailure("プレイヤリスト", rc);
  Wk_SortGeneralListID(data.players);
  if (int32_t rc = GetGeneralList(1, folder, data.yaku)) return TellLoadFailure("役リスト", rc);
  Wk_SortGeneralListID(data.yaku);
  if (int32_t rc = GetTakuTypeList(folder, data.takuTypes)) return TellLoadFailure("卓種別リスト", rc);
  Wk_SortTakuTypeListID(data.takuTypes);
  if (int32_t rc = GetTakuNameList(folder, data.takuNames)) return TellLoadFailure("卓名称リスト", rc);
  Wk_SortTakuNameListID(data.takuNames);
  return 0;
}

int32_t GetWorkFiles(const std::string& folder, LoadedData& data) {
  // The win-point table, the largest by far, is read and checked on a thread
  // of its own meanwhile. It keeps quiet there; should it have met anything
  // to tell, it is read again here in its turn, and tells it.
  SilentUi quiet;
  int32_t pointsStatus = 0;
  std::thread points([&] {
    ScopedThreadUi use(&quiet);
    pointsStatus = LoadTableRows("GetAgariPointList", TableId::AgariPointList, folder, data.points);
  });
  struct Join {
    std::thread& thread;
    ~Join() {
      if (thread.joinable()) thread.join();
    }
  } join{points};
  if (int32_t rc = LoadTableRows("GetGameList", TableId::GameList, folder, data.games)) {
    return TellLoadFailure("ゲームリスト", rc);
  }
  if (int32_t rc = LoadTableRows("GetScoreList", TableId::ScoreList, folder, data.scores)) {
    return TellLoadFailure("スコアリスト", rc);
  }
  points.join();
  if (pointsStatus != 0 || quiet.messages() != 0) {
    if (int32_t rc = LoadTableRows("GetAgariPointList", TableId::AgariPointList, folder, data.points)) {
      return TellLoadFailure("和了点数リスト", rc);
    }
  }
  if (int32_t rc = LoadTableRows("GetAgariYakuList", TableId::AgariYakuList, folder, data.agariYaku)) {
    return TellLoadFailure("和了役リスト", rc);
  }
  return 0;
}

int32_t LoadUserTables(const std::string& folder, LoadedData& data) {
  data = LoadedData();
  // Every table from one state of the database, whatever a writer commits meanwhile.
  StoreReadScope scope(folder);
  bool isNew = false;
  if (int32_t rc = StoreCheckTables(folder, &isNew)) {
    return ShowErrorBox(rc, "LoadUserTables", StoreErrorText());
  }
  if (isNew) return err::kFileNotFound;
  // A list that is there but cannot be read is told with its file and reason.
  if (int32_t rc = GetMasterFiles(folder, data)) return rc;
  if (int32_t rc = GetWorkFiles(folder, data)) return rc;
  data.loaded = true;
  return 0;
}

}  // namespace kobuto
