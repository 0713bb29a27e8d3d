/*
 * Keeps the settings reports print with. The printer name and font size live in the settings
 * store; the font name and page setup live in the options. Each dialog works on a fresh printer
 * from MakePrinter, loaded with the stored values, and only an accepted dialog writes anything
 * back. font() fills in Arial when no name is set and clamps the stored size, so callers receive a
 * usable font.
 */
#include "ui/report/print_settings.h"

#include <QFontDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

namespace kelvara {
namespace {

constexpr const char* kKeyPrinter = "PrinterName";
constexpr const char* kKeyFontSize = "PrintFontSize";  // tenths of a point

}  // namespace

PrintSettings::PrintSettings(Options& options, SettingsStore& store, const MessageTable& messages)
    : options_(options), store_(store), messages_(messages) {
  // Read once here; each later printer choice updates both this copy and the store.
  printerName_ = QString::fromStdString(store_.ReadString(kKeyPrinter).value_or(""));
}

PrintFont PrintSettings::font() const {
  PrintFont f;
  f.name = options_.PrintFontName.empty() ? "Arial" : options_.PrintFontName;
  // The size is stored in tenths of a point and clamped to 4 through 72 points. A missing value
  // gives 8.0, and a stored 1000 gives 72.0.
  const int tenths = store_.ReadInteger(kKeyFontSize).value_or(80);
  f.size = std::clamp(tenths, 40, 720) / 10.0;
  return f;
}

bool PrintSettings::labelBarcodes() const { return store_.ReadInteger(kKeyLabelBarcodes).value_or(0) != 0; }

void PrintSettings::SetLabelBarcodes(bool on) {
  store_.WriteInteger(kKeyLabelBarcodes, on ? 1 : 0);
  // This write is flushed at once, unlike the printer and font writes.
  store_.Flush();
}

std::unique_ptr<QPrinter> PrintSettings::MakePrinter() const {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (!printerName_.isEmpty()) printer->setPrinterName(printerName_);
  // A non-empty output file sends the printing to a PDF file instead of a printer.
  if (!outputFile_.isEmpty()) {
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(outputFile_);
  }
  return printer;
}

bool PrintSettings::ChoosePrinter(QWidget* parent, Message title) {
  auto printer = MakePrinter();
  QPrintDialog dialog(printer.get(), parent);
  dialog.setWindowTitle(QString::fromStdString(messages_.Msg(title)));
  // An empty option set turns off the dialog's optional parts, such as print to file and page
  // ranges.
  dialog.setOptions(QAbstractPrintDialog::PrintDialogOptions());
  if (dialog.exec() != QDialog::Accepted) return false;
  printerName_ = printer->printerName();
  store_.WriteString(kKeyPrinter, printerName_.toStdString());
  return true;
}

bool PrintSettings::SetupPage(QWidget* parent) {
  auto printer = MakePrinter();
  const PageSetup p = pageSetup();
  // Fuzzy orientation matching lets a stored size match a standard paper size in either
  // orientation.
  const QPageSize size(QSizeF(p.PageWidth / 100.0, p.PageHeight / 100.0), QPageSize::Millimeter, QString(),
                       QPageSize::FuzzyOrientationMatch);
  printer->setPageLayout(QPageLayout(size, QPageLayout::Portrait,
                                     QMarginsF(p.MarginLeft / 100.0, p.MarginTop / 100.0, p.MarginRight / 100.0,
                                               p.MarginBottom / 100.0),
                                     QPageLayout::Millimeter));
  QPageSetupDialog dialog(printer.get(), parent);
  dialog.setWindowTitle(QString::fromStdString(messages_.Msg(Message::PageSetup)));
  if (dialog.exec() != QDialog::Accepted) return false;
  const QPageLayout layout = printer->pageLayout();
  const QSizeF paper = layout.pageSize().size(QPageSize::Millimeter);
  const QMarginsF m = layout.margins(QPageLayout::Millimeter);
  // Margins are rounded to hundredths of a millimetre and then clamped to the PageSetup limits, so
  // a margin below kMinMargin is raised to it.
  auto margin = [](double mm) {
    return std::clamp(static_cast<int>(std::lround(mm * 100)), PageSetup::kMinMargin, PageSetup::kMaxMargin);
  };
  PageSetup out;
  // Width is always the shorter side and height the longer, so a landscape choice is stored as
  // portrait paper: 297 by 210 mm becomes 21000 by 29700.
  out.PageWidth = static_cast<int>(std::lround(std::min(paper.width(), paper.height()) * 100));
  out.PageHeight = static_cast<int>(std::lround(std::max(paper.width(), paper.height()) * 100));
  out.MarginLeft = margin(m.left());
  out.MarginTop = margin(m.top());
  out.MarginRight = margin(m.right());
  out.MarginBottom = margin(m.bottom());
  // The result is written only into the options; pages built later read it through pageSetup().
  StorePageSetup(out, options_);
  return true;
}

bool PrintSettings::ChooseFont(QWidget* parent) {
  const PrintFont current = font();
  QFont initial(QString::fromStdString(current.name));
  initial.setPointSizeF(current.size);
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, initial, parent, QString::fromStdString(messages_.Msg(Message::FontSetup)));
  if (!ok) return false;
  options_.PrintFontName = chosen.family().toStdString();
  // The size goes back to the store in tenths: 10.5 points is stored as 105.
  store_.WriteInteger(kKeyFontSize, static_cast<int>(std::lround(chosen.pointSizeF() * 10)));
  return true;
}

}  // namespace kelvara
