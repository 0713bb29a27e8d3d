/*
 * Checks ReportFramework page geometry and bookkeeping: where the header, heading and body start
 * for each print style and top margin, how page size follows the setup and orientation, the single
 * counter that names pages and objects, and when EnsureRoom breaks a page. It also covers the
 * edge-band legend and the page status text.
 */
#include <gtest/gtest.h>

#include "report/report_framework.h"
#include "report_fixture.h"

namespace kelvara {
namespace {

// A4 in layout units: 21000 and 29700 hundredths of a millimetre, scaled by kUnitsPerMm.
constexpr double kA4W = 21000 * kUnitsPerMm / 100, kA4H = 29700 * kUnitsPerMm / 100;

struct MarginCase {
  const char* name;
  int style;
  int marginTop;  // hundredths of a millimetre
  double headerTop, bodyTop, pageH;
};

TEST(ReportFramework, HeaderSitsInTheTopMarginOnlyWhenThereIsRoom) {
  // With a 15 mm top margin the header sits 20 units above the body. At 5 mm it moves into the
  // body and pushes the body down to 40. Style 3 ignores the set margin.
  const MarginCase cases[] = {
      {"15 mm: header in the margin", 1, 1500, -20, 20, kA4H - 25 * kUnitsPerMm - 20},
      {"5 mm: header at the top of the body", 2, 500, 0, 40, kA4H - 15 * kUnitsPerMm - 40},
      {"style 3: 5 mm margins, no header allowance", 3, 1500, 0, 20, kA4H - 10 * kUnitsPerMm},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MessageTable messages;
    ReportDocument doc;
    ReportFramework f(doc, messages);
    f.printStyle = c.style;
    f.pageSetup.MarginTop = c.marginTop;
    f.headline = "Job 7";
    f.BeginBuild();
    f.StartReportPage();
    EXPECT_DOUBLE_EQ(f.HeaderTop, c.headerTop);
    EXPECT_DOUBLE_EQ(f.BodyTop, c.bodyTop);
    EXPECT_NEAR(f.PageH, c.pageH, 1e-9);
    const auto header = test::FindContaining(doc.pages[0], "Kelvara 3 \u2022 version 1.50, November, 2008");
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(header[0]->top, c.headerTop);
    EXPECT_EQ(header[0]->text.rfind("Layout \u2022\u2022\u2022 ", 0), 0u);
    const auto heading = test::FindText(doc.pages[0], "Job 7");
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_EQ(heading[0]->top, c.headerTop + 20);
    EXPECT_EQ(test::FindText(doc.pages[0], "Page No  1").size(), 1u);
  }
}

TEST(ReportFramework, PageSizeFollowsSetupAndOrientation) {
  MessageTable messages;
  ReportDocument doc;
  ReportFramework f(doc, messages);
  f.pageSetup.MarginLeft = 1000;
  f.pageSetup.MarginRight = 3000;
  f.BeginBuild();
  f.StartReportPage();
  // 10 mm plus 30 mm of side margins is 151.18 units, about 3.78 units a millimetre.
  EXPECT_NEAR(f.PageW, kA4W - 151.18, 0.01);
  EXPECT_DOUBLE_EQ(doc.pages[0].width, kA4W);

  f.landscape = true;
  f.StartReportPage();
  // Landscape swaps the page's width and height, and the same side margins come off the longer
  // width.
  EXPECT_DOUBLE_EQ(doc.pages[1].width, kA4H);
  EXPECT_DOUBLE_EQ(doc.pages[1].height, kA4W);
  EXPECT_NEAR(f.PageW, kA4H - 151.18, 0.01);
  EXPECT_EQ(f.pageNumber, 2);
}

TEST(ReportFramework, ObjectsAreNamedByOneRunningCounterAndEnsureRoomStartsPages) {
  MessageTable messages;
  ReportDocument doc;
  ReportFramework f(doc, messages);
  f.BeginBuild();
  f.StartReportPage();  // Page0, Memo1..Memo3 (header, page number, heading)
  f.NewTextBox();
  f.NewLine();
  f.NewPicture();
  std::vector<std::string> names{doc.pages[0].name};
  for (const auto& o : doc.pages[0].objects)
    std::visit([&](const auto& x) { names.push_back(x.name); }, o);
  // Pages and objects share one counter, and each name joins a type prefix to the counter's value.
  EXPECT_EQ(names, (std::vector<std::string>{"Page0", "Memo1", "Memo2", "Memo3", "Memo4", "Line5", "Mvp6"}));

  f.cursorY = f.PageH - 41;
  f.EnsureRoom();
  // 41 units left is room enough. At 40, EnsureRoom opens a page and puts the cursor back at x 5
  // and BodyTop.
  EXPECT_EQ(doc.PageCount(), 1);
  f.cursorX = 300;
  f.cursorY = f.PageH - 40;
  f.EnsureRoom();
  EXPECT_EQ(doc.PageCount(), 2);
  EXPECT_EQ(doc.pages[1].name, "Page7");
  EXPECT_EQ(f.cursorX, 5);
  EXPECT_EQ(f.cursorY, f.BodyTop);

  // BeginBuild drops every page and resets both counters.
  f.BeginBuild();
  EXPECT_EQ(doc.PageCount(), 0);
  EXPECT_EQ(f.objectCounter, 0);
  EXPECT_EQ(f.pageNumber, 0);
}

TEST(EdgeBandLegend, NamesAsStoredInFirstUseOrderSixAtMost) {
  test::ReportJob job;
  job.Sheet(0, 2000, 1000);
  auto bands = [&](int nc, bool placed, std::string l, std::string t, std::string r, std::string b) {
    Detail& d = job.Part(0, nc, 100, 100, placed ? 0 : -1);
    d.NameEL = std::move(l), d.NameET = std::move(t), d.NameER = std::move(r), d.NameEB = std::move(b);
    d.LabelMark = 1;
  };
  // Names are kept as stored, so PVC with and without a trailing space are two bands. A dash, a
  // spaced dash and an empty name are skipped.
  bands(1, true, "PVC", "PVC ", "-", "");
  bands(2, false, "Unplaced", "-", "-", "-");  // unplaced parts give no names
  bands(3, true, " - ", "ABS", "Oak", "PVC");
  bands(4, true, "Ash", "Beech", "Seventh", "ABS");
  EdgeBandLegend legend;
  legend.Fill(job.slot);
  std::vector<std::string> names;
  for (int i = 0; i < EdgeBandLegend::kSlots; ++i) names.push_back(legend.Name(i));
  // There are only six slots: Seventh, the seventh distinct name, gets number 0 and the default
  // Solid style, like the empty name.
  EXPECT_EQ(names, (std::vector<std::string>{"PVC", "PVC ", "ABS", "Oak", "Ash", "Beech"}));
  EXPECT_EQ(legend.StyleOf("PVC"), FrameStyle::Solid);
  EXPECT_EQ(legend.StyleOf("PVC "), FrameStyle::Dash);
  EXPECT_EQ(legend.StyleOf("Beech"), FrameStyle::Double);
  EXPECT_EQ(legend.NumberOf("Seventh"), 0);
  EXPECT_EQ(legend.StyleOf("Seventh"), FrameStyle::Solid);
  EXPECT_EQ(legend.NumberOf(""), 0);
  // Fill also clears LabelMark on every part, the unplaced one included.
  for (const Detail& d : job.slot.LayoutDetails[0]) EXPECT_EQ(d.LabelMark, 0);
}

TEST(ReportFramework, PageStatusReadsPageNOfCount) {
  MessageTable messages;
  EXPECT_EQ(PageStatusText(messages, 3, 7), "Page 3 of 7");
}

}  // namespace
}  // namespace kelvara
