/*
 * Builds the summary report of a layout on the report framework: a frame, a title and a units
 * line, then tables of per-material area totals, sheets, parts, edge band lengths and offcuts, in
 * that order. SummaryTotals and BandTotals compute the figures from the slot's sheets and parts.
 * The builder writes rows through a TableWriter that shares the framework's cursor and may start a
 * new page at each row end. Building changes the slot: the part arrays are sorted by number in
 * place, and so is the offcut list.
 */
#include "report/summary_report.h"

#include <algorithm>
#include <map>

#include "core/number_text.h"
#include "model/extra_texts.h"
#include "report/report_format.h"
#include "report/report_tables.h"

namespace kelvara {

std::vector<MaterialTotals> SummaryTotals(const LayoutSlot& slot) {
  std::vector<MaterialTotals> out(slot.MaterialCount());
  for (int m = 0; m < slot.MaterialCount(); ++m) {
    MaterialTotals& t = out[m];
    for (const List& s : slot.LayoutSheets[m]) {
      t.T0 += s.Area;
      // Only used sheets with at least one placed part count towards cut area, free area, offcut
      // area and cut length, each weighted by its copies; T0 adds every sheet's area once, without
      // copies.
      if (s.Used && s.PlacedCount != 0) {
        t.T7 += s.Copies * s.Area;
        t.T4 += s.Copies * s.FreeArea;
        t.T3 += s.Copies * s.OffcutArea;
        t.T5 += s.Copies * s.CutLength;
      }
    }
    for (const Detail& d : slot.LayoutDetails[m]) {
      // T1 adds every part's area and T2 only the placed ones, one entry per part.
      t.T1 += d.Area;
      if (d.Placed) t.T2 += d.Area;
    }
  }
  return out;
}

std::vector<BandTotal> BandTotals(LayoutSlot& slot) {
  std::vector<BandTotal> out;
  auto add = [&](const std::string& name, float length) {
    const std::string trimmed = Trim(name);
    // Names that trim to nothing or to "-" are skipped; the trimmed name only filters, and totals
    // are keyed by the name as given.
    if (trimmed == "-" || trimmed.empty()) return;
    auto it = std::find_if(out.begin(), out.end(), [&](const BandTotal& b) { return b.name == name; });
    if (it == out.end()) it = out.insert(out.end(), {name, 0.0f});
    it->length += length;
  };
  for (int m = 0; m < slot.MaterialCount(); ++m) {
    auto& parts = slot.LayoutDetails[m];
    // Parts are sorted by number first, so bands are listed in the order they first appear among
    // the sorted parts.
    if (!parts.empty()) SortDetails(parts, 0, static_cast<int>(parts.size()) - 1, kKeyNC);
    for (const Detail& d : parts) {
      if (!d.Placed) continue;
      // Left and right edges run along the part's Y side, top and bottom along X: a 600 × 400 part
      // with one band on all sides adds 2 × 400 + 2 × 600 = 2000.
      add(d.NameEL, d.Y);
      add(d.NameET, d.X);
      add(d.NameER, d.Y);
      add(d.NameEB, d.X);
    }
  }
  return out;
}

namespace {

class SummaryBuilder {
 public:
  SummaryBuilder(ReportFramework& f, ReportInput& in) : f_(f), in_(in), o_(in.options), table_(f, kSilver) {}

  void Build() {
    f_.BeginBuild();
    f_.StartReportPage();
    {
      // An empty text box of width PageW and height PageH, starting at BodyTop, draws the grey
      // body frame.
      TextBox& frame = f_.NewTextBox(0, f_.BodyTop, f_.PageW, f_.PageH);
      frame.frameSides = kFrameAll;
      frame.frameColor = kFrameGrey;
    }
    f_.cursorX = 5;
    f_.cursorY = f_.BodyTop;
    {
      TextBox& t = f_.NewTextBox(5, f_.cursorY, f_.PageW, 25, Msg(Message::SummaryReport));
      t.font.size = 12;
      t.font.bold = true;
      t.hAlign = HAlign::Center;
      f_.cursorY += 30;
    }
    std::string units = Msg(Message::Part) + ". " + Msg(Message::UnitsOfMeasurement) + ": " + o_.PartsLinearUnit +
                        " (" + o_.PartsAreaUnit + ")." + "     " + Msg(Message::Sheet) + ". " +
                        Msg(Message::UnitsOfMeasurement) + ": " + o_.SheetsLinearUnit + " (" + o_.SheetsAreaUnit + ").";
    if (o_.IndentValue != 0)
      units += "     " + Msg(Message::ValueOfIndent) + ": " + FormatFixed(o_.IndentValue, o_.Decimals) + " " + o_.UnitsName;
    f_.NewTextBox(5, f_.cursorY, f_.PageW, 20, units);

    Totals();
    Sheets();
    Parts();
    Bands();
    Offcuts();
  }

 private:
  std::string Msg(Message m) const { return f_.Msg(m); }

  void Totals() {
    f_.cursorY += 30;
    table_.Row(40, {{100, Msg(Message::NameOfMaterial)},
                    {100, Msg(Message::TotalAreaOfSheets)},
                    {120, Msg(Message::TotalAreaOfCutSheets)},
                    {100, Msg(Message::TotalAreaOfParts)},
                    {120, Msg(Message::TotalAreaOfPlacedParts)},
                    {80, Msg(Message::TotalAreaOfOffcuts)},
                    {80, Msg(Message::TotalAreaOfWastes)},
                    {110, Msg(Message::RestToPlacedParts)},
                    {110, Msg(Message::PlacedPartsToSheets)},
                    {80, Msg(Message::TotalLengthOfCutLines)}});
    const auto totals = SummaryTotals(*in_.slot);
    // A zero area factor is taken as 1, so the offcut and waste columns never divide by zero.
    const int areaFactor = o_.SheetsAreaFactor == 0 ? 1 : o_.SheetsAreaFactor;
    for (int m = 0; m < static_cast<int>(totals.size()); ++m) {
      const MaterialTotals& t = totals[m];
      // Materials with no sheet area, no part area or no cut sheets are left out, which keeps the
      // divisors T0, T1 and T7 non-zero.
      if (t.T0 == 0 || t.T1 == 0 || t.T7 == 0) continue;
      table_.Row(40, {{100, Trim(in_.MaterialName(m)), HAlign::Left},
                      {100, SheetArea(o_, t.T0)},
                      {120, SheetArea(o_, t.T7) + " (" + PercentText(t.T7, t.T0) + "%)"},
                      {100, PartsArea(o_, t.T1)},
                      {120, PartsArea(o_, t.T2) + " (" + PercentText(t.T2, t.T1) + "%)"},
                      {80, t.T3 != 0 ? FormatFixed(t.T3 / areaFactor, 2) + " (" + PercentText(t.T3, t.T7) + "%)" : " "},
                      {80, t.T2 != 0 ? FormatFixed(t.T4 / areaFactor, 2) + " (" + PercentText(t.T4, t.T7) + "%)" : " "},
                      {110, PercentText(t.T4, t.T2) + "%"},
                      {110, PercentText(t.T2, t.T7) + "%"},
                      {80, t.T5 != 0 ? SheetLen(o_, t.T5) : " "}});
    }
  }

  void SectionHeading(Message m, double advance) {
    f_.cursorY += 10;
    // Room is checked before the heading is placed, and again after it, before the table header
    // that follows.
    f_.EnsureRoom();
    table_.Heading(Msg(m), 500, 25, 12, advance);
    f_.cursorX = 5;
    f_.EnsureRoom();
  }

  void Sheets() {
    SectionHeading(Message::Material, 20);
    const double y = f_.cursorY;
    table_.Cell(40, {200, Msg(Message::NameOfMaterial)});
    table_.Cell(40, {70, Msg(Message::NoInTable)});
    table_.Cell(40, {100, Msg(Message::Size)});
    // The edge-trim header has two levels: a caption 15 high over four side cells 25 high,
    // together filling the 40-unit row beside the other cells.
    const double trimX = f_.cursorX;
    table_.Cell(15, {200, Msg(Message::EdgeTrim)});
    f_.cursorX = trimX;
    // The side cells go under the caption, then y goes back so the remaining cells line up with
    // the top of the row.
    f_.cursorY = y + 15;
    for (Message m : kSideTrims) table_.Cell(25, {50, Msg(m)});
    f_.cursorY = y;
    const std::string listRest(ExtraTextOf(ExtraText::SheetsLeftHeading, f_.messages().language()));
    table_.Cell(40, {70, Msg(Message::QuantityTitle)});
    table_.Cell(40, {70, Msg(Message::Placed) + "\r" + listRest});
    table_.Cell(40, {100, Msg(Message::CommonSawWidth) + " (" + o_.UnitsName + ")"});
    table_.Cell(40, {190, Msg(Message::Notes)});
    table_.EndRow(40);

    struct Row {
      int material = -1;
      const List* sheet = nullptr;
      int copies = 0, cutTable = 0, cutStore = 0;
    };
    // Sheets sharing a number fold into one row showing the last sheet's material and sizes.
    // Copies counts the entries, while the cut figures add each used sheet's Copies, split into
    // those whose Pr is 'R' and the rest.
    std::map<int, Row> rows;  // by row number; any number of rows
    const LayoutSlot& slot = *in_.slot;
    for (int m = 0; m < slot.MaterialCount(); ++m) {
      for (const List& s : slot.LayoutSheets[m]) {
        Row& r = rows[s.NC];
        r.material = m;
        r.sheet = &s;
        ++r.copies;
        if (s.Used && s.PlacedCount != 0) (s.Pr == 'R' ? r.cutStore : r.cutTable) += s.Copies;
      }
    }
    for (const auto& [nc, r] : rows) {
      const List& s = *r.sheet;
      table_.Row(20, {{200, in_.MaterialName(r.material), HAlign::Left},
                      {70, std::to_string(nc)},
                      {100, SheetLen(o_, s.X) + " x " + SheetLen(o_, s.Y)},
                      {50, SheetLen(o_, s.TL)},
                      {50, SheetLen(o_, s.TT)},
                      {50, SheetLen(o_, s.TR)},
                      {50, SheetLen(o_, s.TB)},
                      {70, std::to_string(r.copies)},
                      {70, std::to_string(r.cutTable) + "/" + std::to_string(r.cutStore)},
                      {100, FormatFixed(in_.KW(r.material), o_.Decimals)},
                      {190, s.Note}});
    }
  }

  void Parts() {
    SectionHeading(Message::PartsTitle, 25);
    const bool indent = o_.IndentValue != 0;
    {
      const double h = 30;
      for (const TableCell& c : {TableCell{200, Msg(Message::NameOfMaterial)}, TableCell{80, Msg(Message::NoInTable)},
                                 TableCell{100, Msg(Message::Size)}, TableCell{75, Msg(Message::QuantityTitle)},
                                 TableCell{75, Msg(Message::Placed)}, TableCell{120, Msg(Message::Rotation)},
                                 TableCell{60, Msg(Message::BandType)}})
        table_.Cell(h, c);
      if (indent) table_.Cell(h, {80, Msg(Message::UseIndent)});
      // The notes column takes the 80 units of the indent column when that column is hidden, so
      // the row stays 1000 wide either way.
      table_.Cell(h, {indent ? 210.0 : 290.0, Msg(Message::Notes)});
      table_.EndRow(h);
    }
    struct Row {
      int material = -1;
      const Detail* part = nullptr;
      bool el = false, et = false, er = false, eb = false;
      int copies = 0, placed = 0, rotated = 0;
    };
    std::map<int, Row> rows;
    LayoutSlot& slot = *in_.slot;
    for (int m = 0; m < slot.MaterialCount(); ++m) {
      auto& parts = slot.LayoutDetails[m];
      // Sorts each material's parts by number, changing the slot's arrays in place.
      if (!parts.empty()) SortDetails(parts, 0, static_cast<int>(parts.size()) - 1, kKeyNC);
    }
    const bool bands = o_.EdgeBandOn != 0;
    for (int m = 0; m < slot.MaterialCount(); ++m) {
      for (const Detail& d : slot.LayoutDetails[m]) {
        Row& r = rows[d.NC];
        r.material = m;
        r.part = &d;
        // The band flags come from the last part with this number and show only when edge banding
        // is on.
        r.el = bands && d.EL, r.et = bands && d.ET, r.er = bands && d.ER, r.eb = bands && d.EB;
        ++r.copies;
        r.placed += d.Placed ? 1 : 0;
        r.rotated += d.Rotated ? 1 : 0;
      }
    }
    for (const auto& [nc, r] : rows) {
      const Detail& d = *r.part;
      table_.Cell(20, {200, in_.MaterialName(r.material), HAlign::Left});
      table_.Cell(20, {80, std::to_string(nc)});
      table_.Cell(20, {100, PartsLen(o_, d.X) + " x " + PartsLen(o_, d.Y)});
      table_.Cell(20, {75, std::to_string(r.copies)});
      table_.Cell(20, {75, std::to_string(r.placed)});
      table_.Cell(20, {120, std::to_string(r.rotated)});
      const double bandX = f_.cursorX;
      table_.Cell(20, {60, ""});
      if (r.el || r.et || r.er || r.eb) {
        // A 12-unit square, 25 units into the 60-wide band cell and 4 below the row top, stands
        // for the part and is framed on each banded side.
        TextBox& b = f_.NewTextBox(bandX + 25, f_.cursorY + 4, 12, 12);
        b.fill = kSilver;
        b.frameSides = (r.el ? kFrameLeft : 0) | (r.et ? kFrameTop : 0) | (r.er ? kFrameRight : 0) |
                       (r.eb ? kFrameBottom : 0);
      }
      if (indent) table_.Cell(20, {80, d.SetZ ? "+" : " "});
      // Unlike the other cells, notes do not wrap.
      table_.Cell(20, {indent ? 210.0 : 290.0, d.Note, HAlign::Center, false});
      table_.EndRow(20);
    }
  }

  void Bands() {
    const auto totals = BandTotals(*in_.slot);
    double sum = 0;
    for (const BandTotal& b : totals) sum += b.length;
    // The section is left out when edge banding is off or no band length was found.
    if (sum == 0 || !o_.EdgeBandOn) return;
    SectionHeading(Message::BandType, 25);
    table_.Row(30, {{120, Msg(Message::NameBandType)}, {100, Msg(Message::LengthTitle) + " (" + o_.SheetsLinearUnit + ")"}});
    for (const BandTotal& b : totals) table_.Row(20, {{120, b.name, HAlign::Left}, {100, SheetLen(o_, b.length)}});
  }

  void Offcuts() {
    auto& offcuts = in_.slot->OffcutLists;
    if (offcuts.empty()) return;
    // A stable sort by material number keeps the list's order within each material.
    std::stable_sort(offcuts.begin(), offcuts.end(), [](const RestM& a, const RestM& b) { return a.Num < b.Num; });
    SectionHeading(Message::Offcuts, 25);
    table_.Row(30, {{200, Msg(Message::NameOfMaterial)},
                    {260, Msg(Message::Size)},
                    {250, Msg(Message::QuantityTitle)},
                    {290, Msg(Message::Notes)}});
    for (const RestM& r : offcuts)
      table_.Row(20, {{200, in_.MaterialName(r.Num), HAlign::Left},
                      {260, PartsLen(o_, r.W) + " x " + PartsLen(o_, r.H)},
                      {250, std::to_string(r.Copies)},
                      {290, Trim(r.Name)}});
  }

  ReportFramework& f_;
  ReportInput& in_;
  const Options& o_;
  TableWriter table_;
};

}  // namespace

void BuildSummaryReport(ReportFramework& f, ReportInput& in) {
  if (!in.slot) return;
  SummaryBuilder(f, in).Build();
}

}  // namespace kelvara
