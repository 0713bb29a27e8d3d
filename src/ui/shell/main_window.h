#pragma once
// The main window "Kelvara 3" (TfrmMain): it owns the tables, the options, the message table and
// the layout history for the whole run, shows the four pages, the main menu, the calculation
// panel and the status bar, and is what the model asks to show messages.
#include <QMainWindow>
#include <QTabWidget>
#include <memory>
#include <string>
#include <vector>

#include "engine/layout_model.h"
#include "io/layout_history.h"
#include "model/data_files.h"
#include "model/job_tables.h"
#include "model/messages.h"
#include "model/model_ui.h"
#include "model/options.h"
#include "model/settings_store.h"
#include "ui/shell/auto_save.h"
#include "ui/shell/calculation_control.h"
#include "ui/data/data_page.h"
#include "ui/diagrams/diagrams_page.h"
#include "ui/shell/main_menu.h"
#include "ui/common/material_textures.h"
#include "ui/options/options_page.h"
#include "ui/common/prompts.h"
#include "ui/shell/status_panel.h"
#include "ui/storehouse/storehouse_page.h"
#include "ui/data/table_commands.h"
#include "ui/common/window_context.h"

namespace kelvara {

class ToolWindow;
class AboutWindow;
class MachineOutput;
class AcadWindow;
class LanguagePanel;

enum Page { kPageData = 0, kPageDiagrams = 1, kPageStorehouse = 2, kPageOptions = 3 };

class MainWindow : public QMainWindow, public ModelUi {
  Q_OBJECT
 public:
  // `programFolder` ends with "/"; `settings` holds the per-user values.
  MainWindow(const QString& programFolder, SettingsStore& settings, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Questions and dialogs go here (tests answer them).
  void SetPrompts(Prompts* prompts) { prompts_ = prompts ? prompts : &dialogPrompts_; }
  // The windows "File Manager" and "About..." show.
  void SetFileManager(ToolWindow* w) { fileManager_ = w; }
  void SetAboutWindow(AboutWindow* w) { about_ = w; }
  // The AutoCAD part viewer that "Add AutoCad Part" and "Show AutoCad Part" open.
  void SetAcadWindow(AcadWindow* w);
  // Called by ApplyLanguage for the other windows.
  std::function<void()> retranslateOthers;

  // ModelUi.
  void ShowStatus(const std::string& text, int icon, int seconds) override;
  void Warning(const std::string& text) override;
  void Information(const std::string& text) override;
  void Error(const std::string& text) override;
  bool Ask(const std::string& text) override;
  void SwitchToDataPage() override;
  void FocusGrid(Grid grid) override;
  void FocusCell(Grid grid, const std::string& field) override;
  void MaterialRenamed(int num, const std::string& oldName, const std::string& newName) override;
  void BandsChanged() override;

  // Commands.
  void RunCalculation();
  void StopCalculation();
  void FinishCalculation();
  void SaveProjectCommand();
  void AddProjectCommand();
  void AddProjectFile(const QString& path);
  void ImportTextCommand();
  void ImportTextPath(const QString& path);
  void ImportKelvara2Command();
  void AddAcadPartCommand();
  void ShowAcadPartCommand();
  void OpenLayoutCommand();
  void LoadLayout(const QString& path);
  void SaveLayoutCommand();
  void ChooseHistoryEntry(int entry);
  void ChooseMenuMaterial(int material);
  void MainSelectAll();
  void MainClearTables();
  void MainDeleteSelectedRows();
  void MainSort(SortColumn column);
  void ApplyOptions();
  void ApplyLanguage();
  // The Options page's "Ok": its controls become the options, in a fixed order. False when a
  // field held no integer (the page shows it). `closing`: at program end, nothing is shown.
  bool ApplyOptionsPage(bool closing = false);
  void ChooseProgramFolder();
  void ChangeSkin();
  // The first-run language panel's choice: 2 English, 1 Russian.
  void ChooseFirstLanguage(int language);
  void ShowPage(int page);
  // "Content" (the page about `page`) and "Homepage" (-1: the start page) in the desktop's
  // browser; a failure goes to the status bar.
  void OpenManual(int page);

  // Accessors for the pages, the state and the tests.
  Options& options() { return options_; }
  MessageTable& messages() { return messages_; }
  JobTables& tables() { return tables_; }
  LayoutModel& layoutModel() { return model_; }
  LayoutHistory& history() { return history_; }
  DataFiles& dataFiles() { return files_; }
  const MaterialTextures& textures() const { return textures_; }
  TableCommands& commands() { return commands_; }
  QTabWidget* pages() const { return pages_; }
  DataPage* dataPage() const { return dataPage_; }
  DiagramsPage* diagramsPage() const { return diagramsPage_; }
  MachineOutput* machineOutput() const { return machineOutput_; }
  StorehousePage* storehousePage() const { return storehousePage_; }
  OptionsPage* optionsPage() const { return optionsPage_; }
  CalculationControl* calculation() const { return calc_; }
  StatusPanel* status() const { return status_; }
  MainMenu& menu() { return menu_; }
  LanguagePanel* languagePanel() const { return languagePanel_; }
  const QString& programFolder() const { return folder_; }
  // The first folder of the file dialogs and the file manager.
  QString DialogFolder() const;
  bool FirstShown() const { return firstShown_; }
  bool LayoutExists() const { return layoutExists_; }
  bool AutoSavePending() const { return autoSave_->Pending(); }
  // Loads the data files as the first showing does (also run by showEvent).
  void FirstShow();
  // Writes everything back as closing does; the report names the files that could not be written.
  SaveReport SaveAll();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void BuildWindow();
  void ConnectCommands();
  void LoadSkin();
  // ApplyLanguage in two halves: the language's texts (skin texts, Polish files, Qt's
  // translation), then every window's texts from them.
  void LoadLanguageTexts();
  void RetranslateWindows();
  void ShowLanguagePanelIfNeeded();
  void OnPageChanged(int page);
  void UpdateCommandStates();
  void RefreshDiagrams();
  // The autosave: the data files as the tables hold them now (rows being edited included).
  void WriteDataFiles();

  QString folder_;
  SettingsStore& settings_;
  DialogPrompts dialogPrompts_;
  Prompts* prompts_ = &dialogPrompts_;

  Options options_;
  MessageTable messages_;
  JobTables tables_;
  LayoutModel model_;
  DataFiles files_;
  MaterialTextures textures_;
  TableCommands commands_;
  LayoutHistory history_;
  std::unique_ptr<AutoSave> autoSave_;
  std::unique_ptr<WindowContext> ctx_;

  QTabWidget* pages_ = nullptr;
  DataPage* dataPage_ = nullptr;
  DiagramsPage* diagramsPage_ = nullptr;
  MachineOutput* machineOutput_ = nullptr;
  StorehousePage* storehousePage_ = nullptr;
  OptionsPage* optionsPage_ = nullptr;
  CalculationControl* calc_ = nullptr;
  StatusPanel* status_ = nullptr;
  MainMenu menu_;
  ToolWindow* fileManager_ = nullptr;
  AboutWindow* about_ = nullptr;
  AcadWindow* acad_ = nullptr;
  LanguagePanel* languagePanel_ = nullptr;

  QString layoutSaveFolder_, layoutOpenFolder_;
  bool firstShown_ = false;
  bool layoutExists_ = false;  // a layout has been calculated or loaded
  int currentPage_ = kPageData;
};

}  // namespace kelvara
