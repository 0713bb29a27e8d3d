#pragma once
// Where the pictures of the diagram page stand, in pixels: the two columns of sheet pictures,
// the parts and offcuts on them, the columns of the unplaced parts panel, and the places of
// the size texts and row number inside a part or offcut picture.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <vector>

#include "engine/layout_model.h"

namespace kelvara {

// Toward zero (parts, sheets) and half to even (offcuts, cut lines).
// The largest side of any picture, and of a picture in the unplaced parts panel (drawn not to
// scale there anyway).
inline constexpr int kMaxPictureSide = 30000;
inline constexpr int kMaxUnplacedSide = 2000;

// Pixels of a length: truncated or rounded, NaN as 0, within +-kMaxPictureSide.
int TruncPixels(double v);
int RoundPixels(double v);

// Pixels per length unit: two columns of the longest sheet fill the client width less 40
// pixels at zoom 1.
float DiagramScaleFor(int clientWidth, float maxX, float zoom);

// The largest X among the laid-out sheets of the active materials; 0 when there is none.
float LargestSheetLength(const LayoutSlot& slot);

struct SheetPlace {
  int material = 0;
  int sheet = 0;  // index within the material
  QRect rect;     // in the diagram box
};

struct DiagramPlan {
  float scale = 0;       // DiagramScale; 0 when nothing is shown
  float maxX = 0;
  int column1 = 0;       // x of the second column
  int columns = 2;
  std::vector<SheetPlace> sheets;
  QSize extent;          // right and bottom end of the pictures plus the 10-pixel margin
};

// A sheet picture to place: its sheet and its length and height.
struct SheetSize {
  int material = 0;
  int sheet = 0;
  float X = 0, Y = 0;
};

// Sheet pictures in columns Trunc(scale * maxX) + 10 pixels apart from x = 10 (the second
// at Trunc(scale * maxX) + 20): two, or as many as the client width holds when the scale is
// small; the first row at y = 10, each further row below the tallest picture of the row above
// plus 10.
DiagramPlan PlaceSheetPictures(const std::vector<SheetSize>& sheets, float maxX, int clientWidth, float zoom);
// The sheets of the slot that get a picture, in material and index order.
std::vector<SheetSize> ShownSheetSizes(const LayoutSlot& slot);
// The pictures of the slot's shown sheets.
DiagramPlan PlanDiagramPage(const LayoutSlot& slot, int clientWidth, float zoom);
// The largest zoom, in hundredths from 0.01 to 10, at which the pictures fit into `box`.
float FitZoom(const std::vector<SheetSize>& sheets, float maxX, QSize box);

// A placed part on its sheet picture (Trunc) and a marked offcut (Round).
QRect PartPictureRect(const Detail& part, float scale);
QRect OffcutPictureRect(const RestM& offcut, float scale);

struct UnplacedPlace {
  int material = 0;
  std::int32_t serial = 0;
  QRect rect;
  bool turned = false;
};

// The pictures of the unplaced parts: one column per part row from the left, copies of a row
// stacked 3 pixels apart; Rotation 2 parts follow the joint rotation of their material. Parts of
// materials without sheets are among them.
std::vector<UnplacedPlace> PlanUnplacedPanel(const LayoutSlot& slot, float scale);

// The texts of a part or offcut picture: the row number (or "R") and the two size texts.
struct PictureTextPlan {
  bool number = false;      // no text at all unless the number fits
  bool sizes = false;       // both size texts or neither
  QPoint horizontal;        // top-left of the horizontal size text
  QPoint vertical;          // start of the upward-reading size text
  QPoint numberAt;          // top-left of the number (start point when turned)
  bool numberTurned = false;
};

// `number`, `horizontal` and `vertical` are the measured sizes (advance, height) of the texts
// as written unturned.
PictureTextPlan PlanPictureTexts(QSize picture, QSize number, QSize horizontal, QSize vertical, bool turned);

}  // namespace kelvara
