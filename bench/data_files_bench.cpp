// What one autosave costs: the job and its lists written back to the program folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "model/data_files.h"
#include "model/job_tables.h"
#include "model/messages.h"
#include "model/settings_store.h"

namespace kelvara {
namespace {

// Builds one job of `rows` rows, then times SaveAll on it repeatedly; the same rows are written on
// every iteration.
void BM_SaveAllOfAJob(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  // A fixed folder under the system temp directory, created here and removed after the run.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kelvara3-bench-save";
  std::filesystem::create_directories(folder);
  Options options;
  MessageTable messages;
  ModelUi ui;
  JobTables tables(options, messages, ui);
  // Kept with a trailing slash, the form ProgramFolderChoice gives the program folder.
  tables.programFolder = folder.string() + "/";
  std::vector<ShapeRecord> shapes;
  MemorySettingsStore settings;
  DataFiles files(tables, shapes, settings);
  files.FillMaterialBoxes();
  for (int i = 0; i < rows; ++i) {
    // Every tenth row goes to rxM and the others to rxD, so 1000 rows give 100 and 900.
    Table& t = i % 10 == 0 ? tables.rxM : tables.rxD;
    t.Append();
    t.Set("X", 100.0 + i % 900);
    t.Set("Y", 50.0 + i % 700);
    t.Set("Q", std::int64_t{1 + i % 7});
    t.Set("Note", "row " + std::to_string(i));
    t.Post();
  }
  // Only whether the save succeeded is kept, and only so the call is not optimized away.
  for (auto _ : state) benchmark::DoNotOptimize(files.SaveAll().ok());
  state.SetLabel(std::to_string(rows) + " rows");
  // Runs after the timing loop, so deleting the files is never measured.
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveAllOfAJob)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvara
