/*
 * Checks the glass-unit distance list: FrameCostOf prices the spacer frames of one row from the
 * dashes in its formula and the price table, and BuildDistanceList lays rows out in order groups
 * on a report the framework has started. Unit and Prices give both tests one fixed row shape and
 * one price set.
 */
#include <gtest/gtest.h>

#include "core/number_text.h"
#include "report/distance_list.h"
#include "report_fixture.h"

namespace kelvara {
namespace {

using test::FindText;

GlassUnitRow Unit(const std::string& formula, double x, double y, int q, const std::string& order = "Z1") {
  GlassUnitRow r;
  r.Note = formula;
  r.X = x, r.Y = y, r.Q = q;
  r.XText = FormatShortest(x), r.YText = FormatShortest(y), r.QText = std::to_string(q);
  r.Zakaz = order;
  r.NameE = "Glas GmbH";
  r.Dist1 = "AL16";
  r.Dist2 = "AL12";
  return r;
}

DistanceInput Prices() {
  DistanceInput in;
  in.prices = {{"AL12", 5, 1}, {"AL16", 10, 2}};
  in.FrameThickness2 = 8;
  in.FrameThickness3 = 6;
  return in;
}

TEST(DistanceList, FrameCostByTheDashesOfTheFormula) {
  DistanceInput in = Prices();
  struct Case {
    GlassUnitRow row;
    // For 4-16-4 at 1000 by 500 with frame thickness 8, one frame runs 2 x (984 + 484) = 2936 mm,
    // so three units give 8.808 m.
    double t, length, cost;
  } cases[] = {
      {Unit("4-16-4", 1000, 500, 3), 16, 8.808, 96.08},              // 88.08 + 4 corners x 2
      {Unit("4", 1000, 500, 3), 16, 0, 0},                           // single glass
      {Unit("4-16", 1000, 500, 3), 16, 0, 0},                        // one dash: no frame
      {Unit("4-12-4-12-4", 1000, 500, 1), 12, 5.904, 5.904 * 15 + 8 * 3},  // both frames priced
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row.Note);
    const FrameCost got = FrameCostOf(c.row, in);
    EXPECT_DOUBLE_EQ(got.t, c.t);
    EXPECT_NEAR(got.length, c.length, 1e-9);
    EXPECT_NEAR(got.cost, c.cost, 1e-9);
  }
  // A spacer name that is not in the price table costs nothing.
  GlassUnitRow unknown = Unit("4-16-4", 1000, 500, 3);
  unknown.Dist1 = "none";
  EXPECT_EQ(FrameCostOf(unknown, in).cost, 0);
}

TEST(DistanceList, GroupsByOrderWithRowsNumberedInTheGroupAndPagesFromOne) {
  DistanceInput in = Prices();
  in.rows = {Unit("4-16-4", 1000, 500, 3), Unit("4", 800, 600, 1), Unit("4-16-4", 700, 700, 2, "Z2")};
  for (int i = 0; i < 3; ++i) in.rows[i].record = i + 1;
  in.today = "12.12.2026";
  test::ReportJob job;
  ReportDocument doc;
  ReportFramework f(doc, job.messages);
  f.kind = ReportKind::Distance;
  f.StartReportPage();
  f.StartReportPage();  // printed before
  // The list replaces the two pages already started, so one page remains and it is numbered from
  // 1.
  BuildDistanceList(f, in);

  ASSERT_EQ(doc.PageCount(), 1);
  const ReportPage& page = doc.pages[0];
  EXPECT_EQ(FindText(page, "Page No  1").size(), 1u);
  EXPECT_EQ(test::FindContaining(page, "Order No:").size(), 2u);
  // Each label gives the row number within its order group, then the record number in brackets.
  EXPECT_EQ(FindText(page, "1(1)").size(), 1u);
  EXPECT_EQ(FindText(page, "2(2)").size(), 1u);
  EXPECT_EQ(FindText(page, "1(3)").size(), 1u);  // numbering starts again in the next group
  EXPECT_EQ(FindText(page, "96.08").size(), 1u);
  // The single glass 4 has no frame, so its cost prints as 0.00.
  EXPECT_EQ(FindText(page, "0.00").size(), 1u);
  EXPECT_EQ(FindText(page, "984").size(), 1u);  // width frame of 1000 less 2 x 8
  EXPECT_EQ(FindText(page, "Cost").size(), 2u);
  EXPECT_EQ(FindText(page, "12.12.2026").size(), 2u);
}

}  // namespace
}  // namespace kelvara
