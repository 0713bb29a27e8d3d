/*
 * Opens the platform's printer, page and font dialogs for the Options page, all sharing one
 * high-resolution printer object that lives for the whole run. Page setup loads that printer from
 * the options' page size and margins, which are kept in hundredths of a millimetre, and writes the
 * dialog's result back in the same unit. Font setup writes back only the family name.
 */
#include "ui/options/print_setup.h"

#include <QFontDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <cmath>

namespace kelvara {
namespace {

constexpr int kFontNameLength = 50;
constexpr double kHundredthsPerMm = 100.0;

// Created on the first call and reused after that, so the printer chosen in OpenPrinterSetup is
// the same one OpenPageSetup later edits.
QPrinter& ProgramPrinter() {
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

// Converts millimetres to the options' hundredths, rounded to the nearest: 210.004 mm gives 21000.
int Hundredths(double mm) { return static_cast<int>(std::lround(mm * kHundredthsPerMm)); }

}  // namespace

void OpenPrinterSetup(QWidget* parent) {
  QPrintDialog dialog(&ProgramPrinter(), parent);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
  dialog.exec();
}

bool OpenPageSetup(QWidget* parent, Options& o) {
  QPrinter& printer = ProgramPrinter();
  const QSizeF size(o.PageWidth / kHundredthsPerMm, o.PageHeight / kHundredthsPerMm);
  printer.setPageSize(QPageSize(size, QPageSize::Millimeter));
  // The printer is reset to portrait before the dialog opens. The full rect read back afterwards
  // follows the orientation chosen in the dialog, so the stored width and height follow it too.
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setPageMargins(QMarginsF(o.MarginLeft / kHundredthsPerMm, o.MarginTop / kHundredthsPerMm,
                                   o.MarginRight / kHundredthsPerMm, o.MarginBottom / kHundredthsPerMm),
                         QPageLayout::Millimeter);
  QPageSetupDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  const QPageLayout layout = printer.pageLayout();
  const QSizeF chosen = layout.fullRectPoints().size() * (25.4 / 72.0);  // points to millimetres
  o.PageWidth = Hundredths(chosen.width());
  o.PageHeight = Hundredths(chosen.height());
  const QMarginsF m = layout.margins(QPageLayout::Millimeter);
  o.MarginLeft = Hundredths(m.left());
  o.MarginTop = Hundredths(m.top());
  o.MarginRight = Hundredths(m.right());
  o.MarginBottom = Hundredths(m.bottom());
  return true;
}

bool OpenFontSetup(QWidget* parent, Options& o) {
  const QString current = QString::fromStdString(o.PrintFontName).trimmed();
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, QFont(current.isEmpty() ? QString("Arial") : current), parent);
  if (!ok) return false;
  // Family names longer than 50 characters are cut to fit the options field.
  o.PrintFontName = font.family().left(kFontNameLength).toStdString();
  return true;
}

}  // namespace kelvara
