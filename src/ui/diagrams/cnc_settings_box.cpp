/*
 * Ok-only box for the two saw-program switches. Open ticks the boxes from GenerateG09 and
 * GenerateM02. The Ok button's okPressed runs Apply, which writes the ticks back as 1 or 0 and
 * hides the box. Settings reads the options, not the boxes.
 */
#include "ui/diagrams/cnc_settings_box.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/diagrams/machine_texts.h"

namespace kelvara {

CncSettingsBox::CncSettingsBox(const MessageTable& messages, Options& options, QWidget* parent)
    : FloatingDialog(messages, parent), options_(options) {
  setObjectName("cncSettings");
  setWindowTitle(QString::fromUtf8(kCncSettingsCaption));
  auto* group = new QGroupBox(QString::fromUtf8(kCncSettingsCaption), this);
  G09 = new QCheckBox(QString::fromUtf8(kGenerateG09), group);
  M02 = new QCheckBox(QString::fromUtf8(kGenerateM02), group);
  G09->setObjectName("G09");
  M02->setObjectName("M02");
  auto* checks = new QVBoxLayout(group);
  checks->addWidget(G09);
  checks->addWidget(M02);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okButton());
  cancelButton()->hide();  // the box has "Ok" only
  auto* column = new QVBoxLayout(this);
  column->addWidget(group);
  column->addLayout(buttons);
  // Closing the box any other way leaves the options unchanged.
  connect(this, &FloatingDialog::okPressed, this, &CncSettingsBox::Apply);
  Retranslate();
}

void CncSettingsBox::Open(QWidget* over) {
  // Any nonzero option value shows ticked.
  G09->setChecked(options_.GenerateG09 != 0);
  M02->setChecked(options_.GenerateM02 != 0);
  ShowCentredOver(over);
}

void CncSettingsBox::Apply() {
  options_.GenerateG09 = G09->isChecked() ? 1 : 0;
  options_.GenerateM02 = M02->isChecked() ? 1 : 0;
  hide();
}

}  // namespace kelvara
