/*
 * Makes the small picture shown under the cursor while a part is dragged. It is a sky-blue pixmap
 * whose longer side is 64 pixels and whose sides keep the part picture's proportions. The copy
 * count sits in the top right corner and nc is drawn in the centre, turned a quarter when the part
 * is turned.
 */
#include "ui/diagrams/drag_image.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/diagrams/picture_painting.h"

namespace kelvara {

// A 200x50 picture gives 64 x round(50*64/200) = 64x16, and 1000x5 gives 64x1, because the shorter
// side is kept at least 1. Negative sides count as 0, an empty picture gives 64x64, and a square
// gives 64x64.
QSize DragImageSize(QSize picture) {
  const int w = std::max(picture.width(), 0), h = std::max(picture.height(), 0);
  const int longer = std::max(w, h), shorter = std::min(w, h);
  if (longer == 0) return QSize(64, 64);
  const int other = std::max(1, static_cast<int>(std::nearbyint(shorter * 64.0 / longer)));
  return w >= h ? QSize(64, other) : QSize(other, 64);
}

QPixmap MakeDragImage(QSize picture, int copies, int nc, bool turned) {
  const QSize size = DragImageSize(picture);
  QPixmap image(size);
  image.fill(kSkyBlue);
  QPainter p(&image);
  p.setFont(PictureFont(8));
  const QFontMetrics fm(p.font(), &image);
  p.setPen(Qt::black);
  const QString count = QString::number(copies);
  // The count starts 7 pixels from the right edge; TextDontClip lets a longer count run past it.
  p.drawText(QRect(QPoint(size.width() - 7, 1), QSize(fm.horizontalAdvance(count), fm.height())),
             Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, count);
  p.setPen(QColor(0, 0, 255));
  const QString number = QString::number(nc);
  const QSize text(fm.horizontalAdvance(number), fm.height());
  // The origin is moved to the centre so that the rotation turns the number about its own middle;
  // -90 degrees makes it read upward.
  p.translate(size.width() / 2.0, size.height() / 2.0);
  if (turned) p.rotate(-90);
  p.drawText(QRect(QPoint(-text.width() / 2, -text.height() / 2), text), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
             number);
  return image;
}

}  // namespace kelvara
