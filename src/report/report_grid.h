#pragma once
// The text boxes of a page laid on a grid of rows (distinct tops) and columns (distinct lefts),
// for the exports into tables and text.
#include <vector>

#include "report/report_document.h"

namespace kelvara {

struct GridCell {
  int row = 0, column = 0;
  const TextBox* box = nullptr;
};

struct PageGrid {
  std::vector<double> rows;     // tops, ascending
  std::vector<double> columns;  // lefts, ascending
  std::vector<GridCell> cells;  // by row, then column; boxes without text left out
};

// Tops and lefts closer than 2 units share a row or column.
PageGrid GridOf(const ReportPage& page);

}  // namespace kelvara
