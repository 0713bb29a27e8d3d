/*
 * Shows a dialog that asks for a factor bounded from 1 to 1000, with a label, a number field and
 * the ok and cancel buttons. Retranslate sets the title and the label, and Open resets the field
 * for each use.
 */
#include "ui/data/multiplier_dialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kelvara {

MultiplierDialog::MultiplierDialog(const MessageTable& messages, QWidget* parent) : FloatingDialog(messages, parent) {
  setObjectName("multiplierDialog");
  auto* column = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  label_ = new QLabel(this);
  field_ = new BoundedNumberEdit(1, 1000, 0, this);
  field_->setMaximumWidth(90);
  row->addWidget(label_);
  row->addWidget(field_);
  column->addLayout(row);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  column->addLayout(buttons);
  Retranslate();
}

void MultiplierDialog::Retranslate() {
  FloatingDialog::Retranslate();
  setWindowTitle(QString::fromStdString(messages_.Msg(Message::MultiplierTitle)));
  label_->setText(QString::fromStdString(messages_.Msg(Message::QuantityField)));
}

void MultiplierDialog::Open(QWidget* grid) {
  // The field is reset to 1 on every opening and its text selected, so typing replaces the factor
  // rather than extending the last one.
  field_->setValue(1);
  ShowCentredOver(grid);
  field_->setFocus();
  field_->selectAll();
}

}  // namespace kelvara
