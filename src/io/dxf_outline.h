#pragma once
// The outline of an AutoCAD part from a DXF drawing: the polylines of the ENTITIES section
// (LWPOLYLINE, and the older POLYLINE with its VERTEX entities up to SEQEND) read as one closed
// chain of straight segments and bulge arcs, shifted to start at (0, 0), with its copy turned
// by 90 degrees. The text is read as group-code/value pairs: codes with any padding, lines
// ending in LF, CR LF or CR, the fields of an entity in any order.
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "model/shape_record.h"

namespace kelvara {

// More vertices than this and the drawing is refused rather than read.
inline constexpr std::size_t kMaxDxfVertices = 100000;

struct DxfOutline {
  bool ok = false;
  double W = 0, H = 0;  // the bounding rectangle
  // "b" {W, H}, the segments in drawing order, "R", the turned segments, "E"; every record
  // carries the shape id. Empty when the drawing was refused.
  std::vector<ShapeRecord> records;
};

// A drawing without a polyline, with a value that is not a number, cut inside its ENTITIES
// section, of no area, or too large for single precision is refused (ok = false).
DxfOutline ReadDxfOutline(std::istream& in, std::int32_t shapeId);
DxfOutline ReadDxfOutlineFile(const std::string& path, std::int32_t shapeId);

}  // namespace kelvara
