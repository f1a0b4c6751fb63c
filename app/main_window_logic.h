// What the main window does, without its widgets: the current user's
// settings, data and record list, the texts of the title line and the
// condition panel, the period and player-count commands, the totalization
// run with its questions, the forced re-analysis after a program update, the
// CSV export and the closing question. Every message goes through the Ui.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "analysis/analysis_run.h"
#include "app/login_info.h"
#include "app/user_settings.h"
#include "common/ui.h"
#include "stats/loaded_data.h"
#include "stats/record_list.h"
#include "stats/select_key.h"

namespace kobuto {

// Everything the main window owns for the current user.
struct MainWindowState {
  LoginInfo user;
  UserSystemInfo system;
  SelectKey key;
  UserFtpInfo ftp;
  LoadedData data;  // data.loaded: every table was read
  std::vector<RecordListRec> list;
  int32_t currentPlayer = 0;  // the selected record list player, 0 = none
};

// The window caption: the version line, " [ ", the user name, " ]", a gap and
// the local time of `now` as "YYYY/MM/DD hh:nn".
std::string MainWindowTitle(const std::string& versionLine, const std::string& userName,
                            double now);

// The texts and visibility of the condition panel for a key.
struct ConditionTexts {
  std::string date;         // lblDate
  bool stepVisible = false; // cmdMonth(0) and (1): only for a year or a month
  bool playerCountVisible = false;  // cbxTakuNinsuu: only for the table filter by player count
  int playerCountIndex = 1;         // its entry: 0 全対局, 1 ４人打ち, 2 ３人打ち
  std::string takuType, takuName, takuNo, borderCount;
};
ConditionTexts GetConditionTexts(const SelectKey& key, const LoadedData& data);

// The entries of cbxTakuNinsuu and the player counts they stand for.
const std::vector<std::string>& PlayerCountItems();
int16_t PlayerCountOfItem(int index);   // 0, 4, 3; 0 for any other index
int PlayerCountItemOf(int16_t count);   // 0 for any count but 3 and 4

// cmdMonth: steps the year (date type 1) or the month (type 2, across year
// ends) by step. False, and the key unchanged, for other date types.
bool StepPeriod(SelectKey& key, int32_t step);

// The selection dialog's values taken back into the window's key: the
// dialog's fields, then the table filter by type when a type is chosen and by
// player count otherwise.
void ApplySelectKeyDialog(SelectKey& key, const SelectKey& edited);

// The periods in the order of the selection dialog's list (index = DateType).
const std::vector<std::string>& DateTypeItems();

// Why the record list shows nothing although the user's database holds games:
// no game passes the selection (the list is empty, or lists placed players
// and, with a minimum of 0, every player, all without games), or games pass
// but no player reaches the minimum game count.
struct EmptySelection {
  bool empty = false;        // one of the two holds
  int64_t gamesSelected = 0; // games the key lets through
  double newestGame = 0;     // start of the newest game in the database
  int32_t minimumGames = 0;  // the key's minimum game count
};
// key has its period set (SelectKeySetDate).
EmptySelection GetEmptySelection(const LoadedData& data, const SelectKey& key,
                                 const std::vector<RecordListRec>& list);
// The one line the record list shows over the grid; empty when not empty.
std::string EmptySelectionHint(const EmptySelection& empty);

// Which commands the window offers. Sharing, the master list editors and the
// selection dialog are offered only once they exist (the flags say so).
struct CommandStates {
  bool player = false, yaku = false, condition = false, upload = false, download = false;
  bool csv = false, detailTabs = false;
};
struct AvailableFeatures {
  bool sharing = false;
  bool editors = false;
  bool selectKeyDialog = false;
};
CommandStates GetCommandStates(bool loaded, const AvailableFeatures& features);

// The user's tables loaded and the record list made on a thread of their own
// while the window is being built. The settings are read on the calling
// thread; the thread keeps quiet. LoadUserData takes the result when the
// thread met nothing to tell and made it for the key it would use itself;
// otherwise it does the work itself, as it would have anyway.
class UserDataPrefetch {
 public:
  explicit UserDataPrefetch(const LoginInfo& user);
  ~UserDataPrefetch();
  UserDataPrefetch(const UserDataPrefetch&) = delete;
  UserDataPrefetch& operator=(const UserDataPrefetch&) = delete;

  // Waits for the thread; true, with the tables and the list moved into
  // state, when they were made for state's folder and key (its dates set).
  bool Take(MainWindowState& state);

 private:
  std::string folder_;
  SelectKey key_;
  LoadedData data_;
  std::vector<RecordListRec> list_;
  int32_t status_ = -1;
  SilentUi quiet_;
  std::thread thread_;
};

// True when both keys select the same games and players (their dates included).
bool SameKey(const SelectKey& a, const SelectKey& b);

// LoadUserData without the drawing: reads the three settings sections, loads
// the user's tables (data.loaded tells whether all were read) and rebuilds the
// record list, saving the key. Progress is shown with the count of games.
// With a prefetch, its tables and list are taken when they fit.
int32_t LoadUserData(MainWindowState& state, UserDataPrefetch* prefetch = nullptr);

// The recomputation of RefreshViews: with saveKey the key is first written to
// the settings; the record list is rebuilt for the key (empty while nothing
// is loaded). The current player stays when it is still in the list.
int32_t RefreshRecordList(MainWindowState& state, bool saveKey);

// What a totalization run needs from the window.
struct TotalizationHooks {
  // The log file chooser frmOpenFile: true only when the user confirmed an
  // existing file; then path and uploadMode hold the choice.
  std::function<bool(std::string& path, int16_t& uploadMode)> selectLogFile;
  // Reload and redraw (the window's LoadUserData); LoadUserData(state) when empty.
  std::function<void()> reload;
  // The games the analysis dropped, for the user to read after the run.
  std::function<void(const std::vector<DamagedGame>&)> showDamaged;
  // After a successful interactive run: the upload its mode asks for.
  std::function<void(int16_t uploadMode)> uploadAfterRun;
};

inline constexpr const char* kStartTotalizationQuestion = "集計を開始します。\r\nよろしいですか？";
inline constexpr const char* kProgramUpdatedMessage =
    "前回の集計からプログラムのバージョンが上がっています。\r\n集計をやり直してください。";

// OpenAndTotalTonfuLog: with an empty logFile an interactive run (the chooser
// on the last or default log, the start question, the run recorded in the
// System section); with a logFile a run without questions that records
// nothing. A successful analysis reloads the data. After an interactive run
// the upload mode chosen is kept in state.ftp (written the next time the ftp
// section is) and hooks.uploadAfterRun does the upload. report (when given)
// receives the analysis report. Returns 0 or the analysis' error number.
int32_t OpenAndTotalTonfuLog(MainWindowState& state, const std::string& logFile,
                             const TotalizationHooks& hooks, AnalysisReport* report = nullptr);

// True when the data was analysed by a program version whose tables must be
// rebuilt.
bool NeedsReanalysis(const UserSystemInfo& system);

// After the window is shown: when NeedsReanalysis, tells the user and starts
// an interactive run. True when it did.
bool CheckProgramUpdate(MainWindowState& state, const TotalizationHooks& hooks);

// mn_CSV: the nine CSV files of the loaded data into the user's folder, then
// tells the user where they are. 0 or the error number.
int32_t ExportUserCsv(const MainWindowState& state);

// The closing question; true when the user answers Yes.
bool ConfirmClose(const std::string& versionLine);

}  // namespace kobuto
