/*
 * Paints report pages with QPainter. PaintPage sets the scale and page origin, then draws the
 * objects in list order, so later ones cover earlier ones. Text boxes whose HTML text holds a tag
 * go through a small parser that splits each line into styled runs; other text uses QPainter's
 * aligned drawing. RenderPage wraps this for a white raster image, and WritePdf for a PDF at 600
 * dpi whose layout follows each page.
 */
#include "report/report_painter.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <cmath>

#include "report/report_fonts.h"

namespace kelvara {
namespace {

// The colour holds alpha in the top byte, then red, green and blue, so 0xFF00FF00 is opaque green.
QColor ToQColor(ReportColor c) {
  return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, (c >> 24) & 0xFF);
}

Qt::PenStyle PenStyleOf(FrameStyle s) {
  switch (s) {
    case FrameStyle::Dash: return Qt::DashLine;
    case FrameStyle::Dot: return Qt::DotLine;
    case FrameStyle::DashDot: return Qt::DashDotLine;
    case FrameStyle::DashDotDot: return Qt::DashDotDotLine;
    case FrameStyle::Solid:
    case FrameStyle::Double: break;
  }
  return Qt::SolidLine;
}

// A straight line in a style; a double line is two thin lines either side of it.
void StrokeLine(QPainter& p, QPointF a, QPointF b, ReportColor color, FrameStyle style, double width) {
  QPen pen(ToQColor(color));
  // A double line gives half the width to each of its two strokes, which sit a full width either
  // side of the line's axis.
  pen.setWidthF(style == FrameStyle::Double ? width / 2 : width);
  pen.setStyle(PenStyleOf(style));
  pen.setCapStyle(Qt::FlatCap);
  p.setPen(pen);
  if (style != FrameStyle::Double) {
    p.drawLine(a, b);
    return;
  }
  const QPointF d = b - a;
  const double len = std::hypot(d.x(), d.y());
  // A zero-length double line has no direction to offset along, so nothing is drawn.
  if (len == 0) return;
  // The unit normal scaled by the width: from (0,0) to (10,0) with width 2, n is (0,2), so the
  // strokes run at y = 2 and y = -2.
  const QPointF n(-d.y() / len * width, d.x() / len * width);
  p.drawLine(a + n, b + n);
  p.drawLine(a - n, b - n);
}

// One run of the small HTML the builders write: <u>, <b>, <i>, <font color=...>, <br>.
struct Run {
  QString text;
  bool underline = false, bold = false, italic = false;
  QColor color;
};

// Splits the text into lines of runs, each run holding the current underline, bold and italic
// state and the colour on top of a stack. Newlines, CRLF pairs and <br> tags start new lines, and
// a '<' with no closing '>' is kept as text to the end. Unknown tags are dropped, and only four
// entities are decoded.
std::vector<std::vector<Run>> ParseHtmlLines(const std::string& html, QColor base) {
  std::vector<std::vector<Run>> lines(1);
  std::vector<QColor> colors{base};
  bool underline = false, bold = false, italic = false;
  const QString s = QString::fromStdString(html);
  QString text;
  auto flush = [&] {
    if (!text.isEmpty()) lines.back().push_back({text, underline, bold, italic, colors.back()});
    text.clear();
  };
  static const QRegularExpression colorAttr(QStringLiteral("color\\s*=\\s*[\"']?([#A-Za-z0-9]+)"));
  for (int i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
      flush();
      lines.emplace_back();
    } else if (c == '<') {
      const int end = s.indexOf('>', i);
      if (end < 0) {
        text += s.mid(i);
        break;
      }
      const QString tag = s.mid(i + 1, end - i - 1).trimmed().toLower();
      // Text before any tag, even an ignored one, becomes its own run, so a run never spans a
      // change of style.
      flush();
      if (tag == "u") underline = true;
      else if (tag == "/u") underline = false;
      else if (tag == "b") bold = true;
      else if (tag == "/b") bold = false;
      else if (tag == "i") italic = true;
      else if (tag == "/i") italic = false;
      else if (tag.startsWith("br")) lines.emplace_back();
      else if (tag.startsWith("font")) {
        const auto m = colorAttr.match(tag);
        const QColor color(m.hasMatch() ? m.captured(1) : QString());
        // An unreadable colour pushes the enclosing colour again, so the matching </font> still
        // pops exactly one level.
        colors.push_back(color.isValid() ? color : colors.back());
      } else if (tag == "/font" && colors.size() > 1) colors.pop_back();
      i = end;
    } else if (c == '&') {
      static const std::pair<const char*, QChar> kEntities[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&nbsp;", ' '}};
      bool done = false;
      for (const auto& [entity, ch] : kEntities) {
        const QString e = QString::fromLatin1(entity);
        if (s.mid(i, e.size()) == e) {
          text += ch;
          i += e.size() - 1;
          done = true;
          break;
        }
      }
      if (!done) text += c;
    } else {
      text += c;
    }
  }
  flush();
  return lines;
}

void DrawHtml(QPainter& p, const TextBox& t, const QRectF& r, double dpi) {
  const auto lines = ParseHtmlLines(t.text, ToQColor(t.font.color));
  const QFont baseFont = ToQFont(t.font, dpi);
  const QFontMetricsF fm(baseFont, p.device());
  // Every line takes the base font's height whatever the styles of its runs, so vertical centring
  // uses the line count times that height.
  const double lineH = fm.height();
  double y = r.top();
  if (t.vAlign != VAlign::Top) {
    const double total = lineH * lines.size();
    y = t.vAlign == VAlign::Center ? r.center().y() - total / 2 : r.bottom() - total;
  }
  for (const auto& line : lines) {
    double width = 0;
    for (const Run& run : line) {
      QFont f = baseFont;
      // The width is measured with only bold applied, while the drawing loop below also applies
      // italic and underline.
      f.setBold(run.bold || t.font.bold);
      width += QFontMetricsF(f, p.device()).horizontalAdvance(run.text);
    }
    // With runs 40 wide in a rectangle from 0 to 100, right alignment starts at 60 and centring at
    // 30.
    double x = t.hAlign == HAlign::Left ? r.left() : t.hAlign == HAlign::Right ? r.right() - width : r.center().x() - width / 2;
    for (const Run& run : line) {
      QFont f = baseFont;
      f.setBold(run.bold || t.font.bold);
      f.setItalic(run.italic || t.font.italic);
      f.setUnderline(run.underline || t.font.underline);
      p.setFont(f);
      p.setPen(run.color);
      p.drawText(QPointF(x, y + QFontMetricsF(f, p.device()).ascent()), run.text);
      x += QFontMetricsF(f, p.device()).horizontalAdvance(run.text);
    }
    y += lineH;
  }
}

void DrawTextBox(QPainter& p, const TextBox& t, double dpi) {
  const QRectF r(t.left, t.top, t.width, t.height);
  if ((t.fill >> 24) != 0) p.fillRect(r, ToQColor(t.fill));
  if (!t.text.empty()) {
    p.save();
    QRectF inner;
    if (t.rotated) {
      // 90 degrees counter-clockwise: the text runs upwards, its top towards the left edge.
      p.translate(r.left(), r.bottom());
      p.rotate(-90);
      // In the rotated frame the box's height runs along x, so width and height swap.
      inner = QRectF(0, 0, r.height(), r.width());
    } else {
      p.translate(r.topLeft());
      inner = QRectF(0, 0, r.width(), r.height());
    }
    // The clip takes the whole box and the inset shrinks only the layout rectangle, so text stays
    // inside the box but may reach into the inset.
    p.setClipRect(inner, Qt::IntersectClip);
    inner.adjust(kTextInsetX, kTextInsetY, -kTextInsetX, -kTextInsetY);
    // HTML with no tag takes the plain path, which offers word wrap; DrawHtml does not wrap.
    if (t.html && t.text.find('<') != std::string::npos) {
      DrawHtml(p, t, inner, dpi);
    } else {
      p.setFont(ToQFont(t.font, dpi));
      p.setPen(ToQColor(t.font.color));
      int flags = t.hAlign == HAlign::Left ? Qt::AlignLeft : t.hAlign == HAlign::Right ? Qt::AlignRight : Qt::AlignHCenter;
      flags |= t.vAlign == VAlign::Top ? Qt::AlignTop : t.vAlign == VAlign::Bottom ? Qt::AlignBottom : Qt::AlignVCenter;
      if (t.wordWrap) flags |= Qt::TextWordWrap;
      QString text = QString::fromStdString(PlainText(t));
      text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
      p.drawText(inner, flags, text);
    }
    // Restores the transform and clip before the frame is drawn, so frames are stroked in page
    // coordinates and are not clipped.
    p.restore();
  }
  if (t.frameSides) {
    const QPointF tl = r.topLeft(), tr = r.topRight(), bl = r.bottomLeft(), br = r.bottomRight();
    if (t.frameSides & kFrameLeft) StrokeLine(p, tl, bl, t.frameColor, t.frameStyle, t.frameWidth);
    if (t.frameSides & kFrameTop) StrokeLine(p, tl, tr, t.frameColor, t.frameStyle, t.frameWidth);
    if (t.frameSides & kFrameRight) StrokeLine(p, tr, br, t.frameColor, t.frameStyle, t.frameWidth);
    if (t.frameSides & kFrameBottom) StrokeLine(p, bl, br, t.frameColor, t.frameStyle, t.frameWidth);
  }
}

}  // namespace

void PaintPage(QPainter& p, const ReportPage& page, double scale) {
  const double dpi = p.device() ? p.device()->logicalDpiY() : 96.0;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.scale(scale, scale);
  p.translate(page.OriginX(), page.OriginY());
  for (const ReportObject& o : page.objects) {
    if (const auto* t = std::get_if<TextBox>(&o)) {
      DrawTextBox(p, *t, dpi);
    } else if (const auto* l = std::get_if<ReportLine>(&o)) {
      StrokeLine(p, {l->left, l->top}, {l->left + l->width, l->top + l->height}, l->color, l->style, l->lineWidth);
    } else if (const auto* pic = std::get_if<ReportPicture>(&o)) {
      p.drawImage(QRectF(pic->left, pic->top, pic->width, pic->height), pic->image);
    }
  }
  p.restore();
}

QImage RenderPage(const ReportPage& page, double zoom) {
  QImage image(std::max(1, static_cast<int>(std::lround(page.width * zoom))),
               std::max(1, static_cast<int>(std::lround(page.height * zoom))), QImage::Format_RGB32);
  // 3780 dots per metre is about 96 dpi, so zoom 2 records about 192 dpi in the image.
  const int dpm = static_cast<int>(std::lround(3780 * zoom));
  image.setDotsPerMeterX(dpm);
  image.setDotsPerMeterY(dpm);
  image.fill(Qt::white);
  QPainter p(&image);
  PaintPage(p, page, zoom);
  return image;
}

namespace {

QPageLayout LayoutOf(const ReportPage& page) {
  const double w = page.width / kUnitsPerMm, h = page.height / kUnitsPerMm;
  // QPageSize gets the short side first and the orientation carries the swap, so a 297 × 210 mm
  // page becomes A4 landscape under the fuzzy match.
  const bool landscape = w > h;
  const QPageSize size(landscape ? QSizeF(h, w) : QSizeF(w, h), QPageSize::Millimeter, QString(),
                       QPageSize::FuzzyOrientationMatch);
  return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

}  // namespace

bool WritePdf(const ReportDocument& doc, const std::string& path, const std::vector<int>& pages,
              const std::string& title) {
  std::vector<int> chosen = pages;
  if (chosen.empty())
    for (int i = 1; i <= doc.PageCount(); ++i) chosen.push_back(i);
  // Numbers outside 1..PageCount are dropped; duplicates stay and print the page again.
  chosen.erase(std::remove_if(chosen.begin(), chosen.end(), [&](int n) { return n < 1 || n > doc.PageCount(); }),
               chosen.end());
  QPdfWriter writer(QString::fromStdString(path));
  constexpr int kDpi = 600;
  writer.setResolution(kDpi);
  writer.setCreator(QStringLiteral("Kelvara 3"));
  writer.setTitle(QString::fromStdString(title));
  // The first page's layout is set before begin(); each later page changes the layout before
  // newPage().
  if (!chosen.empty()) writer.setPageLayout(LayoutOf(doc.pages[chosen.front() - 1]));
  QPainter p;
  if (!p.begin(&writer)) return false;
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    const ReportPage& page = doc.pages[chosen[i] - 1];
    if (i > 0) {
      writer.setPageLayout(LayoutOf(page));
      if (!writer.newPage()) return false;
    }
    // The scale is 600 / 96 = 6.25 device dots per report unit, the same ratio at which
    // RenderPage's zoom 1 records 96 dpi.
    PaintPage(p, page, kDpi / 96.0);
  }
  return p.end();
}

}  // namespace kelvara
