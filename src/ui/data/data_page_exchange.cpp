// The storehouse and clipboard commands of the "Tools" menus of the Data Preparing page.
#include "layout/cut_out.h"
#include "model/storehouse_moves.h"
#include "ui/common/clipboard_exchange.h"
#include "ui/data/data_page.h"

namespace kelvara {

// Copy and storehouse items need rows in their own table. Removing cut-out material or parts also
// needs WriteSlot above zero. Paste items are always enabled because the clipboard is read only
// when they run.
void DataPage::UpdateExchangeCommands() {
  const bool sheets = !ctx_.tables.rxM.Empty();
  const bool parts = !ctx_.tables.rxD.Empty();
  const bool layout = ctx_.model.WriteSlot > 0;
  sheetsToStorehouse_->setEnabled(sheets);
  sheetsRemoveCutOut_->setEnabled(sheets && layout);
  sheetsCopy_->setEnabled(sheets);
  sheetsPaste_->setEnabled(true);
  partsRemoveCutOut_->setEnabled(parts && layout);
  partsCopy_->setEnabled(parts);
  partsCopyLite_->setEnabled(parts);
  partsPaste_->setEnabled(true);
  partsPasteLite_->setEnabled(true);
}

void DataPage::MoveToStorehouse() {
  {
    GridEdit edit{sheetsGrid_};
    // Marks are cleared, and tablesChanged emitted, only when the move reports Moved. Any other
    // status leaves the marks in place and emits nothing.
    if (kelvara::MoveToStorehouse(ctx_.tables, sheetsGrid_->MarkedBookmarks()).status != MoveStatus::Moved) return;
    sheetsGrid_->UnmarkAll();
  }
  emit tablesChanged();
}

void DataPage::RemoveCutOutMaterial() {
  {
    GridEdit edit{sheetsGrid_};
    // As with the storehouse move, only the Removed status clears the sheet marks and signals a
    // change.
    if (kelvara::RemoveCutOutMaterial(ctx_.model, ctx_.tables).status != CutOutStatus::Removed) return;
    sheetsGrid_->UnmarkAll();
  }
  emit tablesChanged();
}

void DataPage::RemoveCutOutParts() {
  {
    GridEdit edit{partsGrid_};
    if (kelvara::RemoveCutOutParts(ctx_.model, ctx_.tables).status != CutOutStatus::Removed) return;
    partsGrid_->UnmarkAll();
  }
  emit tablesChanged();
}

void DataPage::CopyToClipboard(JobGrid* grid, ClipboardFormat format) {
  grid->FinishEditing();
  // Copying changes no table, so there is no guard and no signal. The marked rows and the table's
  // current position both go to CopyRows.
  PutOnClipboard(CopyRows(ctx_.tables, format, grid->MarkedRows(), grid->table().Position(), ctx_.model.ShapeList),
                 format);
}

void DataPage::AddFromClipboard(JobGrid* grid, ClipboardFormat format) {
  const std::string text = ClipboardTextNow();
  // An empty clipboard returns before any grid edit is ended.
  if (text.empty()) return;
  {
    GridEdit edit{grid};
    // Only the Parts format reads the outline buffer. Other formats pass an empty buffer.
    const std::vector<ShapeRecord> buffer = format == ClipboardFormat::Parts ? OutlineBufferNow() : std::vector<ShapeRecord>{};
    if (!kelvara::AddFromClipboard(ctx_.tables, format, text, ctx_.model.ShapeList, buffer, ctx_.tables.random).ok)
      return;
  }
  emit tablesChanged();
}

}  // namespace kelvara
