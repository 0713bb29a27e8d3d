#pragma once
// The "General" panel of the Options page: units, decimals, saw width, indent, minimal offcut,
// calculation level, first cut direction, edge band and order number switches, naming of
// offcuts, the working folder and the (hidden) frame thickness of glass units. The level list
// ends with "Maximum", whose time budget stands beside it; both are per-user values (the options
// keep "Perfect" for it).
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

#include "model/messages.h"
#include "model/options.h"
#include "model/settings_store.h"
#include "ui/widgets/bounded_number_edit.h"
#include "ui/widgets/radio_group.h"

namespace kelvara {

class GeneralPanel : public QWidget {
  Q_OBJECT
 public:
  GeneralPanel(const MessageTable& messages, QWidget* parent);

  // The options, with "Maximum" and its time budget (per-user values) shown over "Perfect".
  void Show(const Options& o, const SearchChoice& search);
  SearchChoice ChosenSearch() const;
  // Units, saw width, indent, minimal offcut, frame thickness, naming of offcuts, level, cut
  // direction and the edge band switch into the options.
  void ApplyBasic(Options& o) const;
  bool OrderNoTicked() const { return orderNo_->isChecked(); }
  // The decimals field: its integer, or none when it holds no integer.
  BoundedNumberEdit* decimalsEdit() const { return decimals_; }
  QString Folder() const { return folder_->text(); }
  void SetFolder(const QString& folder) { folder_->setText(folder); }
  void FocusFirst() { units_->setFocus(); }
  void Retranslate();

 signals:
  void folderButtonPressed();

 private:
  const MessageTable& messages_;
  QLineEdit* units_;
  BoundedNumberEdit* decimals_;
  BoundedNumberEdit* sawWidth_;
  BoundedNumberEdit* indent_;
  BoundedNumberEdit* minimalOffcut_;
  RadioGroup* level_;
  BoundedNumberEdit* timeLimit_;
  QLabel* timeLimitLabel_;
  RadioGroup* direction_;
  QCheckBox* edgeBand_;
  QCheckBox* orderNo_;
  RadioGroup* nameOffcuts_;
  QLineEdit* folder_;
  QToolButton* folderButton_;
  QWidget* frameGroup_;
  BoundedNumberEdit* frame2_;
  BoundedNumberEdit* frame3_;
  QLabel *unitsLabel_, *decimalsLabel_, *sawWidthLabel_, *indentLabel_, *minimalOffcutLabel_, *folderLabel_;
  QLabel *frame2Label_, *frame3Label_;
};

}  // namespace kelvara
