// The commands of the parts table's "AutoCad Parts" menu: a part from a DXF drawing through
// the viewer's "Add", and the viewer on the current part's outline.
#include "io/acad_part.h"
#include "ui/acad/acad_window.h"
#include "ui/shell/main_window.h"

namespace kelvara {

// Binds a viewer to the window. The old viewer's connections to this window are cut first, so a
// replaced viewer can no longer add rows. The menu connections are unique, so repeated calls do
// not duplicate them.
void MainWindow::SetAcadWindow(AcadWindow* w) {
  if (acad_) disconnect(acad_, nullptr, this, nullptr);
  acad_ = w;
  connect(dataPage_, &DataPage::addAcadPartRequested, this, &MainWindow::AddAcadPartCommand, Qt::UniqueConnection);
  connect(dataPage_, &DataPage::showAcadPartRequested, this, &MainWindow::ShowAcadPartCommand, Qt::UniqueConnection);
  connect(acad_, &AcadWindow::addPressed, this, [this] {
    {
      // The edit guard lives only inside this block, so its scope has ended before
      // UpdateCommandStates runs.
      GridEdit edit = dataPage_->EditTables();
      AddOutlineRow(tables_, model_.ShapeList, acad_->outline(), acad_->drawing());
    }
    UpdateCommandStates();
  });
}

void MainWindow::AddAcadPartCommand() {
  if (!acad_) return;
  const QString title = ctx_->Msg(Message::AddAcadPartTitle).trimmed();
  const QString name = prompts_->OpenFileName(this, title, DialogFolder(), "dxf (*.dxf)");
  // An empty name ends the command and leaves the viewer as it was.
  if (name.isEmpty()) return;
  std::vector<ShapeRecord> outline;
  // A failed read returns here without touching the viewer.
  if (!ReadAcadPart(name.toStdString(), tables_, model_.ShapeList, outline)) return;
  acad_->ShowOutline(std::move(outline), name.toStdString(), true);
}

void MainWindow::ShowAcadPartCommand() {
  if (!acad_) return;
  // Pending edits are finished first, so the fields read below are the ones the grid shows.
  dataPage_->FinishEditing();
  const Table& d = tables_.rxD;
  std::vector<ShapeRecord> outline;
  std::string drawing;
  // Only a row whose PD is "A" yields an outline and drawing name. An empty table or any other row
  // shows the viewer empty.
  if (!d.Empty() && d.AsString("PD") == "A") {
    outline = OutlineOf(model_.ShapeList, static_cast<std::int32_t>(d.AsInt("Fold")));
    drawing = d.AsString("NF");
  }
  acad_->ShowOutline(std::move(outline), drawing, false);
}

}  // namespace kelvara
