/*
 * Puts the page's text boxes that hold more than spaces and line breaks on a grid of distinct tops
 * (rows) and lefts (columns), then lists each box by its row and column index.
 */
#include "report/report_grid.h"

#include <algorithm>

namespace kelvara {
namespace {

constexpr double kSnap = 2;

std::vector<double> Distinct(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  std::vector<double> out;
  for (double x : v)
    if (out.empty() || x - out.back() >= kSnap) out.push_back(x);
  return out;
}

int IndexOf(const std::vector<double>& v, double x) {
  // Picks the last grid value no more than x + 1: with rows {0, 3}, a top of 2.9 maps to row 1 and
  // 1.5 to row 0; a value below the first clamps to 0.
  const auto it = std::upper_bound(v.begin(), v.end(), x + kSnap / 2);
  return std::max(0, static_cast<int>(it - v.begin()) - 1);
}

}  // namespace

PageGrid GridOf(const ReportPage& page) {
  PageGrid g;
  std::vector<const TextBox*> boxes;
  std::vector<double> tops, lefts;
  for (const TextBox* t : TextBoxes(page)) {
    if (PlainText(*t).find_first_not_of(" \r\n") == std::string::npos) continue;
    boxes.push_back(t);
    tops.push_back(t->top);
    lefts.push_back(t->left);
  }
  g.rows = Distinct(tops);
  g.columns = Distinct(lefts);
  for (const TextBox* t : boxes) g.cells.push_back({IndexOf(g.rows, t->top), IndexOf(g.columns, t->left), t});
  std::stable_sort(g.cells.begin(), g.cells.end(), [](const GridCell& a, const GridCell& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  });
  return g;
}

}  // namespace kelvara
