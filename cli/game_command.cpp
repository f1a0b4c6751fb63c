// kobuto-cli game --user NAME --id GAMEID [--add-points]
// The game detail: the header, the seat panels, then the hand history grid
// (scores after each hand, or with --add-points the changes in each hand).
#include <iostream>

#include "app/login_info.h"
#include "app/program_folders.h"
#include "cli/command.h"
#include "cli/user_data.h"
#include "cli/table_output.h"
#include "common/fixed_bytes.h"
#include "database/record_keys.h"
#include "stats/game_detail.h"
#include "stats/game_detail_text.h"
#include "stats/loaded_data.h"

namespace kobuto::cli {
namespace {

// Prints three sections in order: header, seat panels, hand history. addPoints only chooses the
// section title and which values GetAgariHistoryRows gives.
void PrintDetail(const LoadedData& data, const GameDetail& detail, bool addPoints) {
  GameHeaderText header = GetGameHeaderText(data, &detail);
  PrintLine("[対局情報]");
  PrintRow({"対局日", "時刻", "対局時間", "局数", "卓種別", "卓名称", "卓№"});
  PrintRow({header.Date, header.FromTo, header.Time, header.TotalKyoku, header.TakuType,
            header.TakuName, header.TakuNo});

  PrintLine("\n[プレイヤ情報]");
  PrintRow({"席", "プレイヤ名", "R", "スコア", "連荘", "焼鳥", "ハコ", "和了率", "放銃率",
            "平均和了点"});
  auto panels = GetSeatPanelTexts(data, &detail);
  // The panels are indexed 0 to 3, and seats are printed 1 to 4.
  for (int seat = 0; seat < 4; ++seat) {
    const SeatPanelText& p = panels[seat];
    // Combo is blank unless ComboVisible. The yakitori and hako flags print their label or an
    // empty cell.
    PrintRow({std::to_string(seat + 1), p.Name, p.Rate, p.Score, p.ComboVisible ? p.Combo : "",
              p.Yakitori ? "焼鳥" : "", p.Hako ? "ハコ" : "", p.AgariRate, p.HuriRate, p.Average});
  }

  // The title tells which of the two views the grid below holds.
  PrintLine(std::string("\n[") + (addPoints ? "加算・減算点数を表示" : "累計点数を表示") + "]");
  PrintRow(GetAgariHistoryCaptions(data, detail));
  for (const AgariHistoryRow& row : GetAgariHistoryRows(data, detail, addPoints)) {
    // Each row is laid out as field, hand and honba, then one cell per seat, then state and yaku
    // list.
    std::vector<std::string> cells = {row.Ba, row.Kyoku, row.Honba};
    cells.insert(cells.end(), row.Seat.begin(), row.Seat.end());
    cells.push_back(row.State);
    cells.push_back(row.YakuList);
    PrintRow(cells);
  }
}

}  // namespace

void AddGameCommand(CLI::App& app, Context& ctx) {
  // Static, because CLI11 writes the option values into this storage during parsing, after this
  // function has returned.
  static std::string user, id;
  static bool addPoints = false;
  CLI::App* cmd = app.add_subcommand("game", "Print one game: header, players and hand history");
  cmd->add_option("--user", user, "User name")->required();
  cmd->add_option("--id", id, "Game ID (the last column of games)")->required();
  cmd->add_flag("--add-points", addPoints,
                "Show each hand's point changes instead of the scores after each hand");
  AddFormatOption(cmd);
  cmd->callback([&ctx] {
    LoginInfo login;
    LoadedData data;
    if (!OpenUserData(ctx, user, login, data)) return;
    GameListRec key;
    // The ID is copied into the fixed-size GameID of a lookup key. A negative search result means
    // the game list has no such ID, and that is reported before any detail is loaded.
    ToFixedBytes(id, key.GameID);
    if (Wk_FindGameList(key, data.games) < 0) {
      std::cerr << "kobuto-cli: no game with the ID \"" << id << "\"\n";
      ctx.status = 1;
      return;
    }
    GameDetail detail;
    // A failed detail load sets status 1 with no message of its own here.
    if (GetGameDetail(data, id, detail) != 0) {
      ctx.status = 1;
      return;
    }
    PrintDetail(data, detail, addPoints);
  });
}

}  // namespace kobuto::cli
