/*
 * Both SortArray overloads run SortSpan over a zeroed work buffer one entry longer than the input.
 * SortSpan inserts each value with InsertInto, then copies the first values.size() entries back
 * over the input. InsertSorted applies the same InsertInto to a vector the caller provides.
 */
#include "common/sort_array.h"

#include <algorithm>
#include <span>

#include "common/error_report.h"

namespace kobuto {
namespace {

void InsertInto(std::span<int32_t> work, int32_t v) {
  auto at = std::find_if(work.begin(), work.end(), [v](int32_t w) { return w > v || w == 0; });
  if (at == work.end()) return;
  std::copy_backward(at, work.end() - 1, work.end());
  *at = v;
}

void SortSpan(std::span<int32_t> values, std::span<int32_t> work) {
  std::fill(work.begin(), work.end(), 0);
  for (int32_t v : values) InsertInto(work, v);
  std::copy_n(work.begin(), values.size(), values.begin());
}

}  // namespace

void InsertSorted(std::vector<int32_t>& work, int32_t v) { InsertInto(work, v); }

void SortArray(std::vector<int32_t>& values) {
  Guard("SortArray", [&] {
    // The extra entry lets the last insertion shift an entry out without dropping one of the
    // values.
    std::vector<int32_t> work(values.size() + 1);
    SortSpan(values, work);
  });
}

void SortArray(int32_t (&values)[4]) {
  int32_t work[5];
  SortSpan(values, work);
}

}  // namespace kobuto
