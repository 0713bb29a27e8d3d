/*
 * A floating "Edge Trim" dialog. It has four labelled trim fields bounded from 0 to kMaxTrim and a
 * check box with one common field. Ticking the box disables the four fields and enables the common
 * one, and Result reads whichever set is enabled. OpenOverGrid keeps the box's state, while
 * OpenAtMouse clears it, so the row's four trims are editable.
 */
#include "ui/data/trims_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace kelvara {
namespace {
// Upper bound of every trim field, the common one included.
constexpr double kMaxTrim = 1000;
}  // namespace

TrimsDialog::TrimsDialog(const MessageTable& messages, QWidget* parent) : FloatingDialog(messages, parent) {
  setObjectName("trimsDialog");
  auto* grid = new QGridLayout(this);
  for (int i = 0; i < 4; ++i) {
    labels_[static_cast<std::size_t>(i)] = new QLabel(this);
    fields_[static_cast<std::size_t>(i)] = new BoundedNumberEdit(0, kMaxTrim, 3, this);
    fields_[static_cast<std::size_t>(i)]->setMaximumWidth(90);
    grid->addWidget(labels_[static_cast<std::size_t>(i)], i, 0);
    grid->addWidget(fields_[static_cast<std::size_t>(i)], i, 1);
  }
  allSides_ = new QCheckBox(this);
  common_ = new BoundedNumberEdit(0, kMaxTrim, 3, this);
  common_->setMaximumWidth(90);
  grid->addWidget(allSides_, 4, 0);
  grid->addWidget(common_, 4, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  grid->addLayout(buttons, 5, 0, 1, 2);
  // Each toggle of the check box swaps which fields are enabled.
  connect(allSides_, &QCheckBox::toggled, this, &TrimsDialog::UpdateEnabled);
  UpdateEnabled();
  Retranslate();
}

void TrimsDialog::Retranslate() {
  FloatingDialog::Retranslate();
  setWindowTitle(QString::fromStdString(messages_.Msg(Message::EdgeTrim)));
  for (int i = 0; i < 4; ++i)
    labels_[static_cast<std::size_t>(i)]->setText(QString::fromStdString(messages_.Msg(kSideTrims[i])));
  // The check box text joins three messages with line breaks, so it spans three lines.
  allSides_->setText(QString::fromStdString(messages_.Msg(Message::TrimSelected) + "\n" + messages_.Msg(Message::TrimSheets) +
                                            "\n" + messages_.Msg(Message::TrimAllSides)));
}

void TrimsDialog::UpdateEnabled() {
  const bool all = allSides_->isChecked();
  for (auto* f : fields_) f->setEnabled(!all);
  common_->setEnabled(all);
}

void TrimsDialog::SetFields(const Trims& t) {
  // The fields go in Trims order: left, top, right, bottom, matching the labels.
  fields_[0]->setValue(t.left);
  fields_[1]->setValue(t.top);
  fields_[2]->setValue(t.right);
  fields_[3]->setValue(t.bottom);
}

Trims TrimsDialog::Result() const {
  if (allSides_->isChecked()) {
    const double v = common_->value();
    // A common value of 5 gives {5, 5, 5, 5}; the four separate fields are ignored.
    return {v, v, v, v};
  }
  return {fields_[0]->value(), fields_[1]->value(), fields_[2]->value(), fields_[3]->value()};
}

void TrimsDialog::OpenOverGrid(QWidget* grid, const Trims& shown) {
  SetFields(shown);
  // Called explicitly because the check box keeps its state here and no toggle fires.
  UpdateEnabled();
  ShowCentredOver(grid, -20, 20);
  (allSides_->isChecked() ? common_ : fields_[0])->setFocus();
}

void TrimsDialog::OpenAtMouse(const QPoint& globalPos, const Trims& shown) {
  // setChecked emits toggled only when the state changes, so UpdateEnabled follows anyway to
  // enable the four fields.
  allSides_->setChecked(false);
  SetFields(shown);
  UpdateEnabled();
  ShowAtMouse(globalPos, 80);
  fields_[0]->setFocus();
}

}  // namespace kelvara
