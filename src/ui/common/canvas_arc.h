#pragma once
// The canvas arc of the outlines of AutoCAD parts: on the ellipse inscribed in `box`,
// counter-clockwise on the screen from the ray through `from` to the ray through `to`, both
// rays from the box's centre; equal rays give the whole ellipse.
#include <QPainter>

namespace kelvara {

void DrawCanvasArc(QPainter& p, const QRectF& box, const QPointF& from, const QPointF& to);

}  // namespace kelvara
