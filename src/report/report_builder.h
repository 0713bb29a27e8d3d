#pragma once
// One build of a report as the report window does it when it opens.
#include "report/report_framework.h"
#include "report/report_input.h"

namespace kelvara {

// Turns the printer by report kind (summary landscape, labels portrait, diagrams as it is),
// fills the edge band legend from the slot and builds the report of the framework's kind.
void BuildReport(ReportFramework& f, ReportInput& in);

}  // namespace kelvara
