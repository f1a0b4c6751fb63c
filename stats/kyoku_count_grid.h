// Texts of the hand count grid: 16 position rows (東場 1局 .. 北場 4局) and
// the "総計" row; two label columns (場, 局) and nine value columns.
#pragma once

#include <string>
#include <vector>

#include "stats/kyoku_count.h"

namespace kobuto {

constexpr int kKyokuGridRows = 17;  // 4 場 x 4 局, then the total

// Captions of the 11 columns: the two label columns' are empty.
std::vector<std::string> KyokuCountGridCaptions();

// The 17 rows of 11 cells. Rows of a 場 above rec.BaMax keep their labels
// and empty value cells.
std::vector<std::vector<std::string>> KyokuCountGridRows(const KyokuCountRec& rec);

}  // namespace kobuto
