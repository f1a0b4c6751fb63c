// Scales and mappings every graph is drawn with, free of any drawing library:
// a value axis with its labelled steps, the mapping of values onto pixels,
// bounds rounded outward to a multiple, and points spread evenly across a
// width (one per game or hand) with the point under the mouse.
#pragma once

#include <cstdint>
#include <vector>

namespace kobuto {

// A value axis: its bounds and the distance between labelled grid lines
// (0: only the bounds are labelled).
struct GraphScale {
  double Min = 0;
  double Max = 0;
  double Step = 0;
};

// Linear mapping of values onto pixel positions: From lands on PixelFrom and
// To on PixelTo. A vertical axis has PixelFrom below PixelTo on screen, so its
// pixels decrease as values grow.
struct GraphMapping {
  double From = 0;
  double To = 1;
  double PixelFrom = 0;
  double PixelTo = 1;

  // PixelFrom for an empty range (From == To).
  double ToPixel(double value) const;
  // From for an empty pixel range.
  double ToValue(double pixel) const;
};

GraphMapping MapGraphScale(const GraphScale& scale, double pixelFrom, double pixelTo);

// The smallest step of 1, 2 or 5 times a power of ten that cuts range into
// at most maxParts parts; 0 for an empty range or maxParts below 1.
double NiceGraphStep(double range, int32_t maxParts);

// The labelled values of an axis, ascending: both bounds and every multiple of
// Step between them that keeps at least a third of a step away from either bound
// (so that labels do not crowd the frame). One value for an empty scale.
std::vector<double> GraphTicks(const GraphScale& scale);

// value rounded up to a multiple of `multiple` (a multiple stays):
// 1530 -> 1550 for 50.
int32_t RoundUpToMultiple(int32_t value, int32_t multiple);

// A lower bound widened to a multiple: a multiple stays, any other value goes
// one step below the next lower multiple: 1480 -> 1400 for 50, 8000 -> 0 for 6000.
int32_t StepBelowMultiple(int32_t value, int32_t multiple);

// The x position of point i of n spread evenly from left to right, the first
// on the left edge and the last on the right; a single point sits in the middle.
double GraphPointX(int32_t i, int32_t n, double left, double right);

// The point nearest to x, or -1 when there is none or x lies outside
// [left, right].
int32_t GraphPointAt(double x, int32_t n, double left, double right);

// The points of n that carry a label when every step-th does, starting with the
// first; every point when step is 0 or below.
std::vector<int32_t> GraphLabelPoints(int32_t n, int32_t step);

}  // namespace kobuto
