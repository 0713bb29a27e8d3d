/*
 * Moves AutoCAD part outlines between drawing files, the shape list and the parts table.
 * ReadAcadPart reads a drawing into records under a key from OutlineKeys. AddOutlineRow then turns
 * those records into a parts-table row and appends them to the shape list. OutlineOf finds a row's
 * records again by that key.
 */
#include "io/acad_part.h"

#include "core/cp1251.h"
#include "core/rounding.h"
#include "io/dxf_outline.h"
#include "io/file_messages.h"
#include "io/outline_keys.h"

namespace kelvara {

bool ReadAcadPart(const std::string& path, JobTables& tables, const std::vector<ShapeRecord>& shapeList,
                  std::vector<ShapeRecord>& dxfSegments) {
  dxfSegments.clear();
  OutlineKeys keys(tables.random, shapeList);
  DxfOutline outline = ReadDxfOutlineFile(path, keys.Draw());
  if (!outline.ok) {
    tables.ui.ShowFailure(tables.messages.Msg(Message::FileIsDestroyed) + " " + Quoted(path));
    return false;
  }
  dxfSegments = std::move(outline.records);
  tables.ui.ShowSuccess(tables.messages.Msg(Message::AcadPartLoaded) + Quoted(path));
  return true;
}

bool AddOutlineRow(JobTables& tables, std::vector<ShapeRecord>& shapeList, const std::vector<ShapeRecord>& dxfSegments,
                   const std::string& drawing) {
  // The first record must be the outline header ('b'). Its Id becomes the row's Fold key, and its
  // W and H become the part's size.
  if (dxfSegments.empty() || dxfSegments.front().Kind != 'b') return false;
  const ShapeRecord& head = dxfSegments.front();
  Table& d = tables.rxD;
  if (d.state() != TableState::Browse) d.Post();
  d.Append();
  d.Set("PD", std::string("A"));
  d.Set("Fold", static_cast<std::int64_t>(head.Id));
  d.Set("NF", DrawingNameField(drawing));
  d.Set("NameE", std::string());
  d.Set("X", RoundTo(head.W, tables.options.Decimals));
  d.Set("Y", RoundTo(head.H, tables.options.Decimals));
  d.Post();
  shapeList.insert(shapeList.end(), dxfSegments.begin(), dxfSegments.end());
  return true;
}

std::vector<ShapeRecord> OutlineOf(const std::vector<ShapeRecord>& shapeList, std::int32_t key) {
  std::vector<ShapeRecord> out;
  for (const ShapeRecord& s : shapeList)
    if (s.Id == key) out.push_back(s);
  return out;
}

std::string DrawingNameField(const std::string& path) {
  const std::size_t length = Utf8Length(path);
  if (length <= kDrawingNameCapacity) return path;
  // Counts characters as UTF-8, not bytes: a 60-character path drops its first 10 characters and
  // keeps the last 50.
  return path.substr(Utf8Left(path, length - kDrawingNameCapacity).size());
}

}  // namespace kelvara
