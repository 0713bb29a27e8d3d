// The program data files under damaged input: each load step reads thousands of mutated copies
// of the file the savers wrote. Loading never fails hard; what it keeps holds finite numbers
// and is a fixed point of saving (saved, loaded and saved again gives the same bytes).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>

#include "../model/data_files_folder.h"
#include "io/text_import.h"
#include "model/job_limits.h"
#include "record_formats.h"
#include "seeds.h"

namespace kelvara {
namespace {

struct DataKind {
  const char* file;
  const fuzz::RecordFormat* format;  // null for a text file
  std::function<void(DataFiles&)> load;
  std::function<bool(DataFiles&)> save;
  // The rows the step fills, for a record file that reports damage; a damaged outline file
  // keeps the list as it was, the others load empty.
  std::function<std::size_t(const FolderSession&)> rows = nullptr;
  bool keepsOnDamage = false;
};

void PrintTo(const DataKind& kind, std::ostream* os) { *os << kind.file; }

class DataFolderFuzz : public testing_folder::DataFolderTest {
 protected:
  // A program folder whose seven files the savers wrote, from a job with rows of every table.
  void WriteSeedFolder() {
    AddPicture("walnut.jpg");
    FolderSession& s = Load();
    s.options.Decimals = 1;
    s.options.CompanyName = "Alpha";
    WriteText("seed.tc3", fuzz::kJobText);
    ASSERT_TRUE(ImportTextFile(Path("seed.tc3"), s.tables).ok);
    std::filesystem::remove(Path("seed.tc3"));
    fuzz::MakeOutlinePart(s.tables);
    s.tables.rxOM.SetAt(0, "KW", 3.2);
    s.tables.rxOM.SetAt(1, "KW", 4.5);
    for (double x : {1200.0, 800.5}) {
      s.tables.rxMat.Append();
      s.tables.rxMat.Set("X", x);
      s.tables.rxMat.Set("Y", 600.0);
      s.tables.rxMat.Set("Q", std::int64_t{3});
      s.tables.rxMat.Set("N", std::string("left over"));
      s.tables.rxMat.Post();
    }
    s.shapeList = fuzz::SeedOutline();
    ASSERT_TRUE(s.files.SaveAll().ok());
  }

  ::testing::AssertionResult SaneTables(const FolderSession& s) const {
    for (const Table* t : {&s.tables.rxM, &s.tables.rxD, &s.tables.rxMat, &s.tables.rxOM})
      if (auto r = fuzz::AllFinite(*t); !r) return r;
    // Sizes are empty or within a job's bounds, quantities within a row's.
    for (const Table* t : {&s.tables.rxM, &s.tables.rxD, &s.tables.rxMat})
      for (int i = 0; i < t->Count(); ++i) {
        for (const char* f : {"X", "Y"})
          if (const double v = t->FloatAt(i, f); !ReadSizeAcceptable(v, v))
            return ::testing::AssertionFailure() << t->name() << " row " << i << " " << f << " = " << v;
        if (const auto q = t->IntAt(i, "Q"); !RowQuantityWithinLimits(q))
          return ::testing::AssertionFailure() << t->name() << " row " << i << " Q = " << q;
      }
    return ::testing::AssertionSuccess();
  }
};

class DataFilesFuzz : public DataFolderFuzz, public ::testing::WithParamInterface<DataKind> {};

TEST_P(DataFilesFuzz, LoadingDamagedCopiesKeepsSaneTables) {
  const DataKind& kind = GetParam();
  WriteSeedFolder();
  FolderSession& s = Load();
  const Bytes seed = Read(kind.file);
  ASSERT_FALSE(seed.empty());
  fuzz::FileMutator mutator(kind.format, 2311);
  fuzz::KindLog log(kind.file);
  int destroyed = 0;
  for (int i = 0; i < fuzz::kInputsPerKind; ++i) {
    const Bytes input = mutator.Mutate(seed);
    Write(kind.file, input);
    const std::size_t rowsBefore = kind.rows ? kind.rows(s) : 0;
    s.ui.statuses.clear();
    kind.load(s.files);
    ++log.inputs;
    const std::string where = fuzz::Where(kind.file, i, input.size());
    ASSERT_TRUE(SaneTables(s)) << where;
    // A file cut inside its first record is damaged: it loads nothing and says so.
    if (kind.rows && !input.empty() && input.size() < kind.format->recordSize) {
      ++destroyed;
      ASSERT_TRUE(HasStatus(Destroyed(kind.file))) << where;
      ASSERT_EQ(kind.rows(s), kind.keepsOnDamage ? rowsBefore : 0) << where;
    }
    ASSERT_TRUE(kind.save(s.files)) << where;
    const Bytes saved = Read(kind.file);
    kind.load(s.files);
    ASSERT_TRUE(kind.save(s.files)) << where;
    ASSERT_EQ(Read(kind.file), saved) << where << ": what was loaded does not save and load back the same";
  }
  if (kind.rows) log.note = "  (" + std::to_string(destroyed) + " cut inside the first record)";
}

const DataKind kDataKinds[] = {
    {"Kelvara3.opt", &fuzz::OptionsFormat(), &DataFiles::LoadOptions, &DataFiles::SaveOptions},
    {"Kelvara3.mtn", nullptr, [](DataFiles& f) { f.LoadMaterialNames(); }, &DataFiles::SaveMaterialNames},
    {"Kelvara3.mkw", &fuzz::SawWidthFormat(), &DataFiles::LoadSawWidths, &DataFiles::SaveSawWidths},
    {"Kelvara3.dat", &fuzz::JobFormat(), &DataFiles::LoadJob, &DataFiles::SaveJob,
     [](const FolderSession& s) { return static_cast<std::size_t>(s.tables.rxM.Count() + s.tables.rxD.Count()); }},
    {"Kelvara3.mat", &fuzz::StoreFormat(), &DataFiles::LoadStorehouse, &DataFiles::SaveStorehouse,
     [](const FolderSession& s) { return static_cast<std::size_t>(s.tables.rxMat.Count()); }},
    {"Kelvara3.dac", &fuzz::ShapeFormat(), &DataFiles::LoadOutlines, &DataFiles::SaveOutlines,
     [](const FolderSession& s) { return s.shapeList.size(); }, true},
    {"Kelvara3.nte", nullptr, &DataFiles::LoadNotes, &DataFiles::SaveNotes},
};

INSTANTIATE_TEST_SUITE_P(Kinds, DataFilesFuzz, ::testing::ValuesIn(kDataKinds),
                         [](const ::testing::TestParamInfo<DataKind>& info) {
                           return std::string(info.param.file).substr(9);  // the extension
                         });

// Every file damaged at once, so that one file's damage meets the others' loading: damaged
// options (decimals, current material) and material names before the job and storehouse.
TEST_F(DataFolderFuzz, WholeFolderDamagedAtOnceLoadsAndSavesBack) {
  WriteSeedFolder();
  std::vector<Bytes> seeds;
  for (const DataKind& kind : kDataKinds) seeds.push_back(Read(kind.file));
  std::vector<fuzz::FileMutator> mutators;
  for (const DataKind& kind : kDataKinds) mutators.emplace_back(kind.format, 2400 + static_cast<std::uint32_t>(mutators.size()));
  fuzz::Rng pick(2399);
  constexpr int kFolders = 400;
  fuzz::KindLog log("whole folder");
  for (int i = 0; i < kFolders; ++i, ++log.inputs) {
    for (std::size_t k = 0; k < seeds.size(); ++k)  // about half the files damaged
      Write(kDataKinds[k].file, pick.OneIn(2) ? mutators[k].Mutate(seeds[k]) : seeds[k]);
    const std::string where = "whole folder input " + std::to_string(i);
    ASSERT_TRUE(SaneTables(Load())) << where;
    ASSERT_TRUE(Session().files.SaveAll().ok()) << where;
    // One more start settles what one file stores differently from another (a material name
    // with a lone CR goes into Kelvara3.mkw as it is, into Kelvara3.mtn with a blank); from
    // then on a start and a save change nothing.
    Load().files.SaveAll();
    std::vector<Bytes> saved;
    for (const DataKind& kind : kDataKinds) saved.push_back(Read(kind.file));
    ASSERT_TRUE(SaneTables(Load())) << where;
    Session().files.SaveAll();
    for (std::size_t k = 0; k < seeds.size(); ++k)
      ASSERT_EQ(Read(kDataKinds[k].file), saved[k]) << where << ": " << kDataKinds[k].file;
  }
}

}  // namespace
}  // namespace kelvara
