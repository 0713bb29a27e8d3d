#pragma once
// The summary report: per material the areas offered, cut, wanted and placed, offcuts, waste
// and cut length; a row per sheet row and per part row; edge band totals; the saved offcuts.
#include <string>
#include <vector>

#include "report/report_framework.h"
#include "report/report_input.h"

namespace kelvara {

// Single-precision sums of one material.
struct MaterialTotals {
  float T0 = 0;  // area of all sheet copies
  float T1 = 0;  // area of all part copies
  float T2 = 0;  // area of placed parts
  float T3 = 0;  // offcut area
  float T4 = 0;  // waste area
  float T5 = 0;  // cut length
  float T7 = 0;  // area of cut sheets
};
std::vector<MaterialTotals> SummaryTotals(const LayoutSlot& slot);

// The length of every edge band name over the placed parts, in order of first use; any number of
// names. Sorts every material's part copies by row number.
struct BandTotal {
  std::string name;
  float length = 0;
};
std::vector<BandTotal> BandTotals(LayoutSlot& slot);

// Builds the summary report of `in` on the pages of the framework. Sorts the part copies by row
// number and the offcut list by material.
void BuildSummaryReport(ReportFramework& f, ReportInput& in);

}  // namespace kelvara
