#include "model/job_limits.h"

#include <cmath>

#include "core/rounding.h"

namespace kelvara {

bool SizeWithinLimits(double size) {
  if (!std::isfinite(size)) return false;
  const double r = Round3(size);
  return r >= kMinSize && r <= kMaxSize;
}

}  // namespace kelvara
