// The commands of the main window: the main menu, the toolbar's project and calculation
// commands, the imports and the layout files.
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "engine/calculation_input.h"
#include "io/layout_file.h"
#include "io/previous_generation_import.h"
#include "io/project_file.h"
#include "io/text_import.h"
#include "layout/cut_lines.h"
#include "layout/oversize_parts.h"
#include "io/file_messages.h"
#include "ui/shell/main_window.h"
#include "ui/shell/manual.h"
#include "ui/about/about_window.h"
#include "ui/widgets/tool_window.h"

namespace kelvara {

// Needs pages_, every page, calc_ and the menu actions to exist already, since each is
// dereferenced here. The page actions and the sort actions are bound by position: menu_.pages[i]
// shows page i and menu_.sortBy[i] becomes SortColumn i. Their order must therefore match the Page
// and SortColumn values.
void MainWindow::ConnectCommands() {
  connect(pages_, &QTabWidget::currentChanged, this, &MainWindow::OnPageChanged);
  for (int i = 0; i < static_cast<int>(menu_.pages.size()); ++i)
    connect(menu_.pages[static_cast<std::size_t>(i)], &QAction::triggered, this, [this, i] { ShowPage(i); });
  connect(menu_.importText, &QAction::triggered, this, &MainWindow::ImportTextCommand);
  connect(menu_.importKelvara2, &QAction::triggered, this, &MainWindow::ImportKelvara2Command);
  connect(menu_.exit, &QAction::triggered, this, &QWidget::close);
  connect(menu_.selectAll, &QAction::triggered, this, &MainWindow::MainSelectAll);
  connect(menu_.clearTables, &QAction::triggered, this, &MainWindow::MainClearTables);
  connect(menu_.deleteSelected, &QAction::triggered, this, &MainWindow::MainDeleteSelectedRows);
  for (int i = 0; i < static_cast<int>(menu_.sortBy.size()); ++i)
    connect(menu_.sortBy[static_cast<std::size_t>(i)], &QAction::triggered, this,
            [this, i] { MainSort(static_cast<SortColumn>(i)); });
  // "Content" opens the manual for whichever tab is shown now. "Homepage" passes -1, which
  // ManualPage turns into the start page.
  connect(menu_.content, &QAction::triggered, this, [this] { OpenManual(pages_->currentIndex()); });
  connect(menu_.homepage, &QAction::triggered, this, [this] { OpenManual(-1); });
  // about_ stays null until SetAboutWindow, and then the menu item does nothing.
  connect(menu_.about, &QAction::triggered, this, [this] {
    if (about_) about_->exec();
  });

  connect(dataPage_, &DataPage::runCalculationRequested, this, &MainWindow::RunCalculation);
  connect(dataPage_, &DataPage::saveProjectRequested, this, &MainWindow::SaveProjectCommand);
  connect(dataPage_, &DataPage::addProjectRequested, this, &MainWindow::AddProjectCommand);
  connect(dataPage_, &DataPage::fileManagerRequested, this, [this] {
    if (!fileManager_) return;
    fileManager_->show();
    fileManager_->raise();
    fileManager_->activateWindow();  // an activation resets the file manager's folder and filters
  });
  connect(dataPage_, &DataPage::tablesChanged, this, &MainWindow::UpdateCommandStates);
  connect(calc_, &CalculationControl::finished, this, &MainWindow::FinishCalculation);

  connect(diagramsPage_, &DiagramsPage::openLayoutRequested, this, &MainWindow::OpenLayoutCommand);
  connect(diagramsPage_, &DiagramsPage::saveLayoutRequested, this, &MainWindow::SaveLayoutCommand);
  connect(diagramsPage_, &DiagramsPage::historyChosen, this, &MainWindow::ChooseHistoryEntry);

  // A change to the storehouse sheets makes the data page follow the tables again before the
  // command states are recomputed.
  connect(storehousePage_, &StorehousePage::sheetsChanged, this, [this] {
    dataPage_->FollowTables();
    UpdateCommandStates();
  });

  connect(optionsPage_, &OptionsPage::bandsEdited, this, [this] { dataPage_->RefreshBandBoxes(); });
  connect(optionsPage_, &OptionsPage::notesEdited, this, [this] { dataPage_->RefreshNotesPickList(); });
  connect(optionsPage_, &OptionsPage::okPressed, this, [this] { ApplyOptionsPage(); });
  connect(optionsPage_, &OptionsPage::folderRequested, this, &MainWindow::ChooseProgramFolder);
  connect(optionsPage_, &OptionsPage::changeSkinRequested, this, &MainWindow::ChangeSkin);
}

void MainWindow::OpenManual(int page) {
  const QString path = ManualPage(ManualFolders(folder_), messages_.language(), page);
  // An empty path means no language and no manual folder held the page. The message names the
  // program folder's "manual" folder. A page that exists but that the desktop could not open is
  // reported with its full path.
  if (path.isEmpty()) {
    ShowFailure(FileNotFoundText(messages_, (folder_ + "manual").toStdString()));
  } else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
    ShowFailure(ctx_->Msg(Message::Content).toStdString() + ": \"" + path.toStdString() + "\"");
  }
}

// Calculation.

void MainWindow::RunCalculation() {
  // Ignored while a calculation runs or while the data page says the tables cannot be calculated.
  if (calc_->Running() || !dataPage_->CalculationAvailable()) return;
  std::unique_ptr<CalculationJob> job;
  {
    // The braces close the GridEdit before the command states are updated and the autosave is
    // flushed. The qualified name reaches the free function, which this member's own name would
    // otherwise hide.
    GridEdit edit = dataPage_->EditTables();
    job = kelvara::RunCalculation(tables_, model_);
  }
  UpdateCommandStates();
  autoSave_->Flush();  // the job as it goes into the calculation is on disk
  if (!job) return;  // the input check has said why
  // The per-user search choice adjusts the calculation level and sets the time limit. The cut
  // length measure follows the job's MaterialKW. All of this happens after the input check, so it
  // applies only to a job that passed.
  const SearchChoice search = ReadSearchChoice(settings_);
  job->Settings.CalcLevel = EffectiveCalcLevel(job->Settings.CalcLevel, search);
  job->Settings.TimeLimit = search.timeLimit;
  job->Settings.CutLengthOf = CutLengthMeasure(job->Settings.MaterialKW);
  ShowStatus(messages_.Msg(Message::PleaseWait), kIconNone, 0);
  // Marks the data page busy before Start. FinishCalculation clears it again.
  dataPage_->SetCalculationRunning(true);
  calc_->Start(std::move(job));
}

void MainWindow::StopCalculation() { calc_->Stop(); }

void MainWindow::FinishCalculation() {
  // A finish signal while the control is not running does nothing.
  if (!calc_->Running()) return;
  pages_->setCurrentIndex(kPageDiagrams);
  calc_->Hide();
  // The elapsed text and WriteSlot are read before Complete runs. The slot read here is the one
  // recorded in the history below.
  const std::string elapsed = calc_->ShownElapsed().toStdString();
  const int filled = model_.WriteSlot;
  // The argument is true only when PartsLocation is 1.
  calc_->Complete(options_.PartsLocation == 1);
  // A calculation that failed keeps what it had committed, as a stopped one does, and says so.
  const CalculationEnd end = calc_->End();
  // Example: an interrupted run with 3 unplaced parts gives the "interrupted" text, then the
  // elapsed time, then ". " and the unplaced-parts text with ": 3".
  std::string ended =
      messages_.Msg(end == CalculationEnd::Completed ? Message::CalculationCompleted : Message::CalculationInterrupted) +
      elapsed;
  // Parts left unplaced are counted and those no sheet can hold named, so that nobody cuts the
  // job without them.
  const int unplaced = UnplacedPartCount(model_.View());
  if (unplaced > 0) ended += ". " + messages_.Msg(Message::UnplacedParts) + ": " + std::to_string(unplaced);
  const std::vector<int> oversize = PartsLargerThanEverySheet(model_.View());
  // Oversize parts take precedence and always give a failure that lists their numbers. Otherwise,
  // unplaced parts or a failed end give a failure, and only a clean finish shows success.
  if (!oversize.empty()) {
    std::string numbers;
    // For oversize parts {4, 7}, the first pass gives " 4" and the second ", 7", so the text is "
    // 4, 7".
    for (int nc : oversize) numbers += (numbers.empty() ? " " : ", ") + std::to_string(nc);
    ShowFailure(ended + ". " + messages_.Msg(Message::PartNo) + numbers + ": " +
                messages_.Msg(Message::BadPartSizesOrQuantities));
  } else if (unplaced > 0 || end == CalculationEnd::Failed) {
    ShowFailure(ended);
  } else {
    ShowSuccess(ended);
  }
  // Every ending, interrupted or failed included, counts as a layout. It fills the diagrams slot,
  // hides the table menus and adds a history entry for the slot that was filled.
  layoutExists_ = true;
  diagramsPage_->SlotFilled();
  menu_.ShowTableMenus(false);
  dataPage_->SetCalculationRunning(false);
  history_.Add(filled, HistoryEntryTextNow(false));
  diagramsPage_->ShowHistory(history_);
  UpdateCommandStates();
}

// Projects and imports.

void MainWindow::SaveProjectCommand() {
  // Nothing is saved when both rxM and rxD are empty. FinishEditing first, so that the cell being
  // edited is written with the rest.
  if (tables_.rxM.Empty() && tables_.rxD.Empty()) return;
  dataPage_->FinishEditing();
  const QString name = prompts_->SaveFileName(this, ctx_->Msg(Message::SaveProjectTitle), DialogFolder(), "*.spc");
  if (name.isEmpty()) return;
  SaveProject(name.toStdString(), tables_, model_.ShapeList);
}

void MainWindow::AddProjectCommand() {
  const QString name = prompts_->OpenFileName(this, ctx_->Msg(Message::AddProjectTitle), DialogFolder(), "*.spc");
  if (!name.isEmpty()) AddProjectFile(name);
}

void MainWindow::AddProjectFile(const QString& path) {
  {
    GridEdit edit = dataPage_->EditTables();
    // Clearing every mark first means that, after a successful add, only the rows the project
    // brought in are marked. A failed add leaves nothing marked.
    dataPage_->UnmarkAll();
    if (AddProject(path.toStdString(), tables_, model_.ShapeList).ok) dataPage_->MarkLastRows();
  }
  UpdateCommandStates();
}

void MainWindow::ImportTextCommand() {
  const QString name = prompts_->OpenFileName(this, ctx_->Msg(Message::OpenTextFile), DialogFolder(), "*.tc3");
  if (!name.isEmpty()) ImportTextPath(name);
}

void MainWindow::ImportTextPath(const QString& path) {
  {
    GridEdit edit = dataPage_->EditTables();
    ImportTextFile(path.toStdString(), tables_);
  }
  UpdateCommandStates();
}

void MainWindow::ImportKelvara2Command() {
  const QString name = prompts_->OpenFileName(this, ctx_->Msg(Message::AddProjectTitle), DialogFolder(), "*.kelvara2");
  if (name.isEmpty()) return;
  {
    GridEdit edit = dataPage_->EditTables();
    ImportPreviousGenerationFile(name.toStdString(), tables_);
  }
  UpdateCommandStates();
}

// Layout files and the history.

void MainWindow::OpenLayoutCommand() {
  if (calc_->Running()) return;  // a load would fill the slot the calculation is filling
  // layoutOpenFolder_ is empty until a layout has loaded. After that, the dialog starts in the
  // folder of the last loaded file.
  const QString folder = layoutOpenFolder_.isEmpty() ? DialogFolder() : layoutOpenFolder_;
  const QString name = prompts_->OpenFileName(this, ctx_->Msg(Message::OpenLayoutTitle), folder, "sl3 (*.sl3)");
  if (!name.isEmpty()) LoadLayout(name);
}

void MainWindow::LoadLayout(const QString& path) {
  if (calc_->Running()) return;
  // The model's material count is brought in line with the tables before the file is read into it.
  if (model_.MaterialCount != tables_.MaterialCount()) model_.MaterialCount = tables_.MaterialCount();
  std::string headline = diagramsPage_->Headline();
  // The headline goes in and comes back through the reference. On a failed load the page and the
  // history view are left as they were.
  if (!LoadLayoutFile(path.toStdString(), model_, history_, headline, messages_, *this)) return;
  diagramsPage_->SetHeadline(headline);
  diagramsPage_->ShowHistory(history_);
  layoutExists_ = true;
  layoutOpenFolder_ = QFileInfo(path).absolutePath();
  diagramsPage_->SlotFilled();
  UpdateCommandStates();
}

void MainWindow::SaveLayoutCommand() {
  if (!diagramsPage_->HasDiagrams()) return;
  const QString folder = layoutSaveFolder_.isEmpty() ? DialogFolder() : layoutSaveFolder_;
  const QString name = prompts_->SaveFileName(this, ctx_->Msg(Message::SaveLayout), folder, "sl3 (*.sl3)");
  if (name.isEmpty()) return;
  // SaveLayout returns the path it wrote, which may differ from the chosen name. An empty result
  // leaves the save folder unchanged.
  const std::string written = SaveLayout(name.toStdString(), model_, diagramsPage_->Headline(),
                                         SavedSawWidths(model_, tables_), messages_, *this);
  if (!written.empty()) layoutSaveFolder_ = QFileInfo(QString::fromStdString(written)).absolutePath();
}

void MainWindow::ChooseHistoryEntry(int entry) {
  // A negative slot means the entry has no layout, so the view stays on its current slot.
  const int slot = history_.Choose(entry);
  if (slot < 0) return;
  model_.ViewSlot = slot;
  diagramsPage_->ShowHistory(history_);
  RefreshDiagrams();
}

// Main menu commands on both tables.

void MainWindow::ChooseMenuMaterial(int material) { dataPage_->ChooseMaterialForBoth(material); }

void MainWindow::MainSelectAll() { dataPage_->SelectAllRows(); }

void MainWindow::MainClearTables() {
  dataPage_->ClearTables();
  UpdateCommandStates();
}

void MainWindow::MainDeleteSelectedRows() {
  dataPage_->DeleteMarkedRowsOfBoth();
  UpdateCommandStates();
}

void MainWindow::MainSort(SortColumn column) {
  // Both tables are sorted by the same column.
  dataPage_->SortSheets(column);
  dataPage_->SortParts(column);
}

}  // namespace kelvara
