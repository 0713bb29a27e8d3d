#pragma once
// AutoCAD parts in the job: "Add AutoCad Part" reads a drawing, the viewer's "Add" appends it
// to the parts table, "Show AutoCad Part" finds the outline of a row again.
#include <cstdint>
#include <string>
#include <vector>

#include "model/job_tables.h"
#include "model/shape_record.h"

namespace kelvara {

// Characters of the parts' NF field.
inline constexpr std::size_t kDrawingNameCapacity = 50;

// Reads the drawing's outline into `dxfSegments` (emptied first) under a key no outline of
// `shapeList` has, and says so on the status bar: "Part from AutoCAD is Loaded. File: "path"",
// or "File is Destroyed "path"" when it is refused (false; `dxfSegments` stays empty).
bool ReadAcadPart(const std::string& path, JobTables& tables, const std::vector<ShapeRecord>& shapeList,
                  std::vector<ShapeRecord>& dxfSegments);

// `AddOutlineRow`: a new part row (PD "A", Fold the key, NF the drawing, X x Y the outline's
// W x H rounded to Decimals) and a copy of the outline at the end of `shapeList`. Nothing
// happens (false) when `dxfSegments` does not start with an outline header.
bool AddOutlineRow(JobTables& tables, std::vector<ShapeRecord>& shapeList, const std::vector<ShapeRecord>& dxfSegments,
                   const std::string& drawing);

// The records of `shapeList` with the key, in list order.
std::vector<ShapeRecord> OutlineOf(const std::vector<ShapeRecord>& shapeList, std::int32_t key);

// The drawing's full name as the NF field keeps it: a name too long for the field keeps its
// end, so that the file's own name survives.
std::string DrawingNameField(const std::string& path);

}  // namespace kelvara
