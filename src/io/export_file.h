#pragma once
// The export file (".cex") of a shown result for another program: per laid-out sheet one line per
// part row with the number of its parts on the sheet, and one line per saved offcut of the sheet.
// Tab-separated, CR LF, no header, code page 1251.
#include <string>
#include <vector>

#include "engine/layout_model.h"

namespace kelvara {

// Lengths are written as L / factor with `decimals` decimals (PartsLinearFactor,
// PartsLinearDecimals); a factor below 1 counts as 1.
struct ExportUnits {
  int factor = 1;
  int decimals = 0;
};

// The text of the file (UTF-8). `materialNames` by material number.
std::string ExportText(const LayoutSlot& slot, const std::vector<std::string>& materialNames, ExportUnits units);

// `WriteExportFile`: the text in code page 1251 to `path` as chosen, whole through a temporary
// name. False when it could not be written.
bool WriteExportFile(const std::string& path, const LayoutSlot& slot, const std::vector<std::string>& materialNames,
                     ExportUnits units);

// Calls `sheet`(material, sheet index, running number from 0) for every sheet with its own layout
// (Used 1, PlacedCount and Copies not 0) of every active material with sheets and parts, in
// material and index order.
template <typename F>
void ForEachLaidOutSheet(const LayoutSlot& slot, F&& sheet) {
  int k = 0;
  for (int m = 0; m < slot.MaterialCount(); ++m) {
    const auto& sheets = slot.LayoutSheets[static_cast<std::size_t>(m)];
    if (!slot.Active(m) || sheets.empty() || slot.LayoutDetails[static_cast<std::size_t>(m)].empty()) continue;
    for (int j = 0; j < static_cast<int>(sheets.size()); ++j) {
      const List& l = sheets[static_cast<std::size_t>(j)];
      if (l.Used == 1 && l.PlacedCount != 0 && l.Copies != 0) sheet(m, j, k++);
    }
  }
}

}  // namespace kelvara
