/*
 * Builds one report into the framework by its kind. The distance list needs no layout slot. Every
 * other kind first sets the printer orientation and fills the edge band legend from the slot.
 */
#include "report/report_builder.h"

#include "report/diagrams_report.h"
#include "report/distance_list.h"
#include "report/labels_report.h"
#include "report/summary_report.h"

namespace kelvara {

void BuildReport(ReportFramework& f, ReportInput& in) {
  // The distance list is handled before the slot check, so it is built even without a slot, and it
  // is always portrait.
  if (f.kind == ReportKind::Distance) {
    f.landscape = false;
    BuildDistanceList(f, in.distance);
    return;
  }
  // Without a slot no other kind builds anything, and the document and orientation stay as they
  // were.
  if (!in.slot) return;
  if (f.kind == ReportKind::Summary) f.landscape = true;
  if (f.kind == ReportKind::Labels) f.landscape = false;
  // Fill also clears LabelMark on the active materials' part copies, and it does so before the
  // kind's builder runs.
  f.legend.Fill(*in.slot);
  if (f.kind == ReportKind::Summary) BuildSummaryReport(f, in);
  else if (f.kind == ReportKind::Diagrams) BuildDiagramsReport(f, in);
  else if (f.kind == ReportKind::Labels) BuildLabelsReport(f, in);
}

}  // namespace kelvara
