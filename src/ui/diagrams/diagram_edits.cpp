// The hand edits of the diagram view: dragging parts, turning, clearing sheets, marking,
// unmarking and naming offcuts, saving them, the viewing modes, and undo and redo of them all.
#include <QDrag>
#include <QMimeData>
#include <QScrollBar>

#include "layout/offcuts.h"
#include "layout/viewing_modes.h"
#include "ui/diagrams/diagram_view.h"
#include "ui/diagrams/drag_image.h"

namespace kelvara {

// Trims the message and drops one trailing colon, so "Name:" becomes "Name".
QString DiagramView::UndoText(Message msg) const {
  QString text = ctx_.Msg(msg).trimmed();
  if (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return text;
}

// Snapshots one material's part of the view slot, or all of it when material is negative, together
// with the all-diagrams mode, both before and after the change. An undo step is recorded only when
// change returns true; on false nothing is recorded, and the command states are left as they were.
bool DiagramView::Edit(const QString& text, int material, const std::function<bool()>& change) {
  const LayoutSlot& slot = ctx_.View();
  SlotState before{material >= 0 ? SlotSnapshot::Take(slot, material) : SlotSnapshot::TakeAll(slot),
                   AllDiagramsShown()};
  if (!change()) return false;
  SlotState after{material >= 0 ? SlotSnapshot::Take(slot, material) : SlotSnapshot::TakeAll(slot), AllDiagramsShown()};
  undo_.Record(ctx_.model.ViewSlot, text, std::move(before), std::move(after));
  UpdateCommandStates();
  return true;
}

void DiagramView::Undo() {
  // Ignored while a part is being dragged, so the slot is not replaced under the drag state.
  if (drag_.source != DragSourceKind::None) return;
  undo_.FollowViewSlot();
  undo_.Undo();
}

void DiagramView::Redo() {
  if (drag_.source != DragSourceKind::None) return;
  undo_.FollowViewSlot();
  undo_.Redo();
}

void DiagramView::Restored(int slot, bool allDiagrams) {
  if (slot != ctx_.model.ViewSlot) return;
  // The name editor closes because the offcut it was editing may no longer exist in the restored
  // state.
  CloseNameEditor();
  const bool modeChanged = allDiagrams != AllDiagramsShown();
  SetAllDiagramsShown(allDiagrams);
  // Sheets that now carry a layout of their own but have no picture, or pictures of sheets
  // that now repeat another one, need the page built again; otherwise the pictures follow in
  // place and sheets emptied by hand keep theirs.
  bool rebuild = modeChanged;
  const LayoutSlot& s = ctx_.View();
  for (int m = 0; m < s.MaterialCount() && !rebuild; ++m) {
    if (!s.Active(m)) continue;
    for (int k = 0; k < static_cast<int>(s.LayoutSheets[m].size()) && !rebuild; ++k)
      if (ShownSheet(s.LayoutSheets[m][k]) && !SheetPictureOf(m, k)) rebuild = true;
  }
  // A picture without a record, or whose record now copies another sheet (CopyOf >= 0), also
  // forces a rebuild.
  for (SheetPicture* p : sheets_) {
    const List* r = p->Record();
    if (!r || r->CopyOf >= 0) rebuild = true;
  }
  if (rebuild) {
    // The scroll position is kept across the rebuild so the page does not jump to the top.
    const int scroll = SBR->verticalScrollBar()->value();
    BuildDiagramPage(ZoomFactor);
    SBR->verticalScrollBar()->setValue(scroll);
  } else {
    RefreshSheets();
    BuildUnplacedPanel(ctx_.scale);
  }
  UpdateCommandStates();
}

// Dragging parts.

bool DiagramView::BeginDrag(PartPicture* part) {
  // Cleared first, so a refused start leaves no drag behind.
  drag_ = DragState{};
  dragSource_ = nullptr;
  if (!part || Disposed(part)) return false;
  const PartCopy& c = part->copy();
  if (c.onSheet)
    drag_ = StartDragFromSheet(ctx_.View(), c.material, c.Serial, c.sheet, c.turned);
  else
    drag_ = StartDragFromPanel(c.material, c.Serial, c.unplacedCount, c.turned);
  dragSource_ = part;
  return drag_.source != DragSourceKind::None;
}

QPixmap DiagramView::DragImage() const {
  const PartPicture* part = dragSource_.data();
  if (!part) return QPixmap();
  return MakeDragImage(part->size(), drag_.copies, part->copy().NC, part->copy().turned);
}

void DiagramView::EndDrag() {
  PartPicture* part = dragSource_.data();
  drag_ = DragState{};
  dragSource_ = nullptr;
  // A picture disposed by the drop is deleted through deleteLater, which defers it to the event
  // loop.
  if (part && Disposed(part)) part->deleteLater();
}

void DiagramView::PartDragStarted(PartPicture* part) {
  if (!BeginDrag(part)) {
    EndDrag();
    return;
  }
  auto* drag = new QDrag(this);
  auto* mime = new QMimeData;
  // The mime data carries the part's Serial as decimal text.
  mime->setData(kPartMimeType, QByteArray::number(part->copy().Serial));
  drag->setMimeData(mime);
  drag->setPixmap(DragImage());
  drag->setHotSpot(QPoint(0, 0));
  // exec runs the drag to its end; DragOverSheet, DropOnSheet and the panel tests are called
  // during it, and EndDrag runs only afterwards.
  drag->exec(Qt::MoveAction, Qt::MoveAction);
  drag->deleteLater();
  EndDrag();
}

bool DiagramView::DragOverSheet(SheetPicture* sheet, QPoint at) {
  // !(scale > 0) also rejects a NaN scale.
  if (drag_.source == DragSourceKind::None || !sheet || !(ctx_.scale > 0)) return false;
  const SheetPixel cursor{static_cast<double>(at.x()), static_cast<double>(at.y()), static_cast<double>(sheet->width()),
                          static_cast<double>(sheet->height()), ctx_.scale};
  return SheetAccepts(ctx_.View(), ctx_.model.MaterialKW, drag_, sheet->material(), sheet->index(), cursor);
}

bool DiagramView::DropOnSheet(SheetPicture* sheet, QPoint at) {
  if (!DragOverSheet(sheet, at)) return false;
  // A copy of the drag, so the steps after the edit use the drag as it was at the drop.
  const DragState drag = drag_;
  DropResult result;
  const bool changed = Edit(UndoText(Message::Part), drag.material, [&] {
    result = Drop(ctx_.model.View(), drag, DropTargetKind::Sheet, sheet->index(), ctx_.options.PartsLocation);
    return result.changed;
  });
  if (!changed) return false;
  if (PartPicture* dragged = dragSource_.data()) Dispose(dragged);
  // The source sheet is refilled only when it differs from the target, which is filled next
  // anyway.
  if (result.takenOff)
    if (SheetPicture* from = SheetPictureOf(drag.material, result.fromSheet); from && from != sheet) FillSheet(from);
  FillSheet(sheet);
  // A part taken from the panel changes its counts, so the panel is rebuilt.
  if (drag.source == DragSourceKind::Panel) BuildUnplacedPanel(ctx_.scale);
  return true;
}

bool DiagramView::DragOverPanel() { return drag_.source != DragSourceKind::None; }

bool DiagramView::DropOnPanel() {
  // Only a part taken from a sheet changes anything here; a panel part dropped back on the panel
  // is accepted and does nothing.
  if (drag_.source != DragSourceKind::Sheet) return drag_.source != DragSourceKind::None;
  const DragState drag = drag_;
  PartPicture* dragged = dragSource_.data();
  // The panel is rebuilt at the dragged picture's own scale when it still exists.
  const float scale = dragged ? dragged->copy().scale : ctx_.scale;
  DropResult result;
  const bool changed = Edit(UndoText(Message::Part), drag.material, [&] {
    result = Drop(ctx_.model.View(), drag, DropTargetKind::Panel, -1, ctx_.options.PartsLocation);
    return result.changed;
  });
  // True even when nothing changed, so the drop still counts as accepted.
  if (!changed) return true;
  BuildUnplacedPanel(scale);
  if (dragged) Dispose(dragged);
  if (SheetPicture* from = SheetPictureOf(drag.material, result.fromSheet)) FillSheet(from);
  return true;
}

// Turning and clearing.

void DiagramView::PartTurnPressed(PartPicture* part) {
  // Only parts with rotation rule 1 can be turned by hand.
  if (!part || part->copy().Rotation != 1) return;
  const PartCopy& c = part->copy();
  if (c.onSheet && !TurnedPartFits(ctx_.View(), ctx_.model.MaterialKW, c.material, c.Serial)) {
    // The turned part would leave the sheet or lie on another one.
    ctx_.tables.ui.ShowFailure(ctx_.messages.Msg(Message::PartNo) + " " + std::to_string(c.NC) + ": " +
                               ctx_.messages.Msg(Message::NotRotated));
    return;
  }
  const bool turned = Edit(UndoText(Message::Rotation), c.material,
                           [&] { return TurnPart(ctx_.model.View(), c.material, c.Serial, c.turned); });
  // The picture is turned only when the turn was recorded.
  if (turned) part->Turn();
  HoverPart(part);
}

void DiagramView::SheetAltRightPressed(SheetPicture* sheet) {
  if (!sheet) return;
  const int m = sheet->material(), k = sheet->index();
  // Nothing follows when ClearSheet reports no change.
  if (!Edit(UndoText(Message::Sheet), m, [&] { return ClearSheet(ctx_.model.View(), m, k); })) return;
  CloseNameEditor();
  // The sheet picture stays, empty; the unplaced panel follows at "Refresh".
  FillSheet(sheet);
  HoverSheet(sheet);
}

// Offcuts.

void DiagramView::SheetClicked(SheetPicture* sheet, QPoint at) {
  if (!sheet || !(ctx_.scale > 0)) return;
  const List* record = sheet->Record();
  if (!record) return;
  const SheetPixel cursor{static_cast<double>(at.x()), static_cast<double>(at.y()), static_cast<double>(sheet->width()),
                          static_cast<double>(sheet->height()), ctx_.scale};
  // Clicks outside the sheet's usable area do not mark anything.
  if (!InsideUsableArea(*record, cursor)) return;
  const double px = PixelToLength(at.x(), ctx_.scale, 3);
  const double py = PixelToLength(at.y(), ctx_.scale, 3);
  const int m = sheet->material(), k = sheet->index();
  MarkResult mark;
  if (!Edit(UndoText(Message::MarkedOffcuts), m, [&] {
        mark = MarkOffcut(ctx_.model.View(), ctx_.model.MaterialKW, ctx_.tables, draw_, m, k, px, py);
        return mark.marked;
      }))
    return;
  CloseNameEditor();
  FillSheet(sheet);
  HoverSheet(sheet);
  // When MarkOffcut asks for it, the name editor opens over the new offcut's picture.
  if (!mark.openNameEditor) return;
  for (OffcutPicture* o : OffcutPictures(sheet))
    if (o->copy().Id == mark.offcut.Id) OpenNameEditor(sheet, o);
}

void DiagramView::OffcutUnmarkPressed(OffcutPicture* offcut) {
  auto* sheet = offcut ? qobject_cast<SheetPicture*>(offcut->parentWidget()) : nullptr;
  if (!sheet) return;
  const OffcutCopy c = offcut->copy();
  // The picture is disposed and the sheet refilled whether or not the unmark was recorded.
  Edit(UndoText(Message::MarkedOffcuts), c.material, [&] { return UnmarkOffcut(ctx_.model.View(), c.material, c.sheet, c.Id); });
  CloseNameEditor();
  Dispose(offcut);
  FillSheet(sheet);
  HoverSheet(sheet);
}

void DiagramView::OffcutNamePressed(OffcutPicture* offcut) {
  if (auto* sheet = offcut ? qobject_cast<SheetPicture*>(offcut->parentWidget()) : nullptr)
    OpenNameEditor(sheet, offcut);
}

void DiagramView::OpenNameEditor(SheetPicture* sheet, OffcutPicture* offcut) {
  // Offcut positions are relative to their sheet, so the sheet's own offset is added.
  ERname->move(sheet->x() + offcut->x(), sheet->y() + offcut->y());
  ERname->raise();
  ERname->setText(QString::fromStdString(offcut->copy().Name));
  // The id tells ApplyName which offcut to rename.
  ERname->offcutId = offcut->copy().Id;
  ERname->show();
  ERname->setFocus(Qt::OtherFocusReason);
  ERname->selectAll();
}

void DiagramView::CloseNameEditor() {
  if (ERname->isVisible()) ERname->hide();
}

void DiagramView::ApplyName() {
  const std::int32_t id = ERname->offcutId;
  const std::string name = ERname->text().toStdString();
  OffcutPicture* target = nullptr;
  for (SheetPicture* s : sheets_)
    for (OffcutPicture* o : OffcutPictures(s))
      if (!target && o->copy().Id == id) target = o;
  if (target) target->SetName(name);
  // An unchanged name records no undo step; an id missing from OffcutLists leaves same false, so
  // the rename is still tried.
  bool same = false;
  for (const RestM& o : ctx_.View().OffcutLists)
    if (o.Id == id) {
      same = o.Name == name;
      break;
    }
  if (!same) {
    // With no picture found, the snapshot covers all materials.
    const int material = target ? target->copy().material : -1;
    Edit(UndoText(Message::Name), material, [&] { return RenameOffcut(ctx_.model.View(), id, name); });
  }
  ERname->hide();
  SBR->setFocus(Qt::OtherFocusReason);
}

void DiagramView::UnmarkAllOffcuts() {
  if (ctx_.View().OffcutLists.empty()) return;
  if (!Edit(UndoText(Message::UnmarkAllOffcuts), -1, [&] { return kelvara::UnmarkAllOffcuts(ctx_.model.View(), ctx_.tables); }))
    return;
  CloseNameEditor();
  RefreshSheets();
}

void DiagramView::SaveMarkedOffcuts() {
  // The grid's pending edit is finished before the save reads the tables, and FollowTable brings
  // the grid back after it.
  GBSR->GSR->FinishEditing();
  SaveOffcutsResult result;
  const bool unmarked = Edit(UndoText(Message::UnmarkAllOffcuts), -1, [&] {
    result = kelvara::SaveMarkedOffcuts(ctx_.model.View(), ctx_.tables);
    return result.unmarked;
  });
  if (unmarked) {
    CloseNameEditor();
    RefreshSheets();
  }
  GBSR->GSR->FollowTable();
  // The signal is sent only when at least one offcut was stored.
  if (result.stored > 0) emit storehouseChanged();
}

// Viewing modes.

void DiagramView::ViewUniqueDiagrams() {
  Edit(UndoText(Message::ViewUnique), -1, [&] {
    const int folded = MergeIdenticalSheets(ctx_.model.View());
    const bool modeChanged = AllDiagramsShown();
    // Switching the mode inside the change lets the after-snapshot hold it; when nothing folds and
    // the mode was already unique, no step is recorded.
    SetAllDiagramsShown(false);
    return folded > 0 || modeChanged;
  });
  SetAllDiagramsShown(false);
  // The page is rebuilt whether or not an undo step was recorded.
  BuildDiagramPage(ZoomFactor);
}

void DiagramView::ViewAllDiagrams() {
  Edit(UndoText(Message::ViewAll), -1, [&] {
    const int split = SplitCopies(ctx_.model.View(), &ctx_.tables, draw_);
    // A step is recorded when copies were split or the page was showing unique diagrams.
    const bool modeChanged = !AllDiagramsShown();
    SetAllDiagramsShown(true);
    return split > 0 || modeChanged;
  });
  SetAllDiagramsShown(true);
  BuildDiagramPage(ZoomFactor);
}

}  // namespace kelvara
