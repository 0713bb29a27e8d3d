/*
 * Checks BuildStorehouseList. It clears the document and writes a portrait A4 header with page
 * number, material and caption on every page. The column header appears only on the first page,
 * and numbered rows run on across pages.
 */
#include <gtest/gtest.h>

#include "report/storehouse_list.h"
#include "report_fixture.h"

namespace kelvara {
namespace {

using test::FindText;

TEST(StorehouseList, SixtyRowsRunOnBelowNewPageHeadersWithTheColumnHeaderOnlyFirst) {
  StorehouseList list;
  list.material = "Oak 18";
  for (int i = 0; i < 60; ++i) list.rows.push_back({std::to_string(1000 + i), "500.5", "2", "rack " + std::to_string(i)});
  MessageTable messages;
  ReportDocument doc;
  doc.pages.resize(3);  // an earlier list is cleared
  BuildStorehouseList(doc, messages, "01.01.2026 12:00:00", list);

  ASSERT_EQ(doc.PageCount(), 2);
  int rows = 0;
  for (int p = 0; p < 2; ++p) {
    SCOPED_TRACE(p);
    const ReportPage& page = doc.pages[p];
    EXPECT_FALSE(page.landscape);
    // 793.7 units is 210 mm at about 3.78 units a millimetre.
    EXPECT_NEAR(page.width, 793.7, 0.1);
    EXPECT_EQ(FindText(page, "Page No  " + std::to_string(p + 1)).size(), 1u);
    EXPECT_EQ(FindText(page, "Oak 18").size(), 1u);
    EXPECT_EQ(FindText(page, "Material Storehouse \u2022\u2022\u2022 Kelvara 3 \u2022 version 1.50, November, 2008 "
                             "\u2022 01.01.2026 12:00:00").size(), 1u);
    EXPECT_EQ(FindText(page, "Quantity").size(), p == 0 ? 1u : 0u);
    for (const TextBox* t : TextBoxes(page)) {
      // Rows are found by their notes column at left 475.
      if (t->left != 475 || t->text.rfind("rack ", 0) != 0) continue;
      EXPECT_EQ(t->text, "rack " + std::to_string(rows));
      // No row may reach into the bottom 25 units of the page.
      EXPECT_LE(t->top + t->height, page.height - 25);
      ++rows;
    }
  }
  EXPECT_EQ(rows, 60);
  // Rows are numbered on, in the first column.
  const auto last = FindText(doc.pages[1], "60");
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0]->left, 75);
  const auto header = FindText(doc.pages[0], "No");
  ASSERT_EQ(header.size(), 1u);
  EXPECT_TRUE(header[0]->font.bold);
  EXPECT_EQ(header[0]->frameSides, kFrameAll);
  // Row 1049 is the fiftieth row, so the first page holds 49 rows and the second page's rows start
  // at 80.
  EXPECT_EQ(FindText(doc.pages[1], "1049").at(0)->top, 25 + 25 + 30);  // rows go on below the caption
}

TEST(StorehouseList, AnEmptyListIsOnePageWithTheHeader) {
  MessageTable messages;
  ReportDocument doc;
  // An empty row list still gives one page with its column header.
  BuildStorehouseList(doc, messages, "", {"Glass 4", {}});
  ASSERT_EQ(doc.PageCount(), 1);
  EXPECT_EQ(FindText(doc.pages[0], "Notes").size(), 1u);
}

}  // namespace
}  // namespace kelvara
