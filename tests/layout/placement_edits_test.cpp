/*
 * Checks the hand edits of a calculated layout: dragging parts between the unplaced panel and
 * sheet pictures, taking parts off, turning them and clearing a sheet. A drag starts with
 * StartDragFromPanel or StartDragFromSheet, which record how many copies travel. SheetAccepts,
 * called for the hovered pixel, decides whether the sheet takes the part and stores the free
 * rectangle in dropRect. Drop then applies the move to the LayoutSlot. A sheet standing for
 * several sheets has repetition sheets (CopyOf) whose copies of each part follow its changes. A
 * sheet-to-sheet Drop without a prior SheetAccepts has no rectangle and changes nothing.
 */
#include "layout/placement_edits.h"

#include <gtest/gtest.h>

#include "layout_fixture.h"

namespace kelvara {
namespace {

using test::SlotFixture;

// Half scale: a 2000 x 1000 sheet is drawn as a 1000 x 500 picture.
constexpr double kScale = 0.5;

// The pixel under a point (length units) of a sheet picture drawn at kScale.
SheetPixel PixelAt(const List& s, double x, double y) {
  // The picture size is cut to whole pixels, as a drawn picture has. For a 2000 x 1000 sheet the
  // point (1000, 500) becomes the pixel (500, 250) in a 1000 x 500 picture.
  return {x * kScale, y * kScale, static_cast<double>(static_cast<int>(s.X * kScale)),
          static_cast<double>(static_cast<int>(s.Y * kScale)), kScale};
}

// Counts the placed copies of row nc on one sheet index. The tests use it to see a repetition
// sheet gain or lose its copy.
int PlacedOn(const LayoutSlot& slot, int m, int sheet, int nc) {
  int n = 0;
  for (const Detail& d : slot.LayoutDetails[m])
    if (d.Placed == 1 && d.Sheet == sheet && d.NC == nc) ++n;
  return n;
}

// Sheet 0 of sheet row 1 carries a 500 x 300 part of row 1 and stands for 3 sheets (sheets 1
// and 2 repeat it); part row 7 has `unplaced` copies of 200 x 100 in the panel.
struct SheetForThree : SlotFixture {
  // Saw width 4 for material 0. Sheets 1 and 2 receive copies b and c of the part on sheet 0, so
  // the row-1 part exists three times.
  explicit SheetForThree(int unplaced, int materials = 1) : SlotFixture(materials) {
    kw[0] = 4;
    for (int i = 0; i < 3; ++i) AddSheet(0, 2000, 1000, 10, 1);
    const auto a = AddPart(0, 1, 500, 300), b = AddPart(0, 1, 500, 300), c = AddPart(0, 1, 500, 300);
    Place(0, a, 0, 10, 10);
    Repeat(0, 0, 1, {b});
    Repeat(0, 0, 2, {c});
    // row7 keeps the serials in creation order; the tests drag the first one.
    for (int i = 0; i < unplaced; ++i) row7.push_back(AddPart(0, 7, 200, 100));
  }
  std::vector<std::int32_t> row7;
};

// A sheet standing for three needs three panel copies. With 2 copies the sheet refuses; with 3 or
// 4 the drop takes three and leaves unplaced - 3.
TEST(Drop, PanelCopiesMustCoverTheTargetsCopies) {
  for (int unplaced : {2, 3, 4}) {
    SheetForThree f(unplaced);
    // The copies on offer are all the unplaced copies of row 7.
    DragState drag = StartDragFromPanel(0, f.row7[0], UnplacedCount(f.slot, 7), false);
    EXPECT_EQ(drag.copies, unplaced);
    const bool accepted = SheetAccepts(f.slot, f.kw, drag, 0, 0, PixelAt(f.Sheet(0, 0), 1000, 500));
    EXPECT_EQ(accepted, unplaced >= 3) << unplaced;
    if (!accepted) continue;
    const float freeBefore = f.Sheet(0, 0).FreeArea;
    const DropResult r = Drop(f.slot, drag, DropTargetKind::Sheet, 0, 0);
    EXPECT_TRUE(r.putOn);
    // One copy on the sheet in the corner of the free rectangle, one on each repetition.
    const Detail& put = f.Part(0, f.row7[0]);
    EXPECT_EQ(put.Sheet, 0);
    // The free rectangle starts right of the 500-wide part at x 10, plus the saw width: 10 + 500 +
    // 4 = 514. Its top is the 10 trim.
    EXPECT_FLOAT_EQ(put.PosX, 514);
    EXPECT_FLOAT_EQ(put.PosY, 10);
    EXPECT_EQ(f.Sheet(0, 0).PlacedCount, 2);
    // The free area shrinks by one part's area only, because counts and areas are kept on sheet 0.
    // The repetition sheets keep PlacedCount 0.
    EXPECT_FLOAT_EQ(f.Sheet(0, 0).FreeArea, freeBefore - 200 * 100);
    EXPECT_EQ(PlacedOn(f.slot, 0, 1, 7), 1);
    EXPECT_EQ(PlacedOn(f.slot, 0, 2, 7), 1);
    EXPECT_EQ(UnplacedCount(f.slot, 7), unplaced - 3);
    EXPECT_EQ(f.Sheet(0, 1).PlacedCount, 0);
    EXPECT_EQ(f.Sheet(0, 0).Copies, 3);
  }
}

// Sheet 0 (row 1) stands for 2 sheets with sheet 1 repeating it; sheet 2 (row 2) stands for 1;
// sheet 3 (row 3) stands for 2 with sheet 4 repeating it. Sheet 0 carries a turned part of row 5
// and a part of row 6.
struct SheetForTwo : SlotFixture {
  SheetForTwo() {
    kw[0] = 4;
    AddSheet(0, 2000, 1000, 10, 1);
    AddSheet(0, 2000, 1000, 10, 1);
    AddSheet(0, 2000, 1000, 10, 2);
    AddSheet(0, 2000, 1000, 10, 3);
    AddSheet(0, 2000, 1000, 10, 3);
    // part5 is the turned row-5 part on sheet 0; rep5 becomes its copy on repetition sheet 1.
    part5 = AddPart(0, 5, 300, 200, 1);
    const auto rep5 = AddPart(0, 5, 300, 200, 1);
    const auto p6 = AddPart(0, 6, 400, 400), rep6 = AddPart(0, 6, 400, 400);
    Place(0, part5, 0, 10, 10, true);
    Place(0, p6, 0, 500, 10);
    Repeat(0, 0, 1, {rep5, rep6});
    Place(0, AddPart(0, 8, 100, 100), 2, 10, 10);
    const auto p9 = AddPart(0, 9, 100, 100), rep9 = AddPart(0, 9, 100, 100);
    Place(0, p9, 3, 10, 10);
    Repeat(0, 3, 4, {rep9});
  }
  std::int32_t part5;
};

// The dragged part comes from sheet 0, which stands for two sheets, so two copies travel. Sheet 2
// stands for one and refuses; sheet 3 stands for two and accepts.
TEST(Drop, PartFromASheetForTwoGoesOnlyToSheetsForTwo) {
  SheetForTwo f;
  DragState drag = StartDragFromSheet(f.slot, 0, f.part5, 0, true);
  EXPECT_EQ(drag.copies, 2);
  EXPECT_FALSE(SheetAccepts(f.slot, f.kw, drag, 0, 2, PixelAt(f.Sheet(0, 2), 1000, 500)));
  ASSERT_TRUE(SheetAccepts(f.slot, f.kw, drag, 0, 3, PixelAt(f.Sheet(0, 3), 1000, 500)));

  // Moving the part to sheet 3 takes its copy off repetition sheet 1 and puts one on sheet 4. The
  // part keeps its turn.
  const DropResult r = Drop(f.slot, drag, DropTargetKind::Sheet, 3, 0);
  EXPECT_TRUE(r.takenOff && r.putOn);
  EXPECT_EQ(r.fromSheet, 0);
  EXPECT_EQ(f.Sheet(0, 0).PlacedCount, 1);
  EXPECT_EQ(f.Sheet(0, 3).PlacedCount, 2);
  EXPECT_EQ(PlacedOn(f.slot, 0, 1, 5), 0);
  EXPECT_EQ(PlacedOn(f.slot, 0, 4, 5), 1);
  EXPECT_EQ(f.Part(0, f.part5).Rotated, 1);
  EXPECT_EQ(UnplacedCount(f.slot, 5), 0);
}

// Dropping on the panel returns both copies and frees 300 x 200 once on sheet 0. Sheet 0 stays
// used because the row-6 part remains there.
TEST(Drop, TakingOffFromASheetForTwoGivesTwoCopiesBack) {
  SheetForTwo f;
  const float freeBefore = f.Sheet(0, 0).FreeArea;
  const DragState drag = StartDragFromSheet(f.slot, 0, f.part5, 0, true);
  const DropResult r = Drop(f.slot, drag, DropTargetKind::Panel, -1, 0);
  EXPECT_TRUE(r.takenOff);
  EXPECT_EQ(UnplacedCount(f.slot, 5), 2);
  EXPECT_EQ(f.Sheet(0, 0).PlacedCount, 1);
  EXPECT_EQ(f.Sheet(0, 0).Used, 1);
  EXPECT_FLOAT_EQ(f.Sheet(0, 0).FreeArea, freeBefore + 300 * 200);
  // The repetition's copy lies as the taken one did; the repetition itself stays.
  for (const Detail& d : f.slot.LayoutDetails[0])
    if (d.NC == 5) {
      EXPECT_EQ(d.Rotated, 1);
    }
  EXPECT_EQ(f.Sheet(0, 1).CopyOf, 0);
  EXPECT_EQ(PlacedOn(f.slot, 0, 1, 6), 1);
}

TEST(Drop, LastPartOffASheetLeavesItUnused) {
  SheetForTwo f;
  // Index 4 follows the AddPart order in SheetForTwo: part5, its repetition, the row-6 pair, then
  // the row-8 part on sheet 2.
  const auto only = f.slot.LayoutDetails[0][4].Serial;  // row 8 on sheet 2
  const TakeOffResult r = TakePartOff(f.slot, 0, 2, only);
  EXPECT_TRUE(r.changed);
  EXPECT_EQ(f.Sheet(0, 2).PlacedCount, 0);
  EXPECT_EQ(f.Sheet(0, 2).Used, 0);
  // With its only part gone, the sheet is back to unused and all its area is free.
  EXPECT_FLOAT_EQ(f.Sheet(0, 2).FreeArea, f.Sheet(0, 2).Area);
}

TEST(Drop, TakeOffOfAPartOnNoQualifyingSheetChangesNothing) {
  SheetForTwo f;
  const std::string before = test::Describe(f.slot);
  // part5 lies on sheet 0, so asking sheet 2 for it finds nothing.
  EXPECT_FALSE(TakePartOff(f.slot, 0, 2, f.part5).changed);  // wrong sheet row
  EXPECT_FALSE(TakePartOff(f.slot, 0, 1, 424242).changed);   // no such part
  EXPECT_EQ(test::Describe(f.slot), before);
}

// The empty 2000 x 1000 sheet with trims 10 gives a rectangle starting at (10, 10) and 1000 - 2 x
// 10 = 980 high. Location 0 puts the part at its top. Location 1 puts it at the bottom: 1000 - 10
// - 200 = 790.
TEST(Drop, OntoAnEmptySheetLandsInTheTopOrBottomLeftCorner) {
  for (std::uint8_t location : {0, 1}) {
    SlotFixture f;
    f.AddSheet(0, 2000, 1000, 10);
    f.Sheet(0, 0).Copies = 1;  // a cleared sheet keeps its picture and its Copies
    const auto p = f.AddPart(0, 1, 300, 200);
    DragState drag = StartDragFromPanel(0, p, 1, false);
    ASSERT_TRUE(SheetAccepts(f.slot, f.kw, drag, 0, 0, PixelAt(f.Sheet(0, 0), 700, 600)));
    EXPECT_DOUBLE_EQ(drag.dropRect.x1, 10);
    EXPECT_DOUBLE_EQ(drag.dropRect.y1, 10);
    EXPECT_DOUBLE_EQ(drag.dropRect.height, 980);
    ASSERT_TRUE(Drop(f.slot, drag, DropTargetKind::Sheet, 0, location).putOn);
    EXPECT_FLOAT_EQ(f.Part(0, p).PosX, 10);
    EXPECT_FLOAT_EQ(f.Part(0, p).PosY, location == 1 ? 1000 - 10 - 200 : 10);
    EXPECT_EQ(f.Sheet(0, 0).Used, 1);
    EXPECT_EQ(f.Sheet(0, 0).PlacedCount, 1);
  }
}

// The part at (10, 10) still counts while the rectangle is found, so the rectangle starts at 10 +
// 100 + 4 = 114. Taking the part off and putting it back leaves FreeArea as it was.
TEST(Drop, MoveOnItsOwnSheet) {
  SlotFixture f;
  f.kw[0] = 4;
  f.AddSheet(0, 1000, 500, 10);
  const auto p = f.AddPart(0, 1, 100, 100);
  f.Place(0, p, 0, 10, 10);
  const float freeBefore = f.Sheet(0, 0).FreeArea;
  DragState drag = StartDragFromSheet(f.slot, 0, p, 0, false);
  // The free rectangle is found while the part still stands at its old place.
  ASSERT_TRUE(SheetAccepts(f.slot, f.kw, drag, 0, 0, PixelAt(f.Sheet(0, 0), 500, 250)));
  ASSERT_TRUE(Drop(f.slot, drag, DropTargetKind::Sheet, 0, 0).putOn);
  EXPECT_FLOAT_EQ(f.Part(0, p).PosX, 114);
  EXPECT_FLOAT_EQ(f.Part(0, p).PosY, 10);
  EXPECT_EQ(f.Sheet(0, 0).PlacedCount, 1);
  EXPECT_FLOAT_EQ(f.Sheet(0, 0).FreeArea, freeBefore);
}

TEST(Drop, SheetToSheetWithoutARectangleLeavesThePartWhereItIs) {
  SheetForTwo f;
  const std::string before = test::Describe(f.slot);
  DragState drag = StartDragFromSheet(f.slot, 0, f.part5, 0, true);  // no drag-over test: no DropRect
  EXPECT_FALSE(Drop(f.slot, drag, DropTargetKind::Sheet, 3, 0).changed);
  EXPECT_EQ(test::Describe(f.slot), before);
}

// Panel to panel, sheet to a target of kind Other, and a default DragState all leave the slot
// exactly as Describe printed it.
TEST(Drop, OtherCombinationsChangeNothing) {
  SheetForTwo f;
  const std::string before = test::Describe(f.slot);
  DragState fromPanel = StartDragFromPanel(0, f.part5, 1, false);
  EXPECT_FALSE(Drop(f.slot, fromPanel, DropTargetKind::Panel, -1, 0).changed);
  DragState fromSheet = StartDragFromSheet(f.slot, 0, f.part5, 0, true);
  EXPECT_FALSE(Drop(f.slot, fromSheet, DropTargetKind::Other, -1, 0).changed);
  DragState none;
  EXPECT_FALSE(Drop(f.slot, none, DropTargetKind::Sheet, 3, 0).changed);
  EXPECT_EQ(test::Describe(f.slot), before);
}

TEST(SheetTest, RoomMaterialAndUsableArea) {
  // A 600 x 500 part leaves a free column 396 wide on a 1000 x 500 sheet, saw width 4.
  SlotFixture f(2);
  f.kw[0] = 4;
  f.AddSheet(0, 1000, 500);
  f.AddSheet(1, 1000, 500);
  f.Place(0, f.AddPart(0, 1, 600, 500), 0, 0, 0);
  // free1 may turn (rotation 1); fixed may not (rotation 0).
  const auto free1 = f.AddPart(0, 2, 450, 100, 1), fixed = f.AddPart(0, 3, 450, 100, 0);
  const SheetPixel cursor = PixelAt(f.Sheet(0, 0), 800, 250);
  struct Case {
    std::int32_t serial;
    bool turned;
    bool accepted;
  } cases[] = {{free1, false, false}, {free1, true, true}, {fixed, true, false}};
  for (const Case& c : cases) {
    DragState drag = StartDragFromPanel(0, c.serial, 1, c.turned);
    EXPECT_EQ(SheetAccepts(f.slot, f.kw, drag, 0, 0, cursor), c.accepted) << c.serial << ' ' << c.turned;
    // dropRect is filled even when the sheet refuses, at 600 + 4 = 604.
    EXPECT_DOUBLE_EQ(drag.dropRect.x1, 604);
  }
  DragState drag = StartDragFromPanel(0, free1, 1, true);
  // A sheet of material 1 refuses a part of material 0.
  EXPECT_FALSE(SheetAccepts(f.slot, f.kw, drag, 1, 0, cursor));  // another material
  EXPECT_FALSE(SheetAccepts(f.slot, f.kw, drag, 0, 0, PixelAt(f.Sheet(0, 0), 0, 250)));  // on the edge
}

// The 10 trims are 5 pixels at scale 0.5. x must exceed 5 and stay below 500 - 5 = 495; y must
// stay below 250 - 5 = 245. A point on a trim line counts as outside.
TEST(SheetTest, CursorMustLieStrictlyInsideTheTrims) {
  List s;
  s.X = 1000;
  s.Y = 500;
  s.TL = s.TT = s.TR = s.TB = 10;
  const double w = 500, h = 250;  // at scale 0.5
  EXPECT_FALSE(InsideUsableArea(s, {5, 100, w, h, 0.5}));
  EXPECT_TRUE(InsideUsableArea(s, {5.5, 100, w, h, 0.5}));
  EXPECT_FALSE(InsideUsableArea(s, {495, 100, w, h, 0.5}));
  EXPECT_FALSE(InsideUsableArea(s, {100, 245, w, h, 0.5}));
  EXPECT_TRUE(InsideUsableArea(s, {100, 244.9, w, h, 0.5}));
}

// Only rotation 1 lets TurnPart act: it returns true and sets Rotated to 1, and a later call with
// true sets it back to 0. Rotations 0 and 2 return false and leave Rotated at 0.
TEST(Turn, OnlyFreelyRotatableParts) {
  SlotFixture f;
  f.AddSheet(0, 1000, 500);
  for (int rotation : {0, 1, 2}) {
    const auto p = f.AddPart(0, 1, 300, 100, rotation);
    EXPECT_EQ(TurnPart(f.slot, 0, p, false), rotation == 1);
    EXPECT_EQ(f.Part(0, p).Rotated, rotation == 1 ? 1 : 0);
    if (rotation == 1) {
      EXPECT_TRUE(TurnPart(f.slot, 0, p, true));
      EXPECT_EQ(f.Part(0, p).Rotated, 0);
    }
  }
}

// Sheet 1000 x 500 with trims 10 and saw width 4; the part 300 x 100 at (10, 10) turns about
// its top-left corner into 100 x 300.
TEST(Turn, ATurnedPartMustKeepToItsSheetAndClearOfItsNeighbours) {
  struct Case {
    const char* what;
    float partY;                 // top of the part
    float otherX, otherY;        // a 200 x 50 neighbour, or none at x < 0
    float offcutX, offcutY;      // a 50 x 50 offcut, or none at x < 0
    bool fits;
  };
  // Turned, the part covers x 10 to 110 and y from partY to partY + 300. The bottom trim is at
  // 490, so partY 190 just fits and 191 does not. A neighbour must keep the saw width: 10 + 300 +
  // 4 = 314 passes, 313 fails, and x 114 = 110 + 4 clears the turned part. An offcut at (60, 200)
  // lies inside the turned part and blocks it.
  const Case cases[] = {
      {"room all round", 10, -1, 0, -1, 0, true},
      {"reaches the bottom trim exactly", 190, -1, 0, -1, 0, true},
      {"would pass the bottom trim", 191, -1, 0, -1, 0, false},
      {"neighbour below, a saw width away", 10, 10, 314, -1, 0, true},
      {"neighbour below, closer than the saw width", 10, 10, 313, -1, 0, false},
      {"neighbour to the right of the part, clear of the turned one", 10, 114, 10, -1, 0, true},
      {"offcut below within reach", 10, -1, 0, 60, 200, false},
  };
  for (const Case& c : cases) {
    SlotFixture f;
    // kw holds the saw width of each material.
    f.kw = {4};
    f.AddSheet(0, 1000, 500, 10);
    const auto p = f.AddPart(0, 1, 300, 100, 1);
    f.Place(0, p, 0, 10, c.partY);
    if (c.otherX >= 0) f.Place(0, f.AddPart(0, 2, 200, 50), 0, c.otherX, c.otherY);
    if (c.offcutX >= 0) f.AddOffcut(0, 0, c.offcutX, c.offcutY, 50, 50);
    EXPECT_EQ(TurnedPartFits(f.slot, f.kw, 0, p), c.fits) << c.what;
  }
  SlotFixture f;
  f.AddSheet(0, 1000, 500);
  // Unplaced, the 900-long part would not fit a 500-high sheet once turned, yet it still counts as
  // fitting.
  EXPECT_TRUE(TurnedPartFits(f.slot, f.kw, 0, f.AddPart(0, 1, 900, 100, 1))) << "unplaced parts turn freely";
}

TEST(Clear, EmptiesTheSheetItsRepetitionsAndItsOffcuts) {
  SheetForThree three(0, 2);
  three.AddOffcut(0, 0, 600, 10, 300, 300);
  // An offcut of another material on the same sheet index stays.
  three.slot.LayoutSheets[1].push_back(three.Sheet(0, 0));
  three.slot.MaterialActive[1] = 1;
  // The copy of the material-0 offcut gets material 1 and its own Id, so only the material decides
  // which offcut ClearSheet drops.
  RestM other = three.slot.OffcutLists.back();
  other.Num = 1;
  other.Id = 99;
  three.slot.OffcutLists.push_back(other);
  three.Part(0, three.slot.LayoutDetails[0][0].Serial).Rotated = 1;

  // Clearing unplaces and unturns every part of material 0, including the copies on repetition
  // sheets, and drops the sheet's offcut. It keeps Copies 3 and the repetitions' CopyOf.
  ASSERT_TRUE(ClearSheet(three.slot, 0, 0));
  const List& s = three.Sheet(0, 0);
  EXPECT_EQ(s.PlacedCount, 0);
  EXPECT_EQ(s.Used, 0);
  EXPECT_FLOAT_EQ(s.FreeArea, s.Area);
  EXPECT_EQ(s.OffcutArea, 0);
  EXPECT_EQ(s.Copies, 3);
  EXPECT_EQ(three.Sheet(0, 1).CopyOf, 0);
  for (const Detail& d : three.slot.LayoutDetails[0]) {
    EXPECT_EQ(d.Placed, 0);
    EXPECT_EQ(d.Rotated, 0);
  }
  ASSERT_EQ(three.slot.OffcutLists.size(), 1u);
  EXPECT_EQ(three.slot.OffcutLists[0].Num, 1);
  // Sheet index 7 does not exist, so nothing is cleared and the call returns false.
  EXPECT_FALSE(ClearSheet(three.slot, 0, 7));
}

}  // namespace
}  // namespace kelvara
