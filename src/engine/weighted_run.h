#pragma once
// Driver runs on weighed part areas, the way the whole-job search steers the sheet-by-sheet
// placement: the driver keeps the attempt that leaves the least free area, so a part whose area
// counts more is placed sooner. Afterwards the real areas come back.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/calculation_driver.h"
#include "engine/layout_model.h"
#include "engine/random_source.h"

namespace kelvara {

// Each part's area times its row's weight, rowWeight(NC), and (area / mean area)^power.
template <class RowWeight>
void WeighAreas(std::vector<Detail>& details, const RowWeight& rowWeight, double power) {
  double total = 0;
  for (const Detail& d : details) total += d.Area;
  const double mean = total > 0 ? total / static_cast<double>(details.size()) : 1.0;
  for (Detail& d : details)
    d.Area = static_cast<float>(d.Area * rowWeight(d.NC) * std::pow(std::max(d.Area / mean, 1e-6), power));
}

// The real areas back (areaOfSerial[Serial - serialBase]) and each sheet's free area counted
// from them.
void RestoreAreas(std::vector<List>& sheets, std::vector<Detail>& details, const std::vector<float>& areaOfSerial,
                  std::int32_t serialBase);

// Lays out material m, alone active in `work`, with the driver on one thread at `level`, its
// parts weighed as WeighAreas does; then RestoreAreas. False when `halt` ended it.
template <class RowWeight>
bool DriveWeighed(LayoutSlot& work, int m, CalculationSettings settings, int level, const RowWeight& rowWeight,
                  double power, RandomSource& random, const std::atomic<bool>* halt,
                  const std::vector<float>& areaOfSerial, std::int32_t serialBase) {
  WeighAreas(work.LayoutDetails[m], rowWeight, power);
  settings.Threads = 1;
  settings.CalcLevel = level;
  CalculationDriver driver(work, settings, random);
  driver.Terminated = halt;
  if (!driver.CalculateLayouts()) return false;
  RestoreAreas(work.LayoutSheets[m], work.LayoutDetails[m], areaOfSerial, serialBase);
  return true;
}

}  // namespace kelvara
