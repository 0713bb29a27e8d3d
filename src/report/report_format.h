#pragma once
// Numbers of the reports in the result units of the options.
#include <string>

#include "core/number_text.h"
#include "model/options.h"

namespace kelvara {

// v / factor with `decimals` decimals; a factor of 0 counts as 1.
inline std::string ScaledText(double v, int factor, int decimals) {
  return FormatFixed(v / (factor == 0 ? 1 : factor), decimals < 0 ? 0 : decimals);
}
inline std::string PartsLen(const Options& o, double v) {
  return ScaledText(v, o.PartsLinearFactor, o.PartsLinearDecimals);
}
inline std::string PartsArea(const Options& o, double v) {
  return ScaledText(v, o.PartsAreaFactor, o.PartsAreaDecimals);
}
inline std::string SheetLen(const Options& o, double v) {
  return ScaledText(v, o.SheetsLinearFactor, o.SheetsLinearDecimals);
}
inline std::string SheetArea(const Options& o, double v) {
  return ScaledText(v, o.SheetsAreaFactor, o.SheetsAreaDecimals);
}
// 100 part / whole with one decimal; "0.0" when the whole is 0.
inline std::string PercentText(double part, double whole) {
  return FormatFixed(whole == 0 ? 0.0 : 100.0 * part / whole, 1);
}

}  // namespace kelvara
