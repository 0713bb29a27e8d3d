/*
 * Tests two exporters of a layout result against a result built in memory. ExportText and
 * WriteExportFile write tab-separated, CRLF-ended lines: one per part row of each laid-out sheet,
 * then that sheet's offcuts, with lengths divided by a units factor. LayoutCsv writes a byte-order
 * mark, a header and one comma-separated line per placed part and offcut. ExportResult builds the
 * shared result through ResultBuilder. Split and ReadCsv parse the output back into fields, so the
 * tests compare columns. The file test converts the written code-page 1251 bytes back and checks
 * its counts against the parts of every sheet ForEachLaidOutSheet visits.
 */
#include "io/export_file.h"

#include <gtest/gtest.h>

#include <map>

#include "core/cp1251.h"
#include "io/layout_csv.h"
#include "io_test_support.h"
#include "machine_fixture.h"

namespace kelvara {
namespace {

using test::ResultBuilder;
using test::TempDir;

// Names indexed by material number; the first has Cyrillic letters, so its code-page 1251 bytes
// can be checked in the written file.
const std::vector<std::string> kNames = {"ДСП 16", "Glass 4", "MDF"};

// Cuts text into rows at each eol and each row into fields at each sep. A final eol adds no empty
// row, because the loop stops once at reaches the end. Example: "a\tb\r\nc\r\n" gives
// {{"a","b"},{"c"}}.
std::vector<std::vector<std::string>> Split(const std::string& text, const std::string& eol, char sep) {
  std::vector<std::vector<std::string>> rows;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find(eol, at);
    if (end == std::string::npos) end = text.size();
    std::vector<std::string> fields;
    const std::string line = text.substr(at, end - at);
    // One field per separator plus the last, so "a\t\tb" gives "a", "", "b". Empty fields keep
    // their column, and the tests index by column.
    for (std::size_t f = 0;;) {
      const std::size_t next = line.find(sep, f);
      fields.push_back(line.substr(f, next == std::string::npos ? std::string::npos : next - f));
      if (next == std::string::npos) break;
      f = next + 1;
    }
    rows.push_back(fields);
    // When the last line has no eol, end is text.size() and at moves past it, which also ends the
    // loop.
    at = end + eol.size();
  }
  return rows;
}

// Sheet 0 of material 0: three parts of row 5, one of row 2, an offcut; it stands for three
// sheets. Sheet 2 of material 0 has its own layout; material 1 one sheet; material 2 no parts.
ResultBuilder ExportResult() {
  ResultBuilder r;
  // The last argument comes back as the first field of each export line: 3 here, 4 for s2 and 1
  // for material 1's sheet.
  const int s0 = r.Sheet(0, 2800, 2070, 10, 3);
  // Three row-5 parts at x = 10, 614 and 1218; the export folds them into one line with count 3.
  for (int k = 0; k < 3; ++k) r.Part(0, s0, 5, 600, 400, 10 + 604 * k, 10);
  // The padded note is expected trimmed as "door, left" in both outputs. Its comma also makes
  // CsvField quote it.
  r.Part(0, s0, 2, 500, 300, 10, 414, true).Note = "  door, left ";
  // Two repetitions of s0 with four parts each; the expected counts for s0 stay 3 and 1, so
  // repeated parts add no lines and no count.
  for (int k = 0; k < 2; ++k) {
    const int rep = r.Repetition(0, s0);
    for (int nc : {5, 5, 5, 2}) r.RepeatedPart(0, rep, nc, 600, 400);
  }
  // A second layout of material 0; its row-2 part gets its own line, starting with 4.
  const int s2 = r.Sheet(0, 2800, 2070, 10, 4);
  r.Part(0, s2, 2, 500, 300, 10, 10, true);
  r.Part(1, r.Sheet(1, 1000, 1000, 0, 1), 1, 610, 410, 0, 0).SetZ = 1;  // sizes include the indent
  // Material 2 has a sheet but no parts, and neither output has a line for it.
  r.Sheet(2, 100, 100);
  // The padded label is expected back trimmed as "R12", in both the row and the note field of an
  // offcut line.
  r.Offcut(0, s0, 1900, 10, 890, 400, " R12 ");
  r.Offcut(0, s2, 600, 10, 100, 100, "R2");
  return r;
}

// Order seen here: by material, then by laid-out sheet; within a sheet, part rows rise (2 before
// 5), then come its offcuts. Units {1, 0} give whole numbers.
TEST(ExportFileTest, LinesPerPartRowInRowOrderThenOffcuts) {
  const ResultBuilder r = ExportResult();
  EXPECT_EQ(ExportText(r.slot, kNames, {1, 0}),
            "3\tДСП 16\t2\tdoor, left\t1\tPart\t500\t300\r\n"
            "3\tДСП 16\t5\t\t3\tPart\t600\t400\r\n"
            "3\tДСП 16\tR12\tR12\t1\tRest\t890\t400\r\n"
            "4\tДСП 16\t2\t\t1\tPart\t500\t300\r\n"
            "4\tДСП 16\tR2\tR2\t1\tRest\t100\t100\r\n"
            "1\tGlass 4\t1\t\t1\tPart\t610\t410\r\n");
}

// A length of 400.5 is divided by the factor and printed with the given decimals. For example,
// 400.5 / 10 = 40.05 gives "40.1", and 400.5 / 1000 gives "0.401". Factor 0 gives the same text as
// factor 1, so a zero factor does not divide.
TEST(ExportFileTest, LengthsDividedByTheFactorWithItsDecimals) {
  ResultBuilder r;
  r.Part(0, r.Sheet(0, 1000, 1000), 1, 600, 400.5f, 0, 0);
  const struct {
    ExportUnits units;
    const char* x;
    const char* y;
  } cases[] = {{{1, 0}, "600", "401"}, {{1000, 3}, "0.600", "0.401"}, {{10, 1}, "60.0", "40.1"}, {{0, 0}, "600", "401"}};
  for (const auto& c : cases) {
    const auto rows = Split(ExportText(r.slot, kNames, c.units), "\r\n", '\t');
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][6], c.x) << c.units.factor;
    EXPECT_EQ(rows[0][7], c.y) << c.units.factor;
  }
}

TEST(ExportFileTest, PartRowsBeyond1001AreWrittenAndTabsNeverSplitAField) {
  ResultBuilder r;
  const int s = r.Sheet(0, 5000, 5000);
  r.Part(0, s, 65535, 10, 10, 0, 0);
  r.Part(0, s, 1002, 10, 10, 20, 0).Note = "a\tb";
  r.Part(0, s, 1001, 10, 10, 40, 0);
  r.Part(0, s, 1002, 10, 10, 60, 0).Note = "a\tb";
  // Default units; only the row, count and note columns are checked.
  const auto rows = Split(ExportText(r.slot, kNames, {}), "\r\n", '\t');
  ASSERT_EQ(rows.size(), 3u);
  std::vector<std::string> rowNumbers, counts;
  for (const auto& f : rows) {
    // A tab written inside a note would make nine fields here.
    ASSERT_EQ(f.size(), 8u);
    rowNumbers.push_back(f[2]);
    counts.push_back(f[4]);
  }
  // Rows come out in numeric order, and 65535 is still written. The two row-1002 parts make one
  // line with count 2.
  EXPECT_EQ(rowNumbers, (std::vector<std::string>{"1001", "1002", "65535"}));
  EXPECT_EQ(counts, (std::vector<std::string>{"1", "2", "1"}));
  // rows[1] is row 1002 after sorting; its tab became a space.
  EXPECT_EQ(rows[1][3], "a b");
}

TEST(ExportFileTest, TheFileIsCodePage1251AndReadsBackIntoTheSameCounts) {
  const ResultBuilder r = ExportResult();
  TempDir dir;
  ASSERT_TRUE(WriteExportFile(dir / "job.cex", r.slot, kNames, {1000, 3}));
  const auto bytes = test::ReadBytes(dir / "job.cex");
  // Bytes 2 to 4 follow the "3\t" that opens the first line.
  const std::string raw(bytes.begin(), bytes.end());
  EXPECT_EQ(raw.substr(2, 3), "\xC4\xD1\xCF");  // "ДСП"
  // Counts per (sheet row, part row) read back, against the parts of every sheet with its own layout.
  std::map<std::pair<std::string, std::string>, int> read, held;
  int offcuts = 0;
  // Converted back to UTF-8 so names compare as written. A second Part line for the same sheet
  // field and row fails the emplace.
  for (const auto& f : Split(Cp1251ToUtf8(raw), "\r\n", '\t')) {
    ASSERT_EQ(f.size(), 8u);
    if (f[5] == "Rest") {
      ++offcuts;
      // Offcut lines repeat the label in fields 2 and 3 and always count 1.
      EXPECT_EQ(f[2], f[3]);
      EXPECT_EQ(f[4], "1");
      continue;
    }
    ASSERT_EQ(f[5], "Part");
    EXPECT_TRUE(read.emplace(std::pair{f[0], f[2]}, std::stoi(f[4])).second) << "one line per row and sheet";
  }
  // Counts the parts placed directly on each laid-out sheet, keyed like the read lines by the
  // sheet's NC and the part's NC. The third callback argument is unused.
  ForEachLaidOutSheet(r.slot, [&](int m, int j, int) {
    for (const Detail& d : r.slot.LayoutDetails[m])
      if (d.Sheet == j) ++held[{std::to_string(r.slot.LayoutSheets[m][j].NC), std::to_string(d.NC)}];
  });
  // Equal maps mean no part row was dropped, split or doubled.
  EXPECT_EQ(read, held);
  EXPECT_EQ(offcuts, 2);
  // A path under a missing folder makes the write return false; no folders are created.
  EXPECT_FALSE(WriteExportFile(dir / "no/such/folder/job.cex", r.slot, kNames, {}));
}

// ---- "Layout as CSV" ----

// RFC 4180 records of a text: quoted fields may hold commas, doubled quotes and line breaks.
std::vector<std::vector<std::string>> ReadCsv(const std::string& text) {
  // Starts with one row holding one empty field. A comma opens a new field. CRLF outside quotes
  // opens a new row unless it ends the text, so a final CRLF adds no empty row. Example: a,"b""c"
  // then CRLF gives {{"a", "b\"c"}}.
  std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // Inside quotes, two quotes are one literal quote and the second is skipped; a single quote
      // ends the quoted part.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        rows.back().back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        rows.back().back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      rows.back().emplace_back();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      if (i + 1 < text.size()) rows.emplace_back(1);
    } else {
      rows.back().back() += c;
    }
  }
  return rows;
}

TEST(LayoutCsvTest, HeaderThenOneLinePerPlacedPartAndOffcut) {
  ResultBuilder r = ExportResult();
  // A quote and a line break in a note: the writer must quote and double, and ReadCsv must give
  // the raw text back.
  r.slot.LayoutDetails[0][0].Note = "say \"hi\"\nthere";
  r.slot.LayoutDetails[0][0].Zakaz = "Z-17";
  const std::string text = LayoutCsv(r.slot, kNames);
  ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
  const auto rows = ReadCsv(text.substr(3));
  // Header, four parts and one offcut of s0, one part and one offcut of s2, and Glass 4's part.
  // Each placed part is its own line, not folded by row.
  ASSERT_EQ(rows.size(), 1u + 4 + 1 + 1 + 1 + 1);
  // The header must match the first line of kLayoutCsvHeader, split at commas.
  EXPECT_EQ(rows[0], Split(kLayoutCsvHeader, "\n", ',')[0]);
  for (const auto& row : rows) EXPECT_EQ(row.size(), rows[0].size());
  EXPECT_EQ(rows[1], (std::vector<std::string>{"Part", "ДСП 16", "1", "3", "3", "5", "600", "400", "10", "10", "0",
                                               "say \"hi\"\nthere", "Z-17"}));
  EXPECT_EQ(rows[4], (std::vector<std::string>{"Part", "ДСП 16", "1", "3", "3", "2", "500", "300", "10", "414", "1",
                                               "door, left", ""}));
  EXPECT_EQ(rows[5], (std::vector<std::string>{"Offcut", "ДСП 16", "1", "3", "3", "", "890", "400", "1900", "10", "",
                                               "R12", ""}));
  EXPECT_EQ(rows[6][2], "2");  // the second laid-out sheet
  // Column 2 counts laid-out sheets across materials: 1 and 2 for material 0, then 3 for Glass 4.
  EXPECT_EQ(rows[8], (std::vector<std::string>{"Part", "Glass 4", "3", "1", "1", "1", "610", "410", "0", "0", "0", "",
                                               ""}));
  EXPECT_EQ(CsvField("plain"), "plain");
  EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
  // ".csv" is added unless the name already ends with it, in any case.
  EXPECT_EQ(LayoutCsvFileName("/x/plan"), "/x/plan.csv");
  EXPECT_EQ(LayoutCsvFileName("/x/plan.CSV"), "/x/plan.CSV");
}

}  // namespace
}  // namespace kelvara
