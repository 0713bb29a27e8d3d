/*
 * Paints the special grid cells with a QPainter the caller supplies. The drawings place a square
 * at the cell's left (or a centred band square), then elided text to its right. Trim and band
 * lines share one geometry: 17-pixel edges from the square's top-left, with the right line at x +
 * 17 and the bottom one at y + 16.
 */
#include "ui/data/cell_painting.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionButton>

#include "ui/common/icons.h"

namespace kelvara {
namespace {

constexpr int kLineLength = 17;

void TextAt(QPainter& p, const QRect& cell, int dx, const QString& text, const QColor& color) {
  p.setPen(color);
  // Text runs from dx to two pixels short of the right edge, one pixel inside top and bottom. It
  // is cut with an ellipsis when it does not fit.
  const QRect r(cell.left() + dx, cell.top() + 1, cell.width() - dx - 2, cell.height() - 2);
  p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             p.fontMetrics().elidedText(text, Qt::ElideRight, r.width()));
}

}  // namespace

QRect CellSquare(const QRect& cell) {
  // The square's size follows the cell height. For a 20-pixel-high cell at (0, 0), bottom() is 19,
  // so the corners are (2, 2) and (20, 17).
  return QRect(QPoint(cell.left() + 2, cell.top() + 2), QPoint(cell.left() + cell.height(), cell.bottom() - 2));
}

void PaintMaterialCell(QPainter& p, const QRect& cell, const QPixmap& texture, const QString& name,
                       const QColor& textColor) {
  p.drawPixmap(CellSquare(cell), texture);
  TextAt(p, cell, 30, name, textColor);
}

void PaintTrimCell(QPainter& p, const QRect& cell, int mask) {
  const QRect sq = CellSquare(cell);
  p.fillRect(sq, kTrimSquareColor);
  p.setPen(QPen(kTrimLineColor, 1));
  const int l = sq.left(), t = sq.top();
  if (mask & 1) p.drawLine(l, t, l, t + kLineLength - 1);
  if (mask & 2) p.drawLine(l, t, l + kLineLength - 1, t);
  if (mask & 4) p.drawLine(l + kLineLength, t, l + kLineLength, t + kLineLength - 1);
  if (mask & 8) p.drawLine(l, t + 16, l + kLineLength - 1, t + 16);
}

void PaintRotationCell(QPainter& p, const QRect& cell, int rule, const QString& text, const QColor& textColor) {
  // The icon is centred vertically as if it were 16 pixels high.
  p.drawPixmap(cell.left() + 2, cell.top() + (cell.height() - 16) / 2, RotationIconPixmap(rule));
  TextAt(p, cell, 25, text, textColor);
}

void PaintBandCell(QPainter& p, const QRect& cell, const BandSides& sides) {
  // For a 20-pixel-high cell this gives an 18-wide, 16-high square, centred across the cell width.
  const int w = cell.height() - 2;
  const QRect sq(cell.left() + (cell.width() - w) / 2, cell.top() + 2, w, cell.height() - 4);
  p.fillRect(sq, kBandSquareColor);
  if (!sides.shown) return;
  p.setPen(QPen(Qt::black, 2));
  const int l = sq.left(), t = sq.top();
  if (sides.left) p.drawLine(l, t, l, t + kLineLength - 1);
  if (sides.top) p.drawLine(l, t, l + kLineLength - 1, t);
  if (sides.right) p.drawLine(l + kLineLength, t, l + kLineLength, t + kLineLength - 1);
  if (sides.bottom) p.drawLine(l, t + 16, l + kLineLength - 1, t + 16);
}

QRect EllipsisRect(const QRect& cell) {
  // The button is at most 18 pixels wide, and at most half of a narrow cell. Its rect stops one
  // pixel short of the right edge.
  const int w = std::min(18, cell.width() / 2);
  return QRect(cell.right() - w + 1, cell.top() + 1, w - 1, cell.height() - 2);
}

void PaintEllipsisButton(QPainter& p, const QRect& cell) {
  QStyleOptionButton opt;
  opt.rect = EllipsisRect(cell);
  opt.state = QStyle::State_Enabled | QStyle::State_Raised;
  opt.text = QString::fromUtf8("\u2026");
  QApplication::style()->drawControl(QStyle::CE_PushButton, &opt, &p);
}

}  // namespace kelvara
