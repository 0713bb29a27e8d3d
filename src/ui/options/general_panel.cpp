/*
 * Builds the "General" options panel and moves values both ways between an Options record plus a
 * per-user SearchChoice and its controls. The constructor creates and lays out every control, then
 * calls Retranslate, which fills the labels and the radio items that Show later selects by index.
 * Show copies the options into the controls. ApplyBasic writes most of them back, while
 * ChosenSearch reads the level and time budget separately. The decimals and order number fields
 * are not written by ApplyBasic; the caller reads them through decimalsEdit and OrderNoTicked. The
 * time budget field is enabled only while the level group's extra last item, kCalcLevelMaximum, is
 * chosen.
 */
#include "ui/options/general_panel.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/common/extra_text.h"


namespace kelvara {
namespace {

constexpr double kMaxLength = 1000;  // saw width, indent, minimal offcut, frame thickness
// Used twice: as the field's input limit and as the cut applied again in ApplyBasic.
constexpr int kUnitsNameLength = 10;

// Every field made here has 0 as its lower bound; the object name lets the field be found by name.
BoundedNumberEdit* NumberEdit(QWidget* parent, const char* name, double max, int decimals) {
  auto* e = new BoundedNumberEdit(0, max, decimals, parent);
  e->setObjectName(name);
  e->setMaximumWidth(90);
  return e;
}

// Returns the translated texts in the order given, so item 0 of a radio group is the first message
// listed.
QStringList Texts(const MessageTable& m, std::initializer_list<Message> entries) {
  QStringList items;
  for (Message e : entries) items << QString::fromStdString(m.Msg(e));
  return items;
}

}  // namespace

GeneralPanel::GeneralPanel(const MessageTable& messages, QWidget* parent) : QWidget(parent), messages_(messages) {
  setObjectName("generalPanel");
  units_ = new QLineEdit(this);
  units_->setObjectName("unitsName");
  units_->setMaxLength(kUnitsNameLength);
  units_->setMaximumWidth(90);
  // Range 0 to 3 with no decimals, so the field holds only the integers 0–3; this is what lets
  // ApplyScaling store it as a byte.
  decimals_ = NumberEdit(this, "decimals", 3, 0);
  sawWidth_ = NumberEdit(this, "commonSawWidth", kMaxLength, 3);
  indent_ = NumberEdit(this, "indentValue", kMaxLength, 3);
  minimalOffcut_ = NumberEdit(this, "minimalOffcut", kMaxLength, 3);
  frame2_ = NumberEdit(this, "frameThickness2", kMaxLength, 3);
  frame3_ = NumberEdit(this, "frameThickness3", kMaxLength, 3);
  level_ = new RadioGroup(this);
  level_->setObjectName("calcLevel");
  // The time budget runs from 1 to kMaxTimeLimit with one decimal, so it never starts at 0 like
  // the NumberEdit fields.
  timeLimit_ = new BoundedNumberEdit(1, kMaxTimeLimit, 1, this);
  timeLimit_->setObjectName("maximumTimeLimit");
  timeLimit_->setMaximumWidth(90);
  timeLimitLabel_ = new QLabel(this);
  timeLimitLabel_->setBuddy(timeLimit_);
  // Switching the level enables the budget only for "Maximum"; Show repeats this check after
  // setting the index itself.
  connect(level_, &RadioGroup::indexChanged, this, [this](int i) { timeLimit_->setEnabled(i == kCalcLevelMaximum); });
  direction_ = new RadioGroup(this);
  direction_->setObjectName("firstCutDirection");
  nameOffcuts_ = new RadioGroup(this);
  nameOffcuts_->setObjectName("nameOffcuts");
  edgeBand_ = new QCheckBox(this);
  edgeBand_->setObjectName("edgeBandOn");
  orderNo_ = new QCheckBox(this);
  orderNo_->setObjectName("orderNoOn");
  folder_ = new QLineEdit(this);
  folder_->setObjectName("programFolder");
  folderButton_ = new QToolButton(this);
  folderButton_->setObjectName("programFolderButton");
  folderButton_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  connect(folderButton_, &QToolButton::clicked, this, &GeneralPanel::folderButtonPressed);
  unitsLabel_ = new QLabel(this);
  decimalsLabel_ = new QLabel(this);
  sawWidthLabel_ = new QLabel(this);
  indentLabel_ = new QLabel(this);
  minimalOffcutLabel_ = new QLabel(this);
  folderLabel_ = new QLabel(this);
  frame2Label_ = new QLabel(this);
  frame3Label_ = new QLabel(this);

  auto* sizes = new QFormLayout;
  sizes->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  sizes->addRow(unitsLabel_, units_);
  sizes->addRow(decimalsLabel_, decimals_);
  sizes->addRow(sawWidthLabel_, sawWidth_);
  sizes->addRow(indentLabel_, indent_);
  sizes->addRow(minimalOffcutLabel_, minimalOffcut_);
  auto* switches = new QVBoxLayout;
  switches->addWidget(edgeBand_);
  switches->addWidget(orderNo_);
  switches->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addLayout(sizes);
  top->addSpacing(24);
  top->addLayout(switches);
  top->addStretch(1);

  auto* levelColumn = new QVBoxLayout;
  levelColumn->addWidget(level_);
  auto* timeRow = new QHBoxLayout;
  timeRow->addWidget(timeLimitLabel_);
  timeRow->addWidget(timeLimit_);
  timeRow->addStretch(1);
  levelColumn->addLayout(timeRow);
  levelColumn->addStretch(1);
  auto* groups = new QHBoxLayout;
  groups->addLayout(levelColumn);
  // The two groups are top-aligned, so a group with fewer items does not stretch to the height of
  // the level column.
  for (QWidget* g : {static_cast<QWidget*>(direction_), static_cast<QWidget*>(nameOffcuts_)})
    groups->addWidget(g, 0, Qt::AlignTop);
  groups->addStretch(1);

  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(folderLabel_);
  folderRow->addWidget(folder_, 1);
  folderRow->addWidget(folderButton_);

  // Frames of glass units: kept in the options but not offered (the values stay as loaded).
  frameGroup_ = new QWidget(this);
  // The group is hidden, but Show still fills these fields and ApplyBasic reads them back, so the
  // loaded thickness values pass through unchanged.
  auto* frames = new QFormLayout(frameGroup_);
  frames->addRow(frame2Label_, frame2_);
  frames->addRow(frame3Label_, frame3_);
  frameGroup_->hide();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);
  column->addLayout(top);
  column->addLayout(groups);
  column->addLayout(folderRow);
  column->addWidget(frameGroup_);
  column->addStretch(1);
  Retranslate();
}

void GeneralPanel::Show(const Options& o, const SearchChoice& search) {
  units_->setText(QString::fromStdString(o.UnitsName));
  decimals_->setValue(o.Decimals);
  sawWidth_->setValue(o.CommonSawWidth);
  indent_->setValue(o.IndentValue);
  minimalOffcut_->setValue(o.MinimalOffcut);
  frame2_->setValue(o.FrameThickness2);
  frame3_->setValue(o.FrameThickness3);
  // The shown level comes from EffectiveCalcLevel, combining the stored level with the per-user
  // search choice, not from CalcLevel alone.
  level_->setIndex(EffectiveCalcLevel(o.CalcLevel, search));
  timeLimit_->setValue(search.timeLimit);
  timeLimit_->setEnabled(level_->index() == kCalcLevelMaximum);
  direction_->setIndex(o.FirstCutDirection);
  edgeBand_->setChecked(o.EdgeBandOn != 0);
  orderNo_->setChecked(o.OrderNoOn != 0);
  // A NameOffcuts value of 1 selects item 0 ("give name"); any other value selects item 1. For
  // example, a stored 2 is shown as item 1 and written back by ApplyBasic as 0.
  nameOffcuts_->setIndex(o.NameOffcuts == 1 ? 0 : 1);
  folder_->setText(QString::fromStdString(o.ProgramFolder));
}

void GeneralPanel::ApplyBasic(Options& o) const {
  // The text is cut to 10 characters even if it was set longer than the field allows.
  o.UnitsName = units_->text().left(kUnitsNameLength).toStdString();
  o.CommonSawWidth = static_cast<float>(sawWidth_->value());
  o.IndentValue = static_cast<float>(indent_->value());
  o.MinimalOffcut = static_cast<float>(minimalOffcut_->value());
  o.FrameThickness2 = static_cast<float>(frame2_->value());
  o.FrameThickness3 = static_cast<float>(frame3_->value());
  // Inverse of the mapping in Show: item 0 gives 1, and item 1 or no choice (-1) gives 0.
  o.NameOffcuts = nameOffcuts_->index() == 0 ? 1 : 0;
  // Index -1 (nothing chosen) leaves CalcLevel as it was. The min turns "Maximum" into
  // kCalcLevelPerfect, so the options never store the extra level; that choice survives only in
  // ChosenSearch.
  if (level_->index() >= 0) o.CalcLevel = static_cast<std::uint8_t>(std::min(level_->index(), kCalcLevelPerfect));
  // As with the level, -1 keeps the stored direction.
  if (direction_->index() >= 0) o.FirstCutDirection = static_cast<std::uint8_t>(direction_->index());
  o.EdgeBandOn = edgeBand_->isChecked() ? 1 : 0;
}

SearchChoice GeneralPanel::ChosenSearch() const {
  SearchChoice c;
  c.maximum = level_->index() == kCalcLevelMaximum;
  // When the budget field holds no valid number, kDefaultTimeLimit is used instead.
  c.timeLimit = timeLimit_->number().value_or(kDefaultTimeLimit);
  return c;
}

void GeneralPanel::Retranslate() {
  auto msg = [this](Message m) { return QString::fromStdString(messages_.Msg(m)); };
  unitsLabel_->setText(msg(Message::UnitsOfMeasurement));
  decimalsLabel_->setText(msg(Message::NumberOfDecimals));
  // OptionsPage::FailedField builds its error text from the accessible name, so the decimals field
  // needs it even though its label already shows the text.
  decimals_->setAccessibleName(msg(Message::NumberOfDecimals));
  sawWidthLabel_->setText(msg(Message::CommonSawWidth));
  indentLabel_->setText(msg(Message::ValueOfIndent));
  minimalOffcutLabel_->setText(msg(Message::MinimalOffcut));
  level_->setTitle(msg(Message::LevelOfCalculation));
  QStringList levels;
  for (Message m : kCalcLevels) levels << msg(m);
  // "Maximum" is appended after the kCalcLevels items. The checks against kCalcLevelMaximum in the
  // constructor, Show and ChosenSearch depend on this position.
  levels << ExtraQText(ExtraText::LevelMaximum, messages_.language());
  level_->SetItems(levels);
  timeLimitLabel_->setText(ExtraQText(ExtraText::MaximumTimeLimit, messages_.language()));
  timeLimit_->setAccessibleName(timeLimitLabel_->text());
  direction_->setTitle(msg(Message::FirstCutDirection));
  QStringList directions;
  for (Message m : kCutDirections) directions << msg(m);
  direction_->SetItems(directions);
  edgeBand_->setText(msg(Message::EdgeBand));
  orderNo_->setText(msg(Message::OrderNo));
  nameOffcuts_->setTitle(msg(Message::NameOffcuts));
  // The order here defines the items 0 and 1 that Show and ApplyBasic map to NameOffcuts.
  nameOffcuts_->SetItems(Texts(messages_, {Message::GiveName, Message::NotToGiveName}));
  folderLabel_->setText(msg(Message::FolderKelvara3));
  folderButton_->setToolTip(msg(Message::SelectFolder));
  frame2Label_->setText(msg(Message::TwoGlass));
  frame3Label_->setText(msg(Message::ThreeGlass));
}

}  // namespace kelvara
