/*
 * Paints the Copy, Cut and Paste icons on a transparent 24 by 24 pixmap with antialiasing. Page
 * draws a white sheet with ruled lines and is used by Copy and Paste: Copy stacks two pages, Cut
 * draws two crossing blades with red rings, Paste draws a board with a clip and a page over it.
 */
#include "ui/files/file_manager_icons.h"

#include <QPainter>
#include <QPixmap>

namespace kelvara {
namespace {

void Page(QPainter& p, QRectF r) {
  p.setPen(QPen(QColor(70, 80, 100), 1.2));
  p.setBrush(Qt::white);
  p.drawRect(r);
  p.setPen(QPen(QColor(150, 160, 180), 1));
  // Lines run every 3 pixels from 3 below the top, inset 2 at each side; a page at top 2, 14 high,
  // gets lines at 5, 8, 11 and 14.
  for (double y = r.top() + 3; y < r.bottom() - 1; y += 3) p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

}  // namespace

QIcon MakeClipboardIcon(ClipboardIcon which) {
  QPixmap pm(24, 24);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  switch (which) {
    case ClipboardIcon::Copy:
      Page(p, QRectF(3, 2, 11, 14));
      // Drawn second, this page covers part of the first.
      Page(p, QRectF(9, 8, 11, 14));
      break;
    case ClipboardIcon::Cut:
      p.setPen(QPen(QColor(60, 60, 70), 1.8, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(7, 2), QPointF(15, 15));
      p.drawLine(QPointF(17, 2), QPointF(9, 15));
      // No brush keeps the two rings hollow.
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(QColor(190, 40, 40), 2));
      p.drawEllipse(QPointF(7.5, 18), 3.5, 3.5);
      p.drawEllipse(QPointF(16.5, 18), 3.5, 3.5);
      break;
    case ClipboardIcon::Paste:
      p.setPen(QPen(QColor(110, 75, 30), 1.2));
      p.setBrush(QColor(205, 160, 95));
      p.drawRoundedRect(QRectF(3, 4, 14, 18), 2, 2);
      p.setBrush(QColor(170, 170, 180));
      p.drawRect(QRectF(7, 2, 6, 4));
      // The page is drawn last so it lies over the board.
      Page(p, QRectF(10, 9, 11, 13));
      break;
  }
  return QIcon(pm);
}

}  // namespace kelvara
