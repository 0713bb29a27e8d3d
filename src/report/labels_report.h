#pragma once
// Sticker labels: one per placed part copy of the active materials, then one per saved offcut
// copy on pages of their own, three across and twelve down.
#include "report/report_framework.h"
#include "report/report_input.h"

namespace kelvara {

struct LabelGrid {
  static constexpr double kLeft = 60, kWidth = 211.65, kHeight = 75;
  static constexpr int kColumns = 3, kRows = 12;
};

void BuildLabelsReport(ReportFramework& f, const ReportInput& in);

}  // namespace kelvara
