#include "ui/acad/outline_picture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/common/canvas_arc.h"

namespace kelvara {
namespace {

// Rounded, halves away from zero; what no picture can hold (outlines from damaged files) is
// kept within reach of the integers.
int R(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::lround(std::clamp(v, -1e7, 1e7)));
}

}  // namespace

bool HasOutline(const std::vector<ShapeRecord>& outline) {
  if (outline.empty() || outline.front().Kind != 'b') return false;
  const ShapeRecord& head = outline.front();
  return std::isfinite(head.W) && std::isfinite(head.H) && head.W > 0 && head.H > 0;
}

QSize OutlinePictureSize(double w, double h, int side) {
  if (!(w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h))) return {side, side};
  int width = R(w * side / h), height = side;
  if (w >= h && width >= side) {
    width = side;
    height = R(width * h / w);
  }
  return {std::max(width, 1), std::max(height, 1)};
}

QImage DrawOutlinePicture(const std::vector<ShapeRecord>& outline, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  if (!HasOutline(outline) || size.isEmpty()) return image;
  const ShapeRecord& head = outline.front();
  const double sx = size.width() / double(head.W), sy = size.height() / double(head.H);
  const int w = size.width(), h = size.height();
  auto point = [&](double x, double y) { return QPoint(R(x * sx), R(h - y * sy)); };
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The pixel positions 0 .. w and 0 .. h land on the centres of the first and the last pixel,
  // so that a smooth pen keeps the edges, lines and arcs alike, inside the picture.
  p.translate(0.5, 0.5);
  p.scale((w - 1.0) / w, (h - 1.0) / h);
  QPen pen(Qt::black, 1);
  pen.setCosmetic(true);
  p.setPen(pen);
  for (auto r = outline.begin() + 1; r != outline.end() && r->Kind != 'R'; ++r) {
    const QPoint a = point(r->X1, r->Y1), b = point(r->X2, r->Y2);
    if (r->Kind == '1') {
      p.drawLine(a, b);
    } else if (r->Kind == '2' || r->Kind == '3') {
      const QPoint low = point(r->CX - r->Radius, r->CY - r->Radius);
      const QPoint high = point(r->CX + r->Radius, r->CY + r->Radius);
      const QRectF box(QPointF(low.x(), high.y()), QPointF(high.x(), low.y()));
      if (r->Kind == '2') DrawCanvasArc(p, box, b, a);
      else DrawCanvasArc(p, box, a, b);
    }
  }
  return image;
}

}  // namespace kelvara
