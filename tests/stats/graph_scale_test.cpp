// The graph helpers without drawing: steps, ticks, rounding of bounds,
// the value-to-pixel mapping and evenly spread points.
#include "stats/graph_scale.h"

#include <gtest/gtest.h>

#include <vector>


namespace kobuto {
namespace {

// The expected step is the smallest 1, 2 or 5 times a power of ten not below range / parts: 24000
// / 8 = 3000 rounds up to 5000, and 90 / 9 = 10 stays 10. A range of zero or less, or zero parts,
// gives 0.
TEST(NiceGraphStep, OneTwoOrFiveTimesAPowerOfTen) {
  struct Case {
    double range;
    int32_t parts;
    double step;
  } cases[] = {
      {90, 8, 20},   {90, 9, 10},    {150, 8, 20},  {150, 3, 50},  {1, 10, 0.1},
      {24000, 8, 5000}, {7, 8, 1},   {0, 8, 0},     {-5, 8, 0},    {10, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(NiceGraphStep(c.range, c.parts), c.step) << c.range << "/" << c.parts;
  }
}

// Multiples of the step strictly inside the bounds are dropped when closer than a third of a step
// to a bound: for -45..45 by 20, -40 is 5 from -45, under 20 / 3, so it goes. A zero step yields
// only the bounds, equal bounds a single tick, and reversed bounds come out ascending.
TEST(GraphTicks, BoundsAndMultiplesKeepingAThirdOfAStepFromThem) {
  struct Case {
    GraphScale scale;
    std::vector<double> ticks;
  } cases[] = {
      {{-45, 45, 20}, {-45, -20, 0, 20, 45}},
      {{1400, 1550, 50}, {1400, 1450, 1500, 1550}},
      {{-10, 10, 5}, {-10, -5, 0, 5, 10}},
      {{-11, 11, 5}, {-11, -5, 0, 5, 11}},  // -10 and 10 crowd the bounds
      {{-7087, 7087, 2000}, {-7087, -6000, -4000, -2000, 0, 2000, 4000, 6000, 7087}},
      {{0, 100, 0}, {0, 100}},
      {{1500, 1500, 50}, {1500}},
      {{100, 0, 50}, {0, 50, 100}},  // given upside down
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GraphTicks(c.scale), c.ticks) << c.scale.Min << ".." << c.scale.Max;
  }
}

// RoundUpToMultiple gives the smallest multiple at or above the value; StepBelowMultiple leaves an
// exact multiple as it is and otherwise goes one step below the multiple under it: 1530 by 50
// gives 1500 - 50 = 1450, and -30 gives -50 - 50 = -100. A zero multiple returns the value
// unchanged.
TEST(RoundToMultiple, UpperAndLowerBounds) {
  struct Case {
    int32_t value, multiple, up, below;
  } cases[] = {
      {1530, 50, 1550, 1450}, {1480, 50, 1500, 1400}, {1500, 50, 1500, 1500},
      {-30, 50, 0, -100},     {41000, 6000, 42000, 30000}, {8000, 6000, 12000, 0},
      {36000, 6000, 36000, 36000}, {7, 0, 7, 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundUpToMultiple(c.value, c.multiple), c.up) << c.value;
    EXPECT_EQ(StepBelowMultiple(c.value, c.multiple), c.below) << c.value;
  }
}

// The mapping is linear from the lower bound at the first pixel to the upper bound at the second:
// 0, halfway through -45..45, lands at 60.
TEST(GraphMapping, ValuesOntoPixelsAndBack) {
  // A vertical axis 100 px high whose bottom edge is at y = 110.
  GraphMapping m = MapGraphScale({-45, 45, 20}, 110, 10);
  EXPECT_DOUBLE_EQ(m.ToPixel(-45), 110);
  EXPECT_DOUBLE_EQ(m.ToPixel(45), 10);
  EXPECT_DOUBLE_EQ(m.ToPixel(0), 60);
  EXPECT_DOUBLE_EQ(m.ToValue(60), 0);
  EXPECT_DOUBLE_EQ(m.ToValue(10), 45);
  // Empty ranges answer the start instead of dividing by zero.
  GraphMapping flat = MapGraphScale({1500, 1500, 0}, 200, 0);
  EXPECT_DOUBLE_EQ(flat.ToPixel(1600), 200);
  GraphMapping narrow{0, 10, 5, 5};
  EXPECT_DOUBLE_EQ(narrow.ToValue(7), 0);
}

// Points spread evenly from 10 to 110, (110 - 10) / 4 = 25 apart for five; GraphPointAt picks the
// nearest point within the span, so 22 is 12 from point 0 and 13 from point 1, and any x outside
// 10..110, or no points at all, gives -1.
TEST(GraphPoints, SpreadEvenlyAndFoundUnderTheMouse) {
  EXPECT_DOUBLE_EQ(GraphPointX(0, 1, 10, 110), 60);  // a single game sits in the middle
  EXPECT_DOUBLE_EQ(GraphPointX(0, 5, 10, 110), 10);
  EXPECT_DOUBLE_EQ(GraphPointX(4, 5, 10, 110), 110);
  EXPECT_DOUBLE_EQ(GraphPointX(1, 5, 10, 110), 35);
  struct Case {
    double x;
    int32_t n;
    int32_t point;
  } cases[] = {
      {10, 5, 0}, {22, 5, 0}, {23, 5, 1}, {110, 5, 4}, {9.5, 5, -1}, {111, 5, -1},
      {80, 1, 0}, {80, 0, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GraphPointAt(c.x, c.n, 10, 110), c.point) << c.x << " of " << c.n;
  }
}

// A step of 0 lists every point; otherwise every step-th index from 0.
TEST(GraphLabelPoints, EveryStepThPoint) {
  EXPECT_EQ(GraphLabelPoints(5, 0), (std::vector<int32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(GraphLabelPoints(7, 3), (std::vector<int32_t>{0, 3, 6}));
  EXPECT_EQ(GraphLabelPoints(0, 2), std::vector<int32_t>{});
}

}  // namespace
}  // namespace kobuto
