/*
 * Removes from the sheet and part tables what the current layout has used. Each command sums, per
 * table row position NC - 1, the quantity taken by placed sheets or parts of the active materials,
 * and keeps one layout entry per row as a sample. Apply checks every affected row against its
 * sample, by material number and sizes, and aborts with a message on the first mismatch before
 * anything changes. Only after all checks pass does it lower each Q, delete rows that reach zero
 * and renumber the table.
 */
#include "layout/cut_out.h"

#include <cmath>
#include <map>

namespace kelvara {
namespace {

bool Near(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

// The quantity each row position gives up, checked against the rows before anything changes.
using Consumption = std::map<int, std::int64_t>;

CutOutResult Apply(JobTables& tables, Table& t, const Consumption& used, Message command,
                   const std::function<bool(int pos)>& matches) {
  CutOutResult result;
  // Posting a pending edit first makes the checks and the Q reads see stored values.
  if (t.state() != TableState::Browse) t.Post();
  // The map is ordered, so the mismatch reported is always the lowest failing row, shown 1-based.
  for (const auto& [pos, n] : used)
    if (pos < 0 || pos >= t.Count() || !matches(pos)) {
      result.status = CutOutStatus::Mismatch;
      result.badRow = pos + 1;
      tables.ui.ShowFailure(tables.messages.Msg(command) + ": " + tables.messages.Msg(Message::No) +
                            std::to_string(pos + 1) + " - " +
                            tables.messages.Msg(Message::MaterialsDoNotCorrespond));
      return result;
    }
  t.DisableControls();
  // From the last row, so that the positions still to visit stay where they were.
  for (auto it = used.rbegin(); it != used.rend(); ++it) {
    const auto [pos, n] = *it;
    const std::int64_t left = t.IntAt(pos, "Q") - n;
    t.MoveTo(pos);
    // Using more than Q counts as using all of it: the row is deleted instead of going negative.
    if (left <= 0) {
      t.Delete();
      ++result.deleted;
    } else {
      t.Set("Q", left);
      t.Post();
      ++result.changed;
    }
  }
  t.EnableControls();
  tables.Renumber(t);
  t.First();
  result.status = CutOutStatus::Removed;
  return result;
}

}  // namespace

CutOutResult RemoveCutOutMaterial(const LayoutModel& model, JobTables& tables) {
  // Without a write slot a default result is returned and no table is touched.
  if (model.WriteSlot == 0) return {};
  const LayoutSlot& slot = model.View();
  Consumption used;
  std::map<int, const List*> sample;
  for (int m = 0; m < slot.MaterialCount(); ++m) {
    if (!slot.Active(m)) continue;
    for (const List& s : slot.LayoutSheets[m]) {
      if (s.Used != 1 || s.PlacedCount == 0) continue;
      // Each counted sheet adds its Copies; sheets not marked Used 1, or without placed parts,
      // give up nothing.
      used[s.NC - 1] += s.Copies;
      sample[s.NC - 1] = &s;
    }
  }
  const Table& rows = tables.rxM;
  return Apply(tables, tables.rxM, used, Message::RemoveCutOutMaterial, [&](int pos) {
    const List& s = *sample[pos];
    const double x = rows.FloatAt(pos, "X"), y = rows.FloatAt(pos, "Y");
    // Sheet sizes match within 0.01 in either orientation.
    const bool sizes = (Near(s.X, x, 0.01) && Near(s.Y, y, 0.01)) || (Near(s.X, y, 0.01) && Near(s.Y, x, 0.01));
    return rows.IntAt(pos, "Num") == s.Num && sizes;
  });
}

CutOutResult RemoveCutOutParts(const LayoutModel& model, JobTables& tables) {
  if (model.WriteSlot == 0) return {};
  const LayoutSlot& slot = model.View();
  Consumption used;
  std::map<int, const Detail*> sample;
  for (int m = 0; m < slot.MaterialCount(); ++m) {
    if (!slot.Active(m)) continue;
    for (const Detail& d : slot.LayoutDetails[m]) {
      if (d.Placed != 1) continue;
      used[d.NC - 1] += 1;
      sample[d.NC - 1] = &d;
    }
  }
  const Table& rows = tables.rxD;
  // A part laid out with the indent is larger than its row by up to twice the indent.
  const double slack = 2.0 * std::fabs(tables.options.IndentValue) + 0.01;
  return Apply(tables, tables.rxD, used, Message::RemoveCutOutParts, [&](int pos) {
    const Detail& d = *sample[pos];
    const double x = rows.FloatAt(pos, "X"), y = rows.FloatAt(pos, "Y");
    // Parts are compared only in their row orientation. With IndentValue 1.5 the slack is 3.01, so
    // a row X of 500 accepts a laid-out X from 499.99 to 503.01.
    const bool sizes = d.X >= x - 0.01 && d.X <= x + slack && d.Y >= y - 0.01 && d.Y <= y + slack;
    return rows.IntAt(pos, "Num") == d.Num && sizes;
  });
}

}  // namespace kelvara
