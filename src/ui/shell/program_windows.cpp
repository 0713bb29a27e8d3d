#include "ui/shell/program_windows.h"

#include "io/file_messages.h"
#include "ui/files/file_manager_texts.h"

namespace kelvara {

ProgramWindows::ProgramWindows(const QString& programFolder, SettingsStore& settings) {
  main = std::make_unique<MainWindow>(programFolder, settings);
  const MessageTable& m = main->messages();
  about = std::make_unique<AboutWindow>(m, main.get());
  acad = std::make_unique<AcadWindow>(m);
  totalAreas = std::make_unique<TotalAreasWindow>(m, main->textures());
  allocation = std::make_unique<AllocationWindow>(m, main->textures());
  report = std::make_unique<ToolWindow>("TfrmPrint", Message::ReportCaption, m);
  printPage = std::make_unique<ToolWindow>("TfrmPrintPage", Message::PrintSetup, m);
  fileManager = std::make_unique<FileManagerWindow>(m, FileManagerHost(*main));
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
  main->SetAcadWindow(acad.get());
  main->retranslateOthers = [this] { RetranslateAll(); };
}

ProgramWindows::~ProgramWindows() {
  if (main) main->retranslateOthers = nullptr;
}

void ProgramWindows::RetranslateAll() {
  about->Retranslate();
  acad->Retranslate();
  totalAreas->Retranslate();
  allocation->Retranslate();
  for (ToolWindow* w : std::initializer_list<ToolWindow*>{report.get(), printPage.get(), fileManager.get()})
    w->Retranslate();
}

FileManagerWindow::Host FileManagerHost(MainWindow& main) {
  MainWindow* m = &main;
  auto toFront = [m] {
    m->raise();
    m->activateWindow();
  };
  FileManagerWindow::Host host;
  host.startFolder = [m] { return m->DialogFolder(); };
  host.openProject = [m, toFront](const QString& path) {
    m->AddProjectFile(path);
    toFront();
  };
  host.openLayout = [m, toFront](const QString& path) {
    m->ShowPage(kPageDiagrams);
    m->LoadLayout(path);
    toFront();
  };
  host.openReport = [m](const QString& path) { OpenReportFile(*m, path); };
  return host;
}

void OpenReportFile(MainWindow& main, const QString& path) {
  const QString text = QString::fromStdString(Quoted(path.toStdString())) + ": " +
                       FileManagerTextOf(FileManagerText::ReportNotOpened, main.messages().language());
  main.ShowFailure(text.toStdString());
}

}  // namespace kelvara
