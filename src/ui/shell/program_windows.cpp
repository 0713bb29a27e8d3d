#include "ui/shell/program_windows.h"

namespace kelvara {

ProgramWindows::ProgramWindows(const QString& programFolder, SettingsStore& settings) {
  main = std::make_unique<MainWindow>(programFolder, settings);
  const MessageTable& m = main->messages();
  about = std::make_unique<AboutWindow>(m, main.get());
  acad = std::make_unique<ToolWindow>("TfrmAcad", Message::AcadPartCaption, m);
  totalAreas = std::make_unique<TotalAreasWindow>(m, main->textures());
  allocation = std::make_unique<AllocationWindow>(m, main->textures());
  report = std::make_unique<ToolWindow>("TfrmPrint", Message::ReportCaption, m);
  printPage = std::make_unique<ToolWindow>("TfrmPrintPage", Message::PrintSetup, m);
  fileManager = std::make_unique<ToolWindow>("TfrmFM", Message::FileManager, m);
  // Only the main window ends the program.
  for (QWidget* w : std::initializer_list<QWidget*>{acad.get(), totalAreas.get(), allocation.get(), report.get(),
                                                    printPage.get(), fileManager.get()})
    w->setAttribute(Qt::WA_QuitOnClose, false);
  QObject::connect(main->dataPage(), &DataPage::totalAreasRequested, totalAreas.get(), [this] {
    totalAreas->ShowTotals(main->tables());
    main->dataPage()->FollowTables();  // both tables are sorted by material now
  });
  QObject::connect(main->diagramsPage(), &DiagramsPage::allocationRequested, allocation.get(),
                   [this] { allocation->ShowAllocation(main->layoutModel(), main->tables()); });
  main->SetAboutWindow(about.get());
  main->SetFileManager(fileManager.get());
  main->retranslateOthers = [this] { RetranslateAll(); };
}

ProgramWindows::~ProgramWindows() {
  if (main) main->retranslateOthers = nullptr;
}

void ProgramWindows::RetranslateAll() {
  about->Retranslate();
  totalAreas->Retranslate();
  allocation->Retranslate();
  for (ToolWindow* w : {acad.get(), report.get(), printPage.get(), fileManager.get()}) w->Retranslate();
}

}  // namespace kelvara
