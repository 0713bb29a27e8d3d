/*
 * Puts the real part areas back after a run on weighed areas, then recounts the free area of each
 * sheet with parts from those real areas.
 */
#include "engine/weighted_run.h"

namespace kelvara {

void RestoreAreas(std::vector<List>& sheets, std::vector<Detail>& details, const std::vector<float>& areaOfSerial,
                  std::int32_t serialBase) {
  const std::int64_t n = static_cast<std::int64_t>(areaOfSerial.size());
  for (Detail& d : details) {
    const std::int64_t k = static_cast<std::int64_t>(d.Serial) - serialBase;
    if (k >= 0 && k < n) d.Area = areaOfSerial[k];
  }
  for (List& sheet : sheets)
    if (sheet.PlacedCount > 0) sheet.FreeArea = sheet.Area;
  // Only sheets with a layout of their own (CopyOf < 0) lose part areas, so a sheet that repeats
  // another's layout keeps its full area.
  for (const Detail& d : details)
    if (d.Placed && d.Sheet >= 0 && d.Sheet < static_cast<int>(sheets.size()) && sheets[d.Sheet].CopyOf < 0)
      sheets[d.Sheet].FreeArea -= d.Area;
}

}  // namespace kelvara
