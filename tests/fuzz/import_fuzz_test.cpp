// Added projects (".spc" with its ".spca"), text imports (".tc3") and previous-generation
// projects (".kelvara2") under damaged input: every mutated copy goes through the command and
// through `inspect`. A refused file adds nothing; an accepted one adds the rows it reports, no
// more than its records or lines, with finite sizes; the command and `inspect` agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "../io/io_tables_fixture.h"
#include "io/file_inspect.h"
#include "io/previous_generation_import.h"
#include "io/project_file.h"
#include "io/text_import.h"
#include "model/job_rows.h"
#include "record_formats.h"
#include "seeds.h"

namespace kelvara {
namespace {

class ImportFuzz : public test::TablesTest {
 protected:
  // The seed job in the tables, imported from its text.
  void ImportSeedJob() {
    test::WriteText(dir / "seed.tc3", fuzz::kJobText);
    ASSERT_TRUE(ImportTextFile(dir / "seed.tc3", tables).ok);
    fuzz::MakeOutlinePart(tables);
  }

  // Empties the tables now and then, so that the loop does not slow down as they grow.
  void KeepSmall() {
    if (tables.rxM.Count() + tables.rxD.Count() < 500) return;
    tables.rxM.Clear();
    tables.rxD.Clear();
    shapes.clear();
  }

  static InspectResult Inspect(const std::string& path) {
    std::ostringstream json;
    return InspectFile(path, json);
  }

  static Bytes Write(const std::string& path, const Bytes& b) {
    test::WriteBytes(path, b);
    return b;
  }

  ::testing::AssertionResult SaneTables() const {
    auto r = fuzz::AllFinite(tables.rxM);
    return r ? fuzz::AllFinite(tables.rxD) : r;
  }

  std::vector<ShapeRecord> shapes;
};

// The rows an import added, checked against what it reported.
struct Growth {
  int sheets, parts;
  std::size_t shapes;
};

TEST_F(ImportFuzz, DamagedProjectFileAddsAllOrNothing) {
  ImportSeedJob();
  const Bytes seed = EncodeProject(tables);
  test::WriteBytes(dir / "p.spca", EncodeOutlines(fuzz::SeedOutline()));
  fuzz::RecordMutator mutator(fuzz::JobFormat(), 4401);
  fuzz::KindLog log(".spc");
  int refusedRows = 0;
  for (int i = 0; i < fuzz::kInputsPerKind; ++i, ++log.inputs) {
    KeepSmall();
    const Bytes input = Write(dir / "p.spc", mutator.Mutate(seed));
    const std::string where = fuzz::Where(".spc", i, input.size());
    const Growth before{tables.rxM.Count(), tables.rxD.Count(), shapes.size()};
    const ImportResult r = AddProject(dir / "p.spc", tables, shapes);
    const bool wholeRecord = input.size() >= kJobRecordSize;
    // A row no job can build refuses the whole file; inspect still shows it.
    bool buildable = true;
    for (std::size_t k = 0; k < input.size() / kJobRecordSize; ++k) {
      const RecordReader rec(input.data() + k * kJobRecordSize, kJobRecordSize);
      if (RecordKind(rec) == kSheetKind) buildable &= SheetRecordWithinLimits(DecodeSheetRecord(rec), options.Decimals);
      if (RecordKind(rec) == kPartKind) buildable &= PartRecordWithinLimits(DecodePartRecord(rec), options.Decimals);
    }
    refusedRows += wholeRecord && !buildable;
    ASSERT_EQ(r.ok, wholeRecord && buildable) << where;
    ASSERT_EQ(Inspect(dir / "p.spc").ok, wholeRecord) << where;
    ASSERT_EQ(tables.rxM.Count(), before.sheets + r.sheetsAdded) << where;
    ASSERT_EQ(tables.rxD.Count(), before.parts + r.partsAdded) << where;
    ASSERT_LE(static_cast<std::size_t>(r.sheetsAdded + r.partsAdded), input.size() / kJobRecordSize) << where;
    ASSERT_LE(shapes.size() - before.shapes, r.ok ? fuzz::SeedOutline().size() : 0) << where;
    ASSERT_TRUE(SaneTables()) << where;
  }
  log.note = "  (" + std::to_string(refusedRows) + " refused for a size or quantity beyond the bounds)";
}

TEST_F(ImportFuzz, DamagedOutlineFileNeverRefusesItsProject) {
  ImportSeedJob();
  test::WriteBytes(dir / "p.spc", EncodeProject(tables));
  const Bytes seed = EncodeOutlines(fuzz::SeedOutline());
  fuzz::RecordMutator mutator(fuzz::ShapeFormat(), 4402);
  fuzz::KindLog log(".spca");
  for (int i = 0; i < fuzz::kInputsPerKind; ++i, ++log.inputs) {
    KeepSmall();
    const Bytes input = Write(dir / "p.spca", mutator.Mutate(seed));
    const std::string where = fuzz::Where(".spca", i, input.size());
    const std::size_t before = shapes.size();
    ASSERT_TRUE(AddProject(dir / "p.spc", tables, shapes).ok) << where;
    ASSERT_TRUE(Inspect(dir / "p.spca").ok) << where;
    ASSERT_LE(shapes.size() - before, input.size() / kShapeRecordSize) << where;
    // Every outline record taken belongs to the AutoCAD part added with it.
    const std::int64_t fold = tables.rxD.IntAt(tables.rxD.Count() - 1, "Fold");
    for (std::size_t k = before; k < shapes.size(); ++k) ASSERT_EQ(shapes[k].Id, fold) << where;
  }
}

TEST_F(ImportFuzz, DamagedTextKeepsTheRowsBeforeTheFault) {
  const std::string seed = fuzz::kJobText;
  fuzz::TextMutator mutator(4403);
  fuzz::KindLog log(".tc3");
  int refused = 0;
  for (int i = 0; i < fuzz::kInputsPerKind; ++i, ++log.inputs) {
    KeepSmall();
    const std::string input = mutator.Mutate(seed);
    test::WriteText(dir / "t.tc3", input);
    const std::string where = fuzz::Where(".tc3", i, input.size());
    const Growth before{tables.rxM.Count(), tables.rxD.Count(), 0};
    ui.errors.clear();
    ui.statuses.clear();
    const ImportResult r = ImportTextFile(dir / "t.tc3", tables);
    refused += !r.ok;
    ASSERT_EQ(tables.rxM.Count(), before.sheets + r.sheetsAdded) << where;
    ASSERT_EQ(tables.rxD.Count(), before.parts + r.partsAdded) << where;
    const auto lines = static_cast<int>(std::count(input.begin(), input.end(), '\n')) + 1;
    ASSERT_LE(r.sheetsAdded + r.partsAdded, lines) << where;
    // A failure is shown once: a line in error in an error box, a text that is no import file
    // (no section line left) in the status bar.
    ASSERT_EQ(ui.errors.size() + ui.statuses.size(), r.ok ? 0u : 1u) << where;
    const InspectResult inspected = Inspect(dir / "t.tc3");
    ASSERT_EQ(inspected.ok, r.ok) << where;
    ASSERT_EQ(inspected.error, r.ok || !r.error.empty() ? r.error : ui.last().text) << where;
    ASSERT_TRUE(SaneTables()) << where;
  }
  log.note = "  (" + std::to_string(refused) + " stopped at a bad line)";
}

TEST_F(ImportFuzz, DamagedPreviousGenerationProjectAddsRowsOfWholeRecords) {
  // Built with the record's own field table: a line before the sections, the sheets tag with
  // the number of decimals, two sheets, the parts tag, three parts.
  RecordSink sink;
  auto add = [&sink](const std::string& text, float x, float y, std::uint16_t q, std::uint8_t rotation) {
    PreviousGenerationRecord p{text, x, y, q, rotation, text.empty() ? "note" : ""};
    FieldWriter w(kPreviousGenerationRecordSize);
    PreviousGenerationFields(w, p);
    sink.Add(w.bytes());
  };
  add("Kelvara 2 project", 0, 0, 0, 0);
  add(kPreviousGenerationSheetsTag, 0, 0, 1, 0);
  add("", 2800, 2070.5f, 3, 0);
  add("", 1830, 2750, 1, 0);
  add(kPreviousGenerationPartsTag, 0, 0, 0, 0);
  add("", 600.5f, 400, 2, 1);
  add("", 300, 200, 10, 0);
  add("", 450, 450, 1, 2);
  const Bytes seed = sink.Release();
  fuzz::RecordMutator mutator(fuzz::PreviousGenerationFormat(), 4404);
  fuzz::KindLog log(".kelvara2");
  for (int i = 0; i < fuzz::kInputsPerKind; ++i, ++log.inputs) {
    KeepSmall();
    const Bytes input = Write(dir / "o.kelvara2", mutator.Mutate(seed));
    const std::string where = fuzz::Where(".kelvara2", i, input.size());
    const Growth before{tables.rxM.Count(), tables.rxD.Count(), 0};
    const ImportResult r = ImportPreviousGenerationFile(dir / "o.kelvara2", tables);
    ASSERT_EQ(tables.rxM.Count(), before.sheets + r.sheetsAdded) << where;
    ASSERT_EQ(tables.rxD.Count(), before.parts + r.partsAdded) << where;
    ASSERT_LE(static_cast<std::size_t>(r.sheetsAdded + r.partsAdded), input.size() / kPreviousGenerationRecordSize)
        << where;
    ASSERT_TRUE(Inspect(dir / "o.kelvara2").ok) << where;
    ASSERT_TRUE(SaneTables()) << where;
  }
}

}  // namespace
}  // namespace kelvara
