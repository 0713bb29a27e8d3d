/*
 * Hosts the diagram page: a scale toolbar and command actions, a folding information panel, a
 * scroll area of sheet pictures, an unplaced parts panel under a splitter, and a floating
 * saved-offcuts panel. BuildDiagramPage plans the page from the viewed layout slot, makes a
 * SheetPicture per planned place, fills each with part and offcut pictures through FillSheet, and
 * then rebuilds the unplaced panel. Pictures are never deleted directly: Dispose marks, hides and
 * later deletes them, and every lookup skips marked ones. The shared context ctx_ carries the
 * scale, the cut-line switch and a pointer back to this view for the pictures. Width changes
 * re-place the pictures through a debounced timer.
 */
#include "ui/diagrams/diagram_view.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "layout/cut_lines.h"
#include "layout/offcuts.h"
#include "layout/viewing_modes.h"
#include "ui/diagrams/diagram_geometry.h"
#include "ui/diagrams/diagram_icons.h"

namespace kelvara {
namespace {

// Floor for the width handed to the planners in BuildDiagramPage, FitToWindow and FollowBoxWidth,
// so a tiny or hidden viewport still gives a positive scale.
constexpr int kNarrowestBox = 100;
// Name of the widget property that marks a disposed picture. A widget that was never marked reads
// as false.
constexpr char kDisposed[] = "kelvaraDisposed";

}  // namespace

// The offcut name editor starts hidden, and names are limited to 50 characters.
OffcutNameEditor::OffcutNameEditor(QWidget* parent) : QLineEdit(parent) {
  setObjectName(QStringLiteral("ERname"));
  setMaxLength(50);
  hide();
}

// Return and Enter apply and Escape closes. Both are consumed, so the line edit never sees them,
// while other keys edit the text as usual.
void OffcutNameEditor::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    emit applied();
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    emit closed();
    return;
  }
  QLineEdit::keyPressEvent(e);
}

// A double click closes the editor without applying the typed name.
void OffcutNameEditor::mouseDoubleClickEvent(QMouseEvent*) { emit closed(); }

DiagramView::DiagramView(LayoutModel& model, JobTables& tables, Options& options, const MessageTable& messages,
                         const MaterialTextures& textures, QWidget* parent)
    : QWidget(parent),
      ctx_{model, tables, options, messages, textures},
      undo_(model, this),
      draw_(MakeRandomDraw()) {
  setObjectName(QStringLiteral("diagramView"));
  // Pictures reach this view through ctx_.events. The destructor sets it back to null before the
  // view goes away.
  ctx_.events = this;

  // Toolbar pieces.
  scaleBox_ = new QWidget(this);
  auto* scaleRow = new QHBoxLayout(scaleBox_);
  scaleRow->setContentsMargins(2, 0, 2, 0);
  scaleRow->setSpacing(3);
  scaleLabel_ = new QLabel(scaleBox_);
  bS = new QSpinBox(scaleBox_);
  bS->setObjectName(QStringLiteral("bS"));
  // The box accepts 0 to 1000, but ApplyScale raises anything up to 25 to 25. Without keyboard
  // tracking, typed digits take effect only on commit.
  bS->setRange(0, 1000);
  bS->setSingleStep(1);
  bS->setValue(100);
  bS->setKeyboardTracking(false);
  // The filter turns Enter in the spin box into ApplyScale.
  bS->installEventFilter(this);
  bSApply = new QToolButton(scaleBox_);
  bSApply->setObjectName(QStringLiteral("bSApply"));
  bSApply->setIcon(MakeDiagramIcon(DiagramIcon::ApplyScale));
  bSApply->setAutoRaise(true);
  scaleRow->addWidget(scaleLabel_);
  scaleRow->addWidget(bS);
  scaleRow->addWidget(bSApply);
  connect(bSApply, &QToolButton::clicked, this, &DiagramView::ApplyScale);
  bFit = new QToolButton(scaleBox_);
  bFit->setObjectName(QStringLiteral("bFit"));
  bFit->setIcon(MakeDiagramIcon(DiagramIcon::FitToWindow));
  bFit->setAutoRaise(true);
  scaleRow->addWidget(bFit);
  connect(bFit, &QToolButton::clicked, this, &DiagramView::FitToWindow);

  auto action = [this](DiagramIcon icon, const char* name) {
    auto* a = new QAction(MakeDiagramIcon(icon), QString(), this);
    a->setObjectName(QString::fromLatin1(name));
    return a;
  };
  bRdelete = action(DiagramIcon::UnmarkOffcuts, "bRdelete");
  bRS = action(DiagramIcon::StoreOffcuts, "bRS");
  bVR = action(DiagramIcon::CutLines, "bVR");
  bRefresh = action(DiagramIcon::Refresh, "bRefresh");
  bVL = action(DiagramIcon::ViewingMode, "bVL");
  viewingMenu = new QMenu(this);
  // MenuItem4 shows unique diagrams and MenuItem5 shows all of them. UpdateViewingModeItems keeps
  // exactly one of the two enabled.
  MenuItem4 = viewingMenu->addAction(QString());
  MenuItem5 = viewingMenu->addAction(QString());
  MenuItem4->setObjectName(QStringLiteral("MenuItem4"));
  MenuItem5->setObjectName(QStringLiteral("MenuItem5"));
  bVL->setMenu(viewingMenu);
  undoAction = action(DiagramIcon::Undo, "undoEdit");
  redoAction = action(DiagramIcon::Redo, "redoEdit");
  undoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
  redoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  // The shortcuts work only while focus is inside this view. Adding the actions to the view makes
  // them work even when no toolbar shows them. The tooltip shows the first shortcut.
  for (QAction* a : {undoAction, redoAction}) {
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    a->setToolTip(a->shortcut().toString(QKeySequence::NativeText));
    addAction(a);
  }
  connect(bRdelete, &QAction::triggered, this, &DiagramView::UnmarkAllOffcuts);
  connect(bRS, &QAction::triggered, this, &DiagramView::StoreOffcuts);
  connect(bVR, &QAction::triggered, this, &DiagramView::ToggleCutLines);
  connect(bRefresh, &QAction::triggered, this, &DiagramView::Refresh);
  connect(MenuItem4, &QAction::triggered, this, &DiagramView::ViewUniqueDiagrams);
  connect(MenuItem5, &QAction::triggered, this, &DiagramView::ViewAllDiagrams);
  connect(undoAction, &QAction::triggered, this, &DiagramView::Undo);
  sheetMenu = new QMenu(this);
  sheetMenu->setObjectName(QStringLiteral("sheetMenu"));
  clearSheetAction = sheetMenu->addAction(QString());
  clearSheetAction->setObjectName(QStringLiteral("clearSheet"));
  // menuSheet_ turns null if the sheet picture was deleted. The disposed check also skips one that
  // is only waiting for deletion.
  connect(clearSheetAction, &QAction::triggered, this, [this] {
    if (SheetPicture* s = menuSheet_.data(); s && !Disposed(s)) SheetAltRightPressed(s);
  });
  connect(redoAction, &QAction::triggered, this, &DiagramView::Redo);
  // Undo and redo availability follow the undo group, so the actions update after every push, undo
  // or redo.
  connect(&undo_.group(), &QUndoGroup::canUndoChanged, this, [this] { UpdateCommandStates(); });
  connect(&undo_.group(), &QUndoGroup::canRedoChanged, this, [this] { UpdateCommandStates(); });
  connect(&undo_, &LayoutUndo::restored, this, &DiagramView::Restored);

  // The panels.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  auto* top = new QWidget(this);
  auto* row = new QHBoxLayout(top);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  PSD = new CollapsiblePanel(CollapsiblePanel::Side::Left, 145, this);
  PSD->setObjectName(QStringLiteral("PSD"));
  sLD = new QLabel(PSD->content());
  sLD->setObjectName(QStringLiteral("sLD"));
  QFont infoFont(QStringLiteral("Arial"));
  infoFont.setPixelSize(15);
  sLD->setFont(infoFont);
  sLD->setWordWrap(true);
  sLD->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  PSD->contentLayout()->addWidget(sLD, 1);
  // Folding or unfolding the panel resets its caption, replacing any caption left by a hover text.
  connect(PSD, &CollapsiblePanel::expandedChanged, this,
          [this] { PSD->SetCaption(ctx_.Msg(Message::SheetsPartsOffcuts)); });

  SBR = new QScrollArea(this);
  SBR->setObjectName(QStringLiteral("SBR"));
  // The box is not resized to the viewport. Its size comes from the plan extent, and the scroll
  // area scrolls over it.
  SBR->setWidgetResizable(false);
  SBR->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  SBR->setFocusPolicy(Qt::StrongFocus);
  SBR->setBackgroundRole(QPalette::Dark);
  // The viewport filter handles wheel scrolling, focus on hover, and the width changes that
  // trigger a relayout.
  SBR->viewport()->installEventFilter(this);
  SBR->viewport()->setMouseTracking(true);
  sheetsBox_ = new QWidget;
  sheetsBox_->setObjectName(QStringLiteral("sheetsBox"));
  sheetsBox_->setMouseTracking(true);
  sheetsBox_->resize(0, 0);
  SBR->setWidget(sheetsBox_);
  // As a child of the sheets box, the name editor scrolls together with the pictures.
  ERname = new OffcutNameEditor(sheetsBox_);
  connect(ERname, &OffcutNameEditor::applied, this, &DiagramView::ApplyName);
  connect(ERname, &OffcutNameEditor::closed, this, &DiagramView::CloseNameEditor);
  row->addWidget(PSD);
  row->addWidget(SBR, 1);
  splitter_ = new QSplitter(Qt::Vertical, this);
  splitter_->setObjectName(QStringLiteral("unplacedSplitter"));
  splitter_->setChildrenCollapsible(false);
  splitter_->addWidget(top);
  PUD = new UnplacedPanel(ctx_, splitter_);
  splitter_->addWidget(PUD);
  splitter_->setStretchFactor(0, 1);
  splitter_->setStretchFactor(1, 0);
  column->addWidget(splitter_, 1);
  connect(splitter_, &QSplitter::splitterMoved, this, &DiagramView::KeepUnplacedHeight);
  // On unfolding, the panel gets back its remembered height and the top part gets the rest of the
  // splitter.
  connect(PUD, &CollapsiblePanel::expandedChanged, this, [this](bool expanded) {
    const QList<int> sizes = splitter_->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (expanded && total > 0) splitter_->setSizes({std::max(0, total - unplacedHeight_), unplacedHeight_});
  });

  // Each viewport resize restarts this 50 ms timer, so FollowBoxWidth runs once after resizing
  // pauses rather than on every step.
  relayout_ = new QTimer(this);
  relayout_->setSingleShot(true);
  relayout_->setInterval(50);
  connect(relayout_, &QTimer::timeout, this, &DiagramView::FollowBoxWidth);

  GBSR = new SavedOffcutsPanel(ctx_, this);
  connect(GBSR, &SavedOffcutsPanel::saveRequested, this, &DiagramView::SaveMarkedOffcuts);

  // The first show of the window: 100 % and the information panel folded.
  PSD->SetExpanded(false);
  // Texts are set only after every widget they name exists.
  Retranslate();
  UpdateCommandStates();
}

DiagramView::~DiagramView() { ctx_.events = nullptr; }

// The actions a host toolbar shows, in toolbar order.
QList<QAction*> DiagramView::commandActions() const {
  return {bRdelete, bRS, bVR, bRefresh, bVL, undoAction, redoAction};
}

void DiagramView::Retranslate() {
  scaleLabel_->setText(ctx_.Msg(Message::Scale));
  bS->setToolTip(ctx_.Msg(Message::Scale));
  bSApply->setToolTip(ctx_.Msg(Message::Scale));
  bFit->setToolTip(ctx_.Msg(Message::FitToWindow));
  clearSheetAction->setText(ctx_.Msg(Message::ClearSheet));
  auto set = [this](QAction* a, Message msg) {
    a->setText(ctx_.Msg(msg));
    a->setToolTip(ctx_.Msg(msg));
  };
  set(bRdelete, Message::UnmarkAllOffcuts);
  set(bRS, Message::StoreOffcuts);
  set(bVR, Message::ShowHideCutLines);
  set(bRefresh, Message::Refresh);
  set(bVL, Message::ViewingMode);
  MenuItem4->setText(ctx_.Msg(Message::ViewUnique));
  MenuItem5->setText(ctx_.Msg(Message::ViewAll));
  PSD->SetCaption(ctx_.Msg(Message::SheetsPartsOffcuts));
  PUD->Retranslate();
  GBSR->Retranslate();
}

// Pictures.

bool DiagramView::Disposed(const QWidget* w) const { return w->property(kDisposed).toBool(); }

void DiagramView::Dispose(QWidget* picture) {
  // A null or already disposed widget is left alone, so disposing twice is harmless.
  if (!picture || Disposed(picture)) return;
  picture->setProperty(kDisposed, true);
  picture->hide();
  // The picture a drag started from lives until the drag has ended.
  if (picture == dragSource_.data()) return;
  picture->deleteLater();
}

// Returns a copy of the list, so callers can keep it while the page is rebuilt.
std::vector<SheetPicture*> DiagramView::SheetPictures() const { return sheets_; }

SheetPicture* DiagramView::SheetPictureOf(int material, int sheet) const {
  for (SheetPicture* s : sheets_)
    if (s->material() == material && s->index() == sheet) return s;
  return nullptr;
}

std::vector<PartPicture*> DiagramView::PartPictures(const SheetPicture* sheet) const {
  std::vector<PartPicture*> out;
  if (!sheet) return out;
  // Only direct children are searched, and disposed pictures waiting for deletion are left out, so
  // they never count as present.
  for (PartPicture* p : sheet->findChildren<PartPicture*>(QString(), Qt::FindDirectChildrenOnly))
    if (!Disposed(p)) out.push_back(p);
  return out;
}

std::vector<OffcutPicture*> DiagramView::OffcutPictures(const SheetPicture* sheet) const {
  std::vector<OffcutPicture*> out;
  if (!sheet) return out;
  for (OffcutPicture* p : sheet->findChildren<OffcutPicture*>(QString(), Qt::FindDirectChildrenOnly))
    if (!Disposed(p)) out.push_back(p);
  return out;
}

std::vector<PartPicture*> DiagramView::UnplacedPictures() const {
  std::vector<PartPicture*> out;
  for (PartPicture* p : PUD->pictures()->findChildren<PartPicture*>(QString(), Qt::FindDirectChildrenOnly))
    if (!Disposed(p)) out.push_back(p);
  return out;
}

bool DiagramView::HasSheetPictures() const { return !sheets_.empty(); }

void DiagramView::ClearSheets() {
  for (SheetPicture* s : sheets_) {
    // The dragged part is marked disposed too, so lookups skip it while the drag still holds it.
    for (PartPicture* p : PartPictures(s))
      if (p == dragSource_.data()) Dispose(p);
    Dispose(s);
  }
  sheets_.clear();
}

void DiagramView::ClearUnplaced() {
  for (PartPicture* p : UnplacedPictures()) Dispose(p);
  // An empty size gives the unplaced panel no scroll range.
  PUD->pictures()->resize(0, 0);
}

// The old part and offcut pictures go first. A sheet whose record is gone stays empty. Otherwise
// the sheet takes fresh copies from its record, then gets one picture per part placed on it and
// one per offcut on it.
void DiagramView::FillSheet(SheetPicture* sheet) {
  for (PartPicture* p : PartPictures(sheet)) Dispose(p);
  for (OffcutPicture* o : OffcutPictures(sheet)) Dispose(o);
  const List* record = sheet->Record();
  if (!record) return;
  sheet->TakeCopies(*record);
  const LayoutSlot& slot = ctx_.View();
  const int m = sheet->material(), k = sheet->index();
  const std::string name = ctx_.tables.MaterialName(m);
  for (const Detail& d : slot.LayoutDetails[m]) {
    if (d.Placed != 1 || d.Sheet != k) continue;
    // The copy is made at ctx_.scale, so the scale must be set before FillSheet runs.
    // BuildDiagramPage and FollowBoxWidth both set it first.
    auto* p = new PartPicture(ctx_, PartCopy::Of(d, m, k, name, ctx_.scale), sheet);
    p->setGeometry(PartPictureRect(d, ctx_.scale));
    p->show();
  }
  for (const RestM& o : slot.OffcutLists) {
    // An offcut belongs to this sheet when its Sheet matches the sheet index and its Num matches
    // the material.
    if (o.Sheet != k || o.Num != m) continue;
    auto* p = new OffcutPicture(ctx_, OffcutCopy::Of(o), sheet);
    p->setGeometry(OffcutPictureRect(o, ctx_.scale));
    p->show();
  }
  sheet->update();
}

void DiagramView::BuildDiagramPage(float zoom) {
  ZoomFactor = zoom;
  // The undo history follows the viewed slot first, so later edits are recorded against the slot
  // now shown.
  undo_.FollowViewSlot();
  UpdateViewingModeItems();
  sLD->clear();
  CloseNameEditor();
  // The box stays hidden while the pictures are rebuilt, and is shown again once all are placed.
  sheetsBox_->hide();
  SBR->verticalScrollBar()->setValue(0);
  ClearSheets();

  // The width used for the plan is kept, so FollowBoxWidth and the resize filter relayout only
  // when the viewport width really changes.
  builtWidth_ = SBR->viewport()->width();
  // A box narrower than the margins would give a negative scale.
  const DiagramPlan plan = PlanDiagramPage(ctx_.View(), std::max(builtWidth_, kNarrowestBox), zoom);
  if (plan.sheets.empty()) {
    // Nothing laid out: the page stays empty, and no picture of an earlier result stays.
    ClearUnplaced();
    sheetsBox_->resize(0, 0);
    UpdateCommandStates();
    return;
  }
  ctx_.scale = plan.scale;
  // maxX is kept, so a relayout keeps the same longest sheet and only the width changes.
  builtMaxX_ = plan.maxX;
  sheetsBox_->resize(plan.extent);
  const LayoutSlot& slot = ctx_.View();
  for (const SheetPlace& place : plan.sheets) {
    // The plan indexes the sheets by material and sheet, so each place maps straight to its
    // record.
    const List& record = slot.LayoutSheets[place.material][place.sheet];
    auto* sheet = new SheetPicture(ctx_, SheetCopy::Of(record, place.material, place.sheet,
                                                       ctx_.tables.MaterialName(place.material)),
                                   sheetsBox_);
    sheet->setGeometry(place.rect);
    sheet->show();
    sheets_.push_back(sheet);
    FillSheet(sheet);
  }
  BuildUnplacedPanel(ctx_.scale);
  sheetsBox_->show();
  UpdateCommandStates();
}

void DiagramView::BuildUnplacedPanel(float scale) {
  // Every earlier unplaced picture is disposed first. When nothing is unplaced, the panel simply
  // stays empty.
  ClearUnplaced();
  const std::vector<UnplacedPlace> places = PlanUnplacedPanel(ctx_.View(), scale);
  if (places.empty()) return;
  QWidget* box = PUD->pictures();
  box->hide();
  PUD->SBU->verticalScrollBar()->setValue(0);
  const LayoutSlot& slot = ctx_.View();
  int right = 0, bottom = 0;
  for (const UnplacedPlace& place : places) {
    const Detail* d = FindPart(slot, place.material, place.serial);
    // A serial no longer found in the slot is skipped, with no picture made for it.
    if (!d) continue;
    PartCopy copy = PartCopy::Of(*d, place.material, -1, ctx_.tables.MaterialName(place.material), scale);
    copy.turned = place.turned;
    // Each copy gets the number of unplaced parts in its row, for the information text.
    copy.unplacedCount = UnplacedCount(slot, d->NC);
    auto* p = new PartPicture(ctx_, copy, box);
    p->setGeometry(place.rect);
    p->show();
    // QRect right() and bottom() are the last pixel inside, so adding 1 gives the edge. The box
    // adds a 5-pixel margin past the farthest picture.
    right = std::max(right, place.rect.right() + 1);
    bottom = std::max(bottom, place.rect.bottom() + 1);
  }
  box->resize(right + 5, bottom + 5);
  box->show();
}

void DiagramView::BuildCutLines() {
  // The kelvara:: qualifier calls the free function that computes the cut lines in the model's
  // viewed slot, not this member.
  kelvara::BuildCutLines(ctx_.model.View(), ctx_.model.MaterialKW, ctx_.options.PartsLocation);
  for (SheetPicture* s : sheets_) {
    // Sheets take new copies from their records, so the recomputed lines are what they paint.
    if (const List* r = s->Record()) s->TakeCopies(*r);
    s->update();
  }
}

void DiagramView::RefreshSheets() {
  for (SheetPicture* s : sheets_) FillSheet(s);
}

// The page and its commands.

void DiagramView::ApplyScale() {
  // interpretText commits digits typed but not yet confirmed, because keyboard tracking is off.
  // Example: 150 gives zoom 1.5, and 10 becomes 25 and zoom 0.25.
  bS->interpretText();
  if (bS->value() <= 25) bS->setValue(25);
  BuildDiagramPage(static_cast<float>(bS->value()) / 100.0f);
}

void DiagramView::FitToWindow() {
  if (!HasSheetPictures()) return;
  // The fit is computed for the viewport's own size. The spin box then shows it in percent, so
  // 0.37 appears as 37.
  const float zoom = FitZoom(ShownSheetSizes(ctx_.View()), LargestSheetLength(ctx_.View()),
                             QSize(std::max(SBR->viewport()->width(), kNarrowestBox), SBR->viewport()->height()));
  bS->setValue(static_cast<int>(std::lround(zoom * 100)));
  BuildDiagramPage(zoom);
}

void DiagramView::SlotFilled() {
  // A new result in the viewed slot drops that slot's undo history and viewing-mode choice. The
  // page is then rebuilt at the current zoom.
  undo_.ForgetSlot(ctx_.model.ViewSlot);
  allDiagrams_.erase(ctx_.model.ViewSlot);
  BuildDiagramPage(ZoomFactor);
}

void DiagramView::PageShown() {
  // On showing the page, the saved-offcuts panel is closed and the panel caption reset.
  GBSR->hide();
  PSD->SetCaption(ctx_.Msg(Message::SheetsPartsOffcuts));
  UpdateCommandStates();
}

void DiagramView::UpdateCommandStates() {
  // Every page command needs sheet pictures. Undo and redo depend only on the history, and the
  // host is told through resultCommandsEnabled.
  const bool on = HasSheetPictures();
  bS->setEnabled(on);
  bSApply->setEnabled(on);
  bFit->setEnabled(on);
  for (QAction* a : {bRdelete, bRS, bVR, bVL}) a->setEnabled(on);
  undoAction->setEnabled(undo_.CanUndo());
  redoAction->setEnabled(undo_.CanRedo());
  emit resultCommandsEnabled(on);
}

bool DiagramView::AllDiagramsShown() const {
  const auto it = allDiagrams_.find(ctx_.model.ViewSlot);
  // A slot never set counts as showing unique diagrams.
  return it != allDiagrams_.end() && it->second;
}

void DiagramView::SetAllDiagramsShown(bool all) {
  allDiagrams_[ctx_.model.ViewSlot] = all;
  UpdateViewingModeItems();
}

void DiagramView::UpdateViewingModeItems() {
  const bool all = AllDiagramsShown();
  MenuItem4->setEnabled(all);
  MenuItem5->setEnabled(!all);
}

void DiagramView::ToggleCutLines() {
  // The switch lives in ctx_, where the sheet pictures read it when they paint.
  ctx_.showCutLines = !ctx_.showCutLines;
  BuildCutLines();
}

void DiagramView::Refresh() {
  // Rebuilds the unplaced panel at the current scale and recomputes the cut lines. The sheet part
  // pictures are not rebuilt here.
  BuildUnplacedPanel(ctx_.scale);
  BuildCutLines();
}

void DiagramView::StoreOffcuts() {
  // Centres the saved-offcuts panel over the scroll area. resizeEvent calls this again, so the
  // panel stays centred while it is open.
  GBSR->move(SBR->x() + SBR->width() / 2 - GBSR->width() / 2, SBR->y() + SBR->height() / 2 - GBSR->height() / 2);
  GBSR->raise();
  GBSR->show();
}

void DiagramView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (GBSR->isVisible()) StoreOffcuts();
  // The first layout gives the unplaced parts panel its height; later the splitter keeps it.
  if (!unplacedSized_ && PUD->Expanded() && splitter_->height() > unplacedHeight_) {
    unplacedSized_ = true;
    // The top part gets the splitter height less the handle and the unplaced height.
    splitter_->setSizes({splitter_->height() - splitter_->handleWidth() - unplacedHeight_, unplacedHeight_});
  }
}

void DiagramView::KeepUnplacedHeight() {
  // The height is remembered only while the panel is unfolded, so folding does not overwrite it.
  if (PUD->Expanded()) unplacedHeight_ = PUD->height();
}

void DiagramView::FollowBoxWidth() {
  // Nothing happens without pictures, or when the width is still the one the page was built for.
  if (!HasSheetPictures() || SBR->viewport()->width() == builtWidth_) return;
  if (ERname->isVisible() || drag_.source != DragSourceKind::None) {
    relayout_->start();  // not while a name is typed or a part is dragged
    return;
  }
  QScrollBar* bar = SBR->verticalScrollBar();
  // The scroll position is kept as a fraction: value 300 of maximum 1200 is 0.25, and after
  // relayout to maximum 800 the bar goes to 200.
  const double at = bar->maximum() > 0 ? static_cast<double>(bar->value()) / bar->maximum() : 0.0;
  builtWidth_ = SBR->viewport()->width();
  std::vector<SheetSize> sizes;
  // Sizes come from the current pictures in sheets_ order, so plan.sheets[i] is the place of
  // sheets_[i]. Zoom and maxX stay as built, and only the width is new.
  for (const SheetPicture* s : sheets_) sizes.push_back({s->material(), s->index(), s->copy().X, s->copy().Y});
  const DiagramPlan plan = PlaceSheetPictures(sizes, builtMaxX_, std::max(builtWidth_, kNarrowestBox), ZoomFactor);
  ctx_.scale = plan.scale;
  for (std::size_t i = 0; i < sheets_.size(); ++i) {
    sheets_[i]->setGeometry(plan.sheets[i].rect);
    FillSheet(sheets_[i]);
  }
  sheetsBox_->resize(plan.extent);
  bar->setValue(static_cast<int>(at * bar->maximum() + 0.5));
}

void DiagramView::SheetMenuRequested(SheetPicture* sheet, QPoint globalPos) {
  if (!sheet) return;
  // The sheet is remembered for clearSheetAction, which runs after the menu closes.
  menuSheet_ = sheet;
  sheetMenu->popup(globalPos);
}

// Hover texts and focus.

void DiagramView::ShowInfo(const InfoText& info) {
  PSD->SetCaption(info.caption);
  sLD->setText(info.Text());
}

void DiagramView::FocusDiagrams() {
  // Focus goes to the scroll area on hover unless an offcut name is being typed, so typing is
  // never taken away from the editor.
  if (!ERname->isVisible() && !SBR->hasFocus()) SBR->setFocus(Qt::MouseFocusReason);
}

void DiagramView::HoverSheet(SheetPicture* sheet) {
  FocusDiagrams();
  // Hover texts are built only while the information panel is unfolded.
  if (!PSD->Expanded()) return;
  ShowInfo(SheetInfo(sheet->copy(), ctx_.options, ctx_.messages));
}

void DiagramView::HoverPart(PartPicture* part) {
  FocusDiagrams();
  if (!PSD->Expanded()) return;
  const auto* sheet = qobject_cast<SheetPicture*>(part->parentWidget());
  // A part counts as on a sheet only if its copy says so and its parent is a sheet picture. An
  // unplaced part's parent is the panel box, so it gets no sheet block.
  ShowInfo(PartInfo(part->copy(), part->copy().onSheet && sheet ? &sheet->copy() : nullptr, ctx_.options,
                    ctx_.messages));
}

void DiagramView::HoverOffcut(OffcutPicture* offcut) {
  FocusDiagrams();
  if (!PSD->Expanded()) return;
  const auto* sheet = qobject_cast<SheetPicture*>(offcut->parentWidget());
  // An offcut shows a text only when its parent is a sheet picture.
  if (sheet) ShowInfo(OffcutInfo(offcut->copy(), sheet->copy(), ctx_.options, ctx_.messages));
}

bool DiagramView::eventFilter(QObject* watched, QEvent* e) {
  if (watched == SBR->viewport()) {
    if (e->type() == QEvent::Wheel) {
      auto* w = static_cast<QWheelEvent*>(e);
      // One wheel notch is 120 angle units, and smaller steps from fine wheels add up in
      // wheelRest_. Three events of 40 make one notch. Division truncates toward zero, so the
      // remainder keeps its sign for the next event.
      wheelRest_ += w->angleDelta().y();
      const int notches = wheelRest_ / 120;
      wheelRest_ -= notches * 120;
      // A notch scrolls as far as anywhere else on the desktop.
      QScrollBar* bar = SBR->verticalScrollBar();
      bar->setValue(bar->value() - notches * QApplication::wheelScrollLines() * bar->singleStep());
      // The event is consumed, so the scroll area does not scroll a second time.
      return true;
    }
    if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter) FocusDiagrams();
    // A width change only starts the debounce timer, and FollowBoxWidth does the relayout.
    if (e->type() == QEvent::Resize && HasSheetPictures() && SBR->viewport()->width() != builtWidth_)
      relayout_->start();
  }
  if (watched == bS && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    // Enter in the scale box applies the zoom and is consumed.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      ApplyScale();
      return true;
    }
  }
  return QWidget::eventFilter(watched, e);
}

}  // namespace kelvara
