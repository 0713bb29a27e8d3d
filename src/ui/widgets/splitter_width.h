#pragma once
// The width of the first panel of a two-panel splitter, as a page keeps it between runs.
#include <QSplitter>

namespace kelvara {

// 0 when the splitter has not been laid out.
inline int FirstPanelWidth(const QSplitter* s) {
  const QList<int> sizes = s->sizes();
  return sizes.isEmpty() ? 0 : sizes[0];
}

// The first panel gets `width`, the second the rest (600 when the splitter is not laid out yet).
inline void SetFirstPanelWidth(QSplitter* s, int width) {
  int total = 0;
  for (int v : s->sizes()) total += v;
  if (total <= width) total = width + 600;
  s->setSizes({width, total - width});
}

}  // namespace kelvara
