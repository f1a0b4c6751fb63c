/*
 * Checks that SelectKeyInit resets every field of an already used key to its default.
 */
#include "stats/select_key.h"

#include <gtest/gtest.h>

#include "common/error_number.h"

namespace kobuto {
namespace {

// The defaults are date type 6, game count 10, no players and dates of 0. The player count becomes
// 4 for kTrue and for 1, and 0 for kFalse.
TEST(SelectKeyInit, SetsEveryFieldToItsDefault) {
  struct Case {
    int32_t fourPlayerDefault;
    int16_t takuNinsuu;
  } cases[] = {{kTrue, 4}, {kFalse, 0}, {1, 4}};
  for (const Case& c : cases) {
    SelectKey key;
    // Start from a key with every field changed, as a reused key would be.
    key.DateType = 2;
    key.DateYear = 2008;
    key.DateMonth = 2;
    key.TakuSelect = 1;
    key.TakuNinsuu = 3;
    key.TakuTypeID = 5;
    key.TakuNameID = 6;
    key.TakuNo = 7;
    key.PlayerList = {1, 2, 3};
    key.GameCount = 99;
    key.StartDate = 39000;
    key.EndDate = 39100;
    // Every field was changed above, so any field Init leaves alone fails its check below.
    SelectKeyInit(key, c.fourPlayerDefault);
    EXPECT_EQ(key.DateType, 6) << c.fourPlayerDefault;
    EXPECT_EQ(key.DateYear, 0) << c.fourPlayerDefault;
    EXPECT_EQ(key.DateMonth, 0) << c.fourPlayerDefault;
    EXPECT_EQ(key.TakuSelect, 0) << c.fourPlayerDefault;
    EXPECT_EQ(key.TakuNinsuu, c.takuNinsuu) << c.fourPlayerDefault;
    EXPECT_EQ(key.TakuTypeID, 0) << c.fourPlayerDefault;
    EXPECT_EQ(key.TakuNameID, 0) << c.fourPlayerDefault;
    EXPECT_EQ(key.TakuNo, 0) << c.fourPlayerDefault;
    EXPECT_TRUE(key.PlayerList.empty()) << c.fourPlayerDefault;
    EXPECT_EQ(key.GameCount, 10) << c.fourPlayerDefault;
    EXPECT_EQ(key.StartDate, 0) << c.fourPlayerDefault;
    EXPECT_EQ(key.EndDate, 0) << c.fourPlayerDefault;
  }
}

}  // namespace
}  // namespace kobuto
