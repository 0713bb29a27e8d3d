/*
 * Builds the Qt font for a report font, scaling its point size by 96 / deviceDpi. For example, 10
 * pt at 600 dpi becomes 1.6 pt, which a painter scaled by 6.25 draws at 10 pt.
 */
#include "report/report_fonts.h"

#include <QString>

namespace kelvara {

QFont ToQFont(const ReportFont& font, double deviceDpi) {
  QFont f(QString::fromStdString(font.name));
  // Kept at 0.1 or more, since Qt point sizes must be positive.
  f.setPointSizeF(std::max(0.1, font.size * 96.0 / deviceDpi));
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setKerning(true);
  return f;
}

}  // namespace kelvara
