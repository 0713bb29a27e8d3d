#pragma once
// The "Layout Diagrams" panel of the Options page: how results are scaled (factor, decimals and
// unit name of the parts' and the sheets' linear and area results) and where parts are placed.
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <array>

#include "model/messages.h"
#include "model/options.h"
#include "ui/widgets/bounded_number_edit.h"
#include "ui/widgets/radio_group.h"

namespace kelvara {

class ResultsPanel : public QWidget {
  Q_OBJECT
 public:
  ResultsPanel(const MessageTable& messages, QWidget* parent);

  // Fills the controls from the options; `unitsName` is the unit of the tables for the captions.
  void Show(const Options& o);
  // The eight scaling integers, the parts location and the four unit names. Stops at the first
  // field without an integer and returns it (options before it are set); nullptr when all went.
  BoundedNumberEdit* Apply(Options& o) const;
  void FocusFirst();
  void Retranslate();

 private:
  // One result line: parts linear, parts area, sheets linear, sheets area.
  struct Line {
    QLabel* caption;
    BoundedNumberEdit* factor;
    BoundedNumberEdit* decimals;
    QLineEdit* unit;
    QLabel* example;
  };
  void SetLinearCaptions();

  const MessageTable& messages_;
  std::array<Line, 4> lines_{};
  QLabel* blockTitles_[2]{};
  QLabel* heads_[2][4]{};  // per block: factor, decimals, unit, example
  QLabel* title_ = nullptr;
  RadioGroup* location_ = nullptr;
  std::string unitsName_;
};

}  // namespace kelvara
