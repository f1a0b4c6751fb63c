/*
 * Works out which cells of the game list merge and steers the detail tab from game to game.
 * StepGame picks a game among those passing a SelectKey and reports whether passing games lie
 * before or after it. ShowGameDetailStep stores that choice through SetCurrentGame, which always
 * sets CurrentGame and CurrentGameID together, and then reloads Detail. After the tables are
 * reloaded, ResolveCurrentGame must run before the index is used again, because it finds the game
 * again by its ID and marks Detail as stale.
 */
#include "stats/game_browser.h"

#include "common/fixed_bytes.h"
#include "database/record_keys.h"
#include "stats/select_key_filter.h"

namespace kobuto {

// Each of the first kGameListFixedColumns columns is scanned separately as runs of equal text. For
// example, the column texts "A", "A", "B", "", "" give one span {0, column, 2}.
std::vector<GameListSpan> GetGameListSpans(const std::vector<GameListRow>& rows) {
  std::vector<GameListSpan> spans;
  const auto count = static_cast<int32_t>(rows.size());
  for (int32_t column = 0; column < kGameListFixedColumns; ++column) {
    for (int32_t first = 0; first < count;) {
      const std::string& text = rows[first].Cells[column];
      int32_t end = first + 1;
      while (end < count && rows[end].Cells[column] == text) ++end;
      // A single cell is not a span, and a run of empty cells never merges.
      if (end - first > 1 && !text.empty()) spans.push_back({first, column, end - first});
      first = end;
    }
  }
  return spans;
}

bool IsGameListHiddenColumn(int32_t column) {
  return column >= 6 && column <= 15 && column % 3 == 0;
}

std::vector<GameListSpan> GetGameListHeaderSpans() {
  const auto& captions = GameListCaptions();
  std::vector<GameListSpan> spans;
  // A hidden column is skipped and also ends a run, so equal captions on either side of it stay
  // apart. With GameListCaptions this gives four spans: {0,7,2}, {0,10,2}, {0,13,2} and {0,16,2}.
  for (int32_t first = 0; first < kGameListColumns;) {
    if (IsGameListHiddenColumn(first)) {
      ++first;
      continue;
    }
    int32_t end = first + 1;
    while (end < kGameListColumns && !IsGameListHiddenColumn(end) &&
           captions[end] == captions[first]) {
      ++end;
    }
    if (end - first > 1) spans.push_back({0, first, end - first});
    first = end;
  }
  return spans;
}

GameStep StepGame(const LoadedData& data, const SelectKey& key, int32_t current, int32_t step) {
  const auto count = static_cast<int32_t>(data.games.size());
  auto passes = [&](int32_t i) { return CheckSelectKey(key, data.games[i]); };
  GameStep result;
  // An index outside the table counts as having no current game, whatever step is.
  if (current < 0 || current >= count) {
    for (int32_t i = count - 1; i >= 0; --i) {
      if (passes(i)) {
        result.Index = i;
        break;
      }
    }
  } else {
    // The current game is kept even when it no longer passes the key. For example, with passing
    // games {1, 3}, current 3 and step +1, Index stays 3, PreEnabled is true and NextEnabled is
    // false.
    result.Index = current;
    if (step != 0) {
      const int32_t direction = step < 0 ? -1 : 1;
      for (int32_t i = current + direction; i >= 0 && i < count; i += direction) {
        if (passes(i)) {
          result.Index = i;
          break;
        }
      }
    }
  }
  // When no game passes and there is no current game, Index is -1 and both flags are false.
  if (result.Index < 0) return result;
  for (int32_t i = result.Index - 1; i >= 0 && !result.PreEnabled; --i) result.PreEnabled = passes(i);
  for (int32_t i = result.Index + 1; i < count && !result.NextEnabled; ++i) result.NextEnabled = passes(i);
  return result;
}

// Any index outside the table clears both fields, so the index and the ID never point at different
// games.
void SetCurrentGame(GameBrowserState& state, const LoadedData& data, int32_t index) {
  if (index >= 0 && index < static_cast<int32_t>(data.games.size())) {
    state.CurrentGame = index;
    state.CurrentGameID = FromFixedBytes(data.games[index].GameID);
  } else {
    state.CurrentGame = -1;
    state.CurrentGameID.clear();
  }
}

void ResolveCurrentGame(GameBrowserState& state, const LoadedData& data) {
  // Detail belongs to the old tables, so it stays invalid until it is loaded again.
  state.DetailValid = false;
  if (state.CurrentGameID.empty()) {
    state.CurrentGame = -1;
    return;
  }
  GameListRec key;
  ToFixedBytes(state.CurrentGameID, key.GameID);
  // A lookup result that is negative or outside the table makes SetCurrentGame forget the game.
  SetCurrentGame(state, data, Wk_FindGameList(key, data.games));
}

GameStep ShowGameDetailStep(GameBrowserState& state, const LoadedData& data,
                            const SelectKey& key, int32_t step) {
  GameStep result = StepGame(data, key, state.CurrentGame, step);
  // With no game passing the key a current game stays current.
  if (result.Index >= 0) SetCurrentGame(state, data, result.Index);
  state.DetailValid = false;
  if (state.CurrentGame >= 0) {
    // If GetGameDetail fails, Detail keeps its previous contents but DetailValid stays false.
    state.DetailValid = GetGameDetail(data, state.CurrentGameID, state.Detail) == 0;
  }
  return result;
}

}  // namespace kobuto
