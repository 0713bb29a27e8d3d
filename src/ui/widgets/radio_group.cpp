/*
 * Keeps the radio buttons of a group box in a QButtonGroup whose ids are their positions, so
 * index, setIndex and button use those ids directly; SetItems only ever adds buttons.
 */
#include "ui/widgets/radio_group.h"

#include <QBoxLayout>
#include <QRadioButton>

namespace kelvara {

RadioGroup::RadioGroup(QWidget* parent, Qt::Orientation orientation)
    : QGroupBox(parent), buttons_(new QButtonGroup(this)), orientation_(orientation) {
  auto* box = new QBoxLayout(orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
  box->setContentsMargins(8, 4, 8, 6);
  // idToggled fires for the button turned off and for the one turned on; only the latter emits, so
  // there is one signal per change of choice.
  connect(buttons_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    if (on) emit indexChanged(id);
  });
}

void RadioGroup::SetItems(const QStringList& items) {
  // A shorter list leaves the extra buttons with their old texts.
  for (int i = count(); i < items.size(); ++i) {
    auto* b = new QRadioButton(this);
    b->setObjectName(QString("%1Item%2").arg(objectName()).arg(i));
    buttons_->addButton(b, i);
    layout()->addWidget(b);
  }
  for (int i = 0; i < items.size(); ++i) buttons_->button(i)->setText(items[i]);
}

void RadioGroup::setIndex(int index) {
  if (QAbstractButton* b = buttons_->button(index)) {
    b->setChecked(true);
    return;
  }
  // None checked: an exclusive group keeps its checked button otherwise.
  if (QAbstractButton* checked = buttons_->checkedButton()) {
    buttons_->setExclusive(false);
    checked->setChecked(false);
    buttons_->setExclusive(true);
  }
}

}  // namespace kelvara
