#pragma once
// "Total Areas" (the sheets' usable area against the parts' area, per material, before any
// calculation) and "Allocation of Parts" (per part row: copies in the viewed layout and how many
// of them are placed).
#include <string>
#include <vector>

#include "engine/layout_model.h"
#include "model/job_tables.h"

namespace kelvara {

struct TotalAreaRow {
  int material = 0;
  std::string name;
  double sheets = 0, parts = 0;          // divided by the area factors, rounded to 3 decimals
  std::string sheetsText, partsText;     // shortest decimal form
};

struct TotalAreas {
  bool shown = false;     // false: a table check refused (its message is shown)
  bool warning = false;   // a listed material's sheets are not more than its parts
  std::vector<TotalAreaRow> rows;
};

// Runs the table checks, sorts both job tables by material number and renumbers them (the
// order stays), sums per material and shows "Attention! Initial material can not suffice" when
// a material's sheets cannot be enough. Materials with neither sheets nor parts are not listed.
TotalAreas ComputeTotalAreas(JobTables& tables);

struct AllocationRow {
  int material = 0;
  std::string materialName;
  int nc = 0;             // row number in the table of parts
  std::string size;       // "X x Y" with Decimals decimals
  int quantity = 0;       // copies in the layout
  int placed = 0;         // of them placed on a sheet
  std::string note;
};

// Sorts each material's part copies of the viewed slot by NC (permanently: later readers see
// that order) and gives one row per run of copies with the same NC.
std::vector<AllocationRow> AllocationOfParts(LayoutModel& model, const JobTables& tables);

}  // namespace kelvara
