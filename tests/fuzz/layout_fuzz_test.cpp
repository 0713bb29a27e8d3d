// Saved layouts (".sl3" of both record sizes, and the ".kw3" beside them) under damaged input:
// every mutated copy is opened as "Open Layout" does and inspected. A refused file changes
// nothing; an opened one gives arrays sized by counts the file can hold, finite sizes, parts on
// sheets that exist and usable saw widths; `inspect` reads whatever the program opens.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "../io/layout_fixture.h"
#include "io/file_inspect.h"
#include "io/layout_file.h"
#include "record_formats.h"

namespace kelvara {
namespace {

using test::kMaterials;

class LayoutFuzz : public ::testing::Test {
 protected:
  void SetUp() override {
    model.MaterialCount = kMaterials;
    model.MaterialKW.assign(kMaterials, 0);
  }

  bool Open() { return LoadLayoutFile(dir / "l.sl3", model, history, headline, messages, ui); }

  static InspectResult Inspect(const std::string& path) {
    std::ostringstream json;
    return InspectFile(path, json);
  }

  // One finite saw width per material; none below 0 when `nonNegative`. The ".kw3" reader refuses
  // negative widths, while a layout's recorded width is taken as it is.
  ::testing::AssertionResult UsableSawWidths(bool nonNegative) const {
    if (model.MaterialKW.size() != static_cast<std::size_t>(kMaterials))
      return ::testing::AssertionFailure() << model.MaterialKW.size() << " saw widths";
    for (float kw : model.MaterialKW)
      if (!std::isfinite(kw) || (nonNegative && kw < 0)) return ::testing::AssertionFailure() << "saw width " << kw;
    return ::testing::AssertionSuccess();
  }

  // The slot on view after an open, against the file it came from.
  ::testing::AssertionResult SaneView(std::size_t records) const {
    const LayoutSlot& v = model.View();
    for (int m = 0; m < kMaterials; ++m) {
      const auto sheets = v.LayoutSheets[m].size();
      if (sheets != static_cast<std::size_t>(model.SheetCounts[m]) ||
          v.LayoutDetails[m].size() != static_cast<std::size_t>(model.DetailCounts[m]))
        return ::testing::AssertionFailure() << "material " << m << ": arrays not of the header counts";
      if (sheets > records || v.LayoutDetails[m].size() > records)
        return ::testing::AssertionFailure() << "material " << m << ": more entries than the file has records";
      for (const List& s : v.LayoutSheets[m])
        if (!std::isfinite(s.X) || !std::isfinite(s.Y) || s.CopyOf < -1 || s.CopyOf >= static_cast<int>(sheets))
          return ::testing::AssertionFailure() << "material " << m << ": a bad sheet";
      for (const Detail& d : v.LayoutDetails[m])
        if (!std::isfinite(d.PosX) || !std::isfinite(d.PosY) || d.Sheet < -1 || d.Sheet >= static_cast<int>(sheets))
          return ::testing::AssertionFailure() << "material " << m << ": a part off the sheets";
    }
    for (const RestM& o : v.OffcutLists)
      if (o.Num >= kMaterials || o.Sheet < 0 || o.Sheet >= static_cast<int>(v.LayoutSheets[o.Num].size()))
        return ::testing::AssertionFailure() << "an offcut off the sheets";
    return ::testing::AssertionSuccess();
  }

  // The records an opened file would need for what its headers promise.
  std::size_t PromisedRecords() const {
    std::size_t n = model.View().OffcutLists.size() + model.View().ShapeLists.size();
    for (int m = 0; m < kMaterials; ++m) n += model.SheetCounts[m] + model.DetailCounts[m];
    return n;
  }

  test::TempDir dir;
  LayoutModel model;
  LayoutHistory history;
  MessageTable messages;
  test::RecordingUi ui;
  std::string headline = "kept";
};

TEST_F(LayoutFuzz, DamagedLayoutOpensWholeOrNotAtAll) {
  // The program's own writer, and the earlier program's shorter records.
  const Bytes seeds[] = {EncodeLayout(test::SampleSlot(), kMaterials, 0, "Job 17: kitchen"),
                         test::SampleFile(0, "", kEarlyLayoutRecordSize)};
  fuzz::RecordMutator mutators[] = {{fuzz::LayoutFormat(kLayoutRecordSize), 5501},
                                    {fuzz::LayoutFormat(kEarlyLayoutRecordSize), 5502}};
  test::WriteBytes(dir / "l.kw3", EncodeSawWidths({1, 2, 3.2f, 4, 0, 6}));
  fuzz::KindLog log(".sl3");
  int opened = 0, promisedMore = 0, negativeSaw = 0;
  for (int i = 0; i < fuzz::kInputsPerKind; ++i, ++log.inputs) {
    const int s = i % 2;
    const Bytes input = mutators[s].Mutate(seeds[s]);
    test::WriteBytes(dir / "l.sl3", input);
    const std::string where = fuzz::Where(".sl3", i, input.size());
    const int writeSlot = model.WriteSlot, viewSlot = model.ViewSlot;
    const auto entries = history.entries();
    const std::string headlineBefore = headline;
    const LayoutSlot* slotBefore = &model.Slot(writeSlot);
    const auto sheetCounts = model.SheetCounts;
    const auto sawWidths = model.MaterialKW;
    LayoutFileData decoded;
    const bool decodes = DecodeLayout(input, kMaterials, decoded) == LayoutReadStatus::Ok;
    const bool ok = Open();
    ASSERT_EQ(ok, decodes) << where;
    if (!ok) {
      ASSERT_EQ(model.WriteSlot, writeSlot) << where;
      ASSERT_EQ(model.ViewSlot, viewSlot) << where;
      ASSERT_EQ(history.entries(), entries) << where;
      ASSERT_EQ(headline, headlineBefore) << where;
      ASSERT_EQ(&model.Slot(writeSlot), slotBefore) << where;
      ASSERT_EQ(model.SheetCounts, sheetCounts) << where;
      ASSERT_EQ(model.MaterialKW, sawWidths) << where;
      continue;
    }
    ++opened;
    ASSERT_EQ(model.ViewSlot, writeSlot) << where;
    // Inspect reads for every material number: records of materials the program no longer has
    // were left out by the open, and may be what is damaged.
    LayoutFileData anyMaterial;
    ASSERT_EQ(Inspect(dir / "l.sl3").ok, DecodeLayout(input, kAnyMaterial, anyMaterial) == LayoutReadStatus::Ok) << where;
    const std::size_t records = input.size() / decoded.recordSize;
    ASSERT_TRUE(SaneView(records)) << where;
    ASSERT_TRUE(UsableSawWidths(model.RecordedSawWidth >= 0)) << where;
    negativeSaw += model.RecordedSawWidth < 0;
    promisedMore += PromisedRecords() > records;
    if (model.WriteSlot == LayoutModel::kLastSlot) model.WriteSlot = 0;  // keep filling fresh slots
  }
  log.note = "  (" + std::to_string(opened) + " opened; " + std::to_string(promisedMore) +
             " promise more records than the file holds, " + std::to_string(negativeSaw) +
             " record a negative saw width)";
}

TEST_F(LayoutFuzz, DamagedSawWidthFileNeverStopsTheLayoutOpening) {
  test::WriteBytes(dir / "l.sl3", EncodeLayout(test::SampleSlot(), kMaterials, 0, ""));
  const Bytes seed = EncodeSawWidths({1, 2, 3.2f, 4, 0, 6});
  fuzz::RecordMutator mutator(fuzz::LayoutSawWidthFormat(), 5503);
  fuzz::KindLog log(".kw3");
  for (int i = 0; i < fuzz::kInputsPerKind; ++i, ++log.inputs) {
    const Bytes input = mutator.Mutate(seed);
    test::WriteBytes(dir / "l.kw3", input);
    const std::string where = fuzz::Where(".kw3", i, input.size());
    ASSERT_TRUE(Open()) << where;
    ASSERT_TRUE(UsableSawWidths(true)) << where;
    ASSERT_TRUE(Inspect(dir / "l.kw3").ok) << where;
    if (model.WriteSlot == LayoutModel::kLastSlot) model.WriteSlot = 0;
  }
}

}  // namespace
}  // namespace kelvara
