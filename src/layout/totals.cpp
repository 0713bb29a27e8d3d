/*
 * Builds two reports. ComputeTotalAreas sums each material's usable sheet area and part area from
 * the sheet and part tables, divides each sum by its area factor and warns where the sheets do not
 * exceed the parts. AllocationOfParts groups each material's part copies in the viewed layout by
 * part row (NC) and counts how many are placed. Both change their input: the first sorts and
 * renumbers rxM and rxD by Num, and the second sorts the slot's part vectors by NC.
 */
#include "layout/totals.h"

#include "core/number_text.h"
#include "core/rounding.h"

namespace kelvara {

TotalAreas ComputeTotalAreas(JobTables& tables) {
  TotalAreas result;
  Table& sheets = tables.rxM;
  Table& parts = tables.rxD;
  // Both tables are moved to their first row before validation, whether or not validation then
  // passes.
  sheets.First();
  parts.First();
  if (!tables.ValidateSheets() || !tables.ValidateParts()) return result;

  const int materials = tables.rxOM.Count();
  std::vector<double> sheetTotals(static_cast<std::size_t>(materials), 0.0);
  std::vector<double> partTotals(static_cast<std::size_t>(materials), 0.0);
  for (Table* t : {&sheets, &parts}) {
    // The sort stays in effect after the report, and row numbers are renewed to match the new
    // order.
    t->Sort("Num", true);
    tables.Renumber(*t);
  }
  auto add = [materials](std::vector<double>& totals, std::int64_t num, double area) {
    // A Num outside the material list is ignored. Each row's area is rounded before it is added.
    if (num >= 0 && num < materials) totals[static_cast<std::size_t>(num)] += Round3(area);
  };
  for (int i = 0; i < sheets.Count(); ++i) {
    // This is the usable size. For X 2800 with TL and TR of 10, it is 2780, which is multiplied by
    // the usable height and by Q.
    const double u = Round3(sheets.FloatAt(i, "X") - sheets.FloatAt(i, "TL") - sheets.FloatAt(i, "TR"));
    const double v = Round3(sheets.FloatAt(i, "Y") - sheets.FloatAt(i, "TT") - sheets.FloatAt(i, "TB"));
    add(sheetTotals, sheets.IntAt(i, "Num"), static_cast<double>(sheets.IntAt(i, "Q")) * u * v);
  }
  for (int i = 0; i < parts.Count(); ++i)
    add(partTotals, parts.IntAt(i, "Num"),
        static_cast<double>(parts.IntAt(i, "Q")) * (parts.FloatAt(i, "X") * parts.FloatAt(i, "Y")));

  // A factor of 0 read from a damaged options file would divide by zero: it counts as 1.
  auto factor = [](std::int32_t f) { return f == 0 ? 1.0 : static_cast<double>(f); };
  const double sheetsFactor = factor(tables.options.SheetsAreaFactor);
  const double partsFactor = factor(tables.options.PartsAreaFactor);
  for (int m = 0; m < materials; ++m) {
    const double s = sheetTotals[static_cast<std::size_t>(m)], p = partTotals[static_cast<std::size_t>(m)];
    // Materials with neither sheets nor parts get no row.
    if (s == 0 && p == 0) continue;
    TotalAreaRow row;
    row.material = m;
    row.name = tables.rxOM.TextAt(m, "Mat");
    row.sheets = Round3(s / sheetsFactor);
    row.parts = Round3(p / partsFactor);
    row.sheetsText = FormatShortest(row.sheets);
    row.partsText = FormatShortest(row.parts);
    // Equal totals also warn, because the sheets must exceed the parts.
    if (!(s > p)) result.warning = true;
    result.rows.push_back(std::move(row));
  }
  tables.ui.ShowStatus("", kIconNone, 0);
  if (result.warning) tables.ui.ShowFailure(tables.messages.Msg(Message::MaterialMayNotSuffice));
  result.shown = true;
  return result;
}

std::vector<AllocationRow> AllocationOfParts(LayoutModel& model, const JobTables& tables) {
  std::vector<AllocationRow> rows;
  LayoutSlot& slot = model.View();
  const int decimals = tables.options.Decimals;
  // A linear factor of 0 counts as 1, the same guard as the area factors.
  const double linear = tables.options.PartsLinearFactor == 0 ? 1.0 : tables.options.PartsLinearFactor;
  for (int m = 0; m < slot.MaterialCount(); ++m) {
    std::vector<Detail>& copies = slot.LayoutDetails[static_cast<std::size_t>(m)];
    if (copies.empty()) continue;
    // Sorting by NC puts the copies of one part row next to each other. The slot's own vector is
    // reordered.
    SortDetails(copies, 0, static_cast<int>(copies.size()) - 1, kKeyNC);
    for (std::size_t i = 0; i < copies.size();) {
      std::size_t j = i;
      AllocationRow row;
      row.material = m;
      row.nc = copies[i].NC;
      while (j < copies.size() && copies[j].NC == copies[i].NC) {
        ++row.quantity;
        if (copies[j].Placed == 1) ++row.placed;
        ++j;
      }
      // The material name, size and note come from the group's last copy.
      const Detail& last = copies[j - 1];
      row.materialName = tables.MaterialName(last.Num);
      row.size = Trim(FormatFixed(last.X / linear, decimals)) + " x " + Trim(FormatFixed(last.Y / linear, decimals));
      row.note = last.Note;
      rows.push_back(std::move(row));
      i = j;
    }
  }
  return rows;
}

}  // namespace kelvara
