#pragma once
// The eight windows of the program, created in order at start and kept for the whole run:
// the main window, About, the AutoCAD part viewer, total areas, allocation of parts, the report
// window, the print page settings and the file manager.
#include <QString>
#include <memory>

#include "model/settings_store.h"
#include "ui/shell/main_window.h"
#include "ui/about/about_window.h"
#include "ui/acad/acad_window.h"
#include "ui/files/file_manager_window.h"
#include "ui/totals/allocation_window.h"
#include "ui/totals/total_areas_window.h"
#include "ui/report/print_pages_dialog.h"
#include "ui/report/print_settings.h"
#include "ui/report/report_window.h"
#include "ui/widgets/tool_window.h"

namespace kelvara {

struct ProgramWindows {
  ProgramWindows(const QString& programFolder, SettingsStore& settings);
  ~ProgramWindows();

  std::unique_ptr<MainWindow> main;
  std::unique_ptr<AboutWindow> about;
  std::unique_ptr<AcadWindow> acad;
  std::unique_ptr<TotalAreasWindow> totalAreas;
  std::unique_ptr<AllocationWindow> allocation;
  std::unique_ptr<PrintSettings> printSettings;
  std::unique_ptr<PrintPagesDialog> printPage;
  std::unique_ptr<ReportWindow> report;
  std::unique_ptr<FileManagerWindow> fileManager;

  // Every window's texts again from the message table.
  void RetranslateAll();

  // The report window for the layout on view: the layout diagrams in `style` (0: the last
  // chosen), or the summary report; cut lines are rebuilt first unless the plain print button
  // asks.
  void OpenReport(ReportKind kind, int style);

  // A file given to the program (command line, hand-over): a project (.spc) is added, a text
  // file (.tc3) imported, a layout (.sl3) or a report (.fr3) opened. False for other kinds.
  bool OpenFile(const QString& path);
  // The glass and machine commands of the pages, hidden unless the user chose to see them.
  void ShowMachineCommands(bool on);
};

// What the file manager opens projects and layouts with: the main window's commands (report
// files go to the report window).
FileManagerWindow::Host FileManagerHost(MainWindow& main);

}  // namespace kelvara
