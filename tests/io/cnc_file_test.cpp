/*
 * Tests the writer of the saw's program files by reading each file back with a small reader that
 * accepts only a fixed set of G and M line forms. ReadProgram splits a file into a cut section, an
 * optional M02, and a marking section between M03 and M04. RunCuts then replays the cut moves
 * against the sheet's size in tenths. MixedResult builds a result over three materials for the
 * whole-file test. The remaining tests check rounding, the order of cut lines, indent contours,
 * where M02 and G09 go, letter marks, file naming and a failed write.
 */
#include "io/cnc_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "io_test_support.h"
#include "layout/cut_lines.h"
#include "machine_fixture.h"
#include "model/part_marks.h"

namespace kelvara {
namespace {

using test::ResultBuilder;
using test::TempDir;

// Ends every line with CR LF, as each program line does; {"M02"} gives "M02\r\n".
std::string Lines(std::initializer_list<const char*> lines) {
  std::string s;
  for (const char* l : lines) s += std::string(l) + "\r\n";
  return s;
}

// Sets exactly one side flag from the letter; a letter other than L, T, R or B sets none.
CutLine Cut(float x, float y, float w, float h, char side) {
  CutLine c{x, y, w, h};
  c.SideL = side == 'L';
  c.SideT = side == 'T';
  c.SideR = side == 'R';
  c.SideB = side == 'B';
  return c;
}

// ---- a small reader of the program files: the line forms the saw understands ----

struct Program {
  std::vector<std::string> cut, marks;  // lines before "M03" (without "M02") and between "M03" and "M04"
  // Set when an M02 line is seen; ReadProgram expects it only after a non-empty cut section.
  bool m02 = false;
};

// Checks the whole file and splits it into its sections; any fault is a test failure.
Program ReadProgram(const std::string& text, const std::string& name) {
  // Coordinates are integers with no leading zero and no "-0". G00 may leave out Y, a G01 naming
  // both axes is a letter stroke, and a one-axis G01 may carry G09. The final "?" also accepts an
  // empty line, which separates marks.
  static const std::regex kForm(
      "(G00 X(0|-?[1-9][0-9]*)( Y(0|-?[1-9][0-9]*))?"
      "|G01 X(0|-?[1-9][0-9]*) Y(0|-?[1-9][0-9]*)"
      "|G01( G09)? [XY](0|-?[1-9][0-9]*)"
      "|M02|M03|M04)?");
  Program p;
  // Without a final CR LF the split loop below would drop the last line silently, because find
  // returns npos for it.
  EXPECT_TRUE(text.size() >= 2 && text.substr(text.size() - 2) == "\r\n") << name;
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) break;
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  // M02 is allowed only from section 0, M03 from 0 or 1, and M04 only from 2. For example "G00 X0
  // Y0", "G01 X10", "M03", "M04" gives two cut lines and ends in section 3.
  int section = 0;  // 0 cuts, 1 after "M02", 2 marks, 3 after "M04"
  for (const std::string& l : lines) {
    EXPECT_TRUE(std::regex_match(l, kForm)) << name << ": '" << l << "'";
    // Catches a lone CR or LF that the CR LF split leaves inside a line.
    EXPECT_EQ(l.find_first_of("\r\n"), std::string::npos) << name;
    if (l == "M02") {
      EXPECT_EQ(section, 0) << name;
      EXPECT_FALSE(p.cut.empty()) << name << ": M02 after an empty cut section";
      p.m02 = true;
      section = 1;
    } else if (l == "M03") {
      EXPECT_LE(section, 1) << name;
      section = 2;
    } else if (l == "M04") {
      EXPECT_EQ(section, 2) << name;
      section = 3;
    } else if (section == 0) {
      // The form allows empty lines, but only the marking section may hold them.
      EXPECT_FALSE(l.empty()) << name;
      p.cut.push_back(l);
    } else if (section == 2) {
      EXPECT_EQ(l.find("G09"), std::string::npos) << name << ": letters never stop exactly";
      p.marks.push_back(l);
    } else {
      ADD_FAILURE() << name << ": '" << l << "' outside a section";
    }
  }
  // A file that stops at M03 or earlier fails here.
  EXPECT_EQ(section, 3) << name << ": the file ends with M04";
  return p;
}

struct Point {
  long long x = 0, y = 0;
};

// Reads the integer after " X" or " Y", or returns otherwise when that axis is absent, so a move
// naming one axis keeps the other coordinate. Value("G01 X1103", 'Y', 200) gives 200.
long long Value(const std::string& line, char axis, long long otherwise) {
  const std::size_t at = line.find(std::string(" ") + axis);
  return at == std::string::npos ? otherwise : std::stoll(line.substr(at + 2));
}

// Runs the cut section: every cut is a straight move along one axis from the tool's position,
// inside the sheet (tenths); returns the number of cuts.
int RunCuts(const std::vector<std::string>& cut, const List& sheet, bool g09, const std::string& name) {
  Point at;
  int cuts = 0;
  // Sheet sizes become tenths by rounding: 2800 gives 28000.
  const long long maxX = std::llround(sheet.X * 10), maxY = std::llround(sheet.Y * 10);
  for (const std::string& l : cut) {
    const Point to{Value(l, 'X', at.x), Value(l, 'Y', at.y)};
    // rfind at position 0 is a prefix test; the tool starts at (0, 0).
    if (l.rfind("G01", 0) == 0) {
      ++cuts;
      // G09 must be on every cut when g09 is set, and on none when it is not.
      EXPECT_EQ(l.find(" G09 ") != std::string::npos, g09) << name << ": " << l;
      EXPECT_TRUE(to.x == at.x || to.y == at.y) << name << ": " << l << " is not along one axis";
    } else {
      EXPECT_EQ(l.rfind("G00 X", 0), 0u) << name;
      // Every rapid move states both coordinates, so no cut starts from a position carried over
      // from an earlier move.
      EXPECT_NE(l.find(" Y"), std::string::npos) << name << ": a rapid move of the cut section names both axes";
    }
    EXPECT_TRUE(to.x >= 0 && to.x <= maxX && to.y >= 0 && to.y <= maxY) << name << ": " << l << " leaves the sheet";
    at = to;
  }
  return cuts;
}

// ---- the whole run over a result ----

// Material 0: a trimmed sheet with four parts (one turned, one indented, marks of one and two
// letters, a Latin mark) and a repetition of it; material 1: a sheet with one part; material 2:
// sheets without parts.
ResultBuilder MixedResult() {
  ResultBuilder r;
  const int s0 = r.Sheet(0, 2800, 2070, 10, 1);
  r.Part(0, s0, 1, 600, 400, 10, 10, false, "А");
  r.Part(0, s0, 2, 600, 400, 614, 10, false, "АБ");
  r.Part(0, s0, 3, 500, 300, 10, 414, true, "Z").SetZ = 1;
  r.Part(0, s0, 4, 710.5f, 300, 314, 414, false, "");
  const int rep = r.Repetition(0, s0);
  for (int nc = 1; nc <= 4; ++nc) r.RepeatedPart(0, rep, nc, 100, 100);
  const int s1 = r.Sheet(1, 1000, 1000, 0, 7);
  r.Part(1, s1, 9, 600.05f, 333.35f, 0, 0, false, "ЯЯ");
  r.Sheet(2, 1000, 1000);
  r.Offcut(0, s0, 1100, 10, 500, 400, "R1");
  return r;
}

TEST(CncFilesTest, EveryFileReadsAsAProgramOfTheListedCommands) {
  // One run has both settings off and one has both on, so the order of the fields does not matter
  // here.
  for (const CncSettings settings : {CncSettings{false, false}, CncSettings{true, true}}) {
    ResultBuilder r = MixedResult();
    BuildCutLines(r.slot, {4, 4, 4}, 0);
    TempDir dir;
    const MachineFilesResult result = WriteCncFiles(dir / "cut", r.slot, 5, settings);
    ASSERT_TRUE(result.ok());
    // Only two files are expected, one for the sheet of material 0 and one for material 1; the
    // repetition and the part-less sheets of material 2 get none.
    ASSERT_EQ(result.written, (std::vector<std::string>{dir / "cut00.iso", dir / "cut01.iso"}));
    const SheetRef sheets[] = {{0, 0}, {1, 0}};
    for (std::size_t k = 0; k < 2; ++k) {
      const std::string& name = result.written[k];
      const auto bytes = test::ReadBytes(name);
      const Program p = ReadProgram(std::string(bytes.begin(), bytes.end()), name);
      const List& sheet = r.slot.LayoutSheets[sheets[k].material][sheets[k].sheet];
      const int indented = sheets[k].material == 0 ? 1 : 0;
      // Each indented part adds four contour sides to the sheet's cut lines; only sheet 0 has one.
      EXPECT_EQ(RunCuts(p.cut, sheet, settings.g09, name), static_cast<int>(sheet.Cuts.size()) + 4 * indented) << name;
      // M02 appears only when the setting asks for it and there are cuts.
      EXPECT_EQ(p.m02, settings.m02 && !p.cut.empty()) << name;
      EXPECT_EQ(p.cut.size() % 2, indented ? 1u : 0u) << name;  // a line is a rapid move and a cut; a contour five lines
    }
    // Marking: "А", "АБ", "Z" (an empty line), "" (nothing) on sheet 0; "ЯЯ" on sheet 1.
    const auto bytes = test::ReadBytes(result.written[0]);
    const Program p = ReadProgram(std::string(bytes.begin(), bytes.end()), "cut00");
    // Part 1 at (10, 10), 400 high, has its base at X 100, Y (10 + 400) * 10 = 4100. The second
    // letter of "АБ" sits 400 tenths to the right (6140 to 6540). "Z" gives only an empty line and
    // "" gives nothing.
    const std::string expected =
        LetterProgram(100, 4100, "А") + "\r\n" + LetterProgram(6140, 4100, "А") + LetterProgram(6540, 4100, "Б") +
        "\r\n" + "\r\n";
    std::string marks;
    for (const auto& l : p.marks) marks += l + "\r\n";
    EXPECT_EQ(marks, expected);
  }
}

// ---- the pieces ----

TEST(CncFilesTest, RoundingOfCutsAwayFromZeroAndOfLettersToEven) {
  // CncR rounds halves away from zero (10.25 gives 103, -10.25 gives -103), while CncN rounds them
  // to even (102). -0.04 gives 0 for both.
  const struct {
    float v;  // lengths are singles: 0.05 is a little above 0.05
    long long r, n;
  } cases[] = {{10.25f, 103, 102}, {10.75f, 108, 108}, {-10.25f, -103, -102}, {0.05f, 1, 1},
               {2.0f, 20, 20},     {1234.56f, 12346, 12346}, {-0.04f, 0, 0},  {1e30f, 1000000000000000, 1000000000000000}};
  for (const auto& c : cases) {
    EXPECT_EQ(CncR(c.v), c.r) << c.v;
    EXPECT_EQ(CncN(c.v), c.n) << c.v;
  }
}

TEST(CncFilesTest, CutLinesOfEachSideSortedByY) {
  ResultBuilder r;
  r.Sheet(0, 2000, 1000);
  const struct {
    CutLine line;
    const char* lines;
  } cases[] = {
      {Cut(10.25f, 0, 100, 0, 'T'), "G00 X103 Y0\r\nG01 X1103\r\n"},
      {Cut(10, 20, 0, 300.25f, 'L'), "G00 X100 Y200\r\nG01 Y3203\r\n"},
      {Cut(10, 20, 55.5f, 300, 'R'), "G00 X655 Y200\r\nG01 Y3200\r\n"},
      {Cut(10, 20, 100, 400, 'B'), "G00 X100 Y4200\r\nG01 X1100\r\n"},
  };
  // T cuts at y and B at y + h, L at x and R at x + w. R: 10 + 55.5 = 65.5 gives 655, running from
  // Y 200 to (20 + 300) * 10 = 3200. T: 10.25 + 100 = 110.25 gives 1103, rounded away from zero.
  for (const auto& c : cases) EXPECT_EQ(CutProgram(r.slot, 0, 0, {c.line}, 0, false), c.lines);
  const std::vector<CutLine> unsorted = {Cut(0, 500, 100, 0, 'T'), Cut(0, 10, 100, 0, 'T'), Cut(0, 200, 100, 0, 'B')};
  // Sorted by the Y each side cuts at: T 10 gives 100, B 200 + 0 gives 2000, T 500 gives 5000.
  EXPECT_EQ(CutProgram(r.slot, 0, 0, unsorted, 0, true),
            Lines({"G00 X0 Y100", "G01 G09 X1000", "G00 X0 Y2000", "G01 G09 X1000", "G00 X0 Y5000", "G01 G09 X1000"}));
}

TEST(CncFilesTest, IndentContourFromThePartAsItLies) {
  ResultBuilder r;
  const int s = r.Sheet(0, 2000, 1000);
  // The contour is inset by the indent of 5: X 10 + 5 gives 150, and the 400 along X gives 4150. Y
  // 5 + 5 gives 100, and the 600 along Y gives 6100. Part 2 has SetZ 0 and gets no contour.
  r.Part(0, s, 1, 610, 410, 10, 5, true).SetZ = 1;  // turned: 410 along X, 610 along Y
  r.Part(0, s, 2, 100, 100, 900, 5).SetZ = 0;
  EXPECT_EQ(CutProgram(r.slot, 0, s, {}, 5, false),
            Lines({"G00 X150 Y100", "G01 X4150", "G01 Y6100", "G01 X150", "G01 Y100"}));
  EXPECT_EQ(CutProgram(r.slot, 0, s, {}, 5, true),
            Lines({"G00 X150 Y100", "G01 G09 X4150", "G01 G09 Y6100", "G01 G09 X150", "G01 G09 Y100"}));
}

TEST(CncFilesTest, M02OnlyAfterCutsAndG09NeverOnLetters) {
  ResultBuilder r;
  const int s = r.Sheet(0, 2000, 1000);
  r.Part(0, s, 1, 600, 400, 0, 0, false, "Г");
  const CncSettings both{true, true};
  // No cut line and no indented part: "M03", the letters, "M04" only.
  EXPECT_EQ(SheetProgram(r.slot, 0, s, 0, both),
            "M03\r\n" + Lines({"G00 X500 Y3800", "G01 X200", "G01 Y3300"}) + "\r\nM04\r\n");
  r.slot.LayoutSheets[0][0].Cuts = {Cut(600, 0, 0, 1000, 'R')};
  const std::string withCut = SheetProgram(r.slot, 0, s, 0, both);
  // With one cut, the cut section and then M02 come before M03.
  EXPECT_EQ(withCut.substr(0, withCut.find("M03")), Lines({"G00 X6000 Y0", "G01 G09 Y10000", "M02"}));
  // With the second setting off, M02 is absent even though there is a cut.
  EXPECT_EQ(SheetProgram(r.slot, 0, s, 0, {true, false}).find("M02"), std::string::npos);
}

TEST(CncFilesTest, MarksOfOneAndTwoLettersAndCharactersWithoutStrokes) {
  ResultBuilder r;
  const int s = r.Sheet(0, 2000, 1000);
  // Base point N(PosX), N(PosY + extent along Y): 102.5 and 602.5 tenths go to the even 102 and 602.
  r.Part(0, s, 1, 50, 50.0f, 10.25f, 10.0f, false, "АБВ");
  // Of "АБВ" only two letters are drawn. "Z" and "й" each give an empty line, and "" gives
  // nothing.
  r.Part(0, s, 2, 60, 40, 0, 0, true, "Z");
  r.Part(0, s, 3, 60, 40, 0, 0, false, "");
  r.Part(0, s, 4, 60, 40, 0, 0, false, "й");
  EXPECT_EQ(MarkingProgram(r.slot, 0, s), LetterProgram(102, 600, "А") + LetterProgram(502, 600, "Б") + "\r\n" +
                                              "\r\n" + "\r\n");
  EXPECT_EQ(LetterProgram(102, 600, "А"),
            Lines({"G00 X302 Y-100", "G01 X452 Y400", "G01 X602 Y-100", "G00 X362 Y100", "G01 X542"}));
  EXPECT_EQ(LetterProgram(0, 0, "Д"), Lines({"G00 X200 Y-700", "G01 X350 Y-200", "G01 X500 Y-700", "G00 X150",
                                             "G01 X550"}));
  // Characters outside the mark alphabet, including Latin A, give an empty program.
  for (const char* none : {"A", "Й", "Ц", "Ё", "а", "1", ""}) EXPECT_EQ(LetterProgram(0, 0, none), "") << none;
}

TEST(CncFilesTest, EveryMarkLetterDrawsInsideItsBox) {
  static const std::regex kMove("G0[01]( X-?[0-9]+)?( Y-?[0-9]+)?");
  for (std::string_view letter : kMarkAlphabet) {
    const std::string program = LetterProgram(1000, 5000, letter);
    ASSERT_FALSE(program.empty()) << letter;
    EXPECT_EQ(program.rfind("G00 X", 0), 0u) << letter << " starts with a rapid move to its first point";
    std::size_t at = 0;
    while (at < program.size()) {
      const std::size_t end = program.find("\r\n", at);
      const std::string line = program.substr(at, end - at);
      at = end + 2;
      EXPECT_TRUE(std::regex_match(line, kMove)) << letter << ": " << line;
      // The defaults for a missing axis lie inside the box, so a move that names one axis is
      // checked only on that axis. The box spans X +150 to +550 and Y -700 to -200 from the base.
      const long long x = Value(line, 'X', 1350), y = Value(line, 'Y', 4550);
      EXPECT_TRUE(x >= 1150 && x <= 1550 && y >= 4300 && y <= 4800) << letter << ": " << line;
    }
  }
}

TEST(CncFilesTest, OneFilePerSheetWithItsOwnLayoutNamedFrom00) {
  ResultBuilder r;
  const int s = r.Sheet(0, 2000, 1000);
  r.Part(0, s, 1, 600, 400, 0, 0);
  // Repetitions of the sheet add no files.
  for (int k = 0; k < 9; ++k) r.RepeatedPart(0, r.Repetition(0, s), 1, 600, 400);
  TempDir dir;
  // Spaces and the ".iso" suffix are stripped from the given name before numbering.
  const MachineFilesResult result = WriteCncFiles("  " + (dir / "sheet") + ".iso ", r.slot, 0, {});
  EXPECT_EQ(result.written, std::vector<std::string>{dir / "sheet00.iso"});
  // Only the one file is left in the directory.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

  // More sheets than the history's 101 names: every one gets its file.
  ResultBuilder many(1);
  // Numbers are padded to two digits at least: sheet 9 gives "09" and sheet 119 gives "119".
  for (int k = 0; k < 120; ++k) many.Part(0, many.Sheet(0, 1000, 1000), 1, 100, 100, 0, 0);
  const MachineFilesResult all = WriteCncFiles(dir / "m", many.slot, 0, {});
  ASSERT_EQ(all.written.size(), 120u);
  EXPECT_EQ(all.written[9], dir / "m09.iso");
  EXPECT_EQ(all.written[119], dir / "m119.iso");
}

TEST(CncFilesTest, AFileThatCannotBeWrittenStopsAndKeepsTheFilesBefore) {
  ResultBuilder r;
  for (int k = 0; k < 3; ++k) r.Part(0, r.Sheet(0, 1000, 1000), 1, 100, 100, 0, 0, false, "А");
  TempDir dir;
  // A directory with the second file's name makes that write fail.
  std::filesystem::create_directory(dir / "p01.iso");  // in the way of the second file
  const MachineFilesResult result = WriteCncFiles(dir / "p", r.slot, 0, {});
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.failed, dir / "p01.iso");
  EXPECT_EQ(result.written, std::vector<std::string>{dir / "p00.iso"});
  const auto first = test::ReadBytes(dir / "p00.iso");
  // The first file keeps exactly the program of its sheet.
  EXPECT_EQ(std::string(first.begin(), first.end()), SheetProgram(r.slot, 0, 0, 0, {}));
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"p00.iso", "p01.iso"}));  // no temporary left, no third file
}

TEST(CncFilesTest, FileNames) {
  EXPECT_EQ(CncFileName("a", 0), "a00.iso");
  EXPECT_EQ(CncFileName("a", 7), "a07.iso");
  EXPECT_EQ(CncFileName("a", 100), "a100.iso");
  // Trims spaces and strips an ".iso" suffix in any case, but only at the end; a bare ".iso" is
  // kept whole.
  EXPECT_EQ(CncPrefix("  /x/cut.ISO "), "/x/cut");
  EXPECT_EQ(CncPrefix("/x/cut.iso.txt"), "/x/cut.iso.txt");
  EXPECT_EQ(CncPrefix(".iso"), ".iso");
}

}  // namespace
}  // namespace kelvara
