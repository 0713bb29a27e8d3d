#pragma once
// The distance frame list of glass units: grouped by customer or order number, the frame sizes
// of every unit and the cost of its spacer frames from the price table.
#include <string>
#include <vector>

#include "model/job_tables.h"
#include "report/report_framework.h"

namespace kelvara {

struct GlassUnitRow {
  int record = 0;  // 1-based position in the parts table
  std::string NameE, Zakaz, DateO, Note, NoteG, Dist1, Dist2;
  double X = 0, Y = 0;
  int Q = 0;
  std::string XText, YText, QText;
};

struct FramePrice {
  std::string NDist;
  double PD = 0;  // per metre
  double PU = 0;  // per corner
};

struct DistanceInput {
  std::vector<GlassUnitRow> rows;
  std::vector<FramePrice> prices;
  float FrameThickness2 = 0, FrameThickness3 = 0;
  int PartsLinearFactor = 1, PartsLinearDecimals = 0;
  bool byCustomer = false;  // group on the customer, otherwise on the order number
  std::string today;        // short date
};

// The frames of one unit: the dashes of its formula give two glasses (2) or three (4).
struct FrameCost {
  int dashes = 0;
  double t = 0;       // frame thickness taken off each side pair
  double length = 0;  // metres of frame
  double cost = 0;
};
FrameCost FrameCostOf(const GlassUnitRow& row, const DistanceInput& in);

// The rows of rxD in their order and the RxDist prices, without moving either table.
DistanceInput DistanceInputOf(const JobTables& tables);

void BuildDistanceList(ReportFramework& f, const DistanceInput& in);

}  // namespace kelvara
