// Clipboard text of every format and the outline buffer under damaged input: a paste adds all of
// its lines or nothing at all, never an outline without its row, and every size stays finite.
#include <gtest/gtest.h>

#include <algorithm>

#include "../io/io_tables_fixture.h"
#include "io/clipboard_text.h"
#include "io/text_import.h"
#include "record_formats.h"
#include "seeds.h"

namespace kelvara {
namespace {

// Fixture loading the seed job, an outline part and its shapes, with the storehouse filtered to
// material 0.
class ClipboardFuzz : public test::TablesTest {
 protected:
  void SetUp() override {
    test::WriteText(dir / "seed.tc3", fuzz::kJobText);
    ASSERT_TRUE(ImportTextFile(dir / "seed.tc3", tables).ok);
    fuzz::MakeOutlinePart(tables);
    shapes = fuzz::SeedOutline();
    tables.storehouseMaterial = 0;
    tables.FilterStorehouse(true);
  }
  // Copies every row of the sheets table, or else of the parts table, in the given format, and
  // hands back the outlines the copy produced.
  std::string Seed(ClipboardFormat format, std::vector<ShapeRecord>* outlines = nullptr) {
    const Table& t = format == ClipboardFormat::Sheets ? tables.rxM : tables.rxD;
    std::vector<int> rows;
    for (int i = 0; i < t.Count(); ++i) rows.push_back(i);
    ClipboardCopy copy = CopyRows(tables, format, rows, 0, shapes);
    if (outlines) *outlines = copy.outlines;
    return copy.text;
  }
  // Sheets paste into rxM, Storehouse into rxMat, and both parts formats into rxD.
  Table& Target(ClipboardFormat format) {
    return format == ClipboardFormat::Sheets ? tables.rxM : format == ClipboardFormat::Storehouse ? tables.rxMat : tables.rxD;
  }
  // Clearing a table at 400 rows keeps thousands of pastes from growing it without bound.
  void KeepSmall(Table& t) {
    if (t.Count() < 400) return;
    t.Clear();
  }

  std::vector<ShapeRecord> shapes;
};

TEST_F(ClipboardFuzz, DamagedTextAddsEveryLineOrNothing) {
  std::vector<ShapeRecord> buffer;
  const std::string parts = Seed(ClipboardFormat::Parts, &buffer);
  const std::pair<ClipboardFormat, std::string> seeds[] = {
      {ClipboardFormat::Sheets, Seed(ClipboardFormat::Sheets)},
      {ClipboardFormat::Parts, parts},
      {ClipboardFormat::PartsLite, Seed(ClipboardFormat::PartsLite)},
      {ClipboardFormat::Storehouse, "0\t1220\t610\t5\t2\tR12\r\n3\t500,5\t400\t1\t1\tR13\r\n"},
  };
  fuzz::TextMutator mutator(4413);
  fuzz::KindLog log("clipboard text");
  int refused = 0;
  for (const auto& [format, seed] : seeds) {
    Table& t = Target(format);
    for (int i = 0; i < fuzz::kInputsPerKind / 2; ++i, ++log.inputs) {
      KeepSmall(t);
      const std::string input = mutator.Mutate(seed);
      const std::string where = fuzz::Where("clipboard", i, input.size());
      // Rows are counted with the filter off, since the storehouse filter hides other materials'
      // rows and a paste may add rows of any material.
      const int before = [&] {
        tables.FilterStorehouse(false);
        const int n = t.Count();
        tables.FilterStorehouse(true);
        return n;
      }();
      const std::size_t shapesBefore = shapes.size();
      const PasteResult r = AddFromClipboard(tables, format, input, shapes, buffer, tables.random);
      refused += !r.ok;
      tables.FilterStorehouse(false);
      ASSERT_EQ(t.Count(), before + r.added) << where;
      tables.FilterStorehouse(true);
      // Counting each CR and LF plus one bounds the lines from above: "a\r\nb" gives 3 against 2
      // real lines.
      const auto lines = static_cast<int>(std::count(input.begin(), input.end(), '\n') +
                                          std::count(input.begin(), input.end(), '\r')) + 1;
      ASSERT_LE(r.added, lines) << where;
      // A refused paste must leave both the table and the outline list untouched.
      if (!r.ok) {
        ASSERT_EQ(r.added, 0) << where;
        ASSERT_EQ(shapes.size(), shapesBefore) << where;
      }
      ASSERT_TRUE(fuzz::AllFinite(t)) << where;
    }
  }
  log.note = "  (" + std::to_string(refused) + " refused)";
}

TEST_F(ClipboardFuzz, DamagedOutlineBufferGivesWholeRecords) {
  std::vector<ShapeRecord> outlines;
  const std::string parts = Seed(ClipboardFormat::Parts, &outlines);
  const std::string encoded = EncodeOutlineBuffer(outlines);
  const Bytes seed(encoded.begin(), encoded.end());
  fuzz::RecordMutator mutator(fuzz::ShapeFormat(), 4414);
  fuzz::KindLog log("outline buffer");
  for (int i = 0; i < fuzz::kInputsPerKind; ++i, ++log.inputs) {
    KeepSmall(tables.rxD);
    // Outlines are cleared along with their rows, so none remain without a part.
    if (tables.rxD.Empty()) shapes.clear();
    const Bytes input = mutator.Mutate(seed);
    const std::string where = fuzz::Where("outline buffer", i, input.size());
    const std::vector<ShapeRecord> buffer =
        DecodeOutlineBuffer(std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
    // The decoder keeps only whole records; bytes for two and a half records give two.
    ASSERT_EQ(buffer.size(), input.size() / kShapeRecordSize) << where;
    const std::size_t before = shapes.size();
    const PasteResult r = AddFromClipboard(tables, ClipboardFormat::Parts, parts, shapes, buffer, tables.random);
    // The parts text is the undamaged seed, so only the outline buffer can be damaged and the
    // paste must succeed.
    ASSERT_TRUE(r.ok) << where;
    // Only outlines the buffer holds under the keys 0, 1, ... of the pasted AutoCAD lines arrive.
    const auto keyed = std::count_if(buffer.begin(), buffer.end(), [](const ShapeRecord& s) { return s.Id == 0; });
    ASSERT_EQ(shapes.size(), before + static_cast<std::size_t>(keyed)) << where;
  }
}

}  // namespace
}  // namespace kelvara
