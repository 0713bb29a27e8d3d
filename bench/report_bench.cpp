// What printing a long job costs: the layout diagrams report of 100 sheets built and painted to
// PDF, and the build alone.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <filesystem>

#include "layout/cut_lines.h"
#include "report/report_builder.h"
#include "report/report_painter.h"

namespace kelvara {
namespace {

// Text needs a QGuiApplication; one for the whole run.
void EnsureGuiApplication() {
  static int argc = 1;
  static char name[] = "kelvara3-bench";
  static char* argv[] = {name, nullptr};
  if (QGuiApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  new QGuiApplication(argc, argv);
}

// `sheets` sheets of 2800 x 2070 with trims of 10, each holding 20 parts of 540 x 500 in a
// 5 x 4 grid with edge bands and notes, and cut lines built.
LayoutSlot HundredSheets(int sheets, std::vector<float>& kw) {
  LayoutSlot slot;
  slot.Reset(1);
  slot.MaterialActive[0] = 1;
  kw = {4};
  for (int k = 0; k < sheets; ++k) {
    List s;
    s.X = 2800, s.Y = 2070, s.TL = s.TT = s.TR = s.TB = 10, s.NC = 1, s.Used = 1, s.Copies = 1, s.PlacedCount = 20;
    s.Area = s.X * s.Y;
    s.FreeArea = s.Area - 20 * 540 * 500;
    slot.LayoutSheets[0].push_back(s);
    for (int i = 0; i < 20; ++i) {
      Detail d;
      d.X = 540, d.Y = 500, d.NC = static_cast<std::uint16_t>(1 + (k * 20 + i) % 300);
      d.Placed = 1, d.Sheet = k, d.PosX = 10 + (i % 5) * 544.0f, d.PosY = 10 + (i / 5) * 504.0f;
      d.Area = d.X * d.Y;
      d.EL = d.ER = 1;
      d.NameEL = "PVC 2 mm", d.NameER = "ABS 0.4 mm", d.NameET = d.NameEB = "-";
      d.Note = "Cabinet side " + std::to_string(i);
      slot.LayoutDetails[0].push_back(d);
    }
  }
  BuildCutLines(slot, kw, 0);
  return slot;
}

ReportDocument Build(LayoutSlot& slot, const std::vector<float>& kw, const MessageTable& messages) {
  ReportInput in;
  in.slot = &slot;
  in.materialKW = kw;
  in.materialNames = {"Chipboard 16 mm"};
  in.showCutLines = true;
  ReportDocument doc;
  ReportFramework f(doc, messages);
  f.printStyle = 1;
  f.headline = "Benchmark job";
  f.printedAt = "01.01.2026 12:00:00";
  BuildReport(f, in);
  return doc;
}

void BM_DiagramsReportToPdf(benchmark::State& state) {
  EnsureGuiApplication();
  std::vector<float> kw;
  LayoutSlot slot = HundredSheets(static_cast<int>(state.range(0)), kw);
  MessageTable messages;
  const std::string path = (std::filesystem::temp_directory_path() / "kelvara3-bench-report.pdf").string();
  for (auto _ : state) {
    const ReportDocument doc = Build(slot, kw, messages);
    if (!WritePdf(doc, path)) state.SkipWithError("cannot write the PDF");
  }
  state.counters["pages"] = static_cast<double>(state.range(0));
  std::filesystem::remove(path);
}
BENCHMARK(BM_DiagramsReportToPdf)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_DiagramsReportBuild(benchmark::State& state) {
  EnsureGuiApplication();
  std::vector<float> kw;
  LayoutSlot slot = HundredSheets(static_cast<int>(state.range(0)), kw);
  MessageTable messages;
  for (auto _ : state) benchmark::DoNotOptimize(Build(slot, kw, messages));
}
BENCHMARK(BM_DiagramsReportBuild)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvara
