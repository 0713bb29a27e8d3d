// Text import (".tc3") and previous-generation import (".kelvara2"): fields, defaults,
// conversion and range errors, damaged files, and the file always released.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "io/previous_generation_import.h"
#include "io/text_import.h"
#include "io_tables_fixture.h"

namespace kelvara {
namespace {

using test::ByteVec;
using test::Rec;

// True when this process still holds a descriptor on the file.
bool FileHeldOpen(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // canonical resolves the path to the form that /proc/self/fd links read back. With the
  // error_code overloads nothing throws: a failure gives no match and false. This needs a Linux
  // /proc.
  const fs::path target = fs::canonical(path, ec);
  for (const auto& e : fs::directory_iterator("/proc/self/fd", ec)) {
    std::error_code ec2;
    if (fs::read_symlink(e.path(), ec2) == target) return true;
  }
  return false;
}

class TextImport : public test::TablesTest {
 protected:
  // Writes the text to in.tc3 in the fixture's folder and imports it into tables.
  ImportResult Import(const std::string& text) {
    test::WriteText(dir / "in.tc3", text);
    return ImportTextFile(dir / "in.tc3", tables);
  }
};

TEST_F(TextImport, SheetLineOfTwelveFields) {
  SetMaterialKW(0, 3.2);
  // Fields: X, Y, a 1-based material number (1 gives Num 0), the quantity, one field that is
  // skipped, four trims, then note words, each followed by a space. KW comes from the material.
  const ImportResult r = Import("[Material]\r\n2800 2070 1 5 any 10 10 10 10 first second third\r\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.sheetsAdded, 1);
  const Table& m = tables.rxM;
  ASSERT_EQ(m.Count(), 1);
  EXPECT_EQ(F(m, 0, "X"), 2800);
  EXPECT_EQ(F(m, 0, "Y"), 2070);
  EXPECT_EQ(I(m, 0, "Num"), 0);
  EXPECT_EQ(S(m, 0, "Name"), tables.MaterialName(0));
  EXPECT_EQ(F(m, 0, "KW"), 3.2);
  EXPECT_EQ(I(m, 0, "Q"), 5);
  for (const char* t : {"TL", "TT", "TR", "TB"}) EXPECT_EQ(F(m, 0, t), 10) << t;
  // 15: one bit for each trim that is not zero; all four are 10.
  EXPECT_EQ(I(m, 0, "PT"), 15);
  EXPECT_EQ(S(m, 0, "Note"), "first second third ");
  EXPECT_TRUE(ui.errors.empty());
}

TEST_F(TextImport, TrimMaskOfTheRowsOwnTrims) {
  // Bits follow TL, TT, TR, TB: trims 5 0 0 7 give 1 + 8 = 9. A line of fewer than nine fields
  // gets PT 0 even though TL is set.
  ASSERT_TRUE(Import("[Material]\n100 100 1 1 - 5 0 0 7\n100 100 1 1 - 5\n").ok);
  EXPECT_EQ(I(tables.rxM, 0, "PT"), 9);  // bits 0 and 3
  EXPECT_EQ(I(tables.rxM, 1, "PT"), 0);  // fewer than nine fields
  EXPECT_EQ(F(tables.rxM, 1, "TL"), 5);
}

TEST_F(TextImport, PartLineOfThreeFieldsKeepsTheDefaults) {
  tables.LastRotation = 1;
  // With three fields, the quantity is 1, the rotation is LastRotation and PD is "D"; material 3
  // gives Num 2.
  ASSERT_TRUE(Import("[Detail]\r\n600 400 3\r\n").ok);
  const Table& d = tables.rxD;
  ASSERT_EQ(d.Count(), 1);
  EXPECT_EQ(I(d, 0, "Num"), 2);
  EXPECT_EQ(S(d, 0, "Name"), tables.MaterialName(2));
  EXPECT_EQ(I(d, 0, "Q"), 1);
  EXPECT_EQ(I(d, 0, "Rotation"), 1);
  EXPECT_EQ(S(d, 0, "PD"), "D");
}

TEST_F(TextImport, PartLineOfEveryField) {
  // Only three note words are kept; "ignored more" is dropped.
  ASSERT_TRUE(Import("[Detail]\n600 400 2 4 7 w1 w2 w3 ignored more\n").ok);
  const Table& d = tables.rxD;
  EXPECT_EQ(I(d, 0, "Q"), 4);
  EXPECT_EQ(I(d, 0, "Rotation"), 2);  // above 2 is stored as 2
  EXPECT_EQ(S(d, 0, "Note"), "w1 w2 w3 ");
  EXPECT_EQ(I(d, 0, "Num"), 1);
}

TEST_F(TextImport, BlanksSectionsAndIgnoredLines) {
  // Lines before the first exact "[Material]" or "[Detail]" are ignored, and so are blank and
  // space-only lines. Runs of spaces separate fields, and sections may repeat.
  const ImportResult r = Import(
      "written by a saw program\r\n"
      "[material]\r\n"  // before the first section: an ordinary ignored line
      "1 2 3\r\n"
      "\r\n"
      "   \r\n"
      "[Material]\r\n"
      "  2800    2070   1    2  \r\n"
      "[Detail]\r\n"
      "600     400 1\r\n"
      "[Material]\r\n"
      "100 200 1\r\n");
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(tables.rxM.Count(), 2);
  EXPECT_EQ(I(tables.rxM, 0, "Q"), 2);
  EXPECT_EQ(F(tables.rxM, 1, "Y"), 200);
  ASSERT_EQ(tables.rxD.Count(), 1);
  EXPECT_EQ(F(tables.rxD, 0, "Y"), 400);
}

TEST_F(TextImport, SizesAreRoundedToDecimals) {
  options.Decimals = 1;
  // Rounded to one decimal: 600.56 gives 600.6 and 399.94 gives 399.9.
  ASSERT_TRUE(Import("[Detail]\n600.56 399.94 1\n").ok);
  EXPECT_EQ(F(tables.rxD, 0, "X"), 600.6);
  EXPECT_EQ(F(tables.rxD, 0, "Y"), 399.9);
}

TEST_F(TextImport, NoteWordsComeFromCodePage1251) {
  ASSERT_TRUE(Import("[Detail]\n600 400 1 1 0 \xC4\xE2\xE5\xF0\xFC\n").ok);  // "Дверь"
  EXPECT_EQ(S(tables.rxD, 0, "Note"), "\xD0\x94\xD0\xB2\xD0\xB5\xD1\x80\xD1\x8C ");
}

// All or nothing: a line in error adds no row, not even those before it, and the message names
// the file and the line.
TEST_F(TextImport, ALineInErrorAddsNoRowAndNamesTheFileAndLine) {
  struct Case {
    std::string line;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"600 400x5 1", "'400x5' is not a valid floating point value"},
      {"600x5 400 1", "'600x5' is not a valid floating point value"},
      {"[material]", "'[material]' is not a valid floating point value"},
      {"600 400 26", "List index out of bounds (25)"},
      {"600 400 0", "List index out of bounds (-1)"},
      {"600 400 one", "'one' is not a valid integer value"},
      {"600 400 1 2.5", "'2.5' is not a valid integer value"},
      {"600 400 1 1 x", "'x' is not a valid integer value"},
      {"600 400 1 99999999999", "'99999999999' is not a valid integer value"},
      {"1e999 400 1", "'1e999' is not a valid floating point value"},
      // Sizes and quantities a job cannot build, and sizes that would vanish when rounded.
      {"600 3.4e38 1", "Error in Dimensioning and Quantity of Parts"},
      {"100001 400 1", "Error in Dimensioning and Quantity of Parts"},
      {"-600 400 1", "Error in Dimensioning and Quantity of Parts"},
      {"1e-30 1e-30 1", "Error in Dimensioning and Quantity of Parts"},
      {"600 0.4 1", "Error in Dimensioning and Quantity of Parts"},  // 0 at no decimals
      {"600 400 1 2147483647", "Error in Dimensioning and Quantity of Parts"},
      {"600 400 1 -1", "Error in Dimensioning and Quantity of Parts"},
  };
  for (const Case& c : cases) {
    tables.rxD.Clear();
    ui.errors.clear();
    const ImportResult r = Import("[Detail]\n10 20 1\n" + c.line + "\n30 40 1\n");
    const std::string message = "\"" + (dir / "in.tc3") + "\", line 3: " + c.message;
    EXPECT_FALSE(r.ok) << c.line;
    EXPECT_EQ(r.error, message) << c.line;
    // The same message goes to the UI once.
    ASSERT_EQ(ui.errors.size(), 1u) << c.line;
    EXPECT_EQ(ui.errors[0], message);
    EXPECT_EQ(tables.rxD.Count(), 0) << c.line;
    EXPECT_FALSE(FileHeldOpen(dir / "in.tc3"));
  }
}

TEST_F(TextImport, SheetLineInErrorAtItsTrimsAddsNothing) {
  for (const char* line : {"2800 2070 2 1 - 10 x", "2800 2070 2 1 - 10 -5", "2800 2070 2 1 - 10 1e30"}) {
    const ImportResult r = Import(std::string("[Material]\n2800 2070 1\n") + line + "\n");
    EXPECT_FALSE(r.ok) << line;
    EXPECT_EQ(r.errorLine, 3) << line;
    EXPECT_EQ(r.sheetsAdded, 0) << line;
    EXPECT_TRUE(tables.rxM.Empty()) << line;
  }
  EXPECT_NE(Import("[Material]\n3e6 3e6 1 1\n").error.find("Error in Dimensioning and Quantity of Materials"),
            std::string::npos);
  // 100000 wide with a quantity of 1000000 passes; 3e6 above does not.
  EXPECT_TRUE(Import("[Material]\n0 0 1 0\n100000 2 1 1000000\n").ok);  // 0 stays for the table checks
}

TEST_F(TextImport, CommaDecimalsAndTabsBetweenFields) {
  options.Decimals = 1;
  // A comma works as the decimal point; tabs and spaces mixed still separate fields.
  const ImportResult r = Import("[Detail]\n600,5\t399,94 \t 2\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(F(tables.rxD, 0, "X"), 600.5);
  EXPECT_EQ(F(tables.rxD, 0, "Y"), 399.9);
  EXPECT_EQ(I(tables.rxD, 0, "Num"), 1);
}

// A file without any section line is not a text import file: no success, the damaged-file message.
TEST_F(TextImport, FileOfAnotherKindIsDestroyed) {
  std::string binary(312, '\0');
  // The name at offset 1 of a zero-filled block; the text importer still finds no section line.
  binary.replace(1, 13, "KelvaraDetail");  // a project of the previous generation
  for (const std::string& text : {std::string("just some notes\r\n600 400 1\r\n"), binary}) {
    ui.statuses.clear();
    const ImportResult r = Import(text);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(ui.last().text, "File is Destroyed \"" + (dir / "in.tc3") + "\". Input Data Error");
    EXPECT_TRUE(tables.rxM.Empty());
    EXPECT_TRUE(tables.rxD.Empty());
  }
}

// Called directly, with no file written, so the file-not-found path is taken with the error icon.
TEST_F(TextImport, MissingFileGivesTheFileMessage) {
  const ImportResult r = ImportTextFile(dir / "none.tc3", tables);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(ui.last().text, "File not Found \"" + (dir / "none.tc3") + "\". Input Data Error");
  EXPECT_EQ(ui.last().icon, kIconError);
}

TEST_F(TextImport, BinaryNoiseNeverCrashes) {
  // A fixed seed keeps the noise the same on each run; only a return is required, not any outcome.
  std::mt19937 rng(3);
  for (int round = 0; round < 50; ++round) {
    std::string text = "[Material]\n";
    for (int k = 0; k < 400; ++k) text += static_cast<char>(rng() % 4 == 0 ? ' ' : rng());
    Import(text);
  }
  SUCCEED();
}

// ---- previous generation ----

Rec Record156(const std::string& text, float x = 0, float y = 0, unsigned q = 0, unsigned rotation = 0,
              const std::string& note = "") {
  // One 156-byte record: text at 0, X and Y floats at 52 and 56, a 16-bit quantity at 60, a
  // rotation byte at 65 and a note at 104. Section records carry their name in the text field.
  Rec r(156);
  r.str(0, text).f32(52, x).f32(56, y).u16(60, q).u8(65, rotation).str(104, note);
  return r;
}

class PreviousGeneration : public test::TablesTest {
 protected:
  ImportResult Import(const ByteVec& bytes) {
    test::WriteBytes(dir / "old.kelvara2", bytes);
    return ImportPreviousGenerationFile(dir / "old.kelvara2", tables);
  }
};

TEST_F(PreviousGeneration, SheetsAndParts) {
  options.Decimals = 1;  // the tables keep what the file's one decimal gives
  options.CurrentMaterial = 4;
  tables.LastRotation = 0;
  ByteVec file;
  // A record before the first section record is ignored, whatever it holds.
  Record156("header written before the sections", 1, 1, 1).AppendTo(file);
  // The section name is still found with spaces around it.
  Record156("  KelvaraMaterial ", 0, 0, 1).AppendTo(file);
  Record156("row", 2800.56f, 2070.04f, 3, 0, "  sheet note  ").AppendTo(file);
  Record156("KelvaraDetail").AppendTo(file);
  Record156("", 600.56f, 399.94f, 12, 7, " part ").AppendTo(file);
  const ImportResult r = Import(file);
  ASSERT_TRUE(r.ok);
  const Table& m = tables.rxM;
  ASSERT_EQ(m.Count(), 1);
  // 2800.56 becomes 2800.6 and 2070.04 becomes 2070.0 at one decimal; notes are trimmed.
  EXPECT_EQ(F(m, 0, "X"), 2800.6);
  EXPECT_EQ(F(m, 0, "Y"), 2070.0);
  EXPECT_EQ(I(m, 0, "Q"), 3);
  EXPECT_EQ(S(m, 0, "Note"), "sheet note");
  // Material and trims come from the new-row defaults, here CurrentMaterial 4, not from the file.
  EXPECT_EQ(I(m, 0, "Num"), 4);  // material and trims from the new-row defaults
  EXPECT_EQ(S(m, 0, "Name"), tables.MaterialName(4));
  EXPECT_EQ(F(m, 0, "TL"), 0);
  const Table& d = tables.rxD;
  ASSERT_EQ(d.Count(), 1);
  EXPECT_EQ(F(d, 0, "X"), 600.6);
  EXPECT_EQ(F(d, 0, "Y"), 399.9);
  EXPECT_EQ(I(d, 0, "Q"), 12);
  EXPECT_EQ(I(d, 0, "Rotation"), 2);  // 7 is stored as 2
  EXPECT_EQ(S(d, 0, "Note"), "part");
  EXPECT_EQ(I(d, 0, "SetZ"), 0);
  EXPECT_EQ(S(d, 0, "PD"), "D");
  EXPECT_EQ(I(d, 0, "Num"), 4);
  // Success shows this message with the success icon for 20 seconds.
  EXPECT_EQ(ui.last().text, "Project is Added \"" + (dir / "old.kelvara2") + "\" .");
  EXPECT_EQ(ui.last().icon, kIconSuccess);
  EXPECT_EQ(ui.last().seconds, 20);
  EXPECT_FALSE(FileHeldOpen(dir / "old.kelvara2"));
}

TEST_F(PreviousGeneration, PartsWithoutSheetsSectionUseNoDecimals) {
  ByteVec file;
  Record156("KelvaraDetail").AppendTo(file);
  Record156("", 600.56f, 399.4f, 1).AppendTo(file);
  // With no material section, 600.56 and 399.4 round to whole numbers, 601 and 399.
  ASSERT_TRUE(Import(file).ok);
  EXPECT_EQ(F(tables.rxD, 0, "X"), 601);
  EXPECT_EQ(F(tables.rxD, 0, "Y"), 399);
}

TEST_F(PreviousGeneration, IncompleteLastRecordIsIgnored) {
  ByteVec file;
  Record156("KelvaraDetail").AppendTo(file);
  Record156("", 600, 400, 1).AppendTo(file);
  // 100 bytes are less than one record; the tail is dropped and the import still succeeds.
  file.insert(file.end(), 100, 0x41);
  ASSERT_TRUE(Import(file).ok);
  EXPECT_EQ(tables.rxD.Count(), 1);
  EXPECT_EQ(ui.last().icon, kIconSuccess);
}

TEST_F(PreviousGeneration, ManyDecimalsCountAsEighteen) {
  options.Decimals = 3;
  ByteVec file;
  // The section record's 16-bit field is 65535 here; both sizes come back unchanged.
  Record156("KelvaraMaterial", 0, 0, 65535).AppendTo(file);
  Record156("", 1234.5f, 99999.25f, 1).AppendTo(file);
  ASSERT_TRUE(Import(file).ok);
  EXPECT_EQ(F(tables.rxM, 0, "X"), 1234.5);
  EXPECT_EQ(F(tables.rxM, 0, "Y"), 99999.25);
}

// Sizes and quantities no job can build refuse the whole file with the document's message.
TEST_F(PreviousGeneration, SizesAndQuantitiesBeyondTheBoundsAddNothing) {
  struct Case {
    float x, y;
    int q;
  };
  // Too large, too small to survive rounding, and negative. Each refuses the whole file, the valid
  // row before it too, and the message names record 3, counting the section record as record 1.
  for (const Case& c : {Case{1234.5f, 3e38f, 1}, Case{1e-30f, 1e-30f, 1}, Case{-600, 400, 1}}) {
    tables.rxD.Clear();
    ByteVec file;
    Record156("KelvaraDetail").AppendTo(file);
    Record156("", 600, 400, 1).AppendTo(file);
    Record156("", c.x, c.y, c.q).AppendTo(file);
    EXPECT_FALSE(Import(file).ok) << c.y;
    EXPECT_EQ(tables.rxD.Count(), 0);
    EXPECT_EQ(ui.last().text, "Error in Dimensioning and Quantity of Parts \"" + (dir / "old.kelvara2") + "\" (record 3)");
  }
}

// A text file given to the previous-generation import: no section record, so no success.
TEST_F(PreviousGeneration, FileOfAnotherKindIsDestroyed) {
  std::string text;
  // Enough text for several whole 156-byte records, none of them a section record.
  for (int k = 0; k < 20; ++k) text += "[Detail]\r\n600 400 1 plain text rows of a .tc3 file\r\n";
  test::WriteText(dir / "text.kelvara2", text);
  EXPECT_FALSE(ImportPreviousGenerationFile(dir / "text.kelvara2", tables).ok);
  EXPECT_EQ(ui.last().text, "File is Destroyed \"" + (dir / "text.kelvara2") + "\". Input Data Error");
  EXPECT_TRUE(tables.rxM.Empty());
  EXPECT_TRUE(tables.rxD.Empty());
}

TEST_F(PreviousGeneration, ConversionErrorAddsNothingAndNamesTheRecord) {
  // NaN and both infinities give the damaged-file message naming record 3. The rows before and
  // after are dropped, and the file is closed.
  for (float bad : {std::nanf(""), INFINITY, -INFINITY}) {
    tables.rxD.Clear();
    ByteVec file;
    Record156("KelvaraDetail").AppendTo(file);
    Record156("", 600, 400, 1).AppendTo(file);
    Record156("", 600, bad, 1).AppendTo(file);
    Record156("", 700, 400, 1).AppendTo(file);
    const ImportResult r = Import(file);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(tables.rxD.Count(), 0);  // all or nothing
    EXPECT_EQ(ui.last().text, "File is Destroyed \"" + (dir / "old.kelvara2") + "\". Input Data Error (record 3)");
    EXPECT_EQ(ui.last().icon, kIconError);
    EXPECT_FALSE(FileHeldOpen(dir / "old.kelvara2"));
  }
}

TEST_F(PreviousGeneration, MissingFileIsNotFound) {
  EXPECT_FALSE(ImportPreviousGenerationFile(dir / "none.kelvara2", tables).ok);
  EXPECT_EQ(ui.last().text, "File not Found \"" + (dir / "none.kelvara2") + "\". Input Data Error");
}

TEST_F(PreviousGeneration, RandomBytesNeverCrash) {
  std::mt19937 rng(5);
  for (int round = 0; round < 50; ++round) {
    // Between six and just under seven records, so an incomplete tail is often included; seed 5
    // keeps the runs the same.
    ByteVec file(156 * 6 + rng() % 156);
    for (auto& b : file) b = static_cast<std::uint8_t>(rng());
    Import(file);
  }
  SUCCEED();
}

}  // namespace
}  // namespace kelvara
