/*
 * Copies a part record into PartCopy and shows it as a widget, on a sheet picture or in the
 * unplaced panel. Painting tiles the material's small texture and frames it black or white by the
 * texture's lightness. A plain part then gets an inner indent frame and a drawn part its outline,
 * then the number and sizes. Mouse input goes to the context's event sink: right or middle turns,
 * a left press dragged past the platform distance starts a drag, and other moves hover. Only panel
 * pictures take drops, and only of the part mime type.
 */
#include "ui/diagrams/part_picture.h"

#include <QPaintEvent>
#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "core/rounding.h"
#include "ui/common/canvas_arc.h"

namespace kelvara {

PartCopy PartCopy::Of(const Detail& d, int material, int sheet, const std::string& materialName, float scale) {
  PartCopy c;
  c.Serial = d.Serial;
  c.material = material;
  c.NC = d.NC;
  c.sheet = sheet;
  c.Fold = d.Fold;
  c.Rotation = d.Rotation;
  c.Spare96 = d.Spare96;
  // A sheet of -1 means the unplaced panel.
  c.onSheet = sheet >= 0;
  // Turned only when Rotated is exactly 1.
  c.turned = d.Rotated == 1;
  c.SetZ = d.SetZ;
  c.PD = d.PD;
  c.Note = d.Note;
  c.materialName = materialName;
  c.X = d.X;
  c.Y = d.Y;
  c.scale = scale;
  return c;
}

PartPicture::PartPicture(DiagramContext& ctx, const PartCopy& copy, QWidget* parent)
    : QWidget(parent), ctx_(ctx), copy_(copy) {
  setObjectName(QStringLiteral("part_%1").arg(copy.Serial));
  setMouseTracking(true);
  setContextMenuPolicy(Qt::PreventContextMenu);  // the right button turns; no sheet menu
  setAttribute(Qt::WA_OpaquePaintEvent);
  // On a sheet the sheet picture under it answers a drag; in the panel the picture takes it.
  setAcceptDrops(!copy.onSheet);
}

void PartPicture::Turn() {
  copy_.turned = !copy_.turned;
  // Only the widget's shape swaps; X and Y stay as copied, and Texts swaps them by the turned
  // flag.
  resize(height(), width());
  update();
}

PictureTexts PartPicture::Texts() const {
  const Options& o = ctx_.options;
  PictureTexts t;
  t.number = QString::number(copy_.NC);
  // For X 600 and Y 400 turned, the width text shows 400 and the upward text shows 600, matching
  // the swapped widget.
  const float along = copy_.turned ? copy_.Y : copy_.X;
  const float across = copy_.turned ? copy_.X : copy_.Y;
  t.horizontal = ResultNumber(along, o.PartsLinearFactor, o.PartsLinearDecimals);
  t.vertical = ResultNumber(across, o.PartsLinearFactor, o.PartsLinearDecimals);
  t.turned = copy_.turned;
  return t;
}

PictureTextPlan PartPicture::TextPlan() const {
  // MeasurePictureTexts takes a non-const paint device, hence the cast.
  return MeasurePictureTexts(Texts(), size(), PictureFont(7), const_cast<PartPicture*>(this));
}

void PartPicture::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const bool light = ctx_.textures.Light(copy_.material);
  // Only the exposed area is tiled.
  TileTexture(p, e->rect(), ctx_.textures.Small(copy_.material));
  FrameRect(p, 0, 0, width(), height(), light ? Qt::black : Qt::white);
  const QColor inner = light ? QColor(128, 128, 128) : QColor(192, 192, 192);
  const double s = copy_.scale;
  const double indent = ctx_.options.IndentValue;
  // The indent frame needs a plain part, an indent not zero at two decimals, and SetZ 1. With
  // indent 10 and scale 0.5 on a 100 by 60 picture, it covers pixels 5..94 by 5..54.
  if (!DrawnPart() && RoundTo(indent, 2) != 0 && copy_.SetZ == 1) {
    const int f = static_cast<int>(std::nearbyint(indent * s));
    FrameRect(p, f, f, static_cast<int>(std::nearbyint(width() - indent * s)),
              static_cast<int>(std::nearbyint(height() - indent * s)), inner);
  }
  // The outline is drawn only when Fold names a shape.
  if (DrawnPart() && copy_.Fold != 0) PaintOutline(p, inner);
  p.setFont(PictureFont(7));
  PaintPictureTexts(p, Texts(), size(), light ? Qt::black : Qt::white);
}

void PartPicture::PaintOutline(QPainter& p, const QColor& color) const {
  std::vector<const ShapeRecord*> records;
  // The shape's records in the view's order.
  for (const ShapeRecord& r : ctx_.View().ShapeLists)
    if (r.Id == copy_.Fold) records.push_back(&r);
  // Upright: from the second record up to the first "R"; turned: after it up to "E".
  std::size_t from = 1, to = records.size();
  std::size_t firstR = records.size();
  for (std::size_t i = 0; i < records.size(); ++i)
    if (records[i]->Kind == 'R') {
      firstR = i;
      break;
    }
  // With no "R" record, firstR equals the count: upright draws all from the second record, while
  // turned starts past the end and draws nothing.
  if (copy_.turned) {
    from = firstR + 1;
    to = records.size();
    for (std::size_t i = from; i < records.size(); ++i)
      if (records[i]->Kind == 'E') {
        to = i;
        break;
      }
  } else {
    to = firstR;
  }
  const double s = copy_.scale;
  // Shape coordinates shift by the indent only when SetZ is 1, then scale. y is flipped because
  // shape y grows upward: with scale 0.5, shift 10 and height 60, y 20 lands at 60 - 15 = 45.
  const double i0 = copy_.SetZ == 1 ? ctx_.options.IndentValue : 0.0;
  const int h = height();
  auto px = [&](double x) { return static_cast<int>(std::nearbyint((x + i0) * s)); };
  auto py = [&](double y) { return h - static_cast<int>(std::nearbyint((y + i0) * s)); };
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(color, 0));
  p.setBrush(Qt::NoBrush);
  for (std::size_t k = from; k < to && k < records.size(); ++k) {
    const ShapeRecord& r = *records[k];
    // Kind "1" is a straight line. "2" and "3" are arcs in the square around their circle, with
    // kind "2" passing the end points in the swapped order.
    if (r.Kind == '1') {
      p.drawLine(px(r.X1), py(r.Y1), px(r.X2), py(r.Y2));
    } else if (r.Kind == '2' || r.Kind == '3') {
      const int left = static_cast<int>(std::nearbyint((r.CX + i0) * s - r.Radius * s));
      const int right = static_cast<int>(std::nearbyint((r.CX + i0) * s + r.Radius * s));
      const int top = h - static_cast<int>(std::nearbyint((r.CY + i0) * s + r.Radius * s));
      const int bottom = h - static_cast<int>(std::nearbyint((r.CY + i0) * s - r.Radius * s));
      const QPointF a = r.Kind == '2' ? QPointF(px(r.X2), py(r.Y2)) : QPointF(px(r.X1), py(r.Y1));
      const QPointF b = r.Kind == '2' ? QPointF(px(r.X1), py(r.Y1)) : QPointF(px(r.X2), py(r.Y2));
      DrawCanvasArc(p, QRectF(left, top, right - left, bottom - top), a, b);
    }
  }
  p.restore();
}

void PartPicture::mousePressEvent(QMouseEvent* e) {
  // The press state resets on every press, so a right or middle press never leaves a drag pending.
  leftPressed_ = false;
  if (e->button() == Qt::RightButton || e->button() == Qt::MiddleButton) {
    if (ctx_.events) ctx_.events->PartTurnPressed(this);
    return;
  }
  if (e->button() == Qt::LeftButton) {
    leftPressed_ = true;
    pressAt_ = e->position().toPoint();
  }
}

void PartPicture::mouseMoveEvent(QMouseEvent* e) {
  if (leftPressed_ && (e->buttons() & Qt::LeftButton) &&
      (e->position().toPoint() - pressAt_).manhattanLength() >= QApplication::startDragDistance()) {
    leftPressed_ = false;
    if (ctx_.events) ctx_.events->PartDragStarted(this);
    return;
  }
  // Hover is reported only when no drag began on this move.
  if (ctx_.events) ctx_.events->HoverPart(this);
}

void PartPicture::mouseReleaseEvent(QMouseEvent*) { leftPressed_ = false; }

void PartPicture::dragEnterEvent(QDragEnterEvent* e) {
  // Entering checks only the format. Moving and dropping also need the sink's DragOverPanel or
  // DropOnPanel to agree.
  if (!copy_.onSheet && e->mimeData()->hasFormat(kPartMimeType))
    e->acceptProposedAction();
  else
    e->ignore();
}

void PartPicture::dragMoveEvent(QDragMoveEvent* e) {
  if (!copy_.onSheet && e->mimeData()->hasFormat(kPartMimeType) && ctx_.events && ctx_.events->DragOverPanel())
    e->acceptProposedAction();
  else
    e->ignore();
}

void PartPicture::dropEvent(QDropEvent* e) {
  if (!copy_.onSheet && e->mimeData()->hasFormat(kPartMimeType) && ctx_.events && ctx_.events->DropOnPanel())
    e->acceptProposedAction();
  else
    e->ignore();
}

}  // namespace kelvara
