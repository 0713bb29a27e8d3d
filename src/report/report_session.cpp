/*
 * Builds the header's print time from the system locale, and copies the print style, page setup
 * and print font from the options into the framework.
 */
#include "report/report_session.h"

#include <QDateTime>
#include <QLocale>

namespace kelvara {

std::string PrintedAtNow() {
  const QDateTime now = QDateTime::currentDateTime();
  const QLocale locale = QLocale::system();
  return (locale.toString(now.date(), QLocale::ShortFormat) + " " + locale.toString(now.time(), QLocale::LongFormat))
      .toStdString();
}

void ApplyPrintOptions(ReportFramework& f, const Options& o) {
  // Styles outside 1..3 fall back to 1.
  f.printStyle = o.PrintStyle >= 1 && o.PrintStyle <= 3 ? o.PrintStyle : 1;
  f.pageSetup = PageSetupOf(o);
  f.printFont.name = o.PrintFontName.empty() ? "Arial" : o.PrintFontName;
}

}  // namespace kelvara
