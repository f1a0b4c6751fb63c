// The insertion sort of the player IDs of a game. Its quirks are part of the
// game index fingerprint and must stay: a 0 marks the free tail of the work
// array, so zeros end up first and a 0 followed by further positive values
// leaves those values out of order ({5, 0, 3, 1} gives {1, 3, 0, 5}).
#pragma once

#include <cstdint>
#include <vector>

namespace kobuto {

// Sorts values through a work array of size + 1 zeros filled by InsertSorted.
void SortArray(std::vector<int32_t>& values);
void SortArray(int32_t (&values)[4]);

// Stores v before the first entry of work that is greater than v or is 0,
// shifting that entry and all after it one place up; the last entry drops out.
// When there is no such entry, v itself drops out.
void InsertSorted(std::vector<int32_t>& work, int32_t v);

}  // namespace kobuto
