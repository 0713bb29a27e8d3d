#pragma once
// The "Layout Diagrams" page: its toolbar ("Open Layout", "Save Layout", the export menu, the
// CNC commands, the "Previous Layout" history list, the "Headline" edit) over the diagram view.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include "engine/layout_model.h"
#include "io/layout_history.h"
#include "model/job_tables.h"

namespace kelvara {

class DiagramView;

class DiagramsPage : public QWidget {
  Q_OBJECT
 public:
  DiagramsPage(const MessageTable& messages, QWidget* parent);

  // The "Headline" text of the reports and layout files.
  std::string Headline() const;
  void SetHeadline(const std::string& text);

  // Rebuilds the diagrams of the viewed slot; returns true when it holds a laid-out sheet.
  bool ShowSlot();
  bool HasDiagrams() const { return hasDiagrams_; }
  void ShowHistory(const LayoutHistory& history);
  // Result commands of the page on or off.
  void EnableResultCommands(bool on);
  // The print style the "Print" menu shows checked (1..3).
  void SetPrintStyle(int style);
  // Cut lines shown on the diagrams (the reports draw them then).
  bool CutLinesShown() const;

  void Retranslate();

  // The diagram view fills the page; its scale box and commands join the toolbar.
  void AttachDiagramView(DiagramView* diagramView);
  // The page came into view (nothing is rebuilt), and the viewed slot was filled anew.
  void PageShown();
  void SlotFilled();
  // Rebuilds the cut lines of the viewed slot and repaints the sheets.
  void BuildCutLines();

  // The machine commands: the CNC settings and "Output File for Automation" buttons and the
  // export file item of the export menu. Hidden as the window creates them; "Layout as CSV"
  // is always there.
  void SetMachineCommandsVisible(bool on);
  bool MachineCommandsVisible() const { return bFFA_->isVisible(); }

 signals:
  void historyChosen(int entry);
  void openLayoutRequested();
  void saveLayoutRequested();
  // "Print" (style 0: the last chosen) or one of its menu's three styles; "Report"; "Print Setup".
  void printRequested(int style);
  void reportRequested();
  // "Print Labels" and the two glass label commands (all build the same labels); "Print Distance".
  void labelsRequested();
  void distanceRequested();
  void printSetupRequested();
  void cncSettingsRequested();
  void cncFilesRequested();
  void exportFileRequested();
  void layoutCsvRequested();
  void allocationRequested();


 private:
  QToolBar* toolbar_ = nullptr;
  QAction* openLayout_ = nullptr;
  QAction* saveLayout_ = nullptr;
  QAction* print_ = nullptr;
  QAction* printStyles_[3] = {};
  QAction* report_ = nullptr;
  QAction* printSetup_ = nullptr;
  QAction* printLabels_ = nullptr;
  QAction* glassLabels_ = nullptr;  // the glass unit menu button, a machine command
  QToolButton* glassButton_ = nullptr;
  QAction* labelsSingleGlass_ = nullptr;
  QAction* labelsGlassUnits_ = nullptr;
  QAction* printDistance_ = nullptr;
  QMenu* exportMenu_ = nullptr;
  QToolButton* exportButton_ = nullptr;
  QAction* exportFile_ = nullptr;  // "Export into file": the .cex export
  QAction* layoutCsv_ = nullptr;
  QAction* bFINI_ = nullptr;  // CNC settings
  QAction* bFFA_ = nullptr;   // "Output File for Automation"
  QAction* bSDET_ = nullptr;  // "Allocation of Parts"
  QComboBox* bsSkinHistory_ = nullptr;
  QLineEdit* RHeader_ = nullptr;
  DiagramView* view_ = nullptr;
  const MessageTable& messages_;
  QLabel* historyLabel_ = nullptr;
  QLabel* headlineLabel_ = nullptr;
  bool hasDiagrams_ = false;
};

}  // namespace kelvara
