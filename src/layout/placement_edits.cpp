/*
 * Edits a LayoutSlot by hand. A drag begins with StartDragFromSheet or StartDragFromPanel,
 * SheetAccepts stores the hovered free rectangle in the DragState, and Drop finishes through
 * TakePartOff and PutPartOn. A repetition sheet (CopyOf t, no parts, Copies 0) mirrors sheet t:
 * each part taken off or put on t also moves one copy of the same part row (NC) on every
 * repetition. The repetition's PlacedCount stays 0, so it remains a repetition. Parts share state
 * with sheets through Placed, Sheet and Serial, and sheets keep PlacedCount, Used and FreeArea.
 */
#include "layout/placement_edits.h"

#include <algorithm>

#include "core/rounding.h"
#include "layout/free_rect.h"

namespace kelvara {
namespace {

bool ValidMaterial(const LayoutSlot& slot, int m) { return m >= 0 && m < slot.MaterialCount(); }

bool ValidSheet(const LayoutSlot& slot, int m, int s) {
  return ValidMaterial(slot, m) && s >= 0 && s < static_cast<int>(slot.LayoutSheets[m].size());
}

}  // namespace

bool InsideUsableArea(const List& sheet, const SheetPixel& p) {
  const double s = p.scale;
  // The trims are scaled to pixels and the comparisons are strict. With TL 10 and scale 0.5, cx
  // must be above 5.
  return p.cx > sheet.TL * s && p.cx < p.width - sheet.TR * s && p.cy > sheet.TT * s && p.cy < p.height - sheet.TB * s;
}

double PixelToLength(double pixels, double scale, int decimals) {
  // A zero, negative or NaN scale gives 0 instead of dividing.
  if (!(scale > 0)) return 0;
  return RoundTo(pixels / scale, decimals);
}

Detail* FindPart(LayoutSlot& slot, int material, std::int32_t serial) {
  if (!ValidMaterial(slot, material)) return nullptr;
  for (Detail& d : slot.LayoutDetails[material])
    if (d.Serial == serial) return &d;
  return nullptr;
}

const Detail* FindPart(const LayoutSlot& slot, int material, std::int32_t serial) {
  // The const overload reuses the mutable search, which changes nothing.
  return FindPart(const_cast<LayoutSlot&>(slot), material, serial);
}

// This counts over every material, not just one.
int UnplacedCount(const LayoutSlot& slot, int nc) {
  int n = 0;
  for (const auto& parts : slot.LayoutDetails)
    for (const Detail& d : parts)
      if (d.Placed == 0 && d.NC == nc) ++n;
  return n;
}

bool IsRepetitionOf(const std::vector<List>& sheets, int sheet, int t) {
  // A sheet is never its own repetition, and out-of-range indices are not repetitions.
  if (sheet == t || sheet < 0 || t < 0 || sheet >= static_cast<int>(sheets.size()) || t >= static_cast<int>(sheets.size()))
    return false;
  const List& r = sheets[sheet];
  return r.NC == sheets[t].NC && r.CopyOf == t && r.Used == 1 && r.PlacedCount == 0 && r.Copies == 0;
}

DragState StartDragFromSheet(const LayoutSlot& slot, int material, std::int32_t serial, int sheetIndex, bool pictureTurned) {
  DragState d;
  d.serial = serial;
  d.material = material;
  d.pictureTurned = pictureTurned;
  // An invalid sheet leaves the source as None, so SheetAccepts and Drop both refuse the drag.
  if (!ValidSheet(slot, material, sheetIndex)) return d;
  d.source = DragSourceKind::Sheet;
  d.sourceSheet = sheetIndex;
  d.copies = slot.LayoutSheets[material][sheetIndex].Copies;
  return d;
}

DragState StartDragFromPanel(int material, std::int32_t serial, int unplacedCount, bool pictureTurned) {
  DragState d;
  d.serial = serial;
  d.material = material;
  d.pictureTurned = pictureTurned;
  d.source = DragSourceKind::Panel;
  d.copies = unplacedCount;
  return d;
}

bool SheetAccepts(const LayoutSlot& slot, const std::vector<float>& materialKW, DragState& drag, int targetMaterial,
                  int targetSheet, const SheetPixel& cursor) {
  if (!(cursor.scale > 0) || targetMaterial != drag.material || !ValidSheet(slot, targetMaterial, targetSheet)) return false;
  const List& target = slot.LayoutSheets[targetMaterial][targetSheet];
  if (!InsideUsableArea(target, cursor)) return false;

  // The cursor is converted to length at 5 decimals before the free-rectangle search.
  const double px = PixelToLength(cursor.cx, cursor.scale, 5);
  const double py = PixelToLength(cursor.cy, cursor.scale, 5);
  const double kw = targetMaterial < static_cast<int>(materialKW.size()) ? materialKW[targetMaterial] : 0.0;
  const FreeRect r = FindFreeRect(slot, targetSheet, targetMaterial, kw, px, py);
  // dropRect is rewritten on each test that gets this far, so Drop uses the rectangle from the
  // last hovered test.
  drag.dropRect = {r.x1, r.y1, r.found ? r.Height() : 0.0};
  if (!r.found) return false;

  const Detail* part = FindPart(slot, drag.material, drag.serial);
  if (!part) return false;
  double w = part->W(), h = part->H();
  // A Rotation 1 part is tested as its picture is turned. Other parts use their own W and H.
  if (part->Rotation == 1) {
    w = drag.pictureTurned ? part->Y : part->X;
    h = drag.pictureTurned ? part->X : part->Y;
  }
  if (r.Width() < w || r.Height() < h) return false;

  // Putting a part on a sheet gives a copy to each of the target's Copies. A panel with 2 unplaced
  // copies cannot drop onto a sheet with Copies 3, while a sheet source must match the target's
  // Copies exactly.
  switch (drag.source) {
    case DragSourceKind::Panel: return drag.copies >= target.Copies;
    case DragSourceKind::Sheet: return drag.copies == target.Copies;
    case DragSourceKind::None: return false;
  }
  return false;
}

TakeOffResult TakePartOff(LayoutSlot& slot, int material, int sheetNC, std::int32_t serial) {
  TakeOffResult result;
  if (!ValidMaterial(slot, material)) return result;
  auto& sheets = slot.LayoutSheets[material];
  auto& parts = slot.LayoutDetails[material];
  const int n = static_cast<int>(sheets.size());

  Detail* part = nullptr;
  int e = -1;
  for (int s = 0; s < n && !part; ++s) {
    const List& sh = sheets[s];
    // Only laid-out sheets of this sheet row are searched, and the first one holding the part
    // wins.
    if (sh.NC != sheetNC || sh.Used != 1 || sh.PlacedCount == 0 || sh.Copies == 0) continue;
    for (Detail& d : parts)
      if (d.Placed == 1 && d.Sheet == s && d.Serial == serial) {
        part = &d;
        e = s;
        break;
      }
  }
  if (!part) return result;

  List& sheet = sheets[e];
  sheet.PlacedCount = static_cast<std::uint16_t>(sheet.PlacedCount - 1);
  // Used falls to 0 when the last part leaves.
  sheet.Used = sheet.PlacedCount > 0 ? 1 : 0;
  sheet.FreeArea += part->Area;
  part->Placed = 0;
  // Rotated and NC are saved here so each repetition's copy can be released with the same
  // orientation.
  const std::uint8_t rotated = part->Rotated;
  const std::uint16_t nc = part->NC;
  result.changed = true;
  result.sheet = e;

  // A sheet with Copies below 2 has no repetitions to update.
  if (sheet.Copies >= 2)
    for (int r = 0; r < n; ++r) {
      if (!IsRepetitionOf(sheets, r, e)) continue;
      for (Detail& d : parts)
        if (d.Placed == 1 && d.Sheet == r && d.NC == nc) {
          d.Placed = 0;
          d.Rotated = rotated;
          ++result.repetitions;
          break;
        }
    }
  return result;
}

bool PutPartOn(LayoutSlot& slot, int material, std::int32_t serial, int t, const DropRect& rect, bool pictureTurned,
               std::uint8_t partsLocation) {
  // A negative corner is the DropRect default, meaning no free rectangle was found.
  if (!ValidSheet(slot, material, t) || rect.x1 < 0 || rect.y1 < 0) return false;
  Detail* part = FindPart(slot, material, serial);
  if (!part || part->Placed == 1) return false;
  auto& sheets = slot.LayoutSheets[material];
  auto& parts = slot.LayoutDetails[material];

  part->Placed = 1;
  if (part->Rotation == 1) part->Rotated = pictureTurned ? 1 : 0;
  part->Sheet = t;
  part->PosX = static_cast<float>(rect.x1);
  // With bottom-up placement, the part's bottom sits on the rectangle's bottom. For y1 10, height
  // 50 and H 20, PosY is 40.
  part->PosY = static_cast<float>(partsLocation == 1 ? rect.y1 + rect.height - part->H() : rect.y1);

  List& sheet = sheets[t];
  sheet.PlacedCount = static_cast<std::uint16_t>(sheet.PlacedCount + 1);
  sheet.Used = 1;
  sheet.FreeArea -= part->Area;

  const std::uint16_t nc = part->NC;
  for (int r = 0; r < static_cast<int>(sheets.size()); ++r) {
    if (!IsRepetitionOf(sheets, r, t)) continue;
    // Each repetition takes the first unplaced copy of the same row. If none is left, that
    // repetition gets nothing.
    for (Detail& d : parts)
      if (d.Placed == 0 && d.NC == nc) {
        d.Placed = 1;
        d.Sheet = r;
        break;
      }
  }
  return true;
}

DropResult Drop(LayoutSlot& slot, const DragState& drag, DropTargetKind target, int targetSheet, std::uint8_t partsLocation) {
  DropResult result;
  const int m = drag.material;
  if (drag.source == DragSourceKind::Sheet && target == DropTargetKind::Panel) {
    if (!ValidSheet(slot, m, drag.sourceSheet)) return result;
    // The sheet row (NC) is taken from the drag's source sheet, and TakePartOff then searches that
    // row's sheets for the part.
    const TakeOffResult off = TakePartOff(slot, m, slot.LayoutSheets[m][drag.sourceSheet].NC, drag.serial);
    result.changed = result.takenOff = off.changed;
    result.fromSheet = off.sheet;
  } else if (drag.source == DragSourceKind::Panel && target == DropTargetKind::Sheet) {
    result.changed = result.putOn = PutPartOn(slot, m, drag.serial, targetSheet, drag.dropRect, drag.pictureTurned, partsLocation);
  } else if (drag.source == DragSourceKind::Sheet && target == DropTargetKind::Sheet) {
    // Both halves or neither: the target is checked before the part leaves its sheet.
    if (!ValidSheet(slot, m, drag.sourceSheet) || !ValidSheet(slot, m, targetSheet) || drag.dropRect.x1 < 0 ||
        drag.dropRect.y1 < 0)
      return result;
    const TakeOffResult off = TakePartOff(slot, m, slot.LayoutSheets[m][drag.sourceSheet].NC, drag.serial);
    // If nothing came off, nothing is put on, so the part never ends on two sheets.
    if (!off.changed) return result;
    result.changed = result.takenOff = true;
    result.fromSheet = off.sheet;
    // If the put-on fails, the part stays unplaced. The result then shows takenOff true and putOn
    // false.
    result.putOn = PutPartOn(slot, m, drag.serial, targetSheet, drag.dropRect, drag.pictureTurned, partsLocation);
  }
  return result;
}

bool TurnPart(LayoutSlot& slot, int material, std::int32_t serial, bool pictureTurned) {
  Detail* part = FindPart(slot, material, serial);
  if (!part || part->Rotation != 1) return false;
  part->Rotated = pictureTurned ? 0 : 1;
  return true;
}

bool TurnedPartFits(const LayoutSlot& slot, const std::vector<float>& materialKW, int material, std::int32_t serial) {
  const Detail* part = FindPart(slot, material, serial);
  // A case that cannot be checked counts as fitting.
  if (!part || part->Placed != 1 || !ValidSheet(slot, material, part->Sheet)) return true;
  const List& sheet = slot.LayoutSheets[material][part->Sheet];
  if (sheet.CopyOf >= 0) return true;  // a repetition's parts have no place of their own
  // A negative saw width counts as 0.
  const double k = material < static_cast<int>(materialKW.size()) ? std::max(0.0f, materialKW[material]) : 0.0;
  // The turned part keeps its top-left corner.
  const double x = part->PosX, y = part->PosY, w = part->H(), h = part->W();
  // Only the right and bottom edges can move when the top-left corner stays, so only they are
  // tested against the sheet size minus its trims.
  if (Round3(x + w - (sheet.X - sheet.TR)) > 0 || Round3(y + h - (sheet.Y - sheet.TB)) > 0) return false;
  // Another item within the saw width of the turned rectangle takes its room.
  auto clear = [&](double ox, double oy, double ow, double oh) {
    // Another item is clear when a saw width separates them on any side. An item ending at x 100
    // with k 4 clears a turned part starting at 104, because 100 + 4 - 104 = 0.
    return Round3(ox + ow + k - x) <= 0 || Round3(x + w + k - ox) <= 0 || Round3(oy + oh + k - y) <= 0 ||
           Round3(y + h + k - oy) <= 0;
  };
  for (const Detail& d : slot.LayoutDetails[material])
    if (d.Placed == 1 && d.Sheet == part->Sheet && d.Serial != serial && !clear(d.PosX, d.PosY, d.W(), d.H()))
      return false;
  for (const RestM& o : slot.OffcutLists)
    if (o.Num == material && o.Sheet == part->Sheet && !clear(o.PosX, o.PosY, o.W, o.H)) return false;
  return true;
}

bool ClearSheet(LayoutSlot& slot, int material, int t) {
  if (!ValidSheet(slot, material, t)) return false;
  auto& sheets = slot.LayoutSheets[material];
  auto& parts = slot.LayoutDetails[material];
  List& sheet = sheets[t];
  // The change flag is taken before the reset, so a sheet that was already empty reports no change
  // unless parts or offcuts are released below.
  bool changed = sheet.PlacedCount != 0 || sheet.Used != 0 || sheet.FreeArea != sheet.Area || sheet.OffcutArea != 0;
  sheet.PlacedCount = 0;
  sheet.Used = 0;
  sheet.FreeArea = sheet.Area;
  sheet.OffcutArea = 0;

  auto release = [&](int s) {
    for (Detail& d : parts)
      if (d.Placed == 1 && d.Sheet == s) {
        d.Placed = 0;
        // Released parts also lose their turn.
        d.Rotated = 0;
        changed = true;
      }
  };
  release(t);
  if (sheet.Copies > 1)
    for (int r = 0; r < static_cast<int>(sheets.size()); ++r)
      if (IsRepetitionOf(sheets, r, t)) release(r);

  auto& offcuts = slot.OffcutLists;
  // Walking backwards keeps the remaining indices valid while erasing.
  for (int i = static_cast<int>(offcuts.size()) - 1; i >= 0; --i)
    if (offcuts[i].Sheet == t && offcuts[i].Num == material) {
      offcuts.erase(offcuts.begin() + i);
      changed = true;
    }
  return changed;
}

}  // namespace kelvara
