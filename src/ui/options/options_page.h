#pragma once
// The "Options" page: the category list, the title line and the seven panels. It shows the
// options in its controls; they become options only through the main window's "Ok"
// (ApplyOptionsPage), which takes them from the page in a fixed order.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QListWidget>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QWidget>

#include "ui/data/job_grid.h"
#include "ui/common/window_context.h"
#include "ui/options/general_panel.h"
#include "ui/options/results_panel.h"
#include "ui/widgets/radio_group.h"

namespace kelvara {

class OptionsPage : public QWidget {
  Q_OBJECT
 public:
  OptionsPage(WindowContext& ctx, QWidget* parent);

  // Ends the edits of the page's grids and posts their rows (a renamed material applies).
  void FinishEditing();
  void MarkLastRows();
  // Shows and focuses the grid of materials, bands or notes; false for another grid.
  bool FocusGrid(Grid grid);
  // View state: the width of the category list; 0 until the page was shown (a page never laid
  // out on screen has no width of its own to keep).
  int ListWidth() const;
  void SetListWidth(int width);

  enum Category { kGeneral, kStyle, kMaterials, kBands, kDiagrams, kPrint, kNotes };
  // Choosing a category in the list: the panel and its title; "Layout Diagrams" is reloaded
  // from the options and the "General" units field or the notes grid get the focus.
  void ShowCategory(int index);
  int CurrentCategory() const { return panels_->currentIndex(); }
  void UpdateCommandStates();
  void Retranslate();

  // The options into the controls (all panels), with the "Maximum" level and its time budget
  // (per-user values, not in the options).
  void ShowOptions(const Options& o, const SearchChoice& search);
  // The steps of "Ok" that read the controls, in order. Basic: units, sizes, naming of offcuts,
  // level, cut direction, edge band. Scaling: the result factors, decimals, parts location, unit
  // names, order number and decimals; false when a field held no integer: that field is shown
  // and focused, the options before it are set and the later ones kept.
  void ApplyBasic(Options& o) const;
  bool ApplyScaling(Options& o);
  // `Language` of the language group (2 English, 1 Russian, 3 Polish); `current` when none is chosen.
  int ChosenLanguage(int current) const;
  SearchChoice ChosenSearch() const { return general_->ChosenSearch(); }
  void SetFolder(const QString& folder) { general_->SetFolder(folder); }
  QString Folder() const { return general_->Folder(); }
  // The "Show glass and machine commands" box, set without emitting.
  void SetMachineCommandsShown(bool on);
  // The "Barcodes on labels" box, set without emitting.
  void SetLabelBarcodes(bool on);

 signals:
  void bandsEdited();
  void notesEdited();
  void okPressed();
  void folderRequested();
  void changeSkinRequested();
  // The print setup buttons: printer, page and font.
  void printerSetupRequested();
  void pageSetupRequested();
  void fontSetupRequested();
  // "Show glass and machine commands" was switched.
  void machineCommandsToggled(bool on);
  // "Barcodes on labels" was switched.
  void labelBarcodesToggled(bool on);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QWidget* GridPanel(JobGrid* grid, QToolButton* tools);
  QWidget* StylePanel();
  QWidget* PrintPanel();
  void ShowPanel(int index);
  void FailedField(int category, QLineEdit* field);
  void DeleteBands();
  void DeleteNotes();

  WindowContext& ctx_;
  QListWidget* categories_ = nullptr;
  QStackedWidget* panels_ = nullptr;
  QSplitter* splitter_ = nullptr;
  JobGrid* materialsGrid_ = nullptr;
  JobGrid* bandsGrid_ = nullptr;
  JobGrid* notesGrid_ = nullptr;
  QAction* bandsClear_ = nullptr;
  QAction* bandsDelete_ = nullptr;
  QAction* notesClear_ = nullptr;
  QAction* notesDelete_ = nullptr;
  QLabel* title_ = nullptr;
  QToolButton* bandsTools_ = nullptr;
  QToolButton* notesTools_ = nullptr;
  GeneralPanel* general_ = nullptr;
  ResultsPanel* results_ = nullptr;
  QPushButton* changeThemes_ = nullptr;
  RadioGroup* language_ = nullptr;
  QPushButton* printerSetup_ = nullptr;
  QPushButton* pageSetup_ = nullptr;
  QPushButton* fontSetup_ = nullptr;
  QCheckBox* machineCommands_ = nullptr;
  QCheckBox* labelBarcodes_ = nullptr;
  QPushButton* ok_ = nullptr;
  bool shown_ = false;
};

}  // namespace kelvara
