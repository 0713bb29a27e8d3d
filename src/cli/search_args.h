#pragma once
// The level 3 options of "calc" and "bench": --time-limit S and --deterministic.
#include <optional>
#include <string>

#include "core/number_text.h"
#include "engine/job_search.h"
#include "io/batch_job.h"
#include "layout/cut_lines.h"

namespace kelvara::cli {

struct SearchArgs {
  double timeLimit = kDefaultTimeLimit;
  bool deterministic = false;

  // Takes args[i] (and its value) when it is one of the options; `error` is set on a bad value.
  bool Take(const std::vector<std::string>& args, std::size_t& i, std::string& error) {
    const std::string& a = args[i];
    if (a == "--deterministic") {
      deterministic = true;
      return true;
    }
    if (a != "--time-limit") return false;
    const auto v = i + 1 < args.size() ? ParseNumber(args[++i]) : std::nullopt;
    if (!v || !TimeLimitAcceptable(*v))
      error = "--time-limit takes seconds above 0, at most " + std::to_string(static_cast<int>(kMaxTimeLimit));
    else
      timeLimit = *v;
    return true;
  }

  // The budget, the mode and the cut length measure of the layouts.
  SettingsAdjust Adjust() const {
    return [t = timeLimit, d = deterministic](CalculationSettings& s) {
      s.TimeLimit = t;
      s.Deterministic = d;
      s.CutLengthOf = CutLengthMeasure(s.MaterialKW);
    };
  }
};

}  // namespace kelvara::cli
