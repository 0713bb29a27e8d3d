// "calc INPUT... -o OUT.sl3": builds a job from project, text and previous-generation files in
// the tables of a program folder, calculates it and saves the layout.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "cli/command_registry.h"
#include "cli/folder_args.h"
#include "cli/search_args.h"
#include "core/number_text.h"
#include "engine/layout_model.h"
#include "io/batch_job.h"
#include "io/layout_file.h"
#include "model/data_files_session.h"
#include "model/settings_store.h"

namespace kelvara::cli {
namespace {

// Usage text registered with the command. The option names here must match the ones Parse accepts,
// together with "--time-limit" and "--deterministic", which SearchArgs::Take consumes.
constexpr const char* kUsage =
    "calc INPUT... -o OUT.sl3 [--data-dir DIR] [--level 0|1|2|3] [--time-limit S] [--deterministic] [--direction 0|1|2] [--saw-width K] "
    "[--min-offcut M] [--indent I] [--parts-location 0|1] [--seed N] [--json]";

// The command line after parsing. `seed` stays empty unless --seed is given. `search` holds the
// level 3 budget and mode, which reach the calculation through Adjust().
struct CalcArgs {
  std::vector<std::string> inputs;
  std::string output;
  std::string dataDir;
  CalcOverrides overrides;
  std::optional<std::uint32_t> seed;
  SearchArgs search;
  bool json = false;
};

// Writes one prefixed line and returns false, so each parse branch can end with `return
// Fail(...)`.
bool Fail(std::ostream& err, const std::string& what) {
  err << "kelvara3-cli calc: " << what << "\n";
  return false;
}

// Accepts only a parsed integer from lo to hi inclusive, and leaves `out` untouched otherwise. For
// example, with lo 0 and hi 2, "2" gives 2 and "3" fails.
bool IntIn(const std::string& text, long long lo, long long hi, int& out) {
  const auto v = ParseInteger(text);
  if (!v || *v < lo || *v > hi) return false;
  out = static_cast<int>(*v);
  return true;
}

// Accepts numbers from 0 up to 1e9 and narrows them to float. On failure `out` keeps its value.
bool NonNegative(const std::string& text, float& out) {
  const auto v = ParseNumber(text);
  if (!v || *v < 0 || *v > 1e9) return false;
  out = static_cast<float>(*v);
  return true;
}

// Looks at each argument in turn. --json and the search options are tested before the dash check.
// Any word without a leading "-" is an INPUT. Every other word must be listed in kValued and takes
// the next argument as its value.
bool Parse(const Args& args, CalcArgs& a, std::ostream& err) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--json") {
      a.json = true;
      continue;
    }
    std::string error;
    // Take may advance `i` past the time limit value. A non-empty `error` means the option was
    // recognized but its value was rejected.
    if (a.search.Take(args, i, error)) {
      if (!error.empty()) return Fail(err, error);
      continue;
    }
    // rfind at position 0 only tests the prefix, so a bare "-" falls through to the option checks
    // and is reported as unknown.
    if (arg.rfind("-", 0) != 0) {
      a.inputs.push_back(arg);
      continue;
    }
    static const char* const kValued[] = {"-o", "--data-dir", "--level", "--direction", "--parts-location",
                                          "--saw-width", "--min-offcut", "--indent", "--seed"};
    if (std::find(std::begin(kValued), std::end(kValued), arg) == std::end(kValued))
      return Fail(err, "unknown argument '" + arg + "'");
    // The option is the last word, so there is nothing left to take as its value.
    if (i + 1 >= args.size()) return Fail(err, arg + " needs a value");
    // The pre-increment makes the loop's own ++i skip the value. A value such as "-1" is therefore
    // never mistaken for an option.
    const std::string& v = args[++i];
    int n = 0;
    float f = 0;
    if (arg == "-o") {
      a.output = v;
    } else if (arg == "--data-dir") {
      a.dataDir = v;
    } else if (arg == "--level") {
      if (!IntIn(v, 0, kCalcLevelMaximum, n)) return Fail(err, "--level takes 0, 1, 2 or 3");
      a.overrides.CalcLevel = n;
    } else if (arg == "--direction") {
      if (!IntIn(v, 0, 2, n)) return Fail(err, "--direction takes 0, 1 or 2");
      a.overrides.FirstCutDirection = n;
    } else if (arg == "--parts-location") {
      if (!IntIn(v, 0, 1, n)) return Fail(err, "--parts-location takes 0 or 1");
      a.overrides.PartsLocation = n;
    } else if (arg == "--saw-width") {
      if (!NonNegative(v, f)) return Fail(err, "--saw-width takes a number of 0 or more");
      a.overrides.CommonSawWidth = f;
    } else if (arg == "--min-offcut") {
      if (!NonNegative(v, f)) return Fail(err, "--min-offcut takes a number of 0 or more");
      a.overrides.MinimalOffcut = f;
    } else if (arg == "--indent") {
      if (!NonNegative(v, f)) return Fail(err, "--indent takes a number of 0 or more");
      a.overrides.IndentValue = f;
    } else if (arg == "--seed") {
      const auto s = ParseInteger(v);
      // The range checked here is exactly what fits in uint32. For example, "-1" and "4294967296"
      // are both rejected.
      if (!s || *s < 0 || *s > 0xFFFFFFFFll) return Fail(err, "--seed takes a whole number from 0 to 4294967295");
      a.seed = static_cast<std::uint32_t>(*s);
    } else {
      // Reached only if kValued lists a name that has no branch above.
      return Fail(err, "unknown argument '" + arg + "'");
    }
  }
  if (a.inputs.empty()) return Fail(err, "no INPUT given");
  if (a.output.empty()) return Fail(err, "-o OUT.sl3 is required");
  // With no --data-dir, the folder from KELVARA3_HOME or the executable's folder is used. It must
  // exist as a directory.
  if (a.dataDir.empty()) a.dataDir = DefaultProgramFolder();
  std::error_code ec;
  if (!std::filesystem::is_directory(a.dataDir, ec)) return Fail(err, "no program folder '" + a.dataDir + "'");
  return true;
}

// Returns the newest error status added at index `from` or later, or "" when there is none. For
// example, with 5 statuses before and 3 added, indices 7, 6 and 5 are checked.
std::string LastError(const RecordingUi& ui, std::size_t from) {
  for (std::size_t i = ui.statuses.size(); i > from; --i)
    if (ui.statuses[i - 1].icon == kIconError) return ui.statuses[i - 1].text;
  return {};
}

int Calc(const Args& args, std::ostream& out, std::ostream& err) {
  CalcArgs a;
  if (!Parse(args, a, err)) return 2;

  // The program folder as at start, read only; the job comes from the inputs alone.
  MemorySettingsStore settings;
  FolderSession session(a.dataDir, settings);
  session.Load();
  JobTables& tables = session.tables;
  // These tables are cleared after Load, because Load itself would refill them from the folder.
  tables.rxM.Clear();
  tables.rxD.Clear();
  session.shapeList.clear();
  ApplyCalcOverrides(session.options, a.overrides);

  LayoutModel model;
  // The material count is set before the inputs are added, so the inputs are read against the
  // folder's materials.
  model.MaterialCount = tables.MaterialCount();
  std::string error;
  if (!AddJobInputs(a.inputs, tables, model.ShapeList, error)) {
    err << error << "\n";
    return 2;
  }

  // Only statuses added from here on are searched for the calculation's error.
  const std::size_t before = session.ui.statuses.size();
  // Level 3 tells the best sheet count so far on the error stream; the summary stays alone.
  const CalcOutcome outcome = CalculateTables(tables, model, a.seed, a.search.Adjust(), [&err, json = a.json](int sheets) {
    if (!json) err << "best " << sheets << " sheets\n" << std::flush;
  });
  // A failed calculation exits with 1. Argument, input and save failures exit with 2.
  if (!outcome.ok) {
    err << LastError(session.ui, before) << "\n";
    return 1;
  }
  // A separate mark, so a save failure reports its own error and not an earlier one from the
  // calculation.
  const std::size_t beforeSave = session.ui.statuses.size();
  // Returns the name that was saved, or "" on failure. The error text then comes from the status
  // list.
  const std::string saved = SaveLayout(a.output, model, "", SavedSawWidths(model, tables),
                                       session.messages, session.ui);
  if (saved.empty()) {
    err << "kelvara3-cli calc: " << LastError(session.ui, beforeSave) << "\n";
    return 2;
  }
  if (a.json) {
    WriteCalcSummaryJson(out, outcome);
  } else {
    WriteCalcSummaryText(out, outcome);
    out << "layout " << saved << "\n";
  }
  return 0;
}

const RegisterCommand kRegister("calc", kUsage, Calc);

}  // namespace
}  // namespace kelvara::cli
