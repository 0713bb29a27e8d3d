/*
 * Builds the toolbar of the layout diagrams page and turns each of its actions into a page signal,
 * leaving the work to whoever listens. The constructor creates every action with empty text, and
 * Retranslate fills the texts in, so it runs last here and again on a language change. ShowSlot,
 * BuildCutLines, PageShown and SlotFilled use view_ directly, so AttachDiagramView must come
 * before them. That call docks the view's scale box in front of "Open Layout" and its commands at
 * the end. It also keeps hasDiagrams_ and the result commands in step with the view's
 * resultCommandsEnabled signal.
 */
#include "ui/diagrams/diagrams_page.h"

#include <QActionGroup>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/common/extra_text.h"
#include "ui/common/icons.h"
#include "ui/diagrams/diagram_view.h"
#include "ui/diagrams/machine_icons.h"
#include "ui/diagrams/machine_texts.h"
#include "ui/widgets/menu_button.h"

namespace kelvara {

DiagramsPage::DiagramsPage(const MessageTable& messages, QWidget* parent)
    : QWidget(parent), messages_(messages) {
  setObjectName("diagramsPage");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);
  toolbar_ = new QToolBar(this);
  toolbar_->setIconSize(QSize(24, 24));
  toolbar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  openLayout_ = toolbar_->addAction(MakeToolIcon(ToolIcon::OpenLayout), QString());
  saveLayout_ = toolbar_->addAction(MakeToolIcon(ToolIcon::SaveLayout), QString());
  openLayout_->setObjectName("openLayout");
  saveLayout_->setObjectName("saveLayout");
  exportMenu_ = new QMenu(this);
  exportFile_ = exportMenu_->addAction(QString());
  layoutCsv_ = exportMenu_->addAction(QString());
  exportFile_->setObjectName("exportFile");
  layoutCsv_->setObjectName("layoutCsv");
  exportButton_ = MakeMenuButton(exportMenu_, MakeMachineIcon(MachineIcon::Export), this);
  exportButton_->setObjectName("exportButton");
  toolbar_->addWidget(exportButton_);
  bFINI_ = toolbar_->addAction(MakeMachineIcon(MachineIcon::CncSettings), QString());
  bFFA_ = toolbar_->addAction(MakeMachineIcon(MachineIcon::CncFiles), QString());
  bFINI_->setObjectName("bFINI");
  bFFA_->setObjectName("bFFA");
  // widgetForAction gives the button the toolbar made for the action; the cast yields null for
  // anything else, and the style is then left alone.
  for (QAction* a : {bFINI_, bFFA_})  // pictures with hints
    if (auto* button = qobject_cast<QToolButton*>(toolbar_->widgetForAction(a)))
      button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  bSDET_ = toolbar_->addAction(MakeToolIcon(ToolIcon::TotalAreas), QString());
  bSDET_->setObjectName("bSDET");
  toolbar_->addSeparator();
  // Printing: "Print" with its menu of the three page styles, "Report", "Print Setup".
  print_ = toolbar_->addAction(QString());
  print_->setObjectName("bPrint");
  auto* styles = new QMenu(this);
  auto* styleGroup = new QActionGroup(this);
  // The menu items emit styles 1 to 3 (the second item emits printRequested(2)), while the plain
  // "Print" click below emits 0; the action group keeps exactly one item checked.
  for (int i = 0; i < 3; ++i) {
    printStyles_[i] = styles->addAction(QString());
    printStyles_[i]->setCheckable(true);
    styleGroup->addAction(printStyles_[i]);
    connect(printStyles_[i], &QAction::triggered, this, [this, i] { emit printRequested(i + 1); });
  }
  // The first style is checked until SetPrintStyle picks another.
  printStyles_[0]->setChecked(true);
  print_->setMenu(styles);
  // With MenuButtonPopup, the main part of the button triggers print_ and its arrow opens the
  // style menu.
  if (auto* button = qobject_cast<QToolButton*>(toolbar_->widgetForAction(print_)))
    button->setPopupMode(QToolButton::MenuButtonPopup);
  report_ = toolbar_->addAction(QString());
  report_->setObjectName("bReport");
  printSetup_ = toolbar_->addAction(QString());
  printSetup_->setObjectName("bPrintSetup");
  connect(print_, &QAction::triggered, this, [this] { emit printRequested(0); });
  connect(report_, &QAction::triggered, this, &DiagramsPage::reportRequested);
  connect(printSetup_, &QAction::triggered, this, &DiagramsPage::printSetupRequested);
  printLabels_ = toolbar_->addAction(QString());
  printLabels_->setObjectName("bPrintLabels");
  connect(printLabels_, &QAction::triggered, this, &DiagramsPage::labelsRequested);
  // The glass menu lives on its own tool button rather than an action. glassLabels_ is the action
  // the toolbar returns for that widget, which lets SetMachineCommandsVisible hide the button.
  auto* glassMenu = new QMenu(this);
  labelsSingleGlass_ = glassMenu->addAction(QString());
  labelsGlassUnits_ = glassMenu->addAction(QString());
  printDistance_ = glassMenu->addAction(QString());
  printDistance_->setObjectName("bPrintDistance");
  // Both glass label items and "Print Labels" send the same labelsRequested signal.
  for (QAction* a : {labelsSingleGlass_, labelsGlassUnits_})
    connect(a, &QAction::triggered, this, &DiagramsPage::labelsRequested);
  connect(printDistance_, &QAction::triggered, this, &DiagramsPage::distanceRequested);
  glassButton_ = new QToolButton(this);
  glassButton_->setObjectName("bGlassLabels");
  glassButton_->setMenu(glassMenu);
  // InstantPopup: any click opens the menu, as the button has no command of its own.
  glassButton_->setPopupMode(QToolButton::InstantPopup);
  glassButton_->setAutoRaise(true);
  glassLabels_ = toolbar_->addWidget(glassButton_);
  glassLabels_->setObjectName("glassLabels");
  toolbar_->addSeparator();
  historyLabel_ = new QLabel(this);
  bsSkinHistory_ = new QComboBox(this);
  bsSkinHistory_->setObjectName("bsSkinHistory");
  bsSkinHistory_->setMinimumWidth(120);
  // The line edit is editable but read-only, so ShowHistory can show edit text that matches no
  // entry while the user cannot type. NoInsert keeps the entry list as given.
  bsSkinHistory_->setEditable(true);
  bsSkinHistory_->lineEdit()->setReadOnly(true);
  bsSkinHistory_->setInsertPolicy(QComboBox::NoInsert);
  headlineLabel_ = new QLabel(this);
  RHeader_ = new QLineEdit(this);
  RHeader_->setObjectName("RHeader");
  RHeader_->setMaxLength(200);
  RHeader_->setMinimumWidth(260);
  toolbar_->addWidget(historyLabel_);
  toolbar_->addWidget(bsSkinHistory_);
  toolbar_->addSeparator();
  toolbar_->addWidget(headlineLabel_);
  toolbar_->addWidget(RHeader_);
  column->addWidget(toolbar_);

  // activated fires only on a user's choice, not when ShowHistory sets the index.
  connect(bsSkinHistory_, &QComboBox::activated, this, &DiagramsPage::historyChosen);
  connect(openLayout_, &QAction::triggered, this, &DiagramsPage::openLayoutRequested);
  connect(saveLayout_, &QAction::triggered, this, &DiagramsPage::saveLayoutRequested);
  connect(exportFile_, &QAction::triggered, this, &DiagramsPage::exportFileRequested);
  connect(layoutCsv_, &QAction::triggered, this, &DiagramsPage::layoutCsvRequested);
  connect(bFINI_, &QAction::triggered, this, &DiagramsPage::cncSettingsRequested);
  connect(bFFA_, &QAction::triggered, this, &DiagramsPage::cncFilesRequested);
  // The machine commands start hidden until the window asks for them.
  SetMachineCommandsVisible(false);
  connect(bSDET_, &QAction::triggered, this, &DiagramsPage::allocationRequested);
  // Result commands stay off until an attached view reports sheet pictures.
  EnableResultCommands(false);
  Retranslate();
}

// Most texts come from the message table. "Layout as CSV" comes from the extra texts in the
// table's language, and the CNC settings hint comes from a fixed string.
void DiagramsPage::Retranslate() {
  auto msg = [this](Message m) { return QString::fromStdString(messages_.Msg(m)); };
  openLayout_->setText(msg(Message::OpenLayout));
  saveLayout_->setText(msg(Message::SaveLayout));
  print_->setText(msg(Message::Print));
  print_->setToolTip(msg(Message::Print));
  printStyles_[0]->setText(msg(Message::OneDiagramPerPage));
  printStyles_[1]->setText(msg(Message::TwoDiagramsPerPage));
  printStyles_[2]->setText(msg(Message::KelvaraOneStyle));
  report_->setText(msg(Message::ReportCaption));
  printSetup_->setText(msg(Message::PrintSetup));
  printSetup_->setToolTip(msg(Message::PrintSetup));
  printLabels_->setText(msg(Message::PrintLabels));
  glassButton_->setText(msg(Message::PrintLabels));
  labelsSingleGlass_->setText(msg(Message::LabelsOnSingleGlass));
  labelsGlassUnits_->setText(msg(Message::LabelsOnGlassUnits));
  printDistance_->setText(msg(Message::PrintDistance));
  exportButton_->setText(msg(Message::Export));
  exportFile_->setText(msg(Message::ExportIntoFile));
  layoutCsv_->setText(ExtraQText(ExtraText::LayoutCsvCommand, messages_.language()));
  bFINI_->setText(QString::fromUtf8(kCncSettingsHint));
  bFFA_->setText(msg(Message::OutputFileForAutomation));
  bSDET_->setText(msg(Message::AllocationCaption));
  // The view's commands are retranslated only once a view is attached.
  if (view_) view_->Retranslate();
  historyLabel_->setText(msg(Message::PreviousLayout));
  headlineLabel_->setText(msg(Message::Headline));
}

std::string DiagramsPage::Headline() const { return RHeader_->text().toStdString(); }

void DiagramsPage::SetHeadline(const std::string& text) { RHeader_->setText(QString::fromStdString(text)); }

// The export and glass buttons are widgets, not actions, so they are switched separately. "Open
// Layout" and "Print Setup" stay enabled either way.
void DiagramsPage::EnableResultCommands(bool on) {
  for (QAction* a : {saveLayout_, exportFile_, layoutCsv_, bFINI_, bFFA_, bSDET_, print_, report_, printLabels_})
    a->setEnabled(on);
  exportButton_->setEnabled(on);
  glassButton_->setEnabled(on);
}

// Styles outside 1..3 are ignored; style 1 checks menu item 0.
void DiagramsPage::SetPrintStyle(int style) {
  if (style >= 1 && style <= 3) printStyles_[style - 1]->setChecked(true);
}

// Gives false while no view is attached.
bool DiagramsPage::CutLinesShown() const { return view_ && view_->ShowCutLines(); }

void DiagramsPage::SetMachineCommandsVisible(bool on) {
  // Hiding glassLabels_ hides the glass button with its whole menu; MachineCommandsVisible reads
  // bFFA_ alone.
  for (QAction* a : {exportFile_, bFINI_, bFFA_, glassLabels_}) a->setVisible(on);
}

void DiagramsPage::BuildCutLines() { view_->BuildCutLines(); }

// The page is rebuilt at the view's current zoom. The result is hasDiagrams_, which the
// resultCommandsEnabled connection made in AttachDiagramView keeps up to date.
bool DiagramsPage::ShowSlot() {
  view_->BuildDiagramPage(view_->ZoomFactor);
  return hasDiagrams_;
}

void DiagramsPage::ShowHistory(const LayoutHistory& history) {
  // Blocking signals stops clear and setCurrentIndex from emitting anything while the list is
  // refilled. The edit text is set after the index, because choosing an index replaces it.
  bsSkinHistory_->blockSignals(true);
  bsSkinHistory_->clear();
  for (const auto& e : history.entries()) bsSkinHistory_->addItem(QString::fromStdString(e));
  bsSkinHistory_->setCurrentIndex(history.selected());
  bsSkinHistory_->lineEdit()->setText(QString::fromStdString(history.editText()));
  bsSkinHistory_->blockSignals(false);
}

void DiagramsPage::AttachDiagramView(DiagramView* diagramView) {
  view_ = diagramView;
  // layout() is the column made in the constructor; stretch 1 gives the view all the height the
  // toolbar leaves.
  static_cast<QVBoxLayout*>(layout())->addWidget(view_, 1);
  // The scale box goes in front of "Open Layout", followed by a separator, and the view's commands
  // are appended after a further separator.
  toolbar_->insertWidget(openLayout_, view_->scaleBox());
  toolbar_->insertSeparator(openLayout_);
  toolbar_->addSeparator();
  toolbar_->addActions(view_->commandActions());
  for (QAction* a : view_->commandActions())
    if (auto* button = qobject_cast<QToolButton*>(toolbar_->widgetForAction(a))) {
      // Pictures with hints, so that the whole toolbar_ fits.
      button->setToolButtonStyle(Qt::ToolButtonIconOnly);
      // The viewing mode button opens its menu on any click.
      if (a == view_->bVL) button->setPopupMode(QToolButton::InstantPopup);
    }
  connect(view_, &DiagramView::resultCommandsEnabled, this, [this](bool on) {
    hasDiagrams_ = on;
    EnableResultCommands(on);
  });
  // The state is read directly as well, since the view may have decided it before this connection
  // existed.
  hasDiagrams_ = view_->HasSheetPictures();
  EnableResultCommands(hasDiagrams_);
}

void DiagramsPage::PageShown() {
  view_->PageShown();
  // Focus goes to the headline edit each time the page comes into view.
  RHeader_->setFocus();
}

void DiagramsPage::SlotFilled() {
  view_->SlotFilled();
}

}  // namespace kelvara
