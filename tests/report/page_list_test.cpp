/*
 * Checks ParsePageList: numbers and ranges come back sorted without duplicates, a range is clipped
 * to the page count, and malformed or out-of-range text gives no list.
 */
#include <gtest/gtest.h>

#include "report/page_list.h"

namespace kelvara {
namespace {

TEST(PageList, NumbersAndRangesWithinTheReport) {
  using V = std::vector<int>;
  EXPECT_EQ(ParsePageList("1,3,5-12", 20), (V{1, 3, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(ParsePageList(" 2 , 2, 1-2 ", 7), (V{1, 2}));
  EXPECT_EQ(ParsePageList("6-100", 7), (V{6, 7}));
  for (const char* bad : {"", "a", "3-", "5-2", "0", "-1", "1;2", "9"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParsePageList(bad, 7));
  }
}

}  // namespace
}  // namespace kelvara
