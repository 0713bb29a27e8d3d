#pragma once
// The "Options" page: the category list, the title line and the panels. The tables of material
// names, edge bands and notes are edited here; the settings panels come with the settings page.
#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QWidget>

#include "ui/data/job_grid.h"
#include "ui/common/window_context.h"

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
  // View state: the width of the category list.
  int ListWidth() const;
  void SetListWidth(int width);

  void ShowCategory(int index);
  void UpdateCommandStates();
  void Retranslate();

 signals:
  void bandsEdited();
  void notesEdited();

 private:
  QWidget* GridPanel(JobGrid* grid, QToolButton* tools);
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
  std::vector<QLabel*> placeholders_;
};

}  // namespace kelvara
