/*
 * Finds parts that cannot fit on any sheet of their own material, comparing each unplaced part
 * with the usable size of every sheet, and counts all unplaced part copies.
 */
#include "layout/oversize_parts.h"

#include <algorithm>

#include "core/rounding.h"

namespace kelvara {
namespace {

bool Fits(double w, double h, const List& sheet) {
  // Round3 of the difference lets a part exceed the sheet by under half a thousandth. With a UseX
  // of 1000, a width of 1000.0004 still fits.
  return Round3(w - sheet.UseX) <= 0 && Round3(h - sheet.UseY) <= 0;
}

bool FitsSomeSheet(const Detail& d, const std::vector<List>& sheets) {
  return std::any_of(sheets.begin(), sheets.end(), [&](const List& s) {
    // The turned orientation is tried only for a Rotation other than 0.
    return Fits(d.X, d.Y, s) || (d.Rotation != 0 && Fits(d.Y, d.X, s));
  });
}

}  // namespace

std::vector<int> PartsLargerThanEverySheet(const LayoutSlot& slot) {
  std::vector<int> numbers;
  for (int m = 0; m < slot.MaterialCount(); ++m) {
    const auto& sheets = slot.LayoutSheets[m];
    if (sheets.empty()) continue;  // no sheet at all is not a size fault
    for (const Detail& d : slot.LayoutDetails[m]) {
      if (d.Placed != 0 || FitsSomeSheet(d, sheets)) continue;
      if (std::find(numbers.begin(), numbers.end(), d.NC) == numbers.end()) numbers.push_back(d.NC);
    }
  }
  return numbers;
}

int UnplacedPartCount(const LayoutSlot& slot) {
  int count = 0;
  for (const auto& parts : slot.LayoutDetails)
    count += static_cast<int>(std::count_if(parts.begin(), parts.end(), [](const Detail& d) { return d.Placed == 0; }));
  return count;
}

}  // namespace kelvara
