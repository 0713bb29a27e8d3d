#pragma once
// Rows of framed cells flowing down the pages of a report.
#include <initializer_list>
#include <string>

#include "report/report_framework.h"

namespace kelvara {

struct TableCell {
  double width = 0;
  std::string text;
  HAlign align = HAlign::Center;
  bool wordWrap = true;
};

class TableWriter {
 public:
  TableWriter(ReportFramework& f, ReportColor frame) : f_(f), frame_(frame) {}

  // A bold heading at (5, cursor y) over `width` x `height`; the cursor moves down `advance`.
  void Heading(const std::string& text, double width, double height = 20, double size = 10, double advance = 20);
  // One framed cell at the cursor, which moves right by its width.
  TextBox& Cell(double height, const TableCell& cell);
  // A row of cells; then the cursor returns to x = 5, moves down by the height and a new page
  // starts when the room is used up.
  void Row(double height, std::initializer_list<TableCell> cells);
  void EndRow(double height);

 private:
  ReportFramework& f_;
  ReportColor frame_;
};

}  // namespace kelvara
