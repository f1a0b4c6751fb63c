#include "analysis/analysis_run.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "analysis/game_import.h"
#include "analysis/log_file_check.h"
#include "analysis/row_streamer.h"
#include "analysis/score_log_reader.h"
#include "common/error_number.h"
#include "common/error_report.h"
#include "common/file_system.h"
#include "common/paths.h"
#include "common/ui.h"
#include "database/master_lists.h"
#include "database/record_store.h"
#include "database/table_procs.h"

namespace kobuto {
namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Nothing of the games is stored yet (a first analysis): the win tables can
// then be written while the log is read.
bool NothingStoredYet(const std::string& folder) {
  for (TableId table : {TableId::GameListIndex, TableId::AgariPointList, TableId::AgariYakuList}) {
    int32_t count = 0;
    int32_t rc = StoreExist(table, folder, &count);
    if (rc == 0 ? count != 0 : !IsNotStored(rc)) return false;
  }
  return true;
}

// One pass over the log. With a listener (a first analysis), the win rows go
// to the listener instead of into parsed.
int32_t ParseLog(const std::string& logFile, const std::string& logProvider, MasterLists& masters,
                 ParsedLog& parsed, RowStreamer* streamer) {
  ScoreLogReader reader;
  if (int32_t rc = reader.Open(logFile)) {
    return ShowErrorBox(rc, "AnalysisMJScoreTxt", ErrorText(rc) + ": " + logFile);
  }
  parsed.keepWinRows = streamer == nullptr;
  ParseScoreLog(reader, logProvider, masters, parsed, streamer);
  return CheckLogRead(reader, logFile, parsed.gamesRead);
}

std::string TrimBlanks(const std::string& s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

int32_t ClearOldVersion(const std::string& folder) {
  return Guard("ClearOldVersion", [&] {
    namespace fs = std::filesystem;
    for (const fs::directory_entry& e : fs::directory_iterator(PathOf(folder.empty() ? "." : folder))) {
      if (e.is_directory()) continue;
      std::string name = Lower(Utf8Of(e.path().filename()));
      if (name.size() < 4 || name.substr(name.size() - 4) != ".wkd") continue;
      if (name == "mj_playerlist.wkd") continue;
      // Through the file system of the store: on Windows a table the window
      // still maps is moved aside rather than refused.
      if (int32_t rc = CurrentFileSystem().Remove(Utf8Of(e.path()))) Raise(rc, Utf8Of(e.path()));
    }
  });
}

int32_t AnalysisMJScoreTxt(const std::string& logFile, const std::string& userFolderIn,
                           const std::string& defaultFolder, const std::string& logProvider,
                           bool clearOld, AnalysisReport* report) {
  AnalysisReport local;
  AnalysisReport& rep = report ? *report : local;
  rep = AnalysisReport();
  if (!FileExists(logFile)) {
    CurrentUi().ShowMessage("東風ログファイルが見つかりません。", "確認", MsgIcon::Warning,
                            MsgButtons::Ok);
    return err::kFileNotFound;
  }
  if (int32_t rc = CheckLogFile(logFile)) return rc;
  std::string userFolder = TrimBlanks(userFolderIn);
  if (!userFolder.empty()) {
    if (!FolderExists(userFolder)) {
      CurrentUi().ShowMessage("フォルダ[" + userFolderIn + "]が見つかりません。", "確認",
                              MsgIcon::Warning, MsgButtons::Ok);
      return err::kPathNotFound;
    }
    userFolder = AddPathSep(userFolder);
  }
  return Guard("AnalysisMJScoreTxt", [&]() -> int32_t {
    BusyScope busy;
    // What the run loads must still be the database it commits on top of.
    StoreWriterLock writer(userFolder);
    if (int32_t rc = writer.Acquire()) return ShowErrorBox(rc, "AnalysisMJScoreTxt", StoreErrorText());
    if (clearOld) {
      ClearOldVersion(userFolder);
    } else {
      bool isNew = false;
      if (int32_t rc = StoreCheckTables(userFolder, &isNew)) {
        return ShowErrorBox(rc, "AnalysisMJScoreTxt", StoreErrorText());
      }
    }
    MasterLists masters;
    if (int32_t rc = LoadMasterLists(userFolder, defaultFolder, masters)) return rc;

    // Master lists, index and tables are committed together.
    StoreBatch batch(userFolder);
    std::unique_ptr<RowStreamer> streamer;
    if (NothingStoredYet(userFolder)) {
      streamer = std::make_unique<RowStreamer>(userFolder);
      if (streamer->Start() != 0) streamer.reset();
    }
    ParsedLog parsed;
    if (int32_t rc = ParseLog(logFile, logProvider, masters, parsed, streamer.get())) return rc;
    if (streamer && !streamer->Close()) {
      // This log holds a game twice (under two clocks, say), or writing
      // failed: the log is read again and the tables written as usual.
      streamer.reset();
      parsed = ParsedLog();
      if (int32_t rc = ParseLog(logFile, logProvider, masters, parsed, nullptr)) return rc;
    }

    if (int32_t rc = SaveMasterLists(userFolder, masters)) return rc;
    std::vector<GameListIndexRec> newIndex;
    if (streamer) {
      newIndex = streamer->newIndex();
      if (int32_t rc = PutFirstGameListIndex(userFolder, newIndex)) return rc;
    } else {
      if (int32_t rc = SelectNewGameList(userFolder, parsed.index, newIndex)) return rc;
    }
    bool filter = parsed.index.size() != newIndex.size();
    if (int32_t rc = SelectPutGameList(userFolder, parsed.games, newIndex, filter)) return rc;
    if (int32_t rc = SelectPutScoreList(userFolder, parsed.scores, newIndex, filter)) return rc;
    if (streamer && !newIndex.empty()) {
      if (int32_t rc = streamer->Finish()) return rc;
    } else {
      // With no game at all the streamed tables are dropped: the usual
      // writing creates them empty.
      streamer.reset();
      if (int32_t rc = SelectPutAgariList(userFolder, parsed.points, parsed.yaku, newIndex, filter)) return rc;
    }
    if (int32_t rc = batch.Commit()) return ShowErrorBox(rc, "AnalysisMJScoreTxt", StoreErrorText());
    if (int32_t rc = batch.finishStatus()) {
      // Stored all the same: the next access finishes moving the tables.
      ShowErrorBox(rc, "AnalysisMJScoreTxt", batch.finishText());
      rep.warnings.push_back(batch.finishText() + " (" + std::to_string(rc) + ")");
    }

    rep.gamesRead = parsed.gamesRead;
    rep.gamesNew = static_cast<int64_t>(newIndex.size());
    rep.gamesKnown = static_cast<int64_t>(parsed.index.size() - newIndex.size());
    rep.damaged = std::move(parsed.damaged);
    return 0;
  });
}

}  // namespace kobuto
