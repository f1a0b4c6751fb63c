/*
 * Builds the game list tab: its 18 captions, one row per game that passes the key, and a help text
 * per column. CreateGameList walks the game table from the last entry to the first. It fills the
 * date, table type, table number, time, yakuman and renchan cells, and then, for each ranked score
 * row, a name cell and a score cell in that rank's group of three columns. The first column of
 * each group stays empty, matching the " " caption. The work runs inside Guard, and rows is
 * replaced only when it succeeds.
 */
#include "stats/game_list.h"

#include "common/date_value.h"
#include "common/error_report.h"
#include "common/fixed_bytes.h"
#include "common/text_pad.h"
#include "database/game_tables.h"
#include "database/record_keys.h"
#include "stats/select_key_filter.h"

namespace kobuto {
namespace {

// Indexed by rank - 1. The same texts serve both the captions and the help texts.
const char* const kRankTexts[] = {"１位", "２位", "３位", "４位"};

// For example, 2 gives "+2", 1 gives "1", 0 gives "0" and -5 gives "-5".
std::string ScoreText(int32_t point) {
  // A score of 1 stays without its sign: only scores above 1 get the "+".
  return point > 1 ? "+" + std::to_string(point) : std::to_string(point);
}

}  // namespace

const std::array<std::string, kGameListColumns>& GameListCaptions() {
  // Built once, on the first call. Each rank's name and score columns share the rank text, and
  // GetGameListHeaderSpans merges them because the " " column before each pair ends the run.
  static const std::array<std::string, kGameListColumns> captions = [] {
    std::array<std::string, kGameListColumns> c = {"対局日", "卓種別", "卓№", "時刻", "役満", "連荘"};
    for (int rank = 0; rank < 4; ++rank) {
      c[6 + rank * 3] = " ";
      c[7 + rank * 3] = kRankTexts[rank];
      c[8 + rank * 3] = kRankTexts[rank];
    }
    return c;
  }();
  return captions;
}

int32_t CreateGameList(const LoadedData& data, const SelectKey& key,
                       std::vector<GameListRow>& rows) {
  return Guard("frmMainShowDPGameList", [&]() -> int32_t {
    std::vector<GameListRow> result;
    std::vector<ScoreListRec> scores;
    std::string previousDate;
    // Appended to the table cells and flipped on every new day, so that equal
    // neighbouring cells merge only within one day.
    std::string marker;
    // Counting i down this way also works for an empty table and keeps the unsigned index from
    // wrapping.
    for (size_t i = data.games.size(); i-- > 0;) {
      const GameListRec& game = data.games[i];
      if (!CheckSelectKey(key, game)) continue;
      GameListRow row;
      row.GameIndex = static_cast<int32_t>(i);
      std::string date = FormatDate(game.StartTime, "YY/MM/DD");
      // The marker switches between " " and "" whenever the date changes. For days A, A, B the
      // table number cells read "1 ", "1 ", "1", so GetGameListSpans never merges equal cells
      // across two days.
      if (date != previousDate) marker = marker.empty() ? " " : "";
      previousDate = date;
      row.Cells[0] = date;

      int32_t type = Wk_FindTakuTypeListID(game.TakuTypeID, data.takuTypes);
      if (type < 0) {
        row.Cells[1] = "-";
      } else {
        std::string name = FromFixedBytes(data.takuTypes[type].Name);
        row.Cells[1] = MidB(name, 1, 6);
        row.TakuTypeBlue = name.find("東風") != std::string::npos;
      }
      row.Cells[1] += marker;
      row.Cells[2] = std::to_string(game.TakuNo) + marker;
      int32_t takuName = Wk_FindTakuNameListID(game.TakuNameID, data.takuNames);
      if (takuName >= 0) {
        row.TakuNoBlue =
            FromFixedBytes(data.takuNames[takuName].Name).find("ランキング") != std::string::npos;
      }
      row.Cells[3] = FormatDate(game.StartTime, "hh:nn") + "～" + FormatDate(game.EndTime, "hh:nn");
      // A count of 0 leaves the yakuman cell empty, and a renchan of 1 or less leaves its cell
      // empty.
      if (game.YakumanCount > 0) row.Cells[4] = std::to_string(game.YakumanCount);
      if (game.MaxRenchan > 1) row.Cells[5] = std::to_string(game.MaxRenchan);

      SelectScoreList(scores, data.scores, FromFixedBytes(game.GameID), -1);
      // Only the first four score rows are used, and a rank outside 1..4 is skipped. Two rows with
      // the same rank write the same cells, so the later one wins.
      for (size_t s = 0; s < scores.size() && s < 4; ++s) {
        const ScoreListRec& score = scores[s];
        if (score.Rank < 1 || score.Rank > 4) continue;
        // For example, rank 2 gives group 9, with the name in column 10 and the score in column
        // 11.
        int group = 6 + (score.Rank - 1) * 3;
        int32_t player = Wk_FindGeneralListID(score.PlayerID, data.players);
        row.Cells[group + 1] = player < 0 ? "" : FromFixedBytes(data.players[player].DispName);
        row.Cells[group + 2] = ScoreText(score.Point);
        row.ScoreRed[score.Rank - 1] = score.Point < 0;
        // For example, -39 sets both flags, while -38 sets only ScoreRed.
        row.ScoreYellow[score.Rank - 1] = score.Point < -38;
      }
      result.push_back(std::move(row));
    }
    rows = std::move(result);
    return 0;
  });
}

std::string GetGameListComment(int32_t column) {
  std::string header, text;
  switch (column) {
    case 0:
      header = "【対局日】", text = "対局が行われた日付。";
      break;
    case 1:
      header = "【卓種別】", text = "卓の種別。東風戦は青文字で表記されます。";
      break;
    case 2:
      header = "【卓№】", text = "卓の番号。ランキング卓は青文字で表記されます。";
      break;
    case 3:
      header = "【時刻】", text = "対局の開始時刻～終了時刻。";
      break;
    case 4:
      header = "【役満】-【役満発生回数】",
      text = "対局中に発生した役満の回数。0回の時は何も表示されません。";
      break;
    case 5:
      header = "【連荘】-【最大連荘回数】", text = "対局中の最大の連荘数。2連荘以上から表示されます。";
      break;
    case 7: case 10: case 13: case 16: {
      // For example, column 13 gives (13 - 7) / 3 = 2, which is "３位".
      std::string rank = kRankTexts[(column - 7) / 3];
      header = "【" + rank + "】-【" + rank + "のプレイヤ名】";
      text = rank + "のプレイヤの名前。";
      break;
    }
    case 8: case 11: case 14: case 17: {
      std::string rank = kRankTexts[(column - 8) / 3];
      header = "【" + rank + "】-【" + rank + "のスコア】";
      text = rank + "のプレイヤのスコア。点棒ではないです。";
      break;
    }
    default:
      // This covers the columns 6, 9, 12 and 15 and any number outside 0..17.
      return "";
  }
  return header + "\r\n" + text;
}

}  // namespace kobuto
