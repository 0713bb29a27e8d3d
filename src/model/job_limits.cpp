/*
 * Checks sizes, trims and part proportions against the bounds declared in the header. A size is
 * rounded to three decimals before its range test, so 0.0004 becomes 0 and fails.
 */
#include "model/job_limits.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/rounding.h"

namespace kelvara {

bool SizeWithinLimits(double size) {
  if (!std::isfinite(size)) return false;
  const double r = Round3(size);
  return r >= kMinSize && r <= kMaxSize;
}

namespace {

// The distance from v to the next larger single.
double SingleStep(double v) {
  const float f = static_cast<float>(v);
  // At v = 1024 the float step is 2^-13, about 0.000122. A part on a sheet of longest side 1024
  // must therefore have a shorter side of at least 64 such steps, about 0.0078.
  return static_cast<double>(std::nextafter(f, std::numeric_limits<float>::infinity())) - f;
}

}  // namespace

bool PartKeptBesideSheet(double x, double y, double sheetArea, double sheetSide) {
  return x * y >= 2 * SingleStep(sheetArea) && std::min(x, y) >= 64 * SingleStep(sheetSide);
}

// A read value of exactly 0 passes without its rounded value being looked at. A nonzero read that
// rounds to 0 fails.
bool ReadSizeAcceptable(double read, double rounded) { return read == 0 || SizeWithinLimits(rounded); }

bool SizeAcceptableAt(double size, int decimals) { return ReadSizeAcceptable(size, RoundTo(size, decimals)); }

bool ReadTrimAcceptable(double trim) { return std::isfinite(trim) && trim >= 0 && trim <= kMaxSize; }

}  // namespace kelvara
