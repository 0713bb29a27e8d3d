/*
 * Checks PartMark, which turns a row index into a Cyrillic mark: 25 single letters for rows 0..24,
 * then two-letter pairs up to row 649, then empty text. MarkParts must write these marks into
 * NoteG of every row.
 */
#include "model/part_marks.h"

#include <gtest/gtest.h>

namespace kelvara {
namespace {

// Row 25 starts the pairs. Row 50 is 25 + 1·25 + 0, giving "БА", and row 649 is 25 + 24·25 + 24,
// giving "ЯЯ".
TEST(PartMarksTest, SingleLettersThenPairsThenNothing) {
  const struct {
    int row;
    const char* mark;
  } cases[] = {{0, "А"}, {9, "К"}, {24, "Я"}, {25, "АА"}, {26, "АБ"}, {49, "АЯ"}, {50, "БА"}, {649, "ЯЯ"}, {650, ""}, {5000, ""}};
  for (const auto& c : cases) EXPECT_EQ(PartMark(c.row), c.mark) << "row " << c.row;
}

// Uses 652 rows so the last two fall beyond 649 and get empty text. A pending edit must be posted
// first, and observers must see exactly one TableReset.
TEST(PartMarksTest, MarkPartsOverwritesEveryRowAndResetsTheGridOnce) {
  Table t("rxD", {{"NC", FieldType::Integer}, {"NoteG", FieldType::String, 30}});
  for (int i = 0; i < 652; ++i) {
    t.Append();
    t.Set("NC", std::int64_t{i + 1});
    t.Set("NoteG", std::string("old"));
  }
  t.Edit();  // a row being edited is posted first
  struct Counter : TableObserver {
    int resets = 0;
    void TableReset() override { ++resets; }
  } seen;
  t.AddObserver(&seen);
  MarkParts(t);
  EXPECT_EQ(t.state(), TableState::Browse);
  EXPECT_EQ(t.TextAt(0, "NoteG"), "А");
  EXPECT_EQ(t.TextAt(25, "NoteG"), "АА");
  EXPECT_EQ(t.TextAt(649, "NoteG"), "ЯЯ");
  EXPECT_EQ(t.TextAt(650, "NoteG"), "");
  EXPECT_EQ(t.TextAt(651, "NoteG"), "");
  EXPECT_EQ(seen.resets, 1);
  t.RemoveObserver(&seen);
}

}  // namespace
}  // namespace kelvara
