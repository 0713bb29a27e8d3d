#pragma once
// The report-style list of the totals windows: whole rows selected, the material's picture in
// front of each row; and the "Ok" button under it.
#include <QDialog>
#include <QPushButton>
#include <QTreeWidget>

namespace kelvara {

QTreeWidget* MakeReportList(QDialog* window, QPushButton*& okButton);
// Shows the window modally without waiting for it.
void ShowModal(QDialog* window);

}  // namespace kelvara
