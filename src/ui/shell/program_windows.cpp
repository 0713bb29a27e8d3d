/*
 * Builds the program's windows around the main window and wires them together for the whole run.
 * The constructor makes the main window first, because every other window is built from its
 * message table, textures or options, then connects page signals to lambdas that open reports,
 * totals, allocation and printer dialogs. OpenReport gathers the viewed layout, material names and
 * options into a ReportInput for the report window, and OpenFile routes a file by its suffix.
 * RetranslateAll runs when the main window calls retranslateOthers, which the destructor clears;
 * FileManagerHost packages the main window's project and layout commands.
 */
#include "ui/shell/program_windows.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>

#include "io/file_messages.h"
#include "report/report_session.h"
#include "report/storehouse_list.h"

namespace kelvara {
namespace {
// The settings key for whether machine commands are shown, stored as the integer 1 or 0.
constexpr std::string_view kKeyMachineCommands = "ShowMachineCommands";
}  // namespace

ProgramWindows::ProgramWindows(const QString& programFolder, SettingsStore& settings) {
  // The order of construction matters: later windows take the main window's messages, textures and
  // options, and the report window takes printSettings and printPage, so each must exist before it
  // is used.
  main = std::make_unique<MainWindow>(programFolder, settings);
  const MessageTable& m = main->messages();
  about = std::make_unique<AboutWindow>(m, main.get());
  acad = std::make_unique<AcadWindow>(m);
  totalAreas = std::make_unique<TotalAreasWindow>(m, main->textures());
  allocation = std::make_unique<AllocationWindow>(m, main->textures());
  printSettings = std::make_unique<PrintSettings>(main->options(), settings, m);
  printPage = std::make_unique<PrintPagesDialog>(m);
  report = std::make_unique<ReportWindow>(m, *printSettings, *printPage, main->options());
  // The host starts with the main window's commands; openReport is added here because the report
  // window exists only now and FileManagerHost knows no report window.
  FileManagerWindow::Host host = FileManagerHost(*main);
  host.openReport = [this](const QString& path) { report->OpenFile(path); };
  fileManager = std::make_unique<FileManagerWindow>(m, std::move(host));
  // Only the main window ends the program.
  for (QWidget* w : std::initializer_list<QWidget*>{acad.get(), totalAreas.get(), allocation.get(), report.get(),
                                                    printPage.get(), fileManager.get()})
    w->setAttribute(Qt::WA_QuitOnClose, false);
  // Each connection's context object is another window (totalAreas, allocation, report), so the
  // connection ends when that window is destroyed; the lambdas capture this, which owns both
  // sides.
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

  DiagramsPage* page = main->diagramsPage();
  page->SetPrintStyle(main->options().PrintStyle);
  QObject::connect(page, &DiagramsPage::printRequested, report.get(),
                   [this](int style) { OpenReport(ReportKind::Diagrams, style); });
  QObject::connect(page, &DiagramsPage::reportRequested, report.get(), [this] { OpenReport(ReportKind::Summary, 1); });
  OptionsPage* options = main->optionsPage();
  QObject::connect(options, &OptionsPage::printerSetupRequested, report.get(),
                   [this] { printSettings->ChoosePrinter(main.get(), Message::PrintSetupHint); });
  QObject::connect(options, &OptionsPage::pageSetupRequested, report.get(),
                   [this] { printSettings->SetupPage(main.get()); });
  QObject::connect(options, &OptionsPage::fontSetupRequested, report.get(),
                   [this] { printSettings->ChooseFont(main.get()); });
  // A missing key reads as 0, so machine commands start hidden; the same value sets the pages and
  // the options check box so that they agree.
  const bool machine = settings.ReadInteger(kKeyMachineCommands).value_or(0) != 0;
  ShowMachineCommands(machine);
  options->SetMachineCommandsShown(machine);
  // Each toggle writes and flushes the setting at once, then shows or hides the commands on both
  // pages.
  QObject::connect(options, &OptionsPage::machineCommandsToggled, report.get(), [this, &settings](bool on) {
    settings.WriteInteger(kKeyMachineCommands, on ? 1 : 0);
    settings.Flush();
    ShowMachineCommands(on);
  });
  options->SetLabelBarcodes(printSettings->labelBarcodes());
  QObject::connect(options, &OptionsPage::labelBarcodesToggled, report.get(),
                   [this](bool on) { printSettings->SetLabelBarcodes(on); });
  // Open edits are finished first, so the list built from rxMat includes a value still being
  // typed; the document is built here and handed ready to the report window instead of going
  // through OpenReport.
  QObject::connect(main->storehousePage(), &StorehousePage::printRequested, report.get(), [this] {
    StorehousePage* store = main->storehousePage();
    store->FinishEditing();
    ReportDocument doc;
    BuildStorehouseList(doc, main->messages(), PrintedAtNow(),
                        StorehouseListOf(main->tables().rxMat, store->MaterialCaption()));
    report->OpenPrepared(ReportKind::Storehouse, std::move(doc));
  });
  QObject::connect(page, &DiagramsPage::labelsRequested, report.get(), [this] { OpenReport(ReportKind::Labels, 1); });
  QObject::connect(page, &DiagramsPage::distanceRequested, report.get(),
                   [this] { OpenReport(ReportKind::Distance, 1); });
  QObject::connect(page, &DiagramsPage::printSetupRequested, report.get(),
                   [this] { printSettings->ChoosePrinter(main.get(), Message::PrintSetupHint); });
}

void ProgramWindows::OpenReport(ReportKind kind, int style) {
  DiagramsPage* page = main->diagramsPage();
  Options& options = main->options();
  // Only a diagrams request with a nonzero style changes the stored PrintStyle and the page's
  // choice; style 0 keeps the last one chosen.
  if (kind == ReportKind::Diagrams && style != 0) {
    options.PrintStyle = style;
    page->SetPrintStyle(style);
  }
  // Cut lines are rebuilt for every request except diagrams with style 0: (Diagrams, 0) skips the
  // rebuild, while (Diagrams, 2) and (Summary, 1) rebuild.
  if (style != 0 || kind != ReportKind::Diagrams) page->BuildCutLines();
  LayoutModel& model = main->layoutModel();
  ReportInput in;
  in.slot = &model.View();
  in.materialKW = model.MaterialKW;
  // One name per material of the viewed slot, in material index order, so in.materialNames[m]
  // names material m.
  for (int m = 0; m < model.View().MaterialCount(); ++m) in.materialNames.push_back(main->tables().MaterialName(m));
  in.options = options;
  in.showCutLines = page->CutLinesShown();
  // The viewed slot's own shape lists when it has any, else the model's shared ShapeList.
  in.shapeList = model.View().ShapeLists.empty() ? model.ShapeList : model.View().ShapeLists;
  if (kind == ReportKind::Distance) {
    in.distance = DistanceInputOf(main->tables());
    // Today's date in the user's locale short format, filled only for the distance report.
    in.distance.today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
  }
  try {
    // Diagrams get the stored PrintStyle, which the step above may just have changed; every other
    // kind gets style 1.
    report->Open(kind, kind == ReportKind::Diagrams ? options.PrintStyle : 1, std::move(in), page->Headline());
  } catch (...) {
    // A failure inside a report leaves the main window usable.
  }
}

bool ProgramWindows::OpenFile(const QString& path) {
  // The suffix is compared in lower case, so "JOB.SPC" opens as a project.
  const QString suffix = QFileInfo(path).suffix().toLower();
  FileManagerWindow::Host host = FileManagerHost(*main);
  // Projects and text imports switch to the data page first; a layout switches to the diagrams
  // page inside host.openLayout.
  if (suffix == "spc") {
    main->ShowPage(kPageData);
    host.openProject(path);
  } else if (suffix == "tc3") {
    main->ShowPage(kPageData);
    main->ImportTextPath(path);
  } else if (suffix == "sl3") {
    host.openLayout(path);
  } else if (suffix == "fr3") {
    report->OpenFile(path);
    report->show();
    report->raise();
  } else {
    return false;
  }
  return true;
}

void ProgramWindows::ShowMachineCommands(bool on) {
  main->diagramsPage()->SetMachineCommandsVisible(on);
  main->dataPage()->SetMachineCommandsVisible(on);
}

ProgramWindows::~ProgramWindows() {
  // Members are destroyed in reverse order, so main goes last, after the other windows; clearing
  // the callback first stops the main window from calling RetranslateAll on windows already
  // destroyed.
  if (main) main->retranslateOthers = nullptr;
}

void ProgramWindows::RetranslateAll() {
  about->Retranslate();
  acad->Retranslate();
  totalAreas->Retranslate();
  allocation->Retranslate();
  for (ToolWindow* w : std::initializer_list<ToolWindow*>{report.get(), fileManager.get()})
    w->Retranslate();
  printPage->Retranslate();
}

FileManagerWindow::Host FileManagerHost(MainWindow& main) {
  MainWindow* m = &main;
  // Raises and activates the main window after a project or layout is opened from another window,
  // so the result is in front.
  auto toFront = [m] {
    m->raise();
    m->activateWindow();
  };
  FileManagerWindow::Host host;
  host.startFolder = [m] { return m->DialogFolder(); };
  // The lambdas hold a raw pointer to the main window, so a host must not be used after that
  // window is destroyed.
  host.openProject = [m, toFront](const QString& path) {
    m->AddProjectFile(path);
    toFront();
  };
  host.openLayout = [m, toFront](const QString& path) {
    m->ShowPage(kPageDiagrams);
    m->LoadLayout(path);
    toFront();
  };
  return host;
}

}  // namespace kelvara
