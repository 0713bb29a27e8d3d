/*
 * UnplacedBox is a scroll area that takes part drags anywhere on it and lets ctx_.events decide
 * without a position, through DragOverPanel and DropOnPanel. UnplacedPanel is the bottom folding
 * panel holding that box, whose scrolled widget pictures_ carries the part pictures.
 */
#include "ui/diagrams/unplaced_panel.h"

#include <QBoxLayout>
#include <QDragEnterEvent>
#include <QMimeData>

namespace kelvara {
namespace {
}

UnplacedBox::UnplacedBox(DiagramContext& ctx, QWidget* parent) : QScrollArea(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("SBU"));
  setAcceptDrops(true);
  // Drags over the empty area reach the viewport, so it has to accept drops too.
  viewport()->setAcceptDrops(true);
  // The scroll area never resizes pictures_; its own size sets the scroll range.
  setWidgetResizable(false);
  setFrameShape(QFrame::NoFrame);
}

void UnplacedBox::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasFormat(kPartMimeType))
    e->acceptProposedAction();
  else
    e->ignore();
}

void UnplacedBox::dragMoveEvent(QDragMoveEvent* e) {
  // No position is passed, so the answer is the same over any spot of the box.
  if (e->mimeData()->hasFormat(kPartMimeType) && ctx_.events && ctx_.events->DragOverPanel())
    e->acceptProposedAction();
  else
    e->ignore();
}

void UnplacedBox::dropEvent(QDropEvent* e) {
  if (e->mimeData()->hasFormat(kPartMimeType) && ctx_.events && ctx_.events->DropOnPanel())
    e->acceptProposedAction();
  else
    e->ignore();
}

UnplacedPanel::UnplacedPanel(DiagramContext& ctx, QWidget* parent)
    : CollapsiblePanel(Side::Bottom, 100, parent), ctx_(ctx) {
  setObjectName(QStringLiteral("PUD"));
  contentLayout()->setContentsMargins(0, 0, 0, 0);
  SBU = new UnplacedBox(ctx, content());
  pictures_ = new QWidget;
  pictures_->setObjectName(QStringLiteral("unplacedPictures"));
  // It starts at zero size, so there is no scroll range until it is resized.
  pictures_->resize(0, 0);
  SBU->setWidget(pictures_);
  contentLayout()->addWidget(SBU);
  // Called last, since it sets texts on SBU, which must exist by then.
  Retranslate();
}

void UnplacedPanel::Retranslate() {
  SetCaption(ctx_.Msg(Message::UnplacedParts));
  SBU->setToolTip(ctx_.Msg(Message::NotToScale));
}

}  // namespace kelvara
