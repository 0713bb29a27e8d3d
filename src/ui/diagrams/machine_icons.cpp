/*
 * Draws each machine command's toolbar picture on a transparent 24 by 24 pixmap with antialiasing.
 * The settings icon has two lines with blue knobs, the files icon a pale sheet with a blue zigzag
 * path, and the export icon a gridded table with a green arrow pointing right.
 */
#include "ui/diagrams/machine_icons.h"

#include <QPainter>
#include <QPixmap>

namespace kelvara {

QIcon MakeMachineIcon(MachineIcon which) {
  QPixmap pm(24, 24);
  // The transparent fill leaves everything outside the drawn shapes clear.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink(40, 40, 40), blue(30, 90, 170);
  switch (which) {
    case MachineIcon::CncSettings:  // two switches
      p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(4, 8), QPointF(20, 8));
      p.drawLine(QPointF(4, 16), QPointF(20, 16));
      p.setBrush(blue);
      p.drawEllipse(QPointF(15, 8), 3, 3);
      p.drawEllipse(QPointF(8, 16), 3, 3);
      break;
    case MachineIcon::CncFiles:  // a program sheet with a saw path
      p.setPen(QPen(ink, 1));
      p.setBrush(QColor(250, 250, 240));
      p.drawRect(QRectF(4, 2, 16, 20));
      p.setPen(QPen(blue, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(Qt::NoBrush);
      // Three horizontal passes joined at alternate ends, 10 pixels long and 6 apart.
      p.drawPolyline(QPolygonF({QPointF(7, 6), QPointF(17, 6), QPointF(17, 12), QPointF(7, 12), QPointF(7, 18),
                                QPointF(17, 18)}));
      break;
    case MachineIcon::Export:  // a table with an arrow out
      p.setPen(QPen(ink, 1));
      p.setBrush(QColor(235, 245, 235));
      p.drawRect(QRectF(3, 4, 13, 16));
      for (double y : {9.0, 14.0}) p.drawLine(QPointF(3, y), QPointF(16, y));
      p.drawLine(QPointF(9, 4), QPointF(9, 20));
      p.setPen(QPen(QColor(30, 140, 60), 2.2, Qt::SolidLine, Qt::RoundCap));
      // A shaft from x 13 to 21 at y 12, then two strokes 3 pixels back and 3 up or down for the
      // head.
      p.drawLine(QPointF(13, 12), QPointF(21, 12));
      p.drawLine(QPointF(21, 12), QPointF(18, 9));
      p.drawLine(QPointF(21, 12), QPointF(18, 15));
      break;
  }
  return QIcon(pm);
}

}  // namespace kelvara
