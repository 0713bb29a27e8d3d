#pragma once
// TfrmDetail, "Allocation of Parts": per part row of the viewed layout, its copies and how many
// of them are placed, in the list LID, with an "Ok" button.
#include <QDialog>
#include <QPushButton>
#include <QTreeWidget>

#include "layout/totals.h"
#include "model/messages.h"
#include "ui/common/material_textures.h"

namespace kelvara {

class AllocationWindow : public QDialog {
  Q_OBJECT
 public:
  AllocationWindow(const MessageTable& messages, const MaterialTextures& textures, QWidget* parent = nullptr);

  // Fills the list from the viewed slot (its part copies stay sorted by row) and shows the
  // window modally.
  void ShowAllocation(LayoutModel& model, const JobTables& tables);
  void Retranslate();

  QTreeWidget* LID = nullptr;
  QPushButton* okButton = nullptr;

 private:
  const MessageTable& messages_;
  const MaterialTextures& textures_;
};

}  // namespace kelvara
