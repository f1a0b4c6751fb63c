// A small game database built in code for statistics and window tests: master
// entries, games with their score rows, hands with one win-point row per
// player, win yaku; Finish() sorts every table the way loading sorts it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/date_value.h"
#include "common/fixed_bytes.h"
#include "database/record_keys.h"
#include "stats/loaded_data.h"
#include "stats/select_key_filter.h"

namespace kobuto::testing {

inline double Day(int y, int m, int d, int h = 0, int n = 0) { return *MakeDate(y, m, d, h, n); }

// A key that selects every game and every player (no minimum game count);
// its dates are set as on `today`.
inline SelectKey EveryGameKey(double today = Day(2024, 6, 30)) {
  SelectKey key;
  SelectKeyInit(key, 0);
  key.DateType = 0;
  key.GameCount = 0;
  SelectKeySetDate(key, today);
  return key;
}

// One player's row of a hand.
struct HandRow {
  int32_t player = 0;
  int32_t add = 0;     // AddPoint
  int16_t state = 0;   // AgariState
  int16_t kind = 0;    // AgariKind
  int32_t point = 0;   // Point after the hand
  int16_t renchan = 0; // RenchanCounter
};

class GameDbBuilder {
 public:
  // disp defaults to name.
  GeneralListRec& Player(int32_t id, int32_t order, const std::string& name,
                         const std::string& disp = "", const std::string& comment = "") {
    GeneralListRec p;
    p.ID = id;
    p.Order = order;
    ToFixedBytes(name, p.Name);
    ToFixedBytes(disp.empty() ? name : disp, p.DispName);
    ToFixedBytes(comment, p.Comment);
    data.players.push_back(p);
    return data.players.back();
  }
  GeneralListRec& Yaku(int32_t id, const std::string& name) {
    GeneralListRec y;
    y.ID = id;
    y.Order = id;
    ToFixedBytes(name, y.Name);
    ToFixedBytes(name, y.DispName);
    data.yaku.push_back(y);
    return data.yaku.back();
  }
  TakuTypeListRec& TakuType(int32_t id, const std::string& name, int32_t order = 0) {
    TakuTypeListRec t;
    t.ID = id;
    t.Order = order;
    ToFixedBytes(name, t.Name);
    data.takuTypes.push_back(t);
    return data.takuTypes.back();
  }
  TakuNameListRec& TakuName(int32_t id, const std::string& name, int32_t order = 0) {
    TakuNameListRec t;
    t.ID = id;
    t.Order = order;
    ToFixedBytes(name, t.Name);
    data.takuNames.push_back(t);
    return data.takuNames.back();
  }
  // players in seat order; rates by slot (missing ones 0).
  GameListRec& Game(const std::string& id, double start, const std::vector<int32_t>& players,
                    double minutes = 30, const std::vector<int16_t>& rates = {}) {
    GameListRec g;
    ToFixedBytes(id, g.GameID);
    g.StartTime = start;
    g.EndTime = start + minutes / 1440.0;
    g.PlayerCount = static_cast<int32_t>(players.size());
    for (size_t i = 0; i < players.size() && i < 4; ++i) {
      g.PlayerID[i] = players[i];
      g.Rate[i] = i < rates.size() ? rates[i] : 0;
    }
    data.games.push_back(g);
    return data.games.back();
  }
  ScoreListRec& Score(const std::string& id, int16_t order, int16_t rank, int32_t player,
                      int16_t point, int16_t hako = 0, int16_t yakitori = 0) {
    ScoreListRec s;
    ToFixedBytes(id, s.GameID);
    s.Order = order;
    s.Rank = rank;
    s.PlayerID = player;
    s.Point = point;
    s.Hako = hako;
    s.Yakitori = yakitori;
    data.scores.push_back(s);
    return data.scores.back();
  }
  // One hand: a win-point row per entry of rows, numbered 1, 2, ...
  void Hand(const std::string& id, int16_t ba, int16_t kyoku, int16_t honba, int16_t order,
            const std::vector<HandRow>& rows, const std::string& agariName = "") {
    int16_t seq = 0;
    for (const HandRow& r : rows) {
      AgariPointListRec p;
      ToFixedBytes(id, p.GameID);
      p.Ba = ba;
      p.Kyoku = kyoku;
      p.Honba = honba;
      p.Order = order;
      p.SeqNo = ++seq;
      p.PlayerID = r.player;
      p.Point = r.point;
      p.AddPoint = r.add;
      p.AgariState = r.state;
      p.AgariKind = r.kind;
      p.RenchanCounter = r.renchan;
      ToFixedBytes(agariName, p.AgariName);
      data.points.push_back(p);
    }
  }
  // The yaku of one win, numbered 1, 2, ...
  void WinYaku(const std::string& id, int16_t ba, int16_t kyoku, int16_t honba, int16_t handOrder,
               int32_t player, const std::vector<int32_t>& yakuIDs) {
    int16_t order = 0;
    for (int32_t yaku : yakuIDs) {
      AgariYakuListRec y;
      ToFixedBytes(id, y.GameID);
      y.Ba = ba;
      y.Kyoku = kyoku;
      y.Honba = honba;
      y.SeqNo = handOrder;
      y.Order = ++order;
      y.PlayerID = player;
      y.YakuID = yaku;
      data.agariYaku.push_back(y);
    }
  }
  const LoadedData& Finish() {
    Wk_SortGeneralListID(data.players);
    Wk_SortGeneralListID(data.yaku);
    Wk_SortTakuTypeListID(data.takuTypes);
    Wk_SortTakuNameListID(data.takuNames);
    Wk_SortGameList(data.games);
    Wk_SortScoreList(data.scores);
    Wk_SortAgariPointList(data.points);
    Wk_SortAgariYakuList(data.agariYaku);
    data.loaded = true;
    return data;
  }

  LoadedData data;
};

}  // namespace kobuto::testing
