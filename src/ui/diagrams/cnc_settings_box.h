#pragma once
// The settings box of the saw program files, captioned "Настройки": "Генерировать G09",
// "Генерировать M02" and "Ok", which stores them in the options and hides the box.
#include <QCheckBox>

#include "io/cnc_file.h"
#include "model/options.h"
#include "ui/widgets/floating_dialog.h"

namespace kelvara {

class CncSettingsBox : public FloatingDialog {
  Q_OBJECT
 public:
  CncSettingsBox(const MessageTable& messages, Options& options, QWidget* parent);

  // Shown over `over` with the stored options ticked.
  void Open(QWidget* over);
  // "Ok": the ticks into GenerateG09 and GenerateM02, then hidden.
  void Apply();
  // What the program files are written with: the stored options.
  CncSettings Settings() const { return {options_.GenerateG09 != 0, options_.GenerateM02 != 0}; }

  QCheckBox* G09 = nullptr;
  QCheckBox* M02 = nullptr;

 private:
  Options& options_;
};

}  // namespace kelvara
