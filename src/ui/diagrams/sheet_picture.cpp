/*
 * SheetPicture draws one laid-out sheet: it tiles the material's small texture, adds dotted cut
 * lines when ctx_.showCutLines is set, and marks a layout with two or more copies by a red strip
 * on its right edge. Its values come from SheetCopy::Of, while Record() looks the live List record
 * up again by material and index in the viewed slot. Mouse, menu and drag events are not handled
 * here but passed to ctx_.events, and are dropped when that is null.
 */
#include "ui/diagrams/sheet_picture.h"

#include <QContextMenuEvent>
#include <QPaintEvent>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include "ui/diagrams/picture_painting.h"

namespace kelvara {

// Copies the record's values and adds the two percentages of the sheet's area, e.g. FreeArea 500
// of Area 2000 gives FreePercent 25.
SheetCopy SheetCopy::Of(const List& s, int material, int index, const std::string& materialName) {
  SheetCopy c;
  c.material = material;
  c.index = index;
  c.NC = s.NC;
  c.Serial = s.Serial;
  c.PlacedCount = s.PlacedCount;
  c.Copies = s.Copies;
  c.X = s.X;
  c.Y = s.Y;
  c.Area = s.Area;
  c.FreeArea = s.FreeArea;
  c.OffcutArea = s.OffcutArea;
  // A zero area would divide by zero, so both percentages read 0 then.
  c.FreePercent = s.Area != 0 ? s.FreeArea * 100 / s.Area : 0;
  c.OffcutPercent = s.Area != 0 ? s.OffcutArea * 100 / s.Area : 0;
  c.CutLength = s.CutLength;
  c.TL = s.TL;
  c.TT = s.TT;
  c.TR = s.TR;
  c.TB = s.TB;
  c.materialName = materialName;
  c.Note = s.Note;
  return c;
}

SheetPicture::SheetPicture(DiagramContext& ctx, const SheetCopy& copy, QWidget* parent)
    : QWidget(parent), ctx_(ctx), copy_(copy) {
  // The name carries material and index, e.g. material 2, sheet 5 gives "sheet_2_5".
  setObjectName(QStringLiteral("sheet_%1_%2").arg(copy.material).arg(copy.index));
  setAcceptDrops(true);
  setMouseTracking(true);
  // paintEvent fills the whole dirty rectangle with texture, so Qt need not erase the background
  // first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void SheetPicture::TakeCopies(const List& sheet) {
  // Material, index and material name stay as they were; only the values from the record are
  // renewed.
  copy_ = SheetCopy::Of(sheet, copy_.material, copy_.index, copy_.materialName);
}

const List* SheetPicture::Record() const {
  // The lookup runs on every call, so it follows the slot now viewed; either index out of range
  // yields nullptr instead of a bad access.
  const LayoutSlot& slot = ctx_.View();
  if (copy_.material < 0 || copy_.material >= slot.MaterialCount()) return nullptr;
  const auto& sheets = slot.LayoutSheets[copy_.material];
  if (copy_.index < 0 || copy_.index >= static_cast<int>(sheets.size())) return nullptr;
  return &sheets[copy_.index];
}

void SheetPicture::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  // Only the rectangle Qt asks to repaint is tiled.
  TileTexture(p, e->rect(), ctx_.textures.Small(copy_.material));
  if (ctx_.showCutLines) PaintCutLines(p);
  // Two or more copies get a red strip two pixels wide along the right edge.
  if (copy_.Copies >= 2) p.fillRect(QRect(width() - 2, 0, 2, height()), Qt::red);
}

void SheetPicture::PaintCutLines(QPainter& p) const {
  const List* sheet = Record();
  if (!sheet) return;
  // k, the value ctx_.KW gives for this material, shifts each line by half of itself; s turns
  // sheet units into pixels.
  const double k = ctx_.KW(copy_.material);
  const double s = ctx_.scale;
  // With PartsLocation 1 horizontal cuts are moved down by k/2 instead of up.
  const bool bottomUp = ctx_.options.PartsLocation == 1;
  QPen pen(kSkyBlue, 1, Qt::DotLine);
  // A cosmetic pen stays one pixel wide whatever the painter's transform.
  pen.setCosmetic(true);
  // save and restore keep the pen and render hint from leaking into later painting.
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(pen);
  for (const CutLine& c : sheet->Cuts) {
    // A cut with SideL or SideR is drawn as a vertical line at its left or right edge, e.g. SideR,
    // X 100, W 50, k 4, scale 0.5 gives x 148 and pixel 74. SideL wins over SideR; a cut with no
    // side flag draws nothing.
    if (c.SideL || c.SideR) {
      const double x = c.SideL ? c.X - k / 2 : c.X + c.W - k / 2;
      const int px = RoundPixels(x * s);
      p.drawLine(px, RoundPixels(c.Y * s), px, RoundPixels((c.Y + c.H) * s));
    } else if (c.SideT || c.SideB) {
      const int py = RoundPixels((bottomUp ? c.Y + k / 2 : c.Y - k / 2) * s);
      p.drawLine(RoundPixels(c.X * s), py, RoundPixels((c.X + c.W) * s), py);
    }
  }
  p.restore();
}

void SheetPicture::mousePressEvent(QMouseEvent* e) {
  // Every press clears the left-press mark, so a click needs a fresh left press.
  leftPressed_ = false;
  // Only the right button alone with exactly Alt held counts; it is handed on and ends here.
  if (e->button() == Qt::RightButton && e->buttons() == Qt::RightButton && e->modifiers() == Qt::AltModifier) {
    if (ctx_.events) ctx_.events->SheetAltRightPressed(this);
    return;
  }
  if (e->button() == Qt::LeftButton) leftPressed_ = true;
}

void SheetPicture::mouseReleaseEvent(QMouseEvent* e) {
  // A click needs a left press and a left release inside the widget; releasing outside cancels it.
  const bool click = leftPressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
  leftPressed_ = false;
  if (click && ctx_.events) ctx_.events->SheetClicked(this, e->position().toPoint());
}

void SheetPicture::mouseMoveEvent(QMouseEvent*) {
  // With mouse tracking on, this fires on every move, even with no button held.
  if (ctx_.events) ctx_.events->HoverSheet(this);
}

void SheetPicture::contextMenuEvent(QContextMenuEvent* e) {
  // Alt + right button has cleared the sheet already.
  if (e->modifiers() & Qt::AltModifier) return;
  // The menu position is passed in global screen coordinates.
  if (ctx_.events) ctx_.events->SheetMenuRequested(this, e->globalPos());
}

void SheetPicture::dragEnterEvent(QDragEnterEvent* e) {
  // Only the part MIME type is taken on entry; anything else is ignored.
  if (e->mimeData()->hasFormat(kPartMimeType))
    e->acceptProposedAction();
  else
    e->ignore();
}

void SheetPicture::dragMoveEvent(QDragMoveEvent* e) {
  // Whether a drop may land at this point is left to DragOverSheet; ignoring leaves the no-drop
  // cursor.
  if (e->mimeData()->hasFormat(kPartMimeType) && ctx_.events &&
      ctx_.events->DragOverSheet(this, e->position().toPoint()))
    e->acceptProposedAction();
  else
    e->ignore();
}

void SheetPicture::dropEvent(QDropEvent* e) {
  // The drop counts as accepted only when DropOnSheet reports it handled.
  if (e->mimeData()->hasFormat(kPartMimeType) && ctx_.events && ctx_.events->DropOnSheet(this, e->position().toPoint()))
    e->acceptProposedAction();
  else
    e->ignore();
}

}  // namespace kelvara
