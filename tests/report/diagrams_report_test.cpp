/*
 * Tests the diagrams report: ScaleSheet fitting, where the grey sheet box sits for each style,
 * part labels shrinking to fit, coordinates beside trims, repeated sheets, two diagrams per page
 * with an appendix, and large part numbers. ReportJob holds sheets and parts, and Build renders
 * them with a report kind, a style and an orientation flag. Each test then searches the resulting
 * pages' text boxes.
 */
#include <gtest/gtest.h>

#include "report/diagrams_report.h"
#include "report_fixture.h"

namespace kelvara {
namespace {

using test::FindContaining;
using test::FindText;

// The grey sheet box of a page (the only box filled 238).
const TextBox* SheetBox(const ReportPage& page, int nth = 0) {
  // Because of the && short circuit, nth only counts down on boxes with the sheet fill; the
  // function returns the nth such box, or null if there are fewer.
  for (const TextBox* t : TextBoxes(page))
    if (t->fill == kSheetFill && nth-- == 0) return t;
  return nullptr;
}

// Fitting 2800×2070 into 687.9×688.1 by width gives s = 687.9/2800 and a height of about 508.6,
// which fits. In 1000×300 the width fit would give a height of about 739.5, so the height limit is
// used instead and w = 2800·300/2070. For 1000×3000 in 100×600, the height fit gives w 200, which
// is too wide, so the width limit gives 100. Passing false skips that width check and keeps w 200.
TEST(DiagramsReport, ScalingTriesTheLongerSideFirst) {
  // Wider than tall: width limit first, then the height limit.
  SheetScale s = ScaleSheet(2800, 2070, 687.9, 688.1);
  EXPECT_FLOAT_EQ(s.s, static_cast<float>(687.9 / 2800));
  EXPECT_DOUBLE_EQ(s.w, 687.9);
  s = ScaleSheet(2800, 2070, 1000, 300);
  EXPECT_DOUBLE_EQ(s.h, 300);
  EXPECT_NEAR(s.w, 2800 * 300.0 / 2070, 1e-3);
  // Taller than wide: height first; style 3 makes no width check.
  s = ScaleSheet(1000, 3000, 100, 600);
  EXPECT_NEAR(s.w, 100, 1e-4);
  s = ScaleSheet(1000, 3000, 100, 600, false);
  EXPECT_DOUBLE_EQ(s.h, 600);
  EXPECT_NEAR(s.w, 200, 1e-4);
}

// The usable width is the page width minus 20 mm. The sheet box is two thirds of that minus 10,
// sits at left 5, and its height is scaled by 2070/2800.
TEST(DiagramsReport, Style1LandscapeA4SheetTakesTheDiagramColumnWidth) {
  test::ReportJob job;
  job.Sheet(0, 2800, 2070, 10);
  job.Part(0, 1, 600, 400, 0, 10, 10);
  const ReportDocument doc = job.Build(ReportKind::Diagrams, 1, true);
  ASSERT_EQ(doc.PageCount(), 1);
  const double pageW = doc.pages[0].width - 20 * kUnitsPerMm;
  const TextBox* sheet = SheetBox(doc.pages[0]);
  ASSERT_TRUE(sheet);
  EXPECT_NEAR(sheet->width, 2 * pageW / 3 - 10, 1e-6);
  EXPECT_NEAR(sheet->height, 2070 * (2 * pageW / 3 - 10) / 2800, 1e-3);
  EXPECT_EQ(sheet->left, 5);
}

// A 1000×6000 sheet in style 3 fills the height from top 80 down to the page height minus 10 mm.
TEST(DiagramsReport, TallSheetInStyle3IsScaledToTheHeightOnly) {
  test::ReportJob job;
  job.Sheet(0, 1000, 6000);
  job.Part(0, 1, 500, 500, 0, 0, 0);
  const ReportDocument doc = job.Build(ReportKind::Diagrams, 3);
  ASSERT_EQ(doc.PageCount(), 1);
  EXPECT_TRUE(doc.pages[0].landscape);
  const double pageH = doc.pages[0].height - 10 * kUnitsPerMm;
  const TextBox* sheet = SheetBox(doc.pages[0]);
  ASSERT_TRUE(sheet);
  EXPECT_NEAR(sheet->height, pageH - 80, 1e-6);
  EXPECT_EQ(sheet->top, 80);
}

// Each case widens the sheet so the same 300×40 part gets a smaller box. Roomy boxes write the
// sizes separately; narrow ones join number and sizes into one text; tiny ones keep the number
// alone. The font stays within the given bounds.
TEST(DiagramsReport, PartTextShrinksToFitItsBox) {
  struct Case {
    const char* name;
    float sheetX;      // the longer the sheet, the smaller the part's box
    std::string text;  // the part box's text
    int largest, smallest;
    bool sizes;        // A and B written in boxes of their own
  };
  const Case cases[] = {
      {"roomy: number, A and B", 1200, "12", 12, 7, true},
      {"narrow: number and sizes in one line", 1800, "12(300x40)", 18, 7, false},
      {"tiny: the number alone", 2750, "12", 14, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ReportJob job;
    job.Sheet(0, c.sheetX, 500);
    job.Part(0, 12, 300, 40, 0, 0, 0);
    const ReportDocument doc = job.Build(ReportKind::Diagrams, 1, true);
    const ReportPage& page = doc.pages.at(0);
    const TextBox* box = nullptr;
    // The last white box is taken as the part's box.
    for (const TextBox* t : TextBoxes(page))
      if (t->fill == kWhite) box = t;
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, c.text);
    EXPECT_LE(box->font.size, c.largest);
    EXPECT_GE(box->font.size, c.smallest);
    EXPECT_EQ(FindText(page, "300").size(), c.sizes ? 1u : 0u);
    EXPECT_EQ(FindText(page, "40").size(), c.sizes ? 1u : 0u);
    if (!c.sizes) {
      // When the sizes are not written separately, the measured text must fit inside the box with
      // 2 units to spare each way.
      const TextExtent e = MeasureText(box->text, box->font);
      EXPECT_LE(e.width, box->width - 2);
      EXPECT_LE(e.height, box->height - 2);
    }
  }
}

// With factor 1 and 0 decimals, coordinates print as plain integers. The rotated y label sits 50
// left of the sheet and shows 10 top-down, or 1000 - 690 = 310 bottom-up. The x label sits 12
// above the sheet top-down, or at its bottom edge bottom-up. Part 2 touches no trim, so "600"
// never appears.
TEST(DiagramsReport, CoordinatesArePrintedBesideTheTrims) {
  for (int location : {0, 1}) {
    SCOPED_TRACE(location ? "bottom-up" : "top-down");
    test::ReportJob job;
    job.in.options.PartsLocation = static_cast<std::uint8_t>(location);
    job.in.options.SheetsLinearFactor = 1;
    job.in.options.SheetsLinearDecimals = 0;
    job.Sheet(0, 2000, 1000, 10);
    // Touches the left trim (x 10) and, top-down, the top trim; bottom-up, the bottom trim.
    job.Part(0, 1, 500, 300, 0, 10, location ? 690 : 10);
    job.Part(0, 2, 500, 300, 0, 600, location ? 200 : 400);  // touches neither
    const ReportDocument doc = job.Build(ReportKind::Diagrams, 1, true);
    const ReportPage& page = doc.pages.at(0);
    const TextBox* sheet = SheetBox(page);
    const TextBox *left = nullptr, *xText = nullptr;
    for (const TextBox* t : FindText(page, location ? "310" : "10"))
      if (t->rotated) left = t;
    for (const TextBox* t : FindText(page, "10"))
      if (!t->rotated) xText = t;
    ASSERT_TRUE(left);
    EXPECT_DOUBLE_EQ(left->left, sheet->left - 50);
    ASSERT_TRUE(xText);
    EXPECT_DOUBLE_EQ(xText->top, location ? sheet->top + sheet->height : sheet->top - 12);
    EXPECT_TRUE(FindText(page, "600").empty());
  }
}

// The second sheet is marked as a repetition: no parts placed, no copies, a copy of sheet 0, and
// its part unplaced. It gets no diagram, and the first sheet reports 2 copies, with its part
// quantity shown as 1 (2).
TEST(DiagramsReport, RepetitionsGetNoDiagramAndCountOnTheSheetTheyRepeat) {
  test::ReportJob job;
  job.Sheet(0, 1000, 1000);
  job.Sheet(0, 1000, 1000);
  job.Part(0, 1, 900, 900, 0, 0, 0);
  job.Part(0, 1, 900, 900, 1);
  List& repeat = job.slot.LayoutSheets[0][1];
  repeat.PlacedCount = 0, repeat.Copies = 0, repeat.CopyOf = 0;
  job.slot.LayoutDetails[0][1].PosX = job.slot.LayoutDetails[0][1].PosY = -1;
  job.slot.LayoutSheets[0][0].Copies = 2;
  const ReportDocument doc = job.Build(ReportKind::Diagrams, 1);
  ASSERT_EQ(doc.PageCount(), 1);
  EXPECT_EQ(FindContaining(doc.pages[0], "Quantity of Copies: 2").size(), 1u);
  EXPECT_EQ(FindContaining(doc.pages[0], "No 1 900x900 Quantity: 1 (2)").size(), 1u);

  // No sheet with placed parts: no page at all.
  job.slot.LayoutSheets[0][0].PlacedCount = 0;
  EXPECT_EQ(job.Build(ReportKind::Diagrams, 2).PageCount(), 0);
}

// Three sheets go two to a page, so pages 0 and 1 are landscape. A portrait appendix on page 2
// lists every part, including the unplaced 3000×3000 one and the edge material name. The job's
// orientation is set back to landscape afterwards.
TEST(DiagramsReport, Style2PutsTwoDiagramsOnAPageAndAPortraitAppendixAfter) {
  test::ReportJob job;
  for (int k = 0; k < 3; ++k) {
    job.Sheet(0, 2000, 1000, 0, k + 1);
    job.Part(0, 5, 400, 300, k, 0, 0);
  }
  job.Part(0, 6, 3000, 3000);  // unplaced
  job.slot.LayoutDetails[0][0].NameEL = "PVC";
  job.slot.LayoutDetails[0][0].EL = 1;
  const ReportDocument doc = job.Build(ReportKind::Diagrams, 2, true);
  ASSERT_EQ(doc.PageCount(), 3);
  EXPECT_EQ(FindContaining(doc.pages[0], "Sheet No: ").size(), 2u);
  EXPECT_EQ(FindContaining(doc.pages[1], "Sheet No: ").size(), 1u);
  EXPECT_TRUE(doc.pages[1].landscape);
  EXPECT_FALSE(doc.pages[2].landscape);
  EXPECT_TRUE(job.landscapeAfter);  // the orientation is given back
  const ReportPage& appendix = doc.pages[2];
  EXPECT_EQ(FindText(appendix, "Parts").size(), 1u);
  EXPECT_EQ(FindText(appendix, "400 x 300").size(), 1u);
  EXPECT_EQ(FindText(appendix, "3").size(), 2u);  // quantity and placed of row 5
  EXPECT_EQ(FindText(appendix, "3000 x 3000").size(), 1u);
  EXPECT_EQ(FindContaining(appendix, "-    PVC").size(), 1u);
}

// Numbers 1500, 65535 and 7001 appear in full in the style 1 lines. Style 3 shows a single
// Unplaced text with bracketed sizes, and for part 7001 a count after a dash.
TEST(DiagramsReport, PartNumbersBeyondTheOldCountersAreListed) {
  test::ReportJob job;
  job.Sheet(0, 3000, 2000);
  job.Part(0, 1500, 300, 200, 0, 0, 0);
  job.Part(0, 65535, 300, 200, 0, 400, 0);
  job.Part(0, 7001, 100, 100);  // unplaced, listed in style 3
  ReportDocument doc = job.Build(ReportKind::Diagrams, 1, true);
  EXPECT_EQ(FindContaining(doc.pages.at(0), "No 1500 300x200 Quantity: 1").size(), 1u);
  EXPECT_EQ(FindContaining(doc.pages.at(0), "No 65535 300x200 Quantity: 1").size(), 1u);
  doc = job.Build(ReportKind::Diagrams, 3);
  const auto lists = FindContaining(doc.pages.at(0), "Unplaced");
  ASSERT_EQ(lists.size(), 1u);
  const std::string text = PlainText(*lists[0]);
  EXPECT_NE(text.find("\u2116 1500 [300x200]"), std::string::npos);
  EXPECT_NE(text.find("\u2116 7001 [100x100] - 1"), std::string::npos);
}

}  // namespace
}  // namespace kelvara
