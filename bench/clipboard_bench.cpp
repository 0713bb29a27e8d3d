// What a large clipboard exchange costs: parts rows copied as text and added back.
#include <benchmark/benchmark.h>

#include <string>

#include "io/clipboard_text.h"

namespace kelvara {
namespace {

// Holds everything one clipboard run needs: the job's tables with rows in rxD, the shapes passed
// to the copy and add calls, and the text of one copy of every row.
struct PartsJob {
  Options options;
  MessageTable messages;
  ModelUi ui;
  // Declared after options, messages and ui, so those members are built before the tables are
  // given them; moving this line above them would hand over unconstructed objects.
  JobTables tables{options, messages, ui};
  std::vector<ShapeRecord> shapes;
  std::string text;

  explicit PartsJob(int rows) {
    tables.ResetMaterialNames();
    std::vector<int> all;
    for (int i = 0; i < rows; ++i) {
      tables.rxD.Append();
      // Values repeat with the row number: X runs 100..999, Y 50..749 and Q 1..7; row 905, for
      // example, gets X 105, Y 255 and Q 3.
      tables.rxD.Set("X", 100.0 + i % 900);
      tables.rxD.Set("Y", 50.0 + i % 700);
      tables.rxD.Set("Q", std::int64_t{1 + i % 7});
      tables.rxD.Set("Note", "part " + std::to_string(i));
      tables.rxD.Post();
      all.push_back(i);
    }
    // The text of all rows is kept once, so the add benchmark parses the same input on each
    // iteration.
    text = CopyRows(tables, ClipboardFormat::Parts, all, 0, shapes).text;
  }
};

void BM_CopyParts(benchmark::State& state) {
  PartsJob job(static_cast<int>(state.range(0)));
  // The row indices 0..n-1, the same selection the constructor copied.
  std::vector<int> all(static_cast<std::size_t>(state.range(0)));
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  for (auto _ : state) benchmark::DoNotOptimize(CopyRows(job.tables, ClipboardFormat::Parts, all, 0, job.shapes));
  // The size is whole KiB, rounded down, so text under 1024 bytes shows as 0 KiB.
  state.SetLabel(std::to_string(state.range(0)) + " rows, " + std::to_string(job.text.size() / 1024) + " KiB");
}

void BM_AddPartsFromClipboard(benchmark::State& state) {
  PartsJob job(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Emptying rxD is left out of the timing, so every timed add starts from an empty parts table.
    state.PauseTiming();
    job.tables.rxD.Clear();
    state.ResumeTiming();
    benchmark::DoNotOptimize(AddFromClipboard(job.tables, ClipboardFormat::Parts, job.text, job.shapes, {},
                                              job.tables.random));
  }
  state.SetLabel(std::to_string(state.range(0)) + " rows");
}

// Each benchmark runs at 1000 and 10000 rows, reported in milliseconds.
BENCHMARK(BM_CopyParts)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddPartsFromClipboard)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvara
