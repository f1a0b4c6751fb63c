#include "stats/top_list.h"

namespace kobuto {

int32_t InsertTopList(int32_t direction, const std::string& gameID, int32_t value, TopList& list) {
  // The list is in its order, the best first: a value that does not beat the
  // last entry beats none (most values of a long history do not).
  const int32_t last = list.back().Value;
  if (direction == -1 ? !(last < value) : !(direction == 1 && last > value)) return 0;
  size_t found = list.size();
  for (size_t i = 0; i < list.size(); ++i) {
    bool beats = direction == -1 ? list[i].Value < value : (direction == 1 && list[i].Value > value);
    if (beats) {
      found = i;
      break;
    }
  }
  if (found == list.size()) return 0;
  for (size_t i = list.size() - 1; i > found; --i) list[i] = std::move(list[i - 1]);
  list[found] = TopEntry{gameID, value};
  return static_cast<int32_t>(found) + 1;
}

}  // namespace kobuto
