/*
 * Tests copying table rows to tab-separated clipboard text and pasting it back. The fixture keeps
 * the job's outline list (shapes) and the outline clipboard buffer (buffer), which Paste hands to
 * AddFromClipboard together with the tables' random source. Sheet sets options.CurrentMaterial
 * before appending, so a sheet's material comes from there. The cases cover round trips, line ends
 * and decimal commas, lines in error, AutoCAD parts with outlines, and storehouse rows filtered by
 * material.
 */
#include "io/clipboard_text.h"

#include <gtest/gtest.h>

#include <set>

#include "io_tables_fixture.h"
#include "model/storehouse_moves.h"

namespace kelvara {
namespace {

class ClipboardTextTest : public test::TablesTest {
 protected:
  PasteResult Paste(ClipboardFormat format, std::string_view text) {
    return AddFromClipboard(tables, format, text, shapes, buffer, tables.random);
  }
  // This lists every row index, so a whole table can be copied.
  std::vector<int> All(const Table& t) {
    std::vector<int> rows;
    for (int i = 0; i < t.Count(); ++i) rows.push_back(i);
    return rows;
  }
  void Sheet(int num, double x, double y, double trim, long long q, const std::string& note) {
    options.CurrentMaterial = static_cast<std::uint8_t>(num);
    tables.rxM.Append();
    tables.rxM.Set("X", x);
    tables.rxM.Set("Y", y);
    for (const char* f : {"TL", "TR"}) tables.rxM.Set(f, trim);
    tables.rxM.Set("Q", static_cast<std::int64_t>(q));
    tables.rxM.Set("Note", note);
    // PT is 5 for a trimmed sheet and 0 otherwise, so the round trip compares both values.
    tables.rxM.Set("PT", std::int64_t{trim > 0 ? 5 : 0});
    tables.rxM.Post();
  }
  // An AutoCAD part with two outline records under its key.
  void AcadPart(std::int32_t key, double x) {
    tables.rxD.Append();
    tables.rxD.Set("X", x);
    tables.rxD.Set("Y", 100.0);
    tables.rxD.Set("PD", std::string("A"));
    tables.rxD.Set("Fold", std::int64_t{key});
    tables.rxD.Post();
    // The part gets two outline records, a 'b' and a '1', each carrying x as W so that a pasted
    // copy can be matched to its row by width.
    for (char kind : {'b', '1'}) {
      ShapeRecord s;
      s.Kind = kind;
      s.W = static_cast<float>(x);
      s.Id = key;
      shapes.push_back(s);
    }
  }

  std::vector<ShapeRecord> shapes, buffer;
};

TEST_F(ClipboardTextTest, ThreeSheetsComeBackEqual) {
  SetMaterialKW(4, 4.4);
  Sheet(4, 2800, 2070, 10, 2, "first sheet");
  Sheet(0, 1830.5, 1220, 0, 1, "");
  Sheet(7, 3050, 1300, 15, 4, "Лист");
  const ClipboardCopy copy = CopyRows(tables, ClipboardFormat::Sheets, All(tables.rxM), 0, shapes);
  // The line reads material, X, Y, TL, TT, TR, TB, Q, note; TT and TB stay 0 because Sheet sets
  // only TL and TR.
  EXPECT_EQ(copy.text.substr(0, copy.text.find("\r\n")), "4\t2800\t2070\t10\t0\t10\t0\t2\tfirst sheet");
  ASSERT_TRUE(Paste(ClipboardFormat::Sheets, copy.text).ok);
  // Pasting appends after the three originals, so row i + 3 is the copy of row i.
  ASSERT_EQ(tables.rxM.Count(), 6);
  for (int i = 0; i < 3; ++i)
    for (const char* f : {"Num", "Name", "X", "Y", "TL", "TT", "TR", "TB", "Q", "Note", "KW", "PT"})
      EXPECT_EQ(S(tables.rxM, i, f), S(tables.rxM, i + 3, f)) << f << " of row " << i;
  EXPECT_EQ(F(tables.rxM, 3, "PT"), 5);
  // KW is not in the copied line, yet the pasted row gets 4.4, the kerf set for material 4.
  EXPECT_EQ(F(tables.rxM, 3, "KW"), 4.4);
}

TEST_F(ClipboardTextTest, EmptyCopiesAndTheStorehouseCurrentRow) {
  Sheet(0, 100, 100, 0, 1, "");
  // With no rows chosen the sheets copy is empty, while the storehouse copy falls back to its
  // current row.
  EXPECT_EQ(CopyRows(tables, ClipboardFormat::Sheets, {}, 0, shapes).text, "");
  tables.storehouseMaterial = 0;
  tables.FilterStorehouse(true);
  ASSERT_TRUE(Paste(ClipboardFormat::Storehouse, "0\t1220\t610\t5\t2\tR12\r\n0\t500\t500\t1\t1\tR13").ok);
  EXPECT_EQ(CopyRows(tables, ClipboardFormat::Storehouse, {}, 1, shapes).text, "0\t500\t500\t1\t1\tR13");
  // Chosen rows each end with CR LF, but the current-row copy has no line end.
  EXPECT_EQ(CopyRows(tables, ClipboardFormat::Storehouse, {0}, 1, shapes).text, "0\t1220\t610\t5\t2\tR12\r\n");
}

TEST_F(ClipboardTextTest, LineEndsOfEveryKindAndCommaDecimals) {
  // Decimals = 1 lets "600,5" read as 600.5.
  options.Decimals = 1;
  // LF alone, CR alone and CR LF each end one line; no first character is lost.
  ASSERT_TRUE(Paste(ClipboardFormat::PartsLite, "1\t600,5\t400\t2\tdoor\n2\t300\t200\t1\tshelf\r3\t150\t90\t4\tback\r\n").ok);
  ASSERT_EQ(tables.rxD.Count(), 3);
  EXPECT_EQ(I(tables.rxD, 1, "Num"), 2);
  EXPECT_EQ(I(tables.rxD, 2, "Num"), 3);
  EXPECT_EQ(F(tables.rxD, 0, "X"), 600.5);
  EXPECT_EQ(S(tables.rxD, 0, "Note"), "door");
  EXPECT_EQ(S(tables.rxD, 2, "Name"), tables.MaterialName(3));
  // Runs of blanks become one.
  ASSERT_TRUE(Paste(ClipboardFormat::PartsLite, "0\t100\t100\t1\ttwo   blanks").ok);
  EXPECT_EQ(S(tables.rxD, 3, "Note"), "two blanks");
}

TEST_F(ClipboardTextTest, ALineInErrorAddsNothingAndNamesItsLine) {
  struct Case {
    const char* text;
    int line;
  };
  // errorLine counts from 1.
  const Case cases[] = {
      {"0\t100\t100\t1\r\n\r\n0\t200\t200\t1", 2},      // an empty line inside the text
      {"0\t100\t100\t1\r\n0\tabc\t200\t1", 2},          // a size that is no number
      {"0\t100\t100\t1.5", 1},                          // a quantity that is no integer
      {"0\t100\t100\t1\n99\t100\t100\t1", 2},           // a material outside the list
      {"0\t100\t-5\t1", 1},                             // a negative size
  };
  for (const Case& c : cases) {
    const PasteResult r = Paste(ClipboardFormat::PartsLite, c.text);
    EXPECT_FALSE(r.ok) << c.text;
    EXPECT_EQ(r.errorLine, c.line) << c.text;
    // Even the good first line is not added when a later line is in error.
    EXPECT_TRUE(tables.rxD.Empty()) << c.text;
    EXPECT_EQ(ui.last().text, "Clipboard format is corrupted: line " + std::to_string(c.line));
    EXPECT_EQ(ui.last().icon, kIconError);
  }
}

TEST_F(ClipboardTextTest, PartsFullLinesWithBandsAndAThirteenFieldLine) {
  // The full line has 18 fields. The thirteen-field line stops after the note, with no band names.
  const std::string full = "2\t600\t400\t3\t1\tPVC\tTrue\tFalse\tTrue\tFalse\tTrue\tK-17\tdoor\tD\tPVC\t-\tPVC\t-";
  const std::string thirteen = "2\t300\t300\t1\t5\t\tFalse\tFalse\tFalse\tFalse\tFalse\t\tlid";
  ASSERT_TRUE(Paste(ClipboardFormat::Parts, full + "\r\n" + thirteen).ok);
  ASSERT_EQ(tables.rxD.Count(), 2);
  EXPECT_EQ(I(tables.rxD, 0, "EL"), 1);
  EXPECT_EQ(I(tables.rxD, 0, "ET"), 0);
  EXPECT_EQ(S(tables.rxD, 0, "NameEL"), "PVC");
  EXPECT_EQ(S(tables.rxD, 0, "Zakaz"), "K-17");
  EXPECT_EQ(I(tables.rxD, 0, "SetZ"), 1);
  EXPECT_EQ(S(tables.rxD, 1, "PD"), "D");
  // The line gives 5 in the rotation field and the row holds 2.
  EXPECT_EQ(I(tables.rxD, 1, "Rotation"), 2);  // above 2 is cut back when posted
  EXPECT_EQ(S(tables.rxD, 1, "Note"), "lid");
  const ClipboardCopy copy = CopyRows(tables, ClipboardFormat::Parts, {0}, 0, shapes);
  EXPECT_EQ(copy.text, full + "\r\n");
}

TEST_F(ClipboardTextTest, AutoCadPartsPastedTwiceGetDistinctKeysAndTheirOutlines) {
  AcadPart(500, 111);
  AcadPart(600, 222);
  // Rows are copied in the order 1 then 0, and the outlines are renumbered from 0 in that order,
  // so the 222-wide part comes first.
  const ClipboardCopy copy = CopyRows(tables, ClipboardFormat::Parts, {1, 0}, 0, shapes);
  ASSERT_EQ(copy.outlines.size(), 4u);
  EXPECT_EQ(copy.outlines[0].Id, 0);
  EXPECT_EQ(copy.outlines[0].W, 222);
  EXPECT_EQ(copy.outlines[3].Id, 1);
  // Two copied lines of 14 fields each give 26 tabs.
  EXPECT_EQ(std::count(copy.text.begin(), copy.text.end(), '\t'), 2 * 13);
  // The outline buffer passes through its byte form, as the clipboard carries it.
  buffer = DecodeOutlineBuffer(EncodeOutlineBuffer(copy.outlines));
  ASSERT_EQ(buffer.size(), 4u);
  tables.rxD.Clear();
  shapes.clear();
  for (int paste = 0; paste < 2; ++paste) ASSERT_TRUE(Paste(ClipboardFormat::Parts, copy.text).ok);
  ASSERT_EQ(tables.rxD.Count(), 4);
  std::set<long long> keys;
  for (int i = 0; i < 4; ++i) {
    const long long key = I(tables.rxD, i, "Fold");
    EXPECT_GE(key, kFirstPastedKey);
    EXPECT_LE(key, kLastPastedKey);
    keys.insert(key);
    // Each row's outline is the one of the part it was copied from.
    int outlines = 0;
    for (const ShapeRecord& s : shapes)
      if (s.Id == key) {
        ++outlines;
        EXPECT_EQ(s.W, F(tables.rxD, i, "X"));
      }
    EXPECT_EQ(outlines, 2);
  }
  // Each paste draws fresh keys from the pasted range, so two pastes of two parts give four
  // distinct keys.
  EXPECT_EQ(keys.size(), 4u);
}

TEST_F(ClipboardTextTest, StorehouseRowsOfAnotherMaterialLeaveTheViewAndNeedAChosenMaterial) {
  tables.storehouseMaterial = 1;
  tables.FilterStorehouse(true);
  ASSERT_TRUE(Paste(ClipboardFormat::Storehouse, "1\t1000\t500\t4\t9\tR1\r\n3\t700\t300\t2\t2\tR2").ok);
  // The material 3 row is added but is filtered out of the material 1 view.
  ASSERT_EQ(tables.rxMat.Count(), 1);
  // The line asks for 9 against a stock of 4.
  EXPECT_EQ(I(tables.rxMat, 0, "QM"), 4);  // never above the stock
  {
    // While this object lives the view shows rows of every material; the brace scope ends it.
    AllStorehouseRows all(tables);
    EXPECT_EQ(tables.rxMat.Count(), 2);
  }
  // -1 means no storehouse material is chosen, so any storehouse paste is refused.
  tables.storehouseMaterial = -1;
  tables.FilterStorehouse(true);
  EXPECT_FALSE(Paste(ClipboardFormat::Storehouse, "1\t100\t100\t1\t1\tR3").ok);
  EXPECT_EQ(ui.last().text, "Material Storehouse: No material is Assigned");
}

TEST_F(ClipboardTextTest, OutlineBufferReaderTakesWholeRecordsOnly) {
  std::vector<ShapeRecord> two(2);
  two[1].Id = 77;
  const std::string bytes = EncodeOutlineBuffer(two);
  // One byte short leaves the second record incomplete, so only the first is read.
  EXPECT_EQ(DecodeOutlineBuffer(bytes.substr(0, bytes.size() - 1)).size(), 1u);
  EXPECT_EQ(DecodeOutlineBuffer(bytes)[1].Id, 77);
  EXPECT_TRUE(DecodeOutlineBuffer("").empty());
}

}  // namespace
}  // namespace kelvara
