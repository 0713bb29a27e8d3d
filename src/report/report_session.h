#pragma once
// A report of a saved layout without a window: what "kelvara3-cli report" and the benchmark do.
#include <string>

#include "report/report_framework.h"
#include "report/report_input.h"

namespace kelvara {

// Date and time for the page header: the system's short date, a space, the long time.
std::string PrintedAtNow();

// The framework settings the options give: print style, page setup and print font.
void ApplyPrintOptions(ReportFramework& f, const Options& o);

}  // namespace kelvara
