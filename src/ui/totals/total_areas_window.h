#pragma once
// TfrmSum, "Total Areas of Sheets and Parts": per material, the usable area of the sheets in the
// table of sheets against the area of the parts, in the list LIS, with an "Ok" button.
#include <QDialog>
#include <QPushButton>
#include <QTreeWidget>

#include "layout/totals.h"
#include "model/messages.h"
#include "ui/common/material_textures.h"

namespace kelvara {

class TotalAreasWindow : public QDialog {
  Q_OBJECT
 public:
  TotalAreasWindow(const MessageTable& messages, const MaterialTextures& textures, QWidget* parent = nullptr);

  // Fills the list (the table checks first) and shows the window modally; false when a table
  // check refused, and then nothing is shown.
  bool ShowTotals(JobTables& tables);
  void Retranslate();

  QTreeWidget* LIS = nullptr;
  QPushButton* okButton = nullptr;

 private:
  const MessageTable& messages_;
  const MaterialTextures& textures_;
};

}  // namespace kelvara
