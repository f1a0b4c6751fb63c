#include "common/sort_array.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kobuto {
namespace {

std::string Show(const std::vector<int32_t>& v) {
  std::string s = "{";
  for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
  return s + "}";
}

struct SortCase {
  std::vector<int32_t> input, expected;
};

// The game index fingerprint is built from these exact results, quirks included.
const SortCase kSortCases[] = {
    {{}, {}},
    {{5}, {5}},
    {{3, 1, 2}, {1, 2, 3}},
    {{40, 30, 20, 10}, {10, 20, 30, 40}},
    {{2, 2, 1}, {1, 2, 2}},
    {{1, 2, 3, 4}, {1, 2, 3, 4}},
    {{5, 3, 0, 0}, {0, 0, 3, 5}},  // trailing zeros end up first
    {{1, 2, 3, 0}, {0, 1, 2, 3}},
    {{5, 0, 3, 1}, {1, 3, 0, 5}},  // values after a 0 stay out of order
    {{0, 5, 3}, {3, 5, 0}},
    {{0, 0, 0, 0}, {0, 0, 0, 0}},
};

TEST(SortArray, SortsAsTheInsertionIntoAZeroTerminatedWorkArray) {
  for (const SortCase& c : kSortCases) {
    std::vector<int32_t> values = c.input;
    SortArray(values);
    EXPECT_EQ(values, c.expected) << Show(c.input);
  }
}

TEST(SortArray, FixedArrayOfFourSortsTheSame) {
  for (const SortCase& c : kSortCases) {
    if (c.input.size() != 4) continue;
    int32_t values[4] = {c.input[0], c.input[1], c.input[2], c.input[3]};
    SortArray(values);
    EXPECT_EQ(std::vector<int32_t>(values, values + 4), c.expected) << Show(c.input);
  }
}

TEST(SortArray, InsertSortedShiftsUpAndDropsTheLastEntry) {
  struct Case {
    std::vector<int32_t> work;
    int32_t v;
    std::vector<int32_t> expected;
  } cases[] = {
      {{0, 0, 0}, 7, {7, 0, 0}},
      {{1, 3, 0}, 2, {1, 2, 3}},
      {{1, 3, 0}, 4, {1, 3, 4}},
      {{1, 3, 5}, 4, {1, 3, 4}},  // 5 drops out
      {{1, 3, 0}, 3, {1, 3, 3}},  // equal values go after their equals
      {{1, 3, 0}, 0, {0, 1, 3}},
      {{1, 2, 3}, 9, {1, 2, 3}},  // no place: v drops out
      {{}, 1, {}},
  };
  for (const auto& c : cases) {
    std::vector<int32_t> work = c.work;
    InsertSorted(work, c.v);
    EXPECT_EQ(work, c.expected) << Show(c.work) << " + " << c.v;
  }
}

}  // namespace
}  // namespace kobuto
