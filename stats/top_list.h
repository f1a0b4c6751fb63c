// Best-of lists of ten (game ID, value) entries: the highest scores, the
// biggest wins and so on.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kobuto {

struct TopEntry {
  std::string GameID;
  int32_t Value = 0;
};

using TopList = std::array<TopEntry, 10>;

// direction -1 keeps the largest values first, 1 the smallest. The new entry
// goes before the first entry it beats strictly (an equal value goes behind:
// the earlier game keeps the better place); the last entry falls off.
// Returns the 1-based position, 0 when the value did not make the list. The
// list must be in its order (as it starts, all 0, and as this keeps it).
int32_t InsertTopList(int32_t direction, const std::string& gameID, int32_t value, TopList& list);

}  // namespace kobuto
