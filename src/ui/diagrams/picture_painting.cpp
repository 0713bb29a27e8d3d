/*
 * Holds drawing helpers shared by the diagram pictures. TileTexture draws only the tiles that meet
 * the exposed area, and FrameRect draws a one-pixel outline of a pixel span. The text functions
 * measure the number and size texts with the font's metrics on the painted device. They pass those
 * sizes to PlanPictureTexts and draw each text straight or rotated to read upward.
 */
#include "ui/diagrams/picture_painting.h"

#include <QFontMetrics>

#include "core/number_text.h"

namespace kelvara {

void TileTexture(QPainter& p, const QRect& exposed, const QPixmap& tile) {
  if (tile.isNull() || tile.width() <= 0 || tile.height() <= 0) {
    // A missing or empty tile gives a plain gray fill.
    p.fillRect(exposed, QColor(128, 128, 128));
    return;
  }
  // The tiles that meet the exposed rectangle, on the grid that starts at the top-left corner.
  const int tw = tile.width(), th = tile.height();
  // The first tile is snapped to the grid: exposed left 70 with tiles 32 wide starts at 64. This
  // snapping holds only for non-negative coordinates.
  const int left = exposed.left() - exposed.left() % tw, top = exposed.top() - exposed.top() % th;
  for (int y = top; y <= exposed.bottom(); y += th)
    for (int x = left; x <= exposed.right(); x += tw) p.drawPixmap(x, y, tile);
}

void FrameRect(QPainter& p, int left, int top, int right, int bottom, const QColor& color) {
  // An empty span draws nothing.
  if (right - left < 1 || bottom - top < 1) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(color, 0));
  p.setBrush(Qt::NoBrush);
  // A span one pixel wide or high becomes a line. For left 0, right 1, top 0 and bottom 10, the
  // line runs from (0,0) to (0,9); wider spans use drawRect over left..right-1.
  if (right - left == 1 || bottom - top == 1)
    p.drawLine(left, top, right - 1, bottom - 1);
  else
    p.drawRect(left, top, right - left - 1, bottom - top - 1);
  p.restore();
}

QFont PictureFont(int points) {
  QFont f(QStringLiteral("Arial"));
  f.setPointSize(points);
  f.setStyleHint(QFont::SansSerif);
  return f;
}

namespace {

QSize TextSize(const QFontMetrics& fm, const QString& text) { return QSize(fm.horizontalAdvance(text), fm.height()); }

void DrawTopLeft(QPainter& p, QPoint at, const QString& text, const QFontMetrics& fm) {
  p.drawText(QRect(at, TextSize(fm, text)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

// Reading upward from `start`: the text's top edge faces left.
void DrawUpward(QPainter& p, QPoint start, const QString& text, const QFontMetrics& fm) {
  p.save();
  p.translate(start);
  // After turning by -90 degrees, text drawn at the origin runs upward from start.
  p.rotate(-90);
  DrawTopLeft(p, QPoint(0, 0), text, fm);
  p.restore();
}

}  // namespace

PictureTextPlan MeasurePictureTexts(const PictureTexts& texts, QSize size, const QFont& font, QPaintDevice* device) {
  // Metrics on the painted device match its resolution; without a device, the default metrics are
  // used.
  const QFontMetrics fm = device ? QFontMetrics(font, device) : QFontMetrics(font);
  return PlanPictureTexts(size, TextSize(fm, texts.number), TextSize(fm, texts.horizontal), TextSize(fm, texts.vertical),
                          texts.turned);
}

void PaintPictureTexts(QPainter& p, const PictureTexts& texts, QSize size, const QColor& color) {
  const PictureTextPlan plan = MeasurePictureTexts(texts, size, p.font(), p.device());
  // When the plan has no room for the number, nothing at all is drawn; the sizes are drawn only
  // when the plan also fits them.
  if (!plan.number) return;
  const QFontMetrics fm(p.font(), p.device());
  p.save();
  p.setPen(color);
  p.setBrush(Qt::NoBrush);
  if (plan.sizes) {
    DrawTopLeft(p, plan.horizontal, texts.horizontal, fm);
    DrawUpward(p, plan.vertical, texts.vertical, fm);
  }
  if (plan.numberTurned)
    DrawUpward(p, plan.numberAt, texts.number, fm);
  else
    DrawTopLeft(p, plan.numberAt, texts.number, fm);
  p.restore();
}

QString ResultNumber(double value, int factor, int decimals) {
  // A factor of 0 counts as 1 and negative decimals as 0. For value 1250, factor 10 and decimals
  // 1, FormatFixed gets 125 and 1 before Trim.
  const double f = factor != 0 ? factor : 1;
  return QString::fromStdString(Trim(FormatFixed(value / f, decimals < 0 ? 0 : decimals)));
}

}  // namespace kelvara
