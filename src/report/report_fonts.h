#pragma once
// Report fonts as Qt fonts.
#include <QFont>

#include "report/report_document.h"

namespace kelvara {

// The Qt font of a report font for a device of `deviceDpi` dots per inch on which one report
// unit is one logical pixel of 1/96 inch (a painter scaled by deviceDpi / 96). Hinting is off so
// that text measures the same at every scale.
QFont ToQFont(const ReportFont& font, double deviceDpi);

}  // namespace kelvara
