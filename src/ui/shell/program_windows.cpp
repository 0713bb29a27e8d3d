#include "ui/shell/program_windows.h"

namespace kelvara {

ProgramWindows::ProgramWindows(const QString& programFolder, SettingsStore& settings) {
  main = std::make_unique<MainWindow>(programFolder, settings);
  const MessageTable& m = main->messages();
  about = std::make_unique<AboutWindow>(m, main.get());
  acad = std::make_unique<AcadWindow>(m);
  totalAreas = std::make_unique<ToolWindow>("TfrmSum", Message::TotalAreasCaption, m);
  allocation = std::make_unique<ToolWindow>("TfrmDetail", Message::AllocationCaption, m);
  report = std::make_unique<ToolWindow>("TfrmPrint", Message::ReportCaption, m);
  printPage = std::make_unique<ToolWindow>("TfrmPrintPage", Message::PrintSetup, m);
  fileManager = std::make_unique<ToolWindow>("TfrmFM", Message::FileManager, m);
  // Only the main window ends the program.
  for (ToolWindow* w : {totalAreas.get(), allocation.get(), report.get(), printPage.get(), fileManager.get()})
    w->setAttribute(Qt::WA_QuitOnClose, false);
  acad->setAttribute(Qt::WA_QuitOnClose, false);
  main->SetAboutWindow(about.get());
  main->SetFileManager(fileManager.get());
  main->SetAcadWindow(acad.get());
  main->retranslateOthers = [this] { RetranslateAll(); };
}

ProgramWindows::~ProgramWindows() {
  if (main) main->retranslateOthers = nullptr;
}

void ProgramWindows::RetranslateAll() {
  about->Retranslate();
  acad->Retranslate();
  for (ToolWindow* w : {totalAreas.get(), allocation.get(), report.get(), printPage.get(), fileManager.get()})
    w->Retranslate();
}

}  // namespace kelvara
