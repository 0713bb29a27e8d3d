#pragma once
// The layout diagrams report: a scaled drawing of every laid-out sheet with its parts, offcuts,
// edge bands, notes, cut lines and coordinates, in three page styles.
#include "report/report_framework.h"
#include "report/report_input.h"

namespace kelvara {

// Builds the report of `in` into the framework's document with its print style (1 one diagram
// per page, 2 two per page and an appendix of tables, 3 the '"Kelvara 1" Style' page). Style 3
// turns the printer to landscape; style 2 keeps the orientation it found. Nothing is built when
// no sheet carries placed parts. Sorts the part arrays by row number for the style 2 appendix.
void BuildDiagramsReport(ReportFramework& f, ReportInput& in);

// The scale of a sheet of length x width in the room aw x ah: report units per layout unit and
// the drawn size. `widthCheck` false leaves out the width limit of a sheet taller than wide.
struct SheetScale {
  float s = 0;
  double w = 0, h = 0;
};
SheetScale ScaleSheet(double length, double width, double aw, double ah, bool widthCheck = true);

}  // namespace kelvara
