/*
 * Checks the commands that act on a finished calculation: removing cut-out sheets and parts from
 * the job tables, the per-material area totals, and the allocation list of parts. Each test
 * appends rows to the fixture's sheet table rxM or part table rxD, builds a layout in the
 * SlotFixture, then calls View so the model shows a copy of that layout before the command runs.
 * Layout sheets and parts refer to their job rows by the row number NC. The model counts as
 * calculated while WriteSlot is 1. Status messages land in t.ui.status.
 */
#include "layout/cut_out.h"

#include <gtest/gtest.h>

#include "layout/totals.h"
#include "layout_fixture.h"

namespace kelvara {
namespace {

using test::SlotFixture;
using test::TablesFixture;

// Both the slot fixture and the model are sized to these three materials.
constexpr int kMaterials = 3;

class CutOutAndTotalsTest : public ::testing::Test {
 protected:
  // WriteSlot 1 stands for a finished calculation; the NoLayout case sets it back to 0.
  CutOutAndTotalsTest() : slots(kMaterials) {
    t.tables.ResetMaterialNames();
    model.MaterialCount = kMaterials;
    model.WriteSlot = 1;  // a calculation has filled slot 0
  }
  // The material goes through CurrentMaterial before Append, and the new row takes it; Part does
  // the same for rxD. The totals test relies on this to put rows under materials 1 and 2.
  void Sheet(double x, double y, long long q, int material = 0) {
    t.options.CurrentMaterial = static_cast<std::uint8_t>(material);
    t.tables.rxM.Append();
    t.tables.rxM.Set("X", x);
    t.tables.rxM.Set("Y", y);
    t.tables.rxM.Set("Q", static_cast<std::int64_t>(q));
    t.tables.rxM.Post();
  }
  void Part(double x, double y, long long q, int material = 0) {
    t.options.CurrentMaterial = static_cast<std::uint8_t>(material);
    t.tables.rxD.Append();
    t.tables.rxD.Set("X", x);
    t.tables.rxD.Set("Y", y);
    t.tables.rxD.Set("Q", static_cast<std::int64_t>(q));
    t.tables.rxD.Post();
  }
  // The fixture's slot becomes the viewed one.
  void View() {
    // make_unique copies the fixture slot, so edits made to slots.slot after View no longer reach
    // the model.
    auto filled = std::make_unique<LayoutSlot>(slots.slot);
    model.SwapIn(0, filled);
    model.ViewSlot = 0;
  }

  TablesFixture t;
  SlotFixture slots;
  LayoutModel model;
};

// Worked numbers: row 1 has Q 4, and its 4 copies bring it to 0, so it is deleted. Row 2 has Q 6,
// keeps 6 - 4 = 2 and is renumbered NC 1. The unused 1000 x 1000 row moves up to NC 2.
TEST_F(CutOutAndTotalsTest, RemoveCutOutMaterialTakesTheCopiesOfEachLaidOutSheet) {
  // Row 1: Q 4, one layout standing for 4 sheets; row 2: Q 6, the same; row 3: never used.
  for (long long q : {4, 6}) Sheet(2800, 2070, q);
  Sheet(1000, 1000, 2);
  for (int nc : {1, 2}) {
    // The last argument ties each sheet picture to job row 1 or row 2.
    const int s = slots.AddSheet(0, 2800, 2070, 0, nc);
    slots.Place(0, slots.AddPart(0, 1, 500, 500), s, 0, 0);
    slots.Sheet(0, s).Copies = 4;
  }
  View();
  const CutOutResult r = RemoveCutOutMaterial(model, t.tables);
  EXPECT_EQ(r.status, CutOutStatus::Removed);
  EXPECT_EQ(r.deleted, 1);
  ASSERT_EQ(t.tables.rxM.Count(), 2);
  EXPECT_EQ(t.tables.rxM.IntAt(0, "Q"), 2);
  EXPECT_EQ(t.tables.rxM.IntAt(0, "NC"), 1);
  EXPECT_EQ(t.tables.rxM.FloatAt(1, "X"), 1000);
  EXPECT_EQ(t.tables.rxM.IntAt(1, "NC"), 2);
}

// With Copies 1, each placed copy takes one from its row. Row 1 (Q 3) has two copies placed and
// keeps Q 1. Row 2 (Q 3) has all three placed and is deleted.
TEST_F(CutOutAndTotalsTest, RemoveCutOutPartsTakesOnePerPlacedCopy) {
  Part(600, 400, 3);
  Part(300, 200, 3);
  const int s = slots.AddSheet(0, 2800, 2070);
  slots.Sheet(0, s).Copies = 1;
  for (int i = 0; i < 3; ++i) {
    const auto a = slots.AddPart(0, 1, 600, 400);
    if (i < 2) slots.Place(0, a, s, 0, 400.0f * i);
    slots.Place(0, slots.AddPart(0, 2, 300, 200), s, 700, 200.0f * i);
  }
  View();
  EXPECT_EQ(RemoveCutOutParts(model, t.tables).status, CutOutStatus::Removed);
  ASSERT_EQ(t.tables.rxD.Count(), 1);
  EXPECT_EQ(t.tables.rxD.FloatAt(0, "X"), 600);
  EXPECT_EQ(t.tables.rxD.IntAt(0, "Q"), 1);
}

TEST_F(CutOutAndTotalsTest, NothingChangesWithoutALayoutOrWhenTheRowsNoLongerMatch) {
  Sheet(2800, 2070, 2);
  Sheet(1000, 1000, 1);
  const int s = slots.AddSheet(0, 2800, 2070, 0, 1);
  slots.Place(0, slots.AddPart(0, 1, 500, 500), s, 0, 0);
  slots.Sheet(0, s).Copies = 3;  // more sheets than the row holds: the row is used up, never negative
  View();
  model.WriteSlot = 0;
  // Without a finished calculation the command reports NoLayout and leaves the table alone.
  EXPECT_EQ(RemoveCutOutMaterial(model, t.tables).status, CutOutStatus::NoLayout);
  EXPECT_EQ(t.tables.rxM.Count(), 2);

  model.WriteSlot = 1;
  t.tables.rxM.Sort("X", true);  // the 1000 x 1000 row is now where the layout's row was
  // Once the rows are reordered, the command reports Mismatch, changes neither quantity and names
  // itself in the last status line.
  EXPECT_EQ(RemoveCutOutMaterial(model, t.tables).status, CutOutStatus::Mismatch);
  EXPECT_EQ(t.tables.rxM.IntAt(0, "Q"), 1);
  EXPECT_EQ(t.tables.rxM.IntAt(1, "Q"), 2);
  ASSERT_FALSE(t.ui.status.empty());
  EXPECT_NE(t.ui.status.back().find("Remove Cut Out Material"), std::string::npos);

  // Descending order restores the original rows. The 3 copies then use up row 1's Q 2 entirely, so
  // the row is deleted rather than left with a negative quantity.
  t.tables.rxM.Sort("X", false);
  EXPECT_EQ(RemoveCutOutMaterial(model, t.tables).deleted, 1);
  ASSERT_EQ(t.tables.rxM.Count(), 1);
  EXPECT_EQ(t.tables.rxM.FloatAt(0, "X"), 1000);
}

TEST_F(CutOutAndTotalsTest, TotalAreasListsMaterialsWithSheetsOrPartsAndWarns) {
  // Areas are divided by 1000000. Material 1: 500 x 500 gives 0.25. Material 2's sheets lose their
  // 10 trims: 2780 x 2050 x 2 = 11398000, or 11.398. That is less than the 12 of its parts, which
  // raises the warning.
  t.options.SheetsAreaFactor = t.options.PartsAreaFactor = 1000000;
  Part(1000, 1000, 12, 2);
  Sheet(500, 500, 1, 1);  // sheets without parts: no warning
  t.options.CurrentMaterial = 2;
  t.tables.rxM.Append();
  for (const char* f : {"TL", "TT", "TR", "TB"}) t.tables.rxM.Set(f, 10.0);
  t.tables.rxM.Set("X", 2800.0);
  t.tables.rxM.Set("Y", 2070.0);
  t.tables.rxM.Set("Q", std::int64_t{2});
  t.tables.rxM.Post();
  const TotalAreas totals = ComputeTotalAreas(t.tables);
  // Material 0 has neither sheets nor parts, so only two rows come back.
  ASSERT_TRUE(totals.shown);
  ASSERT_EQ(totals.rows.size(), 2u);
  EXPECT_EQ(totals.rows[0].material, 1);
  EXPECT_EQ(totals.rows[0].sheetsText, "0.25");
  EXPECT_EQ(totals.rows[0].partsText, "0");
  EXPECT_EQ(totals.rows[1].sheetsText, "11.398");
  EXPECT_EQ(totals.rows[1].partsText, "12");
  EXPECT_TRUE(totals.warning);
  EXPECT_EQ(t.ui.status.back(), "Attention! Initial material can not suffice [error]");
  // Both tables stay sorted by material and renumbered.
  EXPECT_EQ(t.tables.rxM.IntAt(0, "Num"), 1);
  EXPECT_EQ(t.tables.rxM.IntAt(1, "NC"), 2);

  // Without any part rows the totals are not shown at all.
  t.tables.rxD.Clear();
  EXPECT_FALSE(ComputeTotalAreas(t.tables).shown);  // "No Parts are Assigned"
}

TEST_F(CutOutAndTotalsTest, AllocationCountsCopiesAndPlacedPerRowInRowOrder) {
  // Decimals 1 turns 600.25 into "600.3" in the size text.
  t.options.Decimals = 1;
  const int s = slots.AddSheet(1, 2800, 2070);
  slots.Sheet(1, s).Copies = 1;
  std::vector<std::int32_t> five;
  for (int i = 0; i < 5; ++i) five.push_back(slots.AddPart(1, 2, 600.25f, 400));
  slots.AddPart(1, 1, 100, 100);  // row 1 after row 2 in the list: sorted first
  for (int i = 0; i < 3; ++i) slots.Place(1, five[static_cast<std::size_t>(i)], s, 0, 400.0f * i);
  for (auto serial : five) slots.Part(1, serial).Note = "door";
  View();
  // Rows come back in row order. quantity counts every copy of a row, while placed counts only the
  // copies on a sheet: row 2 has five copies and three placed.
  const std::vector<AllocationRow> rows = AllocationOfParts(model, t.tables);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].nc, 1);
  EXPECT_EQ(rows[0].quantity, 1);
  EXPECT_EQ(rows[0].placed, 0);
  EXPECT_EQ(rows[1].nc, 2);
  EXPECT_EQ(rows[1].quantity, 5);
  EXPECT_EQ(rows[1].placed, 3);
  EXPECT_EQ(rows[1].size, "600.3 x 400.0");
  EXPECT_EQ(rows[1].note, "door");
  EXPECT_EQ(rows[1].materialName, t.tables.MaterialName(1));
  // The order of the copies stays sorted.
  EXPECT_EQ(model.View().LayoutDetails[1][0].NC, 1);
}

}  // namespace
}  // namespace kelvara
