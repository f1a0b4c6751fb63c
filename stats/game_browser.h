// Browsing the games of the game list and detail tabs: which cells of the
// list merge, which game a step reaches and whether a step is possible, and
// the current game kept across reloads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stats/game_detail.h"
#include "stats/game_list.h"
#include "stats/loaded_data.h"
#include "stats/select_key.h"

namespace kobuto {

// The game list has 1 fixed row, 3 fixed columns and at least 29 data rows.
constexpr int32_t kGameListFixedColumns = 3;
constexpr int32_t kGameListMinRows = 29;

// A block of equal neighbouring cells shown as one: Count cells starting at
// (Row, Column), downwards in a column or sideways in the header row.
struct GameListSpan {
  int32_t Row = 0;
  int32_t Column = 0;
  int32_t Count = 0;
};

// The merged blocks of the fixed columns: runs of two or more equal,
// non-empty texts below each other (the day marker of the cells keeps days
// apart).
std::vector<GameListSpan> GetGameListSpans(const std::vector<GameListRow>& rows);

// The merged blocks of the header row: neighbouring equal captions, not
// counting the hidden columns between them (Row is 0).
std::vector<GameListSpan> GetGameListHeaderSpans();

// True for the hidden spacer columns 6, 9, 12 and 15.
bool IsGameListHiddenColumn(int32_t column);

// Where a step of the detail tab lands and which steps stay possible.
struct GameStep {
  int32_t Index = -1;        // the current game after the step, -1 = none
  bool PreEnabled = false;   // a passing game exists before it
  bool NextEnabled = false;  // and after it
};

// ShowGameDetailTab's choice of game: without a current game (-1, or an
// index the table no longer has) the last game that passes key; otherwise
// with step -1 or +1 the nearest passing game in that direction, staying
// put when there is none. key must have its dates set.
GameStep StepGame(const LoadedData& data, const SelectKey& key, int32_t current, int32_t step);

// The current game of the two tabs, with its detail.
struct GameBrowserState {
  int32_t CurrentGame = -1;   // index into the game table, -1 = none yet
  std::string CurrentGameID;  // the same game, to find it again after a reload
  GameDetail Detail;
  bool DetailValid = false;
};

// Makes index (a game table index, or -1) the current game.
void SetCurrentGame(GameBrowserState& state, const LoadedData& data, int32_t index);

// After the tables were reloaded the index of the current game may have
// moved (new games sort in between) or the game may be gone: finds it again
// by its ID, or forgets it.
void ResolveCurrentGame(GameBrowserState& state, const LoadedData& data);

// Steps as StepGame, then loads the current game's detail (DetailValid when
// GetGameDetail returned 0). Returns the step's result.
GameStep ShowGameDetailStep(GameBrowserState& state, const LoadedData& data,
                            const SelectKey& key, int32_t step);

}  // namespace kobuto
