// What one refresh of the file manager costs on a large folder of the program's files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "io/folder_listing.h"

namespace kelvara {
namespace {

// range(0) is the file count; range(1), when not zero, turns the name mask on.
void BM_ListFolder(benchmark::State& state) {
  const int files = static_cast<int>(state.range(0));
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kelvara3-bench-listing";
  // Deletes whatever an earlier run left behind, so the folder holds only this run's files.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const char* extensions[] = {".spc", ".spca", ".sl3", ".kw3", ".fr3", ".txt"};
  // The six extensions repeat in turn, and each file holds its own index as text.
  for (int i = 0; i < files; ++i) std::ofstream(folder / ("job" + std::to_string(i) + extensions[i % 6])) << i;
  // Adds one subfolder per hundred files, so 10000 files come with 100 folders.
  for (int i = 0; i < files / 100; ++i) std::filesystem::create_directory(folder / ("folder" + std::to_string(i)));
  FolderFilter filter;
  filter.maskOn = state.range(1) != 0;
  filter.mask = "job1?";
  const std::string path = folder.string() + "/";
  std::size_t rows = 0;
  for (auto _ : state) {
    // The row count from the last iteration goes into the label.
    rows = ListFolder(path, filter).size();
    benchmark::DoNotOptimize(rows);
  }
  state.SetLabel(std::to_string(files) + " files, " + std::to_string(rows) + " rows" + (filter.maskOn ? ", mask" : ""));
  std::filesystem::remove_all(folder);
}
// 1000 and 10000 files without a mask, then 10000 with it.
BENCHMARK(BM_ListFolder)->Args({1000, 0})->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvara
