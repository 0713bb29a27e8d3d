#include "io/export_file.h"

#include <map>

#include "core/byte_record.h"
#include "core/cp1251.h"
#include "core/number_text.h"

namespace kelvara {
namespace {

// A field as written: no surrounding blanks, and no tab or line break inside that would split it.
std::string Field(std::string_view text) {
  std::string s = Trim(text);
  for (char& c : s)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return s;
}

std::string Length(float value, ExportUnits units) {
  const int factor = units.factor < 1 ? 1 : units.factor;
  return FormatFixed(static_cast<double>(value) / factor, units.decimals);
}

void Line(std::string& out, std::initializer_list<std::string> fields) {
  bool first = true;
  for (const std::string& f : fields) {
    if (!first) out += '\t';
    out += f;
    first = false;
  }
  out += "\r\n";
}

// One entry of the working table: a part row of the sheet being written.
struct RowEntry {
  std::string material, note, x, y;
  int count = 0;
};

}  // namespace

std::string ExportText(const LayoutSlot& slot, const std::vector<std::string>& materialNames, ExportUnits units) {
  auto nameOf = [&](int m) {
    return m >= 0 && m < static_cast<int>(materialNames.size()) ? Field(materialNames[static_cast<std::size_t>(m)])
                                                                : std::string();
  };
  std::string out;
  // Keyed by part row number: every row number gets its entry, in row order.
  std::map<int, RowEntry> rows;
  ForEachLaidOutSheet(slot, [&](int m, int j, int) {
    const List& l = slot.LayoutSheets[static_cast<std::size_t>(m)][static_cast<std::size_t>(j)];
    const std::string sheetRow = std::to_string(l.NC);
    rows.clear();
    for (const Detail& d : slot.LayoutDetails[static_cast<std::size_t>(m)]) {
      if (d.Placed != 1 || d.Sheet != j || d.Num != l.Num) continue;
      RowEntry& e = rows[d.NC];
      e.material = nameOf(d.Num);
      e.note = Field(d.Note);
      e.x = Length(d.X, units);
      e.y = Length(d.Y, units);
      ++e.count;
    }
    for (const auto& [nc, e] : rows)
      Line(out, {sheetRow, e.material, std::to_string(nc), e.note, std::to_string(e.count), "Part", e.x, e.y});
    for (const RestM& o : slot.OffcutLists)
      if (o.Sheet == j && o.Num == l.Num) {
        const std::string name = Field(o.Name);
        Line(out, {sheetRow, nameOf(m), name, name, "1", "Rest", Length(o.W, units), Length(o.H, units)});
      }
  });
  return out;
}

bool WriteExportFile(const std::string& path, const LayoutSlot& slot, const std::vector<std::string>& materialNames,
                     ExportUnits units) {
  return WriteFileAtomic(path, Utf8ToCp1251(ExportText(slot, materialNames, units)));
}

}  // namespace kelvara
