/*
 * Implements the axis arithmetic for the graphs: linear mappings between values and pixels, a step
 * chooser limited to 1, 2 or 5 times a power of ten, tick lists, integer bounds widened to
 * multiples, and evenly spread point positions with the reverse lookup. Each function is stateless
 * and depends only on its arguments.
 */
#include "stats/graph_scale.h"

#include <algorithm>
#include <cmath>

namespace kobuto {
namespace {

// Rounds the quotient toward negative infinity, whereas integer division truncates: FloorDiv(-7,
// 2) is -4, but -7 / 2 is -3.
int32_t FloorDiv(int32_t a, int32_t b) {
  return static_cast<int32_t>(std::floor(static_cast<double>(a) / b));
}

}  // namespace

double GraphMapping::ToPixel(double value) const {
  if (To == From) return PixelFrom;
  // Example: From 12000, To 36000, PixelFrom 300, PixelTo 0 puts 24000 at 300 + 12000 * -300 /
  // 24000 = 150.
  return PixelFrom + (value - From) * (PixelTo - PixelFrom) / (To - From);
}

double GraphMapping::ToValue(double pixel) const {
  if (PixelTo == PixelFrom) return From;
  return From + (pixel - PixelFrom) * (To - From) / (PixelTo - PixelFrom);
}

GraphMapping MapGraphScale(const GraphScale& scale, double pixelFrom, double pixelTo) {
  return GraphMapping{scale.Min, scale.Max, pixelFrom, pixelTo};
}

double NiceGraphStep(double range, int32_t maxParts) {
  if (!(range > 0) || maxParts < 1) return 0;
  const double rough = range / maxParts;
  // power is the largest power of ten not above rough. Range 90 in 4 parts gives rough 22.5 and
  // power 10, so the loop tries 10 and 20 and then returns 50.
  double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (;;) {
    for (double factor : {1.0, 2.0, 5.0}) {
      // A little tolerance, so that 90 / 9 gives 10 and not 20.
      if (factor * power >= rough * (1 - 1e-9)) return factor * power;
    }
    power *= 10;
  }
}

std::vector<double> GraphTicks(const GraphScale& scale) {
  const double low = std::min(scale.Min, scale.Max);
  const double high = std::max(scale.Min, scale.Max);
  if (low == high) return {low};
  std::vector<double> ticks{low};
  if (scale.Step > 0) {
    // Example: Min 12000, Max 36000, Step 5000 gives room 1666.7 and ticks 12000, 15000, 20000,
    // 25000, 30000, 36000. 35000 is dropped because it lies only 1000 below the top.
    const double room = scale.Step / 3;
    for (double v = std::ceil(low / scale.Step) * scale.Step; v < high; v += scale.Step) {
      if (v - low >= room && high - v >= room) ticks.push_back(v);
    }
  }
  ticks.push_back(high);
  return ticks;
}

int32_t RoundUpToMultiple(int32_t value, int32_t multiple) {
  if (multiple <= 0) return value;
  // A ceiling computed as a negated floor: 1530 and 50 give -FloorDiv(-1530, 50) = 31, and 31 * 50
  // = 1550.
  return -FloorDiv(-value, multiple) * multiple;
}

int32_t StepBelowMultiple(int32_t value, int32_t multiple) {
  if (multiple <= 0 || value % multiple == 0) return value;
  return (FloorDiv(value, multiple) - 1) * multiple;
}

double GraphPointX(int32_t i, int32_t n, double left, double right) {
  if (n <= 1) return (left + right) / 2;
  return left + (right - left) * i / (n - 1);
}

int32_t GraphPointAt(double x, int32_t n, double left, double right) {
  if (n <= 0 || x < left || x > right) return -1;
  if (n == 1 || right <= left) return 0;
  // Example: n 5 across 0..100 with x 60 gives 60 * 4 / 100 = 2.4, which rounds to index 2.
  const auto i = static_cast<int32_t>(std::lround((x - left) * (n - 1) / (right - left)));
  return std::clamp(i, 0, n - 1);
}

std::vector<int32_t> GraphLabelPoints(int32_t n, int32_t step) {
  std::vector<int32_t> points;
  for (int32_t i = 0; i < n; ++i) {
    if (step <= 0 || i % step == 0) points.push_back(i);
  }
  return points;
}

}  // namespace kobuto
