#pragma once
// The picture of the AutoCAD part viewer: the size an outline gets in a square of `side`
// pixels, and the outline drawn into it with the drawing's Y axis pointing up.
#include <QImage>
#include <QSize>
#include <vector>

#include "model/shape_record.h"

namespace kelvara {

// The outline starts with a "b" header of a width and a height above 0.
bool HasOutline(const std::vector<ShapeRecord>& outline);

// W >= H: the full width, height R(side x H / W); otherwise the full height, width
// R(W x side / H). R rounds halves away from zero.
QSize OutlinePictureSize(double w, double h, int side);

// `outline` starts with its "b" header; the records after it up to the first "R" (the turned
// copy is never drawn), smooth, black on white. An empty outline gives a white picture.
QImage DrawOutlinePicture(const std::vector<ShapeRecord>& outline, QSize size);

}  // namespace kelvara
