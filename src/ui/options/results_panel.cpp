/*
 * Builds and drives the options panel for result scaling. It holds four result lines in two
 * blocks, parts and then sheets; each line has a factor, a number of decimals, a unit name and an
 * example label. A two-choice parts location group sits below them. The kLineOptions table maps
 * each line index to its three Options members, so Show and Apply handle all four lines in one
 * loop. Retranslate sets every text, and SetLinearCaptions then builds captions and accessible
 * names from those texts and from the units name that Show stores.
 */
#include "ui/options/results_panel.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace kelvara {
namespace {

constexpr int kMaxFactor = 1000000;
constexpr int kMaxResultDecimals = 6;
constexpr int kResultUnitLength = 50;
enum LineIndex { kPartsLinear, kPartsArea, kSheetsLinear, kSheetsArea };
// Indexed by LineIndex, like kLineNames and kLineOptions; all three must keep this order.
constexpr Message kExamples[] = {Message::ExamplePartsLinear, Message::ExamplePartsArea, Message::ExampleSheetsLinear,
                                 Message::ExampleSheetsArea};
constexpr const char* kLineNames[] = {"partsLinear", "partsArea", "sheetsLinear", "sheetsArea"};

// The options of one result line.
struct LineOptions {
  // Pointers to members, applied as o.*factor, so one table entry reads and writes one line's
  // fields on any Options object.
  std::int32_t Options::*factor;
  std::int32_t Options::*decimals;
  std::string Options::*unit;
};
constexpr LineOptions kLineOptions[] = {
    {&Options::PartsLinearFactor, &Options::PartsLinearDecimals, &Options::PartsLinearUnit},
    {&Options::PartsAreaFactor, &Options::PartsAreaDecimals, &Options::PartsAreaUnit},
    {&Options::SheetsLinearFactor, &Options::SheetsLinearDecimals, &Options::SheetsLinearUnit},
    {&Options::SheetsAreaFactor, &Options::SheetsAreaDecimals, &Options::SheetsAreaUnit},
};

QString Trimmed(const std::string& s) { return QString::fromStdString(s).trimmed(); }

}  // namespace

ResultsPanel::ResultsPanel(const MessageTable& messages, QWidget* parent) : QWidget(parent), messages_(messages) {
  setObjectName("resultsPanel");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);
  title_ = new QLabel(this);
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  column->addWidget(title_);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(10);
  int row = 0;
  // Each block takes a title row, a head row, two line rows and a 10-pixel spacer row, so the two
  // blocks fill rows 0 to 9 and the spacers fall on rows 4 and 9.
  for (int block = 0; block < 2; ++block) {
    blockTitles_[block] = new QLabel(this);
    blockTitles_[block]->setFont(bold);
    grid->addWidget(blockTitles_[block], row++, 0, 1, 5);
    // The column heads of the block: factor, decimals, unit, example.
    for (int c = 0; c < 4; ++c) {
      heads_[block][c] = new QLabel(this);
      grid->addWidget(heads_[block][c], row, c + 1);
    }
    ++row;
    for (int k = 0; k < 2; ++k) {
      const int i = block * 2 + k;
      Line& l = lines_[i];
      l.caption = new QLabel(this);
      // The factor accepts 1 to 1000000 and the decimals accept 0 to 6.
      l.factor = new BoundedNumberEdit(1, kMaxFactor, 0, this);
      l.factor->setObjectName(QString(kLineNames[i]) + "Factor");
      l.decimals = new BoundedNumberEdit(0, kMaxResultDecimals, 0, this);
      l.decimals->setObjectName(QString(kLineNames[i]) + "Decimals");
      l.unit = new QLineEdit(this);
      l.unit->setObjectName(QString(kLineNames[i]) + "Unit");
      l.unit->setMaxLength(kResultUnitLength);
      l.example = new QLabel(this);
      for (QWidget* w : {static_cast<QWidget*>(l.factor), static_cast<QWidget*>(l.decimals), static_cast<QWidget*>(l.unit)})
        w->setMaximumWidth(110);
      grid->addWidget(l.caption, row, 0);
      grid->addWidget(l.factor, row, 1);
      grid->addWidget(l.decimals, row, 2);
      grid->addWidget(l.unit, row, 3);
      grid->addWidget(l.example, row, 4);
      ++row;
    }
    grid->setRowMinimumHeight(row++, 10);
  }
  // Column 5 is empty and takes all extra width, which keeps the five used columns packed to the
  // left.
  grid->setColumnStretch(5, 1);
  column->addLayout(grid);
  location_ = new RadioGroup(this);
  location_->setObjectName("partsLocation");
  column->addWidget(location_, 0, Qt::AlignLeft);
  column->addStretch(1);
  Retranslate();
}

void ResultsPanel::Show(const Options& o) {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    lines_[i].factor->setValue(o.*kLineOptions[i].factor);
    lines_[i].decimals->setValue(o.*kLineOptions[i].decimals);
    lines_[i].unit->setText(QString::fromStdString(o.*kLineOptions[i].unit));
  }
  location_->setIndex(o.PartsLocation);
  // The units name is stored instead of shown, because SetLinearCaptions needs it again each time
  // Retranslate rebuilds the captions.
  unitsName_ = o.UnitsName;
  SetLinearCaptions();
}

BoundedNumberEdit* ResultsPanel::Apply(Options& o) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    for (auto [edit, field] : {std::pair{lines_[i].factor, kLineOptions[i].factor},
                               std::pair{lines_[i].decimals, kLineOptions[i].decimals}}) {
      // A field that gives no number is returned at once. Fields before it have already been
      // written into o, while the parts location and every unit name are left unchanged.
      const auto v = edit->number();
      if (!v) return edit;
      o.*field = static_cast<std::int32_t>(*v);
    }
  }
  // A negative index means no button is checked, and the stored location is kept.
  if (location_->index() >= 0) o.PartsLocation = static_cast<std::uint8_t>(location_->index());
  // Unit names are written only after every number has been accepted.
  for (std::size_t i = 0; i < lines_.size(); ++i)
    o.*kLineOptions[i].unit = lines_[i].unit->text().left(kResultUnitLength).toStdString();
  return nullptr;
}

void ResultsPanel::FocusFirst() { lines_[kPartsLinear].factor->setFocus(); }

void ResultsPanel::SetLinearCaptions() {
  // Both linear lines share this caption, the line-dimension message followed by the trimmed units
  // name in parentheses. The area captions come from Retranslate alone.
  const QString linear = QString::fromStdString(messages_.Msg(Message::LineDimension)) + " (" + Trimmed(unitsName_) + ")";
  lines_[kPartsLinear].caption->setText(linear);
  lines_[kSheetsLinear].caption->setText(linear);
  // The names a message uses for a field: block, line and column.
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const QString line = blockTitles_[i / 2]->text() + ", " + lines_[i].caption->text() + ", ";
    lines_[i].factor->setAccessibleName(line + heads_[0][0]->text());
    lines_[i].decimals->setAccessibleName(line + heads_[0][1]->text());
  }
}

void ResultsPanel::Retranslate() {
  auto msg = [this](Message m) { return QString::fromStdString(messages_.Msg(m)); };
  title_->setText(msg(Message::ResultUnits));
  blockTitles_[0]->setText(msg(Message::ResultParts));
  blockTitles_[1]->setText(msg(Message::ResultSheets));
  for (auto& heads : heads_)
    for (int c = 0; c < 4; ++c)
      heads[c]->setText(msg(std::array{Message::Factor, Message::NumberOfDecimals, Message::UnitsOfMeasurement,
                                       Message::Example}[static_cast<std::size_t>(c)]));
  for (std::size_t i = 0; i < lines_.size(); ++i) lines_[i].example->setText(msg(kExamples[i]));
  lines_[kPartsArea].caption->setText(msg(Message::AreaDimension));
  lines_[kSheetsArea].caption->setText(msg(Message::AreaDimension));
  // This must follow the block title and head texts, because the accessible names are built from
  // their current text.
  SetLinearCaptions();
  location_->setTitle(msg(Message::PartsLocation));
  location_->SetItems({msg(Message::TopDown), msg(Message::BottomUp)});
}

}  // namespace kelvara
