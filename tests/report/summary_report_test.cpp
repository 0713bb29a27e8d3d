#include <gtest/gtest.h>

#include "report/summary_report.h"
#include "report_fixture.h"

namespace kelvara {
namespace {

using test::FindContaining;
using test::FindText;

// Every text box of the report.
std::vector<const TextBox*> All(const ReportDocument& doc) {
  std::vector<const TextBox*> out;
  for (const ReportPage& p : doc.pages)
    for (const TextBox* t : TextBoxes(p)) out.push_back(t);
  return out;
}
int Count(const ReportDocument& doc, const std::string& text) {
  int n = 0;
  for (const TextBox* t : All(doc)) n += PlainText(*t) == text;
  return n;
}

// Three identical sheets of row 1, one layout repeated on all three, and a fourth copy unused;
// one storehouse sheet of row 2.
test::ReportJob ThreeIdenticalSheets() {
  test::ReportJob job;
  job.Sheet(0, 2000, 1000);
  for (int k = 1; k < 4; ++k) {
    job.Sheet(0, 2000, 1000);
    List& s = job.slot.LayoutSheets[0][k];
    s.Copies = 0;
    s.Used = k < 3;
    s.CopyOf = k < 3 ? 0 : -1;
  }
  job.slot.LayoutSheets[0][0].Copies = 3;
  job.Part(0, 1, 600, 400, 0, 0, 0);
  job.Part(0, 1, 600, 400, 0, 600, 0);
  job.Sheet(0, 1000, 1000, 0, 2);
  job.slot.LayoutSheets[0][4].Pr = 'R';
  job.Part(0, 2, 500, 500, 4, 0, 0);
  job.in.options.SheetsAreaDecimals = 3;
  return job;
}

TEST(SummaryReport, TotalsCountRepeatedSheetsByTheirCopies) {
  test::ReportJob job = ThreeIdenticalSheets();
  const auto totals = SummaryTotals(job.slot);
  EXPECT_FLOAT_EQ(totals[0].T0, 4 * 2e6f + 1e6f);
  EXPECT_FLOAT_EQ(totals[0].T7, 3 * 2e6f + 1e6f);
  EXPECT_FLOAT_EQ(totals[0].T2, 2 * 240000.0f + 250000.0f);
  EXPECT_FLOAT_EQ(totals[0].T4, 3 * (2e6f - 480000) + (1e6f - 250000));

  const ReportDocument doc = job.Build(ReportKind::Summary);
  ASSERT_GE(doc.PageCount(), 1);
  EXPECT_TRUE(doc.pages[0].landscape);
  EXPECT_EQ(Count(doc, "9.000"), 1);               // T0, sheet area units with 3 decimals
  EXPECT_EQ(Count(doc, "7.000 (77.8%)"), 1);       // T7
  // Waste with 2 decimals whatever the sheet area decimals: 5.31 of 7 sq.m.
  EXPECT_EQ(Count(doc, "5.31 (75.9%)"), 1);
  EXPECT_EQ(Count(doc, "3/0"), 1);  // row 1: three table sheets cut
  EXPECT_EQ(Count(doc, "0/1"), 1);  // row 2: the storehouse sheet right of "/"
}

TEST(SummaryReport, BandTotalsAddEachBandedSideOfThePlacedParts) {
  test::ReportJob job;
  job.Sheet(0, 2000, 1000);
  Detail& d = job.Part(0, 1, 600, 400, 0, 0, 0);
  d.NameEL = d.NameER = "PVC";
  d.EL = d.ER = 1;
  Detail& u = job.Part(0, 2, 600, 400);  // unplaced: not counted
  u.NameEL = "PVC";
  const auto totals = BandTotals(job.slot);
  ASSERT_EQ(totals.size(), 1u);
  EXPECT_EQ(totals[0].name, "PVC");
  EXPECT_FLOAT_EQ(totals[0].length, 800);

  job.in.options.SheetsLinearFactor = 1;
  job.in.options.SheetsLinearDecimals = 0;
  ReportDocument doc = job.Build(ReportKind::Summary);
  EXPECT_EQ(Count(doc, "Band Type"), 2);  // the part table's column and the section
  EXPECT_EQ(Count(doc, "800"), 1);
  // The band cell holds a silver box framed on the banded sides.
  int boxes = 0;
  for (const TextBox* t : All(doc))
    if (t->fill == kSilver && t->width == 12) {
      ++boxes;
      EXPECT_EQ(t->frameSides, kFrameLeft | kFrameRight);
    }
  EXPECT_EQ(boxes, 1);

  job.in.options.EdgeBandOn = 0;
  doc = job.Build(ReportKind::Summary);
  EXPECT_EQ(Count(doc, "Band Type"), 1);  // the column only
  EXPECT_EQ(Count(doc, "800"), 0);
  for (const TextBox* t : All(doc)) EXPECT_NE(t->fill, kSilver);
}

TEST(SummaryReport, IndentColumnOnlyWithAnIndent) {
  test::ReportJob job;
  job.Sheet(0, 2000, 1000);
  job.Part(0, 1, 600, 400, 0, 0, 0).SetZ = 1;
  ReportDocument doc = job.Build(ReportKind::Summary);
  EXPECT_EQ(Count(doc, "Use Indent"), 0);
  int wide = 0;
  for (const TextBox* t : All(doc)) wide += PlainText(*t) == "Notes" && t->width == 290;
  EXPECT_EQ(wide, 1);

  job.in.options.IndentValue = 2;
  doc = job.Build(ReportKind::Summary);
  EXPECT_EQ(Count(doc, "Use Indent"), 1);
  EXPECT_EQ(Count(doc, "+"), 1);
  EXPECT_EQ(FindContaining(doc.pages[0], "Value of Indent: 2 mm.").size(), 1u);
}

TEST(SummaryReport, RowsAndBandNamesBeyondTheOldCountersAreAllWritten) {
  test::ReportJob job;
  job.Sheet(0, 100000, 1000, 0, 1500);
  for (int i = 0; i < 60; ++i) {
    Detail& d = job.Part(0, 1001 + i, 100, 100, 0, i * 100.0f, 0);
    d.NameET = "Band " + std::to_string(i);
  }
  const auto totals = BandTotals(job.slot);
  EXPECT_EQ(totals.size(), 60u);
  const ReportDocument doc = job.Build(ReportKind::Summary);
  EXPECT_GT(doc.PageCount(), 2);
  EXPECT_EQ(Count(doc, "1500"), 1);
  EXPECT_EQ(Count(doc, "1060"), 1);
  EXPECT_EQ(Count(doc, "Band 59"), 1);
  // Every table row lies inside the body of its page.
  for (const ReportPage& p : doc.pages)
    for (const TextBox* t : TextBoxes(p)) {
      if (t->frameColor == kSilver) {
        EXPECT_LE(t->top + t->height, p.height - (p.marginTop + p.marginBottom) * kUnitsPerMm);
      }
    }
}

}  // namespace
}  // namespace kelvara
