/*
 * Lists, for each row AllocationOfParts returns for the viewed layout, its material, table number,
 * size, quantity, placed count and note. ShowAllocation refills the list each time, adds the
 * material's small texture in the first column, sizes the columns and shows the dialog modally
 * without waiting; Retranslate sets the title and the six column headers.
 */
#include "ui/totals/allocation_window.h"

#include "ui/totals/report_list.h"

#include <algorithm>

namespace kelvara {

AllocationWindow::AllocationWindow(const MessageTable& messages, const MaterialTextures& textures, QWidget* parent)
    : QDialog(parent), messages_(messages), textures_(textures) {
  setObjectName("TfrmDetail");
  LID = MakeReportList(this, okButton);
  LID->setObjectName("LID");
  resize(640, 420);
  Retranslate();
}

void AllocationWindow::Retranslate() {
  auto msg = [this](Message m) { return QString::fromStdString(messages_.Msg(m)); };
  setWindowTitle(msg(Message::AllocationCaption));
  LID->setHeaderLabels({msg(Message::Material), msg(Message::NoInTable), msg(Message::Size), msg(Message::Quantity),
                        msg(Message::Placed), msg(Message::Notes)});
}

void AllocationWindow::ShowAllocation(LayoutModel& model, const JobTables& tables) {
  // Old rows are removed so that each call shows only the current layout.
  LID->clear();
  for (const AllocationRow& r : AllocationOfParts(model, tables)) {
    auto* item = new QTreeWidgetItem(LID, {QString::fromStdString(r.materialName), QString::number(r.nc),
                                           QString::fromStdString(r.size), QString::number(r.quantity),
                                           QString::number(r.placed), QString::fromStdString(r.note)});
    item->setIcon(0, QIcon(textures_.Small(r.material)));
  }
  for (int c = 0; c < LID->columnCount(); ++c) {
    LID->resizeColumnToContents(c);
    // Each column gets its content width plus 16, at least 80: 50 becomes 80 and 100 becomes 116.
    LID->setColumnWidth(c, std::max(80, LID->columnWidth(c) + 16));
  }
  ShowModal(this);
}

}  // namespace kelvara
