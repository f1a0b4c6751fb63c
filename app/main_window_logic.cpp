/*
 * Holds the main window's logic without widgets: the title, the condition texts and command
 * states, the record list refresh, and loading a user's data, optionally from a background
 * prefetch. It also runs a log's analysis with its follow-up hooks, the CSV export and the close
 * question. MainWindowState carries the user, key, tables and record list between these calls, and
 * RefreshRecordList rebuilds the list from data and key. BusyScope and ProgressScope wrap the long
 * work so that both displays end on every return.
 */
#include "app/main_window_logic.h"

#include <algorithm>

#include "app/csv_export.h"
#include "app/program_folders.h"
#include "app/totalization.h"
#include "common/date_value.h"
#include "common/error_report.h"
#include "common/fixed_bytes.h"
#include "common/ui.h"
#include "stats/select_key_filter.h"

namespace kobuto {
namespace {

// The description puts 110 blanks before the clock, which pushed it out of
// sight in every title bar we tried; a short gap keeps it readable.
constexpr const char* kTitleClockGap = "    ";
// Shown for a condition that has no selection, that is, an ID or number of 0.
constexpr const char* kNoSelection = "-----";

// Ends the progress display however the work it covers ends.
class ProgressScope {
 public:
  ProgressScope() = default;
  // Any way out of the enclosing scope, including an early return, ends the progress display;
  // copying is deleted so that this happens once.
  ~ProgressScope() { CurrentUi().EndProgress(); }
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;
};

// An ID missing from the master list shows as the number itself: ID 7 not found gives "7".
template <class Rec>
std::string MasterName(const std::vector<Rec>& list, int32_t id) {
  for (const Rec& rec : list) {
    if (rec.ID == id) return FromFixedBytes(rec.Name);
  }
  return std::to_string(id);
}

}  // namespace

std::string MainWindowTitle(const std::string& versionLine, const std::string& userName,
                            double now) {
  // The clock is the current date value formatted as YYYY/MM/DD hh:nn, after the four-blank gap.
  return versionLine + " [ " + userName + " ]" + kTitleClockGap + FormatDate(now, "YYYY/MM/DD hh:nn");
}

ConditionTexts GetConditionTexts(const SelectKey& keyIn, const LoadedData& data) {
  ConditionTexts t;
  // This is a copy because the default branch fills StartDate and EndDate, and the caller's key
  // must stay as it is.
  SelectKey key = keyIn;
  switch (key.DateType) {
    case 0: t.date = "全日付を集計"; break;
    case 1: t.date = std::to_string(key.DateYear) + "年の集計"; break;
    case 2: {
      std::string month = std::to_string(key.DateMonth);
      // Month 3 becomes "03", so the text reads year/03 followed by the heading.
      if (month.size() < 2) month = "0" + month;
      t.date = std::to_string(key.DateYear) + "/" + month + "の集計";
      break;
    }
    case 3: t.date = "今日の集計"; break;
    case 4: t.date = "今日と昨日の集計"; break;
    default:
      SelectKeySetDate(key);
      t.date = FormatDate(key.StartDate, "YYYY/MM/DD") + " ～ " + FormatDate(key.EndDate, "YYYY/MM/DD");
      break;
  }
  // The step buttons apply only to the two date types that StepPeriod can move.
  t.stepVisible = key.DateType == 1 || key.DateType == 2;
  t.playerCountVisible = key.TakuSelect == 0;
  t.playerCountIndex = PlayerCountItemOf(key.TakuNinsuu);
  // The table type shows only when TakuSelect is 1, which ApplySelectKeyDialog derives from a
  // nonzero TakuTypeID.
  t.takuType = key.TakuSelect == 1 && key.TakuTypeID != 0 ? MasterName(data.takuTypes, key.TakuTypeID)
                                                          : kNoSelection;
  t.takuName = key.TakuNameID != 0 ? MasterName(data.takuNames, key.TakuNameID) : kNoSelection;
  t.takuNo = key.TakuNo != 0 ? std::to_string(key.TakuNo) : kNoSelection;
  t.borderCount = std::to_string(key.GameCount);
  return t;
}

const std::vector<std::string>& PlayerCountItems() {
  static const std::vector<std::string> items{"全対局", "４人打ち", "３人打ち"};
  return items;
}

// PlayerCountItemOf is the inverse: item 1 is 4 players, item 2 is 3, and anything else is 0 (all
// games).
int16_t PlayerCountOfItem(int index) {
  switch (index) {
    case 1: return 4;
    case 2: return 3;
    default: return 0;
  }
}

int PlayerCountItemOf(int16_t count) {
  switch (count) {
    case 4: return 1;
    case 3: return 2;
    default: return 0;
  }
}

// The loops handle any step. Month 1 stepped by -1 gives month 12 of the year before, and month 11
// stepped by +3 gives month 2 of the next year. Other date types are left unchanged and return
// false.
bool StepPeriod(SelectKey& key, int32_t step) {
  if (key.DateType == 1) {
    key.DateYear = static_cast<int16_t>(key.DateYear + step);
    return true;
  }
  if (key.DateType != 2) return false;
  int month = key.DateMonth + step;
  int year = key.DateYear;
  while (month < 1) {
    month += 12;
    --year;
  }
  while (month > 12) {
    month -= 12;
    ++year;
  }
  key.DateMonth = static_cast<int16_t>(month);
  key.DateYear = static_cast<int16_t>(year);
  return true;
}

// Only the dialog's fields are copied, so TakuNinsuu and the dates are kept. TakuSelect is
// derived: 1 with a table type chosen, else 0.
void ApplySelectKeyDialog(SelectKey& key, const SelectKey& edited) {
  key.DateType = edited.DateType;
  key.DateYear = edited.DateYear;
  key.DateMonth = edited.DateMonth;
  key.TakuTypeID = edited.TakuTypeID;
  key.TakuNameID = edited.TakuNameID;
  key.TakuNo = edited.TakuNo;
  key.GameCount = edited.GameCount;
  key.PlayerList = edited.PlayerList;
  key.TakuSelect = key.TakuTypeID != 0 ? 1 : 0;
}

const std::vector<std::string>& DateTypeItems() {
  // The first five entries are named as GetConditionTexts names DateType 0 to 4; the later ones
  // fall to its date-range branch.
  static const std::vector<std::string> items{
      "全日付を集計",     "年を指定して集計", "年と月を指定して集計", "今日を集計",
      "今日と昨日を集計", "12ヶ月間を集計",   " 6ヶ月間を集計",       " 3ヶ月間を集計",
      " 2ヶ月間を集計",   " 1ヶ月間を集計"};
  return items;
}

EmptySelection GetEmptySelection(const LoadedData& data, const SelectKey& key,
                                 const std::vector<RecordListRec>& list) {
  EmptySelection e;
  // With no loaded games nothing is counted, and e is returned as constructed.
  if (!data.loaded || data.games.empty()) return e;
  e.minimumGames = key.GameCount;
  for (const GameListRec& game : data.games) {
    e.newestGame = std::max(e.newestGame, game.StartTime);
    if (CheckSelectKey(key, game)) ++e.gamesSelected;
  }
  // The selection is empty when no game fits, or when games fit but the list has no player.
  // EmptySelectionHint tells these apart by gamesSelected.
  e.empty = e.gamesSelected == 0 || list.empty();
  return e;
}

std::string EmptySelectionHint(const EmptySelection& e) {
  if (!e.empty) return {};
  const std::string newest = "最新の対局は" + FormatDate(e.newestGame, "YYYY/MM/DD") + "です。";
  if (e.gamesSelected == 0) {
    return "表示条件に合う対局がありません。" + newest + "条件変更で期間を広げてください。";
  }
  return "表示条件に合う対局は" + std::to_string(e.gamesSelected) + "局ありますが、最低対局数" +
         std::to_string(e.minimumGames) + "に届くプレイヤがいません。" + newest +
         "条件変更で条件を広げてください。";
}

CommandStates GetCommandStates(bool loaded, const AvailableFeatures& features) {
  CommandStates s;
  s.player = loaded && features.editors;
  s.yaku = loaded && features.editors;
  s.condition = loaded;
  s.upload = loaded && features.sharing;
  // Download is the one command that does not need loaded data.
  s.download = features.sharing;
  s.csv = loaded;
  s.detailTabs = loaded;
  return s;
}

int32_t RefreshRecordList(MainWindowState& state, bool saveKey) {
  // The key is saved even without loaded data; the list is then left empty and -1 returned.
  if (saveKey) PutUserInfoSelect(state.user.DataFolder, state.key);
  state.list.clear();
  if (!state.data.loaded) return -1;
  SelectKeySetDate(state.key);
  return CreateRecordList(state.data, state.key, state.list);
}

bool SameKey(const SelectKey& a, const SelectKey& b) {
  // StartDate and EndDate take part, so both keys need SelectKeySetDate before comparing, as every
  // caller here does.
  return a.DateType == b.DateType && a.DateYear == b.DateYear && a.DateMonth == b.DateMonth &&
         a.TakuSelect == b.TakuSelect && a.TakuNinsuu == b.TakuNinsuu &&
         a.TakuTypeID == b.TakuTypeID && a.TakuNameID == b.TakuNameID && a.TakuNo == b.TakuNo &&
         a.PlayerList == b.PlayerList && a.GameCount == b.GameCount &&
         a.StartDate == b.StartDate && a.EndDate == b.EndDate;
}

UserDataPrefetch::UserDataPrefetch(const LoginInfo& user) : folder_(user.DataFolder) {
  UserSystemInfo system;
  UserFtpInfo ftp;
  // Without the stored user info no thread starts, and Take then returns false so the caller loads
  // as usual.
  if (GetUserInfo(user, system, key_, ftp) != 0) return;
  SelectKeySetDate(key_);
  // The thread writes data_, list_ and status_, and Take reads them only after the join.
  thread_ = std::thread([this] {
    // Messages of the background load are captured instead of shown; any of them makes Take refuse
    // the result.
    ScopedThreadUi use(&quiet_);
    status_ = LoadUserTables(folder_, data_);
    if (status_ == 0 && data_.loaded) status_ = CreateRecordList(data_, key_, list_);
  });
}

UserDataPrefetch::~UserDataPrefetch() {
  if (thread_.joinable()) thread_.join();
}

// Take works only once: after the join thread_ is no longer joinable, so a second call returns
// false.
bool UserDataPrefetch::Take(MainWindowState& state) {
  if (!thread_.joinable()) return false;
  thread_.join();
  if (status_ != 0 || quiet_.messages() != 0 || !data_.loaded) return false;
  // The result is used only for the same data folder and an equal key, dates included.
  if (state.user.DataFolder != folder_ || !SameKey(state.key, key_)) return false;
  state.data = std::move(data_);
  state.list = std::move(list_);
  return true;
}

int32_t LoadUserData(MainWindowState& state, UserDataPrefetch* prefetch) {
  ProgressScope progress;
  CurrentUi().ShowProgress("対局データを読み込んでいます", 0, 0);
  GetUserInfo(state.user, state.system, state.key, state.ftp);
  state.data = LoadedData();
  {
    BusyScope busy;
    if (prefetch) {
      // As RefreshRecordList(state, true) would: the key saved, its dates set.
      MainWindowState taken;
      // This scratch state gets the key with its dates set, so Take compares it with a key
      // prepared like the prefetch's own.
      taken.user = state.user;
      taken.key = state.key;
      SelectKeySetDate(taken.key);
      if (prefetch->Take(taken)) {
        // The key saved is state.key before its dates are set, just as RefreshRecordList saves it.
        PutUserInfoSelect(state.user.DataFolder, state.key);
        state.key = taken.key;
        state.data = std::move(taken.data);
        state.list = std::move(taken.list);
        auto games = static_cast<int64_t>(state.data.games.size());
        CurrentUi().ShowProgress("成績を計算しています", games, games);
        return 0;
      }
    }
    LoadUserTables(state.user.DataFolder, state.data);
    auto games = static_cast<int64_t>(state.data.games.size());
    CurrentUi().ShowProgress("成績を計算しています", games, games);
    RefreshRecordList(state, true);
  }
  // The prefetch path returned 0 above; this path reports only whether the tables loaded, not
  // whether the list was built.
  return state.data.loaded ? 0 : -1;
}

int32_t OpenAndTotalTonfuLog(MainWindowState& state, const std::string& logFileIn,
                             const TotalizationHooks& hooks, AnalysisReport* report) {
  AnalysisReport local;
  // rep always refers to a report, the caller's or a local one, and it is reset before the run.
  AnalysisReport& rep = report ? *report : local;
  rep = AnalysisReport();
  int32_t rc = 0;
  int32_t guarded = Guard("frmMainOpenAndTotalTonfuLog", [&]() -> int32_t {
    // An empty logFileIn selects the interactive path: the proposed log is offered in the chooser
    // and the start is asked. The run then records in the settings, and the chosen upload mode is
    // applied afterwards.
    const bool interactive = logFileIn.empty();
    std::string logFile = logFileIn;
    // mode starts from the saved upload setting, which the chooser may change. It is stored back
    // only after a successful interactive run.
    int16_t mode = state.ftp.AutoUpLoad;
    if (interactive) {
      logFile = ProposedLogPath(state.system.LogPath);
      bool chosen = hooks.selectLogFile && hooks.selectLogFile(logFile, mode);
      // The chooser may have moved the current folder.
      SetProgramFolderCurrent();
      if (!chosen) return 0;
      if (CurrentUi().ShowMessage(kStartTotalizationQuestion, "確認", MsgIcon::Question,
                                  MsgButtons::YesNo) != MsgAnswer::Yes) {
        return 0;
      }
    }
    {
      BusyScope busy;
      ProgressScope progress;
      CurrentUi().ShowProgress("ログを集計しています", 0, 0);
      rc = RunTotalization(state.user, logFile, ProgramFolder(), interactive, &rep);
      if (rc == 0) {
        CurrentUi().ShowProgress("ログを集計しました", rep.gamesRead, rep.gamesRead);
        // When a reload hook is given, it takes the place of LoadUserData.
        if (hooks.reload) {
          hooks.reload();
        } else {
          LoadUserData(state);
        }
      }
    }
    // Damaged games are shown even when the run failed, after the progress display has already
    // ended.
    if (!rep.damaged.empty() && hooks.showDamaged) hooks.showDamaged(rep.damaged);
    if (rc == 0 && interactive) {
      state.ftp.AutoUpLoad = mode;
      if (hooks.uploadAfterRun) hooks.uploadAfterRun(mode);
    }
    return 0;
  });
  // A nonzero result from Guard takes precedence; otherwise the run's rc is returned, which is 0
  // also for a cancelled chooser or a No.
  return guarded != 0 ? guarded : rc;
}

bool NeedsReanalysis(const UserSystemInfo& system) { return IsClearedVersion(system.Version); }

// Returns true whenever reanalysis was needed, even when the analysis it starts is cancelled or
// fails.
bool CheckProgramUpdate(MainWindowState& state, const TotalizationHooks& hooks) {
  if (!NeedsReanalysis(state.system)) return false;
  CurrentUi().ShowMessage(kProgramUpdatedMessage, "確認", MsgIcon::Information, MsgButtons::Ok);
  OpenAndTotalTonfuLog(state, "", hooks);
  return true;
}

int32_t ExportUserCsv(const MainWindowState& state) {
  if (!state.data.loaded) return -1;
  int32_t rc = 0;
  {
    BusyScope busy;
    // The CSV files go into the user's data folder, which the message then names.
    rc = ExportCsvFiles(state.user.DataFolder, state.user.DataFolder, state.data);
  }
  if (rc == 0) {
    CurrentUi().ShowMessage("CSV形式のファイルを出力しました。\r\n" + state.user.DataFolder, "確認",
                            MsgIcon::Information, MsgButtons::Ok);
  }
  return rc;
}

bool ConfirmClose(const std::string& versionLine) {
  // The close goes ahead only for a Yes answer.
  return CurrentUi().ShowMessage(versionLine + "を終了します。\r\nよろしいですか？", "確認",
                                 MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes;
}

}  // namespace kobuto
