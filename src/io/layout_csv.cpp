/*
 * Writes the shown layout as CSV text. LayoutCsv visits each laid-out sheet through
 * ForEachLaidOutSheet. For each sheet it writes that sheet's placed parts, then the offcuts of
 * that sheet and material, building every line from CsvField fields. WriteLayoutCsv hands the
 * finished text to WriteFileAtomic in one piece.
 */
#include "io/layout_csv.h"

#include <cctype>

#include "core/byte_record.h"
#include "core/number_text.h"
#include "io/export_file.h"

namespace kelvara {
namespace {

void Line(std::string& out, std::initializer_list<std::string> fields) {
  bool first = true;
  for (const std::string& f : fields) {
    if (!first) out += ',';
    // Fields are quoted only when needed, so every line keeps the header's 13 columns whatever a
    // note holds.
    out += CsvField(f);
    first = false;
  }
  out += "\r\n";
}

std::string Len(float v) { return FormatShortest(v); }

}  // namespace

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string q = "\"";
  for (char c : text) {
    // A double quote is doubled, so a"b is written as "a""b".
    if (c == '"') q += '"';
    q += c;
  }
  return q + "\"";
}

std::string LayoutCsv(const LayoutSlot& slot, const std::vector<std::string>& materialNames) {
  std::string out = "\xEF\xBB\xBF";
  out += kLayoutCsvHeader;
  out += "\r\n";
  ForEachLaidOutSheet(slot, [&](int m, int j, int k) {
    const List& l = slot.LayoutSheets[static_cast<std::size_t>(m)][static_cast<std::size_t>(j)];
    // A material index beyond the names gives an empty Material field rather than an out-of-range
    // read.
    const std::string material = m < static_cast<int>(materialNames.size()) ? materialNames[static_cast<std::size_t>(m)] : "";
    const std::string sheet = std::to_string(k + 1), row = std::to_string(l.NC), copies = std::to_string(l.Copies);
    for (const Detail& d : slot.LayoutDetails[static_cast<std::size_t>(m)])
      if (d.Placed == 1 && d.Sheet == j)
        Line(out, {"Part", material, sheet, row, copies, std::to_string(d.NC), Len(d.X), Len(d.Y), Len(d.PosX),
                   Len(d.PosY), d.Rotated ? "1" : "0", Trim(d.Note), Trim(d.Zakaz)});
    for (const RestM& o : slot.OffcutLists)
      if (o.Sheet == j && o.Num == m)
        Line(out, {"Offcut", material, sheet, row, copies, "", Len(o.W), Len(o.H), Len(o.PosX), Len(o.PosY), "",
                   Trim(o.Name), ""});
  });
  return out;
}

std::string LayoutCsvFileName(const std::string& chosenName) {
  // Names shorter than four characters always get ".csv". Only the last four characters are
  // lowered for the comparison, so "A.CSV" is kept as it is.
  std::string tail = chosenName.size() >= 4 ? chosenName.substr(chosenName.size() - 4) : std::string();
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".csv" ? chosenName : chosenName + ".csv";
}

bool WriteLayoutCsv(const std::string& path, const LayoutSlot& slot, const std::vector<std::string>& materialNames) {
  return WriteFileAtomic(path, LayoutCsv(slot, materialNames));
}

}  // namespace kelvara
