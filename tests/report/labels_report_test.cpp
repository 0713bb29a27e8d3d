/*
 * Checks the label report built through the fixture: placed part copies fill framed, centred boxes
 * three across and twelve down a page, and offcut labels follow on a page of their own. Labels
 * picks boxes by the label size, so header texts on the same page are left out, and Lines splits a
 * label's text into the lines the tests compare.
 */
#include <gtest/gtest.h>

#include "report/labels_report.h"
#include "report_fixture.h"

namespace kelvara {
namespace {

// The label boxes of a page: framed boxes of the label size.
std::vector<const TextBox*> Labels(const ReportPage& page) {
  std::vector<const TextBox*> out;
  for (const TextBox* t : TextBoxes(page))
    if (t->width == LabelGrid::kWidth && t->height == LabelGrid::kHeight) out.push_back(t);
  return out;
}

// Splits at every newline and always keeps the piece after the last one, so a text that ends in a
// newline gives an empty last line.
std::vector<std::string> Lines(const TextBox& t) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t i; (i = t.text.find('\n', start)) != std::string::npos; start = i + 1)
    out.push_back(t.text.substr(start, i - start));
  out.push_back(t.text.substr(start));
  return out;
}

// `count` placed copies of part row 1 on one sheet of material 0.
test::ReportJob PlacedCopies(int count) {
  test::ReportJob job;
  const int sheet = job.Sheet(0, 2800, 2070);
  for (int k = 0; k < count; ++k) job.Part(0, 1, 100, 50, sheet);
  return job;
}

TEST(LabelsReport, GridFillsThreeAcrossTwelveDownThenAPage) {
  test::ReportJob job = PlacedCopies(37);
  ReportDocument doc = job.Build(ReportKind::Labels, 1, true);
  EXPECT_FALSE(job.landscapeAfter);  // labels are printed portrait
  // 37 copies: 36 fill the first page and the 37th opens a second.
  ASSERT_EQ(doc.PageCount(), 2);
  const auto first = Labels(doc.pages[0]);
  ASSERT_EQ(first.size(), 36u);
  EXPECT_DOUBLE_EQ(first[0]->left, 60);
  // Columns step by 211.65: 60, 271.65 and 483.3. Rows step by 75, so the twelfth row sits 11 x 75
  // below the first.
  EXPECT_DOUBLE_EQ(first[1]->left, 271.65);
  EXPECT_DOUBLE_EQ(first[2]->left, 483.3);
  EXPECT_DOUBLE_EQ(first[3]->left, 60);
  EXPECT_DOUBLE_EQ(first[3]->top - first[0]->top, 75);
  EXPECT_DOUBLE_EQ(first[35]->top - first[0]->top, 11 * 75);
  EXPECT_EQ(first[0]->frameSides, kFrameAll);
  EXPECT_EQ(first[0]->hAlign, HAlign::Center);
  EXPECT_EQ(first[0]->vAlign, VAlign::Center);
  EXPECT_EQ(first[0]->font.size, 10);

  // A second framework on default settings serves only to read BodyTop for the comparison.
  ReportFramework f(doc, job.messages);
  f.StartReportPage();  // BodyTop of these page settings
  const auto second = Labels(doc.pages[1]);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_DOUBLE_EQ(second[0]->left, 60);
  EXPECT_DOUBLE_EQ(second[0]->top, f.BodyTop);
  EXPECT_DOUBLE_EQ(first[0]->top, f.BodyTop);
  // The second line holds the row number, copy number 37, then the size.
  EXPECT_EQ(Lines(*second[0])[1], " No 1 - 37 (100x50)");
}

TEST(LabelsReport, AFullLastPageIsNotFollowedByAnEmptyOne) {
  test::ReportJob job = PlacedCopies(36);
  EXPECT_EQ(job.Build(ReportKind::Labels).PageCount(), 1);
  // With no placed part the first page still carries its header.
  test::ReportJob none;
  const ReportDocument empty = none.Build(ReportKind::Labels);
  ASSERT_EQ(empty.PageCount(), 1);
  EXPECT_TRUE(Labels(empty.pages[0]).empty());
  EXPECT_EQ(test::FindContaining(empty.pages[0], "Print Labels").size(), 1u);
}

TEST(LabelsReport, PartLabelsCarryOrderNumberSizeMaterialAndNote) {
  test::ReportJob job(2);
  job.Sheet(0, 2800, 2070);
  job.Sheet(1, 2800, 2070);
  for (int k = 0; k < 3; ++k) {
    // The order number and note are stored with padding, and the expected lines show them trimmed
    // behind one leading space.
    Detail& d = job.Part(0, 5, 600.5f, 400, 0);
    d.Zakaz = "  A-17  ";
    d.Note = " door ";
  }
  job.Part(0, 6, 100, 100);  // not placed: no label
  job.Part(1, 2, 300, 200, 0);
  // Sizes are divided by the linear factor and printed with two decimals: 600.5 / 10 gives 60.05
  // and 400 / 10 gives 40.00.
  job.in.options.PartsLinearFactor = 10;
  job.in.options.PartsLinearDecimals = 2;

  for (bool orderOn : {true, false}) {
    SCOPED_TRACE(orderOn);
    job.in.options.OrderNoOn = orderOn;
    const ReportDocument doc = job.Build(ReportKind::Labels);
    const auto labels = Labels(doc.pages[0]);
    ASSERT_EQ(labels.size(), 4u);
    for (int k = 0; k < 3; ++k) {
      const auto lines = Lines(*labels[k]);
      ASSERT_EQ(lines.size(), 4u);
      // With the order number switched off, the first line keeps only its leading space.
      EXPECT_EQ(lines[0], orderOn ? " A-17" : " ");
      EXPECT_EQ(lines[1], " No 5 - " + std::to_string(k + 1) + " (60.05x40.00)");
      EXPECT_EQ(lines[2], " Mat0");
      EXPECT_EQ(lines[3], " door");
    }
    // Numbering runs on over the materials.
    EXPECT_EQ(Lines(*labels[3])[1], " No 2 - 4 (30.00x20.00)");
    EXPECT_EQ(Lines(*labels[3])[2], " Mat1");
  }
}

TEST(LabelsReport, OffcutLabelsStartAFreshPageNumberedFromOne) {
  test::ReportJob job = PlacedCopies(4);
  job.in.materialNames[0] = "Oak 18";
  RestM r;
  r.Name = " R1 ";
  r.W = 750.5f;
  r.H = 300;
  r.Copies = 3;
  job.slot.OffcutLists.push_back(r);
  r.Name = "R2";
  r.Copies = 1;
  job.slot.OffcutLists.push_back(r);

  const ReportDocument doc = job.Build(ReportKind::Labels);
  ASSERT_EQ(doc.PageCount(), 2);
  EXPECT_EQ(Labels(doc.pages[0]).size(), 4u);
  const auto offcuts = Labels(doc.pages[1]);
  ASSERT_EQ(offcuts.size(), 4u);
  for (int k = 0; k < 3; ++k) {
    const auto lines = Lines(*offcuts[k]);
    ASSERT_EQ(lines.size(), 2u);
    // Offcut sizes print as stored, 750.5x300, and numbering runs through all copies of all
    // offcuts, so R2 gets 4.
    EXPECT_EQ(lines[0], " R1 - " + std::to_string(k + 1) + " (750.5x300)");
    EXPECT_EQ(lines[1], " Oak 18");
  }
  EXPECT_EQ(Lines(*offcuts[3])[0], " R2 - 4 (750.5x300)");
  EXPECT_DOUBLE_EQ(offcuts[0]->left, 60);
  // The offcut page starts its grid at the same spot as the first page.
  EXPECT_DOUBLE_EQ(offcuts[0]->top, Labels(doc.pages[0])[0]->top);
}

}  // namespace
}  // namespace kelvara
