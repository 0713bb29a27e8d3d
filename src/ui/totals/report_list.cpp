/*
 * Builds the shared layout of the totals dialogs, a single-selection list with alternating row
 * colours above a right-aligned Ok button, and shows such a dialog modally.
 */
#include "ui/totals/report_list.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kelvara {

QTreeWidget* MakeReportList(QDialog* window, QPushButton*& okButton) {
  auto* column = new QVBoxLayout(window);
  auto* list = new QTreeWidget(window);
  list->setRootIsDecorated(false);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setIconSize(QSize(16, 16));
  list->setAlternatingRowColors(true);
  column->addWidget(list, 1);
  okButton = new QPushButton("Ok", window);
  okButton->setObjectName("ok");
  // The default button takes Enter, and its click accepts the dialog.
  okButton->setDefault(true);
  QObject::connect(okButton, &QPushButton::clicked, window, &QDialog::accept);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(okButton);
  column->addLayout(row);
  return list;
}

void ShowModal(QDialog* window) {
  // ApplicationModal blocks input to the other windows while the dialog is open, but show()
  // returns at once, so the caller goes on running.
  window->setWindowModality(Qt::ApplicationModal);
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace kelvara
