#include "ui/common/canvas_arc.h"

#include <cmath>
#include <numbers>

namespace kelvara {

void DrawCanvasArc(QPainter& p, const QRectF& box, const QPointF& from, const QPointF& to) {
  const QPointF c = box.center();
  // Angles on the screen, counter-clockwise from 3 o'clock (the screen's Y axis points down).
  const double start = std::atan2(-(from.y() - c.y()), from.x() - c.x()) * 180.0 / std::numbers::pi;
  const double end = std::atan2(-(to.y() - c.y()), to.x() - c.x()) * 180.0 / std::numbers::pi;
  double span = end - start;
  while (span <= 0) span += 360;
  p.drawArc(box, static_cast<int>(std::lround(start * 16)), static_cast<int>(std::lround(span * 16)));
}

}  // namespace kelvara
