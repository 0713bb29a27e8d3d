// "bench DIR": every ".tc3" job of a folder with the default options, sheets and seconds per
// file and in total, and the ratio to the best known results of the folder's index.csv.
#include <filesystem>

#include "cli/command_registry.h"
#include "cli/search_args.h"
#include "core/number_text.h"
#include "io/batch_job.h"

namespace kelvara::cli {
namespace {

// The usage line given to the command registry.
constexpr const char* kUsage = "bench DIR [--level L] [--direction D] [--time-limit S] [--deterministic] [--oriented] [--seed N] [--json]";

// Returns 2 on argument errors, 1 if any file failed and 0 otherwise.
int Bench(const Args& args, std::ostream& out, std::ostream& err) {
  std::string folder;
  BenchOptions options;
  bool json = false;
  SearchArgs search;
  // Every argument error goes to `err` with this prefix and exit code 2.
  auto fail = [&](const std::string& what) {
    err << "kelvara3-cli bench: " << what << "\n";
    return 2;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string error;
    // Arguments that SearchArgs takes are handled first; if it reports an error, the command stops
    // with code 2.
    if (search.Take(args, i, error)) {
      if (!error.empty()) return fail(error);
    } else if (a == "--json") {
      json = true;
    } else if (a == "--oriented") {
      options.oriented = true;
    } else if (a == "--level" || a == "--direction" || a == "--seed") {
      if (i + 1 >= args.size()) return fail(a + " needs a value");
      // The value is the next argument, consumed by ++i; text that is not a number leaves `v`
      // empty.
      const auto v = ParseInteger(args[++i]);
      if (a == "--seed") {
        // 0xFFFFFFFF is 4294967295, the largest value a uint32 can hold.
        if (!v || *v < 0 || *v > 0xFFFFFFFFll) return fail("--seed takes a whole number from 0 to 4294967295");
        options.seed = static_cast<std::uint32_t>(*v);
      } else if (a == "--level") {
        if (!v || *v < 0 || *v > kCalcLevelMaximum) return fail("--level takes 0, 1, 2 or 3");
        options.CalcLevel = static_cast<int>(*v);
      } else {
        if (!v || *v < 0 || *v > 2) return fail("--direction takes 0, 1 or 2");
        options.FirstCutDirection = static_cast<int>(*v);
      }
    } else if (a.rfind("--", 0) == 0) {
      return fail("unknown argument '" + a + "'");
    } else if (folder.empty()) {
      folder = a;
    } else {
      return fail("one DIR only");
    }
  }
  if (folder.empty()) return fail("DIR is required");
  // Taken after every argument has been read.
  options.adjust = search.Adjust();
  std::error_code ec;
  // The error_code form does not throw; a missing path and a path that is not a folder both end
  // here.
  if (!std::filesystem::is_directory(folder, ec)) return fail("no folder '" + folder + "'");

  // Text output prints each file as soon as it finishes and flushes it; JSON output waits for the
  // whole report.
  const BenchReport report = RunBench(folder, options, [&](const BenchFile& f) {
    if (!json) {
      WriteBenchFileText(out, f);
      out.flush();
    }
  });
  if (json) WriteBenchJson(out, report);
  else WriteBenchTotalsText(out, report);
  // The totals are written before any failed file turns the exit code into 1.
  for (const BenchFile& f : report.files)
    if (!f.ok) return 1;
  return 0;
}

// A namespace-scope object, so the command is registered during static initialisation.
const RegisterCommand kRegister("bench", kUsage, Bench);

}  // namespace
}  // namespace kelvara::cli
