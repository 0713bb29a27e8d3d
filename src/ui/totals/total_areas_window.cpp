/*
 * Shows the total sheet and part areas per material. ShowTotals computes the totals from the
 * tables and, only when they are to be shown, refills the list with centred area columns and each
 * material's small texture, selects the first row and shows the dialog modally. The column headers
 * are set on each ShowTotals call; Retranslate only changes the window title.
 */
#include "ui/totals/total_areas_window.h"

#include <QHeaderView>

#include "ui/totals/report_list.h"

namespace kelvara {

TotalAreasWindow::TotalAreasWindow(const MessageTable& messages, const MaterialTextures& textures, QWidget* parent)
    : QDialog(parent), messages_(messages), textures_(textures) {
  setObjectName("TfrmSum");
  LIS = MakeReportList(this, okButton);
  LIS->setObjectName("LIS");
  resize(540, 320);
  Retranslate();
}

void TotalAreasWindow::Retranslate() { setWindowTitle(QString::fromStdString(messages_.Msg(Message::TotalAreasCaption))); }

bool TotalAreasWindow::ShowTotals(JobTables& tables) {
  const TotalAreas totals = ComputeTotalAreas(tables);
  // When the totals are not to be shown, returns false without touching the list or showing the
  // window.
  if (!totals.shown) return false;
  LIS->clear();
  auto msg = [this](Message m) { return QString::fromStdString(messages_.Msg(m)); };
  LIS->setHeaderLabels({msg(Message::Material), msg(Message::TotalAreaOfSheets), msg(Message::TotalAreaOfParts)});
  LIS->header()->setDefaultAlignment(Qt::AlignCenter);
  const int widths[] = {100, 200, 200};
  for (int c = 0; c < 3; ++c) LIS->setColumnWidth(c, widths[c]);
  for (const TotalAreaRow& r : totals.rows) {
    auto* item = new QTreeWidgetItem(LIS, {QString::fromStdString(r.name), QString::fromStdString(r.sheetsText),
                                           QString::fromStdString(r.partsText)});
    item->setIcon(0, QIcon(textures_.Small(r.material)));
    for (int c : {1, 2}) item->setTextAlignment(c, Qt::AlignCenter);
  }
  // The first row becomes current so it is highlighted when the window opens; an empty list
  // selects nothing.
  if (LIS->topLevelItemCount() > 0) LIS->setCurrentItem(LIS->topLevelItem(0));
  ShowModal(this);
  return true;
}

}  // namespace kelvara
