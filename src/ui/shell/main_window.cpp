/*
 * Assembles the main window. The constructor sets up tables, the material list, textures,
 * auto-save and the shared context; BuildWindow then creates the four pages, the calculation
 * panel, the status panel and the language panel. Data is loaded on the first show, in a fixed
 * order, and auto-save starts only afterwards so the load is not written back. Closing saves
 * through SaveAll, is refused while a calculation runs, and asks before leaving if any file could
 * not be written. The ModelUi methods at the end pass messages and focus requests on to the
 * prompts and the pages.
 */
#include "ui/shell/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QStatusBar>
#include <QVBoxLayout>

#include "ui/common/qt_translations.h"
#include "ui/common/skin.h"
#include "ui/diagrams/diagram_view.h"
#include "ui/diagrams/machine_output.h"
#include "ui/shell/language_panel.h"
#include "ui/about/about_window.h"
#include "ui/shell/unwritten_files.h"
#include "ui/widgets/tool_window.h"

namespace kelvara {
namespace {

constexpr int kWelcomeSeconds = 10;
constexpr qsizetype kProgramFolderLength = 50;  // characters of ProgramFolder in the options file

}  // namespace

MainWindow::MainWindow(const QString& programFolder, SettingsStore& settings, QWidget* parent)
    : QMainWindow(parent),
      folder_(programFolder),
      settings_(settings),
      tables_(options_, messages_, *this),
      files_(tables_, model_.ShapeList, settings_),
      commands_(tables_, model_.ShapeList) {
  setObjectName("TfrmMain");
  // Later paths are formed by appending names to the folder, as with "Skins/vista.skn", so it must
  // end in a slash.
  if (!folder_.endsWith('/')) folder_ += '/';
  tables_.programFolder = folder_.toStdString();
  // The material list: the built-in materials, then the pictures of "Materials" that load.
  tables_.materials = MaterialList::Load(tables_.programFolder,
                                         [this](const std::string& path) { return textures_.ReadPicture(path); });
  textures_.Build(tables_.materials, folder_);
  model_.WriteSlot = 0;
  // Auto-save watches these six tables and writes through WriteDataFiles. It stays idle until
  // Start is called at the end of FirstShow.
  autoSave_ = std::make_unique<AutoSave>(
      std::vector<Table*>{&tables_.rxM, &tables_.rxD, &tables_.rxOM, &tables_.rxT, &tables_.rxN, &tables_.rxMat},
      [this] { WriteDataFiles(); });
  // The context must exist before BuildWindow, because the pages take it by reference.
  ctx_ = std::make_unique<WindowContext>(
      WindowContext{options_, messages_, tables_, model_, textures_, commands_, prompts_, *this, this});
  BuildWindow();
  ConnectCommands();
  LoadSkin();
  // Captions are set at once here; FirstShow sets them again after loading the chosen language.
  menu_.Retranslate(messages_);
}

MainWindow::~MainWindow() {
  // The pages observe the tables and the calculation thread works on the model: they go
  // before the state they refer to (child widgets would otherwise outlive the members).
  delete takeCentralWidget();
}

void MainWindow::BuildWindow() {
  setWindowTitle("Kelvara 3");
  menu_.Build(menuBar(), this);
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  pages_ = new QTabWidget(central);
  pages_->setObjectName("pages");
  pages_->setDocumentMode(true);
  dataPage_ = new DataPage(*ctx_, pages_);
  diagramsPage_ = new DiagramsPage(messages_, pages_);
  diagramsPage_->AttachDiagramView(new DiagramView(model_, tables_, options_, messages_, textures_, diagramsPage_));
  machineOutput_ = new MachineOutput(*ctx_, diagramsPage_);
  storehousePage_ = new StorehousePage(*ctx_, pages_);
  optionsPage_ = new OptionsPage(*ctx_, pages_);
  // Tab i is named from kPageTitles[i] in RetranslateWindows, so this order must match that list.
  for (QWidget* page : {static_cast<QWidget*>(dataPage_), static_cast<QWidget*>(diagramsPage_),
                        static_cast<QWidget*>(storehousePage_), static_cast<QWidget*>(optionsPage_)})
    pages_->addTab(page, QString());
  calc_ = new CalculationControl(messages_, model_, central);
  column->addWidget(pages_, 1);
  column->addWidget(calc_);
  setCentralWidget(central);
  status_ = new StatusPanel(this);
  statusBar()->addWidget(status_, 1);
  statusBar()->setSizeGripEnabled(true);
  // As a child of the central widget, the panel centres itself over the pages and the calculation
  // panel.
  languagePanel_ = new LanguagePanel(central);
  connect(languagePanel_, &LanguagePanel::chosen, this, &MainWindow::ChooseFirstLanguage);
  // F9 anywhere in the window, whichever page shows.
  dataPage_->AddWindowShortcuts(this);
  resize(1280, 800);
}

void MainWindow::LoadSkin() {
  // The stored skin, else the shipped one; a skin that does not load leaves the default look.
  const auto stored = settings_.ReadString(kKeySkinName);
  if (!stored || !ApplySkinFile(QString::fromStdString(*stored))) ApplySkinFile(folder_ + "Skins/vista.skn");
}

void MainWindow::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // Only the first show event loads data; later show events skip this.
  if (!firstShown_) FirstShow();
}

void MainWindow::FirstShow() {
  // The guard also covers a direct call after the window has been shown.
  if (firstShown_) return;
  firstShown_ = true;
  pages_->setCurrentIndex(kPageData);

  // Load steps 1 to 9 (after finishing a save a kill stopped); the material menu between steps 1 and 3.
  files_.CompleteInterruptedSave();
  files_.LoadOptions();
  ApplyOptions();
  // The chosen language from here on, so that the load messages and "Welcome" speak it.
  LoadLanguageTexts();
  // The items are built from the material list before the names file is read. Their captions are
  // set again below, once the names are loaded.
  menu_.BuildMaterials(tables_.materials.Names(), textures_, this);
  for (QAction* a : menu_.materials)
    connect(a, &QAction::triggered, this, [this, a] { ChooseMenuMaterial(a->data().toInt()); });
  files_.ClearMaterialBoxes();
  // Saw widths are read only when the material names loaded.
  if (files_.LoadMaterialNames()) files_.LoadSawWidths();
  files_.FillMaterialBoxes();
  dataPage_->FillMaterialBoxes();
  for (std::size_t i = 0; i < menu_.materials.size(); ++i)
    menu_.materials[i]->setText(QString::fromStdString(tables_.MaterialName(static_cast<int>(i))));
  files_.LoadJob();
  files_.LoadStorehouse();
  files_.LoadOutlines();
  files_.LoadNotes();

  dataPage_->RefreshNotesPickList();
  dataPage_->RefreshBandBoxes();
  dataPage_->SelectMaterial(tables_.CurrentMaterial());
  storehousePage_->FillMaterialList();
  storehousePage_->SelectMaterial(0);
  dataPage_->MarkLastRows();
  optionsPage_->MarkLastRows();
  storehousePage_->MarkLastRow();

  const Table& d = tables_.rxD;
  if (d.Empty()) {
    tables_.LastRotation = 0;
  } else {
    // The last row's Rotation is used only when it holds an integer above zero. A missing value, a
    // non-integer or a value of zero or less gives 0.
    const auto* r = std::get_if<std::int64_t>(&d.GetAt(d.Count() - 1, "Rotation"));
    tables_.LastRotation = r && *r > 0 ? static_cast<int>(*r) : 0;
  }

  ShowStatus(messages_.Msg(Message::Welcome), kIconNone, kWelcomeSeconds);
  tables_.LastOrderNo.clear();
  RetranslateWindows();
  UpdateCommandStates();
  files_.LoadGridWidths();
  dataPage_->ApplyColumnWidths(files_.gridWidths);
  // Started last, so the table loads above do not schedule a save.
  autoSave_->Start();
  // On a first run the language panel opens over the fully loaded window.
  ShowLanguagePanelIfNeeded();
}

void MainWindow::WriteDataFiles() {
  const SaveReport report = files_.SaveAll();
  // Only a failure is reported; a successful automatic save stays silent.
  if (!report.ok()) ShowFailure(UnwrittenFilesText(messages_.language(), report.failed).toStdString());
}

SaveReport MainWindow::SaveAll() {
  // Open edits are finished first, so values still being typed reach the tables before saving.
  dataPage_->FinishEditing();
  storehousePage_->FinishEditing();
  // The options equal what the Options page shows; the folder is read from its field.
  ApplyOptionsPage(true);
  // A path longer than the options file holds is not stored cut short: the option keeps its value.
  if (const QString folder = optionsPage_->Folder(); folder.size() <= kProgramFolderLength)
    options_.ProgramFolder = folder.toStdString();
  for (Table* t : {&tables_.rxM, &tables_.rxD, &tables_.rxOM, &tables_.rxT, &tables_.rxN, &tables_.rxMat})
    if (t->state() != TableState::Browse) t->Post();
  // The view state as the window shows it.
  if (const int w = dataPage_->SheetsPanelWidth(); w > 0) options_.SheetsPanelWidth = w;
  if (const int w = optionsPage_->ListWidth(); w > 0) options_.OptionsListWidth = w;
  if (const int w = storehousePage_->ListWidth(); w > 0) options_.StorehouseListWidth = w;
  files_.gridWidths = dataPage_->ColumnWidths();
  return files_.SaveAll();
}

void MainWindow::closeEvent(QCloseEvent* e) {
  if (calc_->Running()) {  // refused while the calculation panel shows
    e->ignore();
    return;
  }
  // Before the first show nothing has been loaded, so closing then saves nothing.
  if (firstShown_) {
    const SaveReport report = SaveAll();
    // Nothing is lost silently: the user may stay and make room or fix the folder first.
    if (!report.ok() && !prompts_->Ask(this, UnwrittenFilesQuestion(messages_.language(), report.failed))) {
      e->ignore();
      return;
    }
  }
  e->accept();
}

void MainWindow::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  // Activation shows the table menus again; only where the tables are shown.
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
    // The table menus follow the current page whenever the window is activated again.
    menu_.ShowTableMenus(currentPage_ == kPageData);
    ShowLanguagePanelIfNeeded();
  }
}

void MainWindow::ShowLanguagePanelIfNeeded() {
  // Shows the panel only after loading, while no language is stored, and never twice at once.
  if (firstShown_ && !LanguageChosen(settings_) && !languagePanel_->isVisible()) languagePanel_->ShowCentred();
}

void MainWindow::ApplyOptions() {
  // A stored width of zero or less falls back to 400 for the sheets panel and 250 for the lists.
  dataPage_->SetSheetsPanelWidth(options_.SheetsPanelWidth > 0 ? options_.SheetsPanelWidth : 400);
  optionsPage_->SetListWidth(options_.OptionsListWidth > 0 ? options_.OptionsListWidth : 250);
  storehousePage_->SetListWidth(options_.StorehouseListWidth > 0 ? options_.StorehouseListWidth : 250);
  dataPage_->ApplyColumnOptions();
  optionsPage_->ShowOptions(options_, ReadSearchChoice(settings_));
}

void MainWindow::ApplyLanguage() {
  LoadLanguageTexts();
  RetranslateWindows();
}

void MainWindow::LoadLanguageTexts() {
  messages_.SetLanguage(options_.Language);
  SkinTexts& skin = CurrentSkinTexts();
  // Russian uses built-in skin texts. Polish reads its skin texts and terms from files in the
  // program folder, and a failed read reports an error without stopping. Any other language clears
  // the skin texts.
  switch (options_.Language) {
    case kRussian: skin.Set(RussianSkinTexts()); break;
    case kPolish: {
      std::vector<std::string> lines;
      if (!ReadSkinTexts(tables_.programFolder + "MesP.txt", lines))
        prompts_->Error(this, QString::fromStdString(std::string(kErrorMessagesFile)));
      skin.Set(lines);
      std::string error;
      if (!messages_.LoadPolishTerms(tables_.programFolder + "TermsP.txt", &error))
        prompts_->Error(this, QString::fromStdString(error));
      break;
    }
    default: skin.Clear();
  }
  // Installs the library's own translations for the same language from the program folder.
  InstallQtTranslations(options_.Language, folder_);
}

void MainWindow::RetranslateWindows() {
  menu_.Retranslate(messages_);
  for (int i = 0; i < pages_->count(); ++i) pages_->setTabText(i, QString::fromStdString(messages_.Msg(kPageTitles[i])));
  dataPage_->Retranslate();
  diagramsPage_->Retranslate();
  storehousePage_->Retranslate();
  optionsPage_->Retranslate();
  calc_->Retranslate();
  // retranslateOthers, when set, lets windows outside this class refresh their texts too.
  if (retranslateOthers) retranslateOthers();
  dataPage_->ApplyColumnOptions();
}

void MainWindow::ShowPage(int page) {
  // Page numbers outside the tab range are ignored.
  if (page >= 0 && page < pages_->count()) pages_->setCurrentIndex(page);
}

void MainWindow::OnPageChanged(int page) {
  // Open cell edits on both pages are finished before the page changes.
  dataPage_->FinishEditing();
  optionsPage_->FinishEditing();
  currentPage_ = page;
  const bool data = page == kPageData;
  menu_.ShowTableMenus(data);
  if (data) {
    dataPage_->PageShown();
  } else if (page == kPageDiagrams) {
    diagramsPage_->PageShown();
  } else if (page == kPageStorehouse) {
    storehousePage_->PageShown();
  }
  UpdateCommandStates();
}

void MainWindow::UpdateCommandStates() {
  const bool data = currentPage_ == kPageData;
  // Delete and sort need rows in either table. The sort menu title is enabled by rows alone, but
  // its items also need the data page.
  const bool rows = !tables_.rxM.Empty() || !tables_.rxD.Empty();
  dataPage_->UpdateCommandStates(layoutExists_);
  menu_.deleteSelected->setEnabled(rows && data);
  for (QAction* a : menu_.sortBy) a->setEnabled(rows && data);
  menu_.sort->menuAction()->setEnabled(rows);
  menu_.selectAll->setEnabled(data);
  menu_.clearTables->setEnabled(data);
  for (QAction* a : menu_.materials) a->setEnabled(data);
  optionsPage_->UpdateCommandStates();
}

void MainWindow::RefreshDiagrams() { diagramsPage_->ShowSlot(); }

QString MainWindow::DialogFolder() const {
  // An empty stored dialog folder falls back to the program folder.
  return files_.dialogFolder.empty() ? folder_ : QString::fromStdString(files_.dialogFolder);
}

// ModelUi.

void MainWindow::ShowStatus(const std::string& text, int icon, int seconds) {
  status_->ShowStatus(QString::fromStdString(text), icon, seconds);
}
void MainWindow::Warning(const std::string& text) { prompts_->Warning(this, QString::fromStdString(text)); }
void MainWindow::Information(const std::string& text) { prompts_->Information(this, QString::fromStdString(text)); }
void MainWindow::Error(const std::string& text) { prompts_->Error(this, QString::fromStdString(text)); }
bool MainWindow::Ask(const std::string& text) { return prompts_->Ask(this, QString::fromStdString(text)); }
void MainWindow::SwitchToDataPage() { pages_->setCurrentIndex(kPageData); }

void MainWindow::FocusGrid(Grid grid) {
  // Each page is asked in turn, storehouse last, and the first page that holds the grid takes the
  // focus.
  if (!dataPage_->FocusGrid(grid) && !optionsPage_->FocusGrid(grid)) storehousePage_->FocusGrid(grid);
}

void MainWindow::FocusCell(Grid grid, const std::string& field) {
  // If the data page cannot focus that field, the whole grid is focused instead.
  if (!dataPage_->FocusCell(grid, field)) FocusGrid(grid);
}

void MainWindow::MaterialRenamed(int num, const std::string& oldName, const std::string& newName) {
  const QString from = QString::fromStdString(oldName), to = QString::fromStdString(newName);
  dataPage_->RenameMaterialItem(from, to);
  // The index is checked, so a material number outside the menu only renames the data page and
  // storehouse items.
  if (num >= 0 && num < static_cast<int>(menu_.materials.size())) menu_.materials[static_cast<std::size_t>(num)]->setText(to);
  storehousePage_->RenameMaterial(num, to);
}

void MainWindow::BandsChanged() { dataPage_->RefreshBandBoxes(); }

}  // namespace kelvara
