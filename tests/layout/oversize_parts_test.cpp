#include "layout/oversize_parts.h"

#include <gtest/gtest.h>

#include "layout_fixture.h"

namespace kelvara {
namespace {

TEST(OversizeParts, NamesOnlyUnplacedPartsThatNoSheetHolds) {
  test::SlotFixture f(2);
  f.AddSheet(0, 1000, 500, 10);  // usable 980 x 480
  f.AddSheet(0, 600, 900);
  f.AddSheet(1, 100, 100);
  f.AddPart(0, 1, 980, 480);            // fits the first exactly
  f.AddPart(0, 2, 1000, 100);           // wider than both
  f.AddPart(0, 2, 1000, 100);           // same row: named once
  f.AddPart(0, 3, 880, 590, 1);         // fits the second only when turned, and may turn
  f.AddPart(0, 4, 880, 590, 0);         // may not turn
  f.AddPart(1, 5, 1e8f, 1e8f);          // far beyond its material's sheet
  const std::int32_t placed = f.AddPart(0, 6, 2000, 2000);
  f.Place(0, placed, 0, 0, 0);          // placed parts are never named
  EXPECT_EQ(PartsLargerThanEverySheet(f.slot), (std::vector<int>{2, 4, 5}));
}

TEST(OversizeParts, PartsOfAMaterialWithoutSheetsAreUnplacedNotOversize) {
  test::SlotFixture f(3);
  f.AddSheet(0, 1000, 500);
  f.AddPart(0, 1, 100, 100);
  f.Place(0, f.AddPart(0, 1, 100, 100), 0, 0, 0);
  f.AddPart(2, 2, 100, 100);  // material 2 has no sheet
  f.AddPart(2, 2, 100, 100);
  EXPECT_EQ(PartsLargerThanEverySheet(f.slot), std::vector<int>{});
  EXPECT_EQ(UnplacedPartCount(f.slot), 3);
}

}  // namespace
}  // namespace kelvara
