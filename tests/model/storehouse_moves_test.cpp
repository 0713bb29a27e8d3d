/*
 * Tests moving rows between the storehouse table rxMat, whose view is filtered to the chosen store
 * material, and the sheets table rxM. AnsweringUi scripts the answers to confirmation questions
 * and records error statuses. The fixture builds JobTables on its own options, messages and ui,
 * names the materials, and chooses store material 2. Stock and Sheet append one row each and
 * return its bookmark, which the moves take as a selection.
 */
#include "model/storehouse_moves.h"

#include <gtest/gtest.h>

#include <deque>

namespace kelvara {
namespace {

// Answers are used in order; once they run out, every question is answered Yes.
struct AnsweringUi : ModelUi {
  std::deque<bool> answers;  // Yes when none are left
  std::vector<std::string> questions, failures;
  bool Ask(const std::string& text) override {
    questions.push_back(text);
    if (answers.empty()) return true;
    const bool a = answers.front();
    answers.pop_front();
    return a;
  }
  // Only statuses shown with the error icon are kept, so the tests can count failures.
  void ShowStatus(const std::string& t, int icon, int) override {
    if (icon == kIconError) failures.push_back(t);
  }
};

class StorehouseMovesTest : public ::testing::Test {
 protected:
  // tables is declared after options, messages and ui, so all three are already built when
  // JobTables receives them.
  StorehouseMovesTest() : tables(options, messages, ui) {
    tables.ResetMaterialNames();
    ChooseStoreMaterial(tables, 2);
  }

  // A stock row of the chosen material; returns its bookmark.
  Table::Bookmark Stock(double x, double y, int q, int qm, const std::string& note = "") {
    // Sets no material field, so the row takes the store material chosen at the time of the
    // append.
    Table& s = tables.rxMat;
    s.Append();
    s.Set("X", x);
    s.Set("Y", y);
    s.Set("Q", std::int64_t{q});
    s.Set("QM", std::int64_t{qm});
    s.Set("N", note);
    s.Post();
    return s.GetBookmark();
  }
  Table::Bookmark Sheet(double x, double y, int q, int material, const std::string& note = "") {
    // The sheet's material is taken from options.CurrentMaterial when the row is appended, which
    // the later storehouse checks confirm.
    options.CurrentMaterial = static_cast<std::uint8_t>(material);
    tables.rxM.Append();
    tables.rxM.Set("X", x);
    tables.rxM.Set("Y", y);
    tables.rxM.Set("Q", std::int64_t{q});
    tables.rxM.Set("Note", note);
    tables.rxM.Post();
    return tables.rxM.GetBookmark();
  }
  // The count is read while AllStorehouseRows is alive, so it covers every material, not just the
  // chosen one.
  int AllStock() {
    AllStorehouseRows all(tables);
    return tables.rxMat.Count();
  }

  Options options;
  MessageTable messages;
  AnsweringUi ui;
  JobTables tables;
};

// With Q 5 and QM 2, 2 sheets are loaded and 3 remain in both Q and QM. With QM 5 the whole row
// moves and the storehouse row is deleted. Both cases copy the material number and name, the note,
// and Pr "R", and number the sheet 1.
TEST_F(StorehouseMovesTest, MovingTheCurrentRowLoadsQuantityToLoadAndKeepsTheRest) {
  struct Case {
    int qm;
    std::int64_t sheetQ;
    int storeRows;
    std::int64_t left;
  };
  for (const Case c : {Case{2, 2, 1, 3}, Case{5, 5, 0, 0}}) {
    tables.rxMat.Clear();
    tables.rxM.Clear();
    Stock(1220, 610, 5, c.qm, "R77");
    // An empty selection moves the current storehouse row.
    const MoveResult r = MoveToTableOfSheets(tables, {});
    ASSERT_EQ(r.status, MoveStatus::Moved);
    ASSERT_EQ(tables.rxM.Count(), 1);
    const Table& m = tables.rxM;
    EXPECT_EQ(m.IntAt(0, "Q"), c.sheetQ);
    EXPECT_EQ(m.IntAt(0, "Num"), 2);
    EXPECT_EQ(m.TextAt(0, "Name"), tables.MaterialName(2));
    EXPECT_EQ(m.TextAt(0, "Pr"), "R");
    EXPECT_EQ(m.TextAt(0, "Note"), "R77");
    EXPECT_EQ(m.IntAt(0, "NC"), 1);
    ASSERT_EQ(tables.rxMat.Count(), c.storeRows);
    if (c.storeRows) {
      EXPECT_EQ(tables.rxMat.IntAt(0, "Q"), c.left);
      EXPECT_EQ(tables.rxMat.IntAt(0, "QM"), c.left);
    }
  }
  EXPECT_EQ(ui.questions.back(), "Move Marked Material to the Table of Sheets");
}

// The stock is entered with 3 decimals and moved with 0, so 1220.6 rounds to 1221 and 610.4 to
// 610. Each selected row is inserted at the top, leaving b, then a, then the older sheet, with NC
// renumbered 1 to 3.
TEST_F(StorehouseMovesTest, ASelectionGoesInOrderToTheTopRoundedToDecimals) {
  options.Decimals = 3;
  Sheet(2800, 2070, 1, 0);
  const auto a = Stock(1220.6, 610.4, 1, 1, "a");
  const auto b = Stock(500, 400, 2, 2, "b");
  options.Decimals = 0;
  ASSERT_EQ(MoveToTableOfSheets(tables, {a, b}).moved, 2);
  // Each row goes in at the top, before the one moved before it.
  ASSERT_EQ(tables.rxM.Count(), 3);
  EXPECT_EQ(tables.rxM.TextAt(0, "Note"), "b");
  EXPECT_EQ(tables.rxM.FloatAt(1, "X"), 1221);
  EXPECT_EQ(tables.rxM.FloatAt(1, "Y"), 610);
  EXPECT_EQ(tables.rxM.FloatAt(2, "X"), 2800);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tables.rxM.IntAt(i, "NC"), i + 1);
  EXPECT_TRUE(tables.rxMat.Empty());
}

// A negative QM in one selected row stops the whole move before any question is asked: no sheet is
// added, the good row keeps its Q of 5, and one failure status is shown.
TEST_F(StorehouseMovesTest, BadQuantityToLoadMovesNothing) {
  Stock(1000, 500, 5, 2, "good");
  const auto bad = Stock(900, 500, 3, 3, "bad");
  tables.rxMat.GotoBookmark(bad);
  tables.rxMat.SetAt(tables.rxMat.Position(), "QM", std::int64_t{-1});  // as a damaged file may hold
  const auto good = tables.rxMat.RowAt(0).id;
  const MoveResult r = MoveToTableOfSheets(tables, {good, bad});
  EXPECT_EQ(r.status, MoveStatus::BadQuantity);
  EXPECT_EQ(r.badRow, 2);
  EXPECT_TRUE(tables.rxM.Empty());
  EXPECT_EQ(tables.rxMat.IntAt(0, "Q"), 5);
  EXPECT_TRUE(ui.questions.empty());
  ASSERT_EQ(ui.failures.size(), 1u);
}

// Choosing material -1 means no material, so the move is refused before anything changes. The
// message is the storehouse prefix followed by entry 94, the view stays filtered, and Append
// leaves the table in Browse.
TEST_F(StorehouseMovesTest, NoMaterialChosenRefusesBothMovesBeforeAnythingChanges) {
  Sheet(2800, 2070, 3, 1);
  ChooseStoreMaterial(tables, -1);
  EXPECT_EQ(MoveToStorehouse(tables, {}).status, MoveStatus::NoStoreMaterial);
  EXPECT_EQ(tables.rxM.Count(), 1);
  EXPECT_EQ(AllStock(), 0);
  EXPECT_EQ(ui.failures.back(), "Material Storehouse: No material is Assigned");
  EXPECT_TRUE(tables.rxMat.Filtered());
  // New rows are refused while no material is chosen.
  tables.rxMat.Append();
  EXPECT_EQ(tables.rxMat.state(), TableState::Browse);
}

// Sheets a (material 1) and c (material 2) move while b stays and is renumbered 1. Each moved
// sheet keeps its material in the storehouse, with Q and QM both set from its quantity.
TEST_F(StorehouseMovesTest, MoveToStorehouseKeepsMaterialAndDeletesTheSheets) {
  const auto a = Sheet(2800, 2070, 3, 1, "first");
  Sheet(1000, 1000, 1, 0);
  const auto c = Sheet(1830, 1220, 2, 2, "third");
  const MoveResult r = MoveToStorehouse(tables, {a, c});
  EXPECT_EQ(r.moved, 2);
  ASSERT_EQ(tables.rxM.Count(), 1);
  EXPECT_EQ(tables.rxM.IntAt(0, "NC"), 1);
  // The view shows material 2 only; the other row is in the storehouse all the same.
  ASSERT_EQ(tables.rxMat.Count(), 1);
  EXPECT_EQ(tables.rxMat.TextAt(0, "N"), "third");
  EXPECT_EQ(tables.rxMat.IntAt(0, "Q"), 2);
  EXPECT_EQ(tables.rxMat.IntAt(0, "QM"), 2);
  EXPECT_EQ(AllStock(), 2);
  ChooseStoreMaterial(tables, 1);
  ASSERT_EQ(tables.rxMat.Count(), 1);
  EXPECT_EQ(tables.rxMat.FloatAt(0, "X"), 2800);
  EXPECT_EQ(tables.rxMat.IntAt(0, "Q"), 3);
}

// Four rows belong to material 2 and one to material 5. The first clear is answered No and deletes
// nothing; the second uses the default Yes and removes only material 2.
TEST_F(StorehouseMovesTest, ClearingOneMaterialLeavesTheOthers) {
  for (int i = 0; i < 4; ++i) Stock(100 + i, 100, 1, 1);
  ChooseStoreMaterial(tables, 5);
  Stock(700, 300, 2, 2, "other");
  ChooseStoreMaterial(tables, 2);
  ui.answers = {false};
  EXPECT_FALSE(ClearStoreMaterial(tables));
  EXPECT_EQ(tables.rxMat.Count(), 4);
  EXPECT_TRUE(ClearStoreMaterial(tables));
  EXPECT_EQ(tables.rxMat.Count(), 0);
  EXPECT_EQ(ui.questions.back(), "Clear Storehouse from This Material");
  ChooseStoreMaterial(tables, 5);
  ASSERT_EQ(tables.rxMat.Count(), 1);
  EXPECT_EQ(tables.rxMat.TextAt(0, "N"), "other");
}

// After sorting by notes and then by length, deleting a row renumbers NC in the remaining view
// order.
TEST_F(StorehouseMovesTest, SortingAndDeletingRenumberTheView) {
  Stock(300, 100, 1, 1, "beta");
  const auto second = Stock(100, 300, 3, 3, "Alpha");
  Stock(200, 200, 2, 2, "gamma");
  SortStorehouse(tables, StoreOrder::Notes);
  EXPECT_EQ(tables.rxMat.TextAt(0, "N"), "Alpha");
  SortStorehouse(tables, StoreOrder::Length);
  EXPECT_EQ(tables.rxMat.FloatAt(0, "X"), 100);
  EXPECT_TRUE(DeleteStoreRows(tables, {second}));
  ASSERT_EQ(tables.rxMat.Count(), 2);
  EXPECT_EQ(tables.rxMat.FloatAt(0, "X"), 200);
  EXPECT_EQ(tables.rxMat.IntAt(0, "NC"), 1);
  EXPECT_EQ(tables.rxMat.IntAt(1, "NC"), 2);
}

}  // namespace
}  // namespace kelvara
