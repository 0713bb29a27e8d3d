/*
 * Turns the rxD glass unit rows and RxDist prices into a DistanceInput, then prints it as one
 * table per run of neighbouring rows that share a customer or order number. FrameCostOf derives
 * each unit's frame thickness, metres of frame and cost from the dashes in its formula, and
 * BuildDistanceList calls it once per printed row. Groups form only where neighbouring rows match,
 * so the order of the rows decides the groups. The two local helpers place text at the framework's
 * cursor and move it down with a room check.
 */
#include "report/distance_list.h"

#include <algorithm>

#include "core/number_text.h"
#include "model/extra_texts.h"
#include "report/report_format.h"
#include "report/report_tables.h"

namespace kelvara {

FrameCost FrameCostOf(const GlassUnitRow& row, const DistanceInput& in) {
  FrameCost c;
  c.dashes = static_cast<int>(std::count(row.Note.begin(), row.Note.end(), '-'));
  // The thickness is doubled because it comes off both ends of each frame. Any dash count other
  // than 4, zero included, uses FrameThickness2.
  c.t = 2.0 * (c.dashes == 4 ? in.FrameThickness3 : in.FrameThickness2);
  const int sides = c.dashes == 2 ? 2 : c.dashes == 4 ? 4 : 0;
  // Only 2 or 4 dashes give frames; any other count gives 0 sides, so length and cost are 0.
  // Example: 2 dashes, t = 16, Q = 2, X = 1000, Y = 500 gives 2 * (2 * 984 + 2 * 484) / 1000 =
  // 5.872 metres.
  c.length = row.Q * (sides * (row.X - c.t) + sides * (row.Y - c.t)) / 1000.0;
  double pd = 0, pu = 0;
  // Only the first price whose NDist equals the name exactly is added. A name with no price adds
  // nothing, which leaves that frame at cost 0.
  auto add = [&](const std::string& name) {
    for (const FramePrice& p : in.prices)
      if (p.NDist == name) {
        pd += p.PD;
        pu += p.PU;
        return;
      }
  };
  add(row.Dist1);
  // A three-glass unit has a second frame, whose per-metre and per-corner prices are summed with
  // the first.
  if (c.dashes == 4) add(row.Dist2);
  // There are twice as many corners as sides: 4 for a two-glass unit and 8 for three.
  const int corners = sides * 2;
  c.cost = c.length * pd + corners * pu;
  return c;
}

// Rows keep their table order and get 1-based record numbers. X, Y and Q are read both as numbers
// for the arithmetic and as text for printing as entered. byCustomer and today keep their defaults
// here.
DistanceInput DistanceInputOf(const JobTables& tables) {
  DistanceInput in;
  const Table& d = tables.rxD;
  in.rows.reserve(d.Count());
  for (int i = 0; i < d.Count(); ++i) {
    GlassUnitRow r;
    r.record = i + 1;
    r.NameE = d.TextAt(i, "NameE");
    r.Zakaz = d.TextAt(i, "Zakaz");
    r.DateO = d.TextAt(i, "DateO");
    r.Note = d.TextAt(i, "Note");
    r.NoteG = d.TextAt(i, "NoteG");
    r.Dist1 = d.TextAt(i, "Dist1");
    r.Dist2 = d.TextAt(i, "Dist2");
    r.X = d.FloatAt(i, "X");
    r.Y = d.FloatAt(i, "Y");
    r.Q = static_cast<int>(d.IntAt(i, "Q"));
    r.XText = d.TextAt(i, "X");
    r.YText = d.TextAt(i, "Y");
    r.QText = d.TextAt(i, "Q");
    in.rows.push_back(std::move(r));
  }
  const Table& p = tables.RxDist;
  for (int i = 0; i < p.Count(); ++i) in.prices.push_back({p.TextAt(i, "NDist"), p.FloatAt(i, "PD"), p.FloatAt(i, "PU")});
  const Options& o = tables.options;
  in.FrameThickness2 = o.FrameThickness2;
  in.FrameThickness3 = o.FrameThickness3;
  in.PartsLinearFactor = o.PartsLinearFactor;
  in.PartsLinearDecimals = o.PartsLinearDecimals;
  return in;
}

namespace {

// Returns the box so that a caller can change it further, as the bold shipping date label does.
TextBox& Text(ReportFramework& f, double dx, double w, double h, const std::string& text, bool html = false) {
  TextBox& t = f.NewTextBox(f.cursorX + dx, f.cursorY, w, h, text);
  t.font.size = 12;
  t.html = html;
  return t;
}

// The room check follows every move, so a block that runs past the page continues on a new one.
void Down(ReportFramework& f, double dy) {
  f.cursorY += dy;
  f.EnsureRoom();
}

}  // namespace

void BuildDistanceList(ReportFramework& f, const DistanceInput& in) {
  f.BeginBuild();
  f.cursorX = 5;
  f.cursorY = 1e9;  // the first check starts a page
  f.EnsureRoom();
  TableWriter table(f, kBlack);
  const std::string cost(ExtraTextOf(ExtraText::CostHeading, f.messages().language()));
  auto key = [&](const GlassUnitRow& r) { return in.byCustomer ? r.NameE : r.Zakaz; };
  // Only the inner loop advances i. It always takes at least the head row, because the head
  // matches its own key, so the outer loop ends.
  for (std::size_t i = 0; i < in.rows.size();) {
    const GlassUnitRow& head = in.rows[i];
    f.cursorX = 5;
    Text(f, 0, 350, 20, "<b>" + f.Msg(Message::Customer) + ":  </b>" + Trim(head.NameE), true);
    Text(f, 550, 250, 30, "<b>" + f.Msg(Message::OrderNo) + ":  </b>" + Trim(head.Zakaz), true);
    Down(f, 25);
    Text(f, 550, 250, 20, in.today);
    Down(f, 25);
    Text(f, 0, 400, 20, f.Msg(Message::ShippingDate)).font.bold = true;
    Text(f, 550, 250, 20, Trim(head.DateO));
    Down(f, 35);
    auto cell = [&](double w, const std::string& text, double h, bool bold) {
      TextBox& t = table.Cell(h, {w, text});
      t.font.size = 10;
      t.font.bold = bold;
    };
    // The nine column widths sum to 680, the same width as the silver bar drawn under each group.
    cell(50, "\u2116", 40, true);
    cell(90, f.Msg(Message::GlassUnitFormula), 40, true);
    cell(70, f.Msg(Message::GlassWidth), 40, true);
    cell(70, f.Msg(Message::GlassHeight), 40, true);
    cell(70, f.Msg(Message::Quantity), 40, true);
    cell(70, f.Msg(Message::WidthFrames), 40, true);
    cell(70, f.Msg(Message::HeightFrames), 40, true);
    cell(80, cost, 40, true);
    cell(110, f.Msg(Message::Notes), 40, true);
    table.EndRow(40);
    const std::string groupKey = key(head);
    for (int n = 1; i < in.rows.size() && key(in.rows[i]) == groupKey; ++i, ++n) {
      const GlassUnitRow& r = in.rows[i];
      const FrameCost c = FrameCostOf(r, in);
      // n restarts at 1 in each group, and the record number follows it in brackets, as in
      // "3(17)".
      cell(50, std::to_string(n) + "(" + std::to_string(r.record) + ")", 20, false);
      cell(90, Trim(r.Note), 20, false);
      cell(70, r.XText, 20, false);
      cell(70, r.YText, 20, false);
      cell(70, r.QText, 20, false);
      // The printed frame sizes are the glass sizes less t, passed through the parts linear factor
      // and decimals.
      cell(70, ScaledText(r.X - c.t, in.PartsLinearFactor, in.PartsLinearDecimals), 20, false);
      cell(70, ScaledText(r.Y - c.t, in.PartsLinearFactor, in.PartsLinearDecimals), 20, false);
      cell(80, FormatFixed(c.cost, 2), 20, false);
      cell(110, Trim(r.NoteG), 20, false);
      table.EndRow(20);
    }
    // Moves up 10 so the separator bar sits just under the last row, then moves down past it.
    f.cursorY -= 10;
    TextBox& bar = f.NewTextBox(5, f.cursorY, 680, 2);
    bar.fill = kSilver;
    Down(f, 10);
  }
}

}  // namespace kelvara
