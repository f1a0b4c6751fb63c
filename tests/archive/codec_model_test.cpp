#include <gtest/gtest.h>

#include "archive/codec_model.h"

namespace tamaki {
namespace {

template <typename Model>
void ExpectTableIsConsistent(const Model& m, const char* when) {
  uint32_t cum = 0;
  for (int s = 0; s < Model::kSymbols; ++s) {
    ASSERT_EQ(m.Cum(s), cum) << when << " symbol " << s;
    ASSERT_GT(m.Freq(s), 0u) << when << " symbol " << s;
    EXPECT_EQ(m.Find(cum), s) << when;
    EXPECT_EQ(m.Find(cum + m.Freq(s) - 1), s) << when;
    cum += m.Freq(s);
  }
  EXPECT_EQ(cum, kProbabilityScale) << when;
  EXPECT_EQ(m.Find(kProbabilityScale), -1) << when;
  EXPECT_EQ(m.Find(0xFFFF), -1) << when;
}

TEST(FrequencyModel, StartsFromRoundRobinTable) {
  MainModel main;
  for (int s = 0; s < 384; ++s) EXPECT_EQ(main.Freq(s), s < 128 ? 86u : 85u) << s;
  EXPECT_EQ(main.Cum(128), 128u * 86);
  ExpectTableIsConsistent(main, "main start");
  LengthModel length;
  for (int s = 0; s < 256; ++s) EXPECT_EQ(length.Freq(s), 128u) << s;
  ExpectTableIsConsistent(length, "length start");
}

TEST(FrequencyModel, TableChangesOnlyAtPowersOfTwo) {
  // Counts start at 1 each (total 384); the first rebuild comes at 512, with
  // every count scaled by 2^(15 - 9).
  MainModel m;
  for (int i = 0; i < 127; ++i) {
    m.Update(200);
    ASSERT_EQ(m.Freq(200), 85u) << "update " << i;
  }
  m.Update(200);
  EXPECT_EQ(m.Freq(200), 129u << 6);
  EXPECT_EQ(m.Freq(0), 1u << 6);
  ExpectTableIsConsistent(m, "after first rebuild");
}

TEST(FrequencyModel, LastStageHalvesAfterRebuildFromRawCounts) {
  // Drive the length model to the last stage with one symbol: from total
  // 16384 on, the table takes raw counts at 32768, then counts halve (1
  // stays 1, 2 and 3 both become 1).
  LengthModel m;
  m.Update(7);  // count 2
  m.Update(8);
  m.Update(8);  // count 3
  uint32_t total = 256 + 3;
  while (total < 32767) {
    m.Update(9);
    ++total;
  }
  EXPECT_EQ(m.Freq(0), 2u);  // table of stage 14 (x2), not yet rebuilt
  m.Update(9);               // total reaches 32768
  EXPECT_EQ(m.Freq(0), 1u);
  EXPECT_EQ(m.Freq(7), 2u);
  EXPECT_EQ(m.Freq(8), 3u);
  EXPECT_EQ(m.Freq(9), 32768u - 253 - 2 - 3);
  ExpectTableIsConsistent(m, "raw rebuild");
  // Halved: 253 ones + 1 (from 2) + 1 (from 3) + count(9) / 2.
  const uint32_t halved_total = 253 + 1 + 1 + (32768 - 253 - 2 - 3) / 2;
  for (uint32_t t = halved_total; t < 32767; ++t) m.Update(0);
  EXPECT_EQ(m.Freq(7), 2u) << "no rebuild before the total reaches 32768 again";
  m.Update(0);
  EXPECT_EQ(m.Freq(7), 1u);
  EXPECT_EQ(m.Freq(8), 1u);
  ExpectTableIsConsistent(m, "second raw rebuild");
}

}  // namespace
}  // namespace tamaki
