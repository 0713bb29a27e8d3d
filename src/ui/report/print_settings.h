#pragma once
// The settings every report reads: the printer of the reports, the page setup and the print
// font; chosen through the platform's dialogs and kept across restarts (page setup and font name
// in the options, printer and font size in the settings store).
#include <QString>
#include <memory>

#include "model/options.h"
#include "model/messages.h"
#include "model/settings_store.h"
#include "report/report_framework.h"

class QPrinter;
class QWidget;

namespace kelvara {

class PrintSettings {
 public:
  PrintSettings(Options& options, SettingsStore& store, const MessageTable& messages);

  // "Printer Setup" / "Print Setup": the printer dialog; on OK its printer serves every report.
  bool ChoosePrinter(QWidget* parent, Message title);
  // "Page Setup": paper and margins, margins from 5 to 20 mm. Applies to pages started after.
  bool SetupPage(QWidget* parent);
  // "Font Setup": name and size of the print font.
  bool ChooseFont(QWidget* parent);

  QString printerName() const { return printerName_; }
  // A Code 128 symbol under the text of every label; off unless chosen.
  bool labelBarcodes() const;
  void SetLabelBarcodes(bool on);
  PrintFont font() const;
  PageSetup pageSetup() const { return PageSetupOf(options_); }
  // A printer set to the chosen printer ("" keeps the system default), or to a PDF file when
  // one is given.
  std::unique_ptr<QPrinter> MakePrinter() const;
  void SetOutputFile(const QString& path) { outputFile_ = path; }

 private:
  Options& options_;
  SettingsStore& store_;
  const MessageTable& messages_;
  QString printerName_;
  QString outputFile_;
};

}  // namespace kelvara
