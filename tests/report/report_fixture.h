#pragma once
// Hand-built layouts and lookups in built reports.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "report/report_builder.h"

namespace kelvara::test {

// A layout of one or more materials, filled sheet by sheet.
struct ReportJob {
  explicit ReportJob(int materials = 1) {
    slot.Reset(materials);
    in.slot = &slot;
    in.materialKW.assign(materials, 4.0f);
    for (int m = 0; m < materials; ++m) in.materialNames.push_back("Mat" + std::to_string(m));
  }
  LayoutSlot slot;
  ReportInput in;
  MessageTable messages;

  // A sheet copy laid out by its own layout (Used, Copies 1); returns its index.
  int Sheet(int m, float x, float y, float trim = 0, int nc = 1) {
    List s;
    s.X = x, s.Y = y, s.TL = s.TT = s.TR = s.TB = trim;
    s.UseX = x - 2 * trim, s.UseY = y - 2 * trim;
    s.NC = static_cast<std::uint16_t>(nc), s.Num = static_cast<std::uint8_t>(m);
    s.Area = s.FreeArea = x * y;
    s.Used = 1, s.Copies = 1;
    slot.LayoutSheets[m].push_back(s);
    slot.MaterialActive[m] = 1;
    return static_cast<int>(slot.LayoutSheets[m].size()) - 1;
  }
  // A part copy of row `nc`; placed on `sheet` at (px, py) unless sheet < 0.
  Detail& Part(int m, int nc, float x, float y, int sheet = -1, float px = 0, float py = 0, bool rotated = false) {
    Detail d;
    d.X = x, d.Y = y, d.NC = static_cast<std::uint16_t>(nc), d.Num = static_cast<std::uint8_t>(m);
    d.Area = x * y;
    d.Serial = serial++;
    d.NameEL = d.NameET = d.NameER = d.NameEB = "-";
    if (sheet >= 0) {
      d.Placed = 1, d.Sheet = sheet, d.PosX = px, d.PosY = py, d.Rotated = rotated;
      List& s = slot.LayoutSheets[m][sheet];
      ++s.PlacedCount;
      s.FreeArea -= d.Area;
    }
    slot.LayoutDetails[m].push_back(d);
    return slot.LayoutDetails[m].back();
  }

  ReportDocument Build(ReportKind kind, int style = 1, bool landscape = false) {
    ReportDocument doc;
    ReportFramework f(doc, messages);
    f.kind = kind;
    f.printStyle = style;
    f.landscape = landscape;
    f.printedAt = "01.01.2026 12:00:00";
    BuildReport(f, in);
    landscapeAfter = f.landscape;
    return doc;
  }
  bool landscapeAfter = false;
  std::int32_t serial = 0;
};

// The text boxes of a page whose plain text satisfies `pred`.
inline std::vector<const TextBox*> Find(const ReportPage& page, const std::function<bool(const std::string&)>& pred) {
  std::vector<const TextBox*> out;
  for (const TextBox* t : TextBoxes(page))
    if (pred(PlainText(*t))) out.push_back(t);
  return out;
}
inline std::vector<const TextBox*> FindText(const ReportPage& page, const std::string& text) {
  return Find(page, [&](const std::string& s) { return s == text; });
}
inline std::vector<const TextBox*> FindContaining(const ReportPage& page, const std::string& part) {
  return Find(page, [&](const std::string& s) { return s.find(part) != std::string::npos; });
}

}  // namespace kelvara::test
