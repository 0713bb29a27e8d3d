/*
 * Turns a layout slot into pixel rectangles for the diagram page. The longest shown sheet and the
 * client width give a scale. Sheet pictures are set in columns and rows. Parts and offcuts are
 * scaled onto their sheet, and unplaced parts are set in columns by row number. FitZoom reruns the
 * sheet placement at trial zooms to find the largest one that fits a box. PlanPictureTexts decides
 * from measured text sizes which texts a picture can hold and where they go.
 */
#include "ui/diagrams/diagram_geometry.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "layout/offcuts.h"

namespace kelvara {

namespace {

// Pixel positions and sizes stay within what a widget can be, whatever size a row holds.
int ClampPixels(double v) {
  // NaN is the only value that is unequal to itself. It becomes 0 here, because casting NaN to int
  // has no defined result.
  if (!(v == v)) return 0;
  return static_cast<int>(std::clamp(v, -double(kMaxPictureSide), double(kMaxPictureSide)));
}

}  // namespace

// Rounds toward zero, so 3.7 gives 3 and -3.7 gives -3.
int TruncPixels(double v) { return ClampPixels(std::trunc(v)); }

// Under the default rounding mode, halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundPixels(double v) { return ClampPixels(std::nearbyint(v)); }

float DiagramScaleFor(int clientWidth, float maxX, float zoom) {
  // A zero, negative or NaN maxX gives scale 0. Example: clientWidth 840, maxX 2000, zoom 1 gives
  // 800 / 4000 = 0.2 pixels per unit.
  if (!(maxX > 0)) return 0;
  return static_cast<float>(clientWidth - 40) / (2.0f * maxX) * zoom;
}

float LargestSheetLength(const LayoutSlot& slot) {
  float maxX = 0;
  for (int m = 0; m < slot.MaterialCount(); ++m) {
    if (!slot.Active(m)) continue;
    for (const List& s : slot.LayoutSheets[m])
      if (s.Used == 1 && s.PlacedCount != 0) maxX = std::max(maxX, s.X);
  }
  return maxX;
}

DiagramPlan PlaceSheetPictures(const std::vector<SheetSize>& sheets, float maxX, int clientWidth, float zoom) {
  DiagramPlan plan;
  plan.maxX = maxX;
  if (!(maxX > 0)) return plan;
  const float s = DiagramScaleFor(clientWidth, maxX, zoom);
  plan.scale = s;
  // Example: with scale 0.2 and maxX 2000, the widest picture is 400 pixels, so the pitch is 410
  // and the second column starts at x = 420. At zoom 0.5 the pitch is 210, and (840 - 10) / 210
  // gives 3 columns.
  const int pitch = TruncPixels(static_cast<double>(s) * maxX) + 10;
  plan.column1 = pitch + 10;
  plan.columns = std::max(2, pitch > 0 ? (clientWidth - 10) / pitch : 2);
  int column = 0, y = 10, rowHeight = 0, right = 0, bottom = 0;
  for (const SheetSize& sh : sheets) {
    const QRect r(10 + column * pitch, y, TruncPixels(static_cast<double>(sh.X) * s), TruncPixels(static_cast<double>(sh.Y) * s));
    plan.sheets.push_back({sh.material, sh.sheet, r});
    right = std::max(right, r.x() + r.width());
    bottom = std::max(bottom, r.y() + r.height());
    rowHeight = std::max(rowHeight, r.height());
    // When the row is full, the next row starts 10 pixels below the tallest picture of this row.
    if (++column == plan.columns) {
      column = 0;
      y += rowHeight + 10;
      rowHeight = 0;
    }
  }
  // Extent is a 10-pixel margin past the farthest right and bottom edges reached by any picture,
  // not just the last row.
  plan.extent = QSize(right + 10, bottom + 10);
  return plan;
}

std::vector<SheetSize> ShownSheetSizes(const LayoutSlot& slot) {
  std::vector<SheetSize> sizes;
  for (int m = 0; m < slot.MaterialCount(); ++m) {
    if (!slot.Active(m)) continue;
    const auto& sheets = slot.LayoutSheets[m];
    for (int k = 0; k < static_cast<int>(sheets.size()); ++k)
      if (ShownSheet(sheets[k])) sizes.push_back({m, k, sheets[k].X, sheets[k].Y});
  }
  return sizes;
}

DiagramPlan PlanDiagramPage(const LayoutSlot& slot, int clientWidth, float zoom) {
  return PlaceSheetPictures(ShownSheetSizes(slot), LargestSheetLength(slot), clientWidth, zoom);
}

float FitZoom(const std::vector<SheetSize>& sheets, float maxX, QSize box) {
  auto fits = [&](float zoom) {
    const QSize e = PlaceSheetPictures(sheets, maxX, box.width(), zoom).extent;
    return e.width() <= box.width() && e.height() <= box.height();
  };
  if (sheets.empty() || !(maxX > 0)) return 1.0f;
  // The largest zoom in hundredths whose pictures fit the box, by halving the range.
  int lo = 1, hi = 1000;
  // When even 0.01 does not fit, 0.01 is returned anyway, so the result is never below it.
  if (!fits(0.01f)) return 0.01f;
  while (lo < hi) {
    // Rounding mid up means lo rises on every fit, so the loop ends with lo == hi after about ten
    // trial placements.
    const int mid = (lo + hi + 1) / 2;
    if (fits(mid / 100.0f)) lo = mid;
    else hi = mid - 1;
  }
  return lo / 100.0f;
}

QRect PartPictureRect(const Detail& part, float scale) {
  const double s = scale;
  return QRect(TruncPixels(part.PosX * s), TruncPixels(part.PosY * s), TruncPixels(part.W() * s),
               TruncPixels(part.H() * s));
}

QRect OffcutPictureRect(const RestM& offcut, float scale) {
  const double s = scale;
  return QRect(RoundPixels(offcut.PosX * s), RoundPixels(offcut.PosY * s), RoundPixels(offcut.W * s),
               RoundPixels(offcut.H * s));
}

std::vector<UnplacedPlace> PlanUnplacedPanel(const LayoutSlot& slot, float scale) {
  std::vector<UnplacedPlace> places;
  const double s = scale;
  auto columnWidth = [s](const Detail& d) {
    // A part with any rotation may be drawn turned, so its column is as wide as the larger of its
    // two clamped sides.
    const int w = std::min(TruncPixels(d.X * s), kMaxUnplacedSide);
    return d.Rotation != 0 ? std::max(w, std::min(TruncPixels(d.Y * s), kMaxUnplacedSide)) : w;
  };
  int x = 5, y = 2, currentNC = -1, currentWidth = 0;
  bool first = true;
  for (int m = 0; m < slot.MaterialCount(); ++m) {
    // The parts of a material without sheets are shown too: they were laid out nowhere.
    if (!slot.Active(m) && !slot.LayoutSheets[m].empty()) continue;
    const auto& parts = slot.LayoutDetails[m];
    // The joint rotation of a material comes from its first placed Rotation 2 part. It stays 0
    // when there is none, and then no unplaced part is turned.
    int joint = 0;
    for (const Detail& d : parts)
      if (d.Placed == 1 && d.Rotation == 2) {
        joint = d.Rotated;
        break;
      }
    for (const Detail& d : parts) {
      if (d.Placed != 0) continue;
      if (first) {
        currentNC = d.NC;
        currentWidth = columnWidth(d);
        first = false;
      }
      if (d.NC == currentNC) {
        // For the first part y goes from 2 to 5. Each further copy of the same row drops 3 pixels,
        // so the copies overlap like a fanned stack.
        y += 3;
      } else {
        // A new row number opens a new column 5 pixels right of the previous column's width.
        // currentNC carries over between materials.
        x += currentWidth + 5;
        y = 5;
        currentNC = d.NC;
        currentWidth = columnWidth(d);
      }
      // A turned picture swaps width and height.
      const bool turned = d.Rotation == 2 && joint == 1;
      const int w = std::min(TruncPixels(d.X * s), kMaxUnplacedSide), h = std::min(TruncPixels(d.Y * s), kMaxUnplacedSide);
      places.push_back({m, d.Serial, turned ? QRect(x, y, h, w) : QRect(x, y, w, h), turned});
    }
  }
  return places;
}

PictureTextPlan PlanPictureTexts(QSize picture, QSize number, QSize horizontal, QSize vertical, bool turned) {
  PictureTextPlan plan;
  const int w = picture.width(), h = picture.height();
  // The number must fit strictly inside the picture, or nothing is written at all.
  if (!(number.width() < w && number.height() < h)) return plan;
  plan.number = true;
  const int tw = horizontal.width(), th = horizontal.height();
  const int vw = vertical.width(), vh = vertical.height();
  // Both size texts are placed only if three horizontal text heights fit the height and the
  // vertical text fits beside the horizontal one in the width.
  plan.sizes = 3 * th + 5 < h && tw + vh + 10 < w && 3 * vh + 5 < w && vw + 5 < h;
  plan.horizontal = QPoint(w - tw - 3, 2);
  plan.vertical = QPoint(2, h - 3);
  // The number is centred in the picture and moved 10 pixels down when it is drawn turned.
  plan.numberAt = QPoint(w / 2 - number.width() / 2, h / 2 - number.height() / 2 + (turned ? 10 : 0));
  plan.numberTurned = turned;
  return plan;
}

}  // namespace kelvara
