/*
 * Shows one page of a report inside a scroll area. An inner canvas paints a grey desk, a shadowed
 * white sheet and the page at the current zoom. Relayout sizes the canvas from the current page
 * and, in whole-page or page-width mode, recomputes the zoom from the viewport; it runs after
 * every change of page, zoom, mode or size. Changes of page and zoom are announced through
 * pageChanged and zoomChanged.
 */
#include "ui/report/report_preview.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "report/report_painter.h"

namespace kelvara {

namespace {
constexpr int kDesk = 12;  // grey border around the page, pixels
}

class ReportPreview::Canvas : public QWidget {
 public:
  explicit Canvas(ReportPreview* owner) : QWidget(owner), owner_(owner) { setAttribute(Qt::WA_OpaquePaintEvent); }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    p.fillRect(e->rect(), QColor(128, 128, 128));
    const ReportPage* page = owner_->CurrentPage();
    if (!page) return;
    const double z = owner_->zoom_;
    const QRectF paper(kDesk, kDesk, page->width * z, page->height * z);
    // The shadow is offset 3 pixels right and down and drawn first, so the sheet covers all of it
    // except the edge.
    p.fillRect(paper.translated(3, 3), QColor(90, 90, 90));
    p.fillRect(paper, Qt::white);
    p.setClipRect(e->rect());
    p.translate(paper.topLeft());
    // One report unit is 1/96 inch; the widget's pixels are taken as 1/96 inch too.
    PaintPage(p, *page, z * 96.0 / logicalDpiY());
  }

 private:
  ReportPreview* owner_;
};

ReportPreview::ReportPreview(QWidget* parent) : QScrollArea(parent) {
  setObjectName("reportPreview");
  canvas_ = new Canvas(this);
  setWidget(canvas_);
  setWidgetResizable(false);
  setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setBackgroundRole(QPalette::Dark);
  setFocusPolicy(Qt::StrongFocus);
  Relayout();
}

const ReportPage* ReportPreview::CurrentPage() const {
  // page_ is 1-based, so 0 or any number past the last page gives no page.
  if (!doc_ || page_ < 1 || page_ > doc_->PageCount()) return nullptr;
  return &doc_->pages[page_ - 1];
}

void ReportPreview::SetDocument(const ReportDocument* doc) {
  doc_ = doc;
  // Reset to 0 so an empty document keeps no stale page. ShowPage returns early when there are no
  // pages, which is why the relayout and the 0-of-0 signal are sent here.
  page_ = 0;
  ShowPage(1);
  if (PageCount() == 0) {
    Relayout();
    emit pageChanged(0, 0);
  }
}

void ReportPreview::ShowPage(int page) {
  const int count = PageCount();
  if (count == 0) return;
  page = std::clamp(page, 1, count);
  page_ = page;
  Relayout();
  verticalScrollBar()->setValue(0);
  canvas_->update();
  emit pageChanged(page_, count);
}

void ReportPreview::SetZoom(double zoom) {
  mode_ = ZoomMode::Fixed;
  zoom_ = std::clamp(zoom, 0.05, 5.0);
  Relayout();
  emit zoomChanged(zoom_);
}

void ReportPreview::SetZoomMode(ZoomMode mode) {
  mode_ = mode;
  Relayout();
  emit zoomChanged(zoom_);
}

void ReportPreview::Relayout() {
  const ReportPage* page = CurrentPage();
  const double pw = page ? page->width : 794, ph = page ? page->height : 1123;
  const QSize room = viewport()->size() - QSize(2 * kDesk, 2 * kDesk);
  if (mode_ == ZoomMode::WholePage)
    zoom_ = std::max(0.05, std::min(room.width() / pw, room.height() / ph));
  else if (mode_ == ZoomMode::PageWidth)
    zoom_ = std::max(0.05, (room.width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent)) / pw);
  // The canvas is the scaled page rounded up, plus the desk border on both sides, so scroll ranges
  // cover the whole sheet.
  canvas_->resize(static_cast<int>(std::ceil(pw * zoom_)) + 2 * kDesk, static_cast<int>(std::ceil(ph * zoom_)) + 2 * kDesk);
  canvas_->update();
}

void ReportPreview::resizeEvent(QResizeEvent* e) {
  QScrollArea::resizeEvent(e);
  if (mode_ != ZoomMode::Fixed) {
    Relayout();
    emit zoomChanged(zoom_);
  }
}

void ReportPreview::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_PageDown: Next(); return;
    case Qt::Key_PageUp: Previous(); return;
    case Qt::Key_Home:
      // Only Ctrl+Home and Ctrl+End jump to the first and last page; plain Home and End fall
      // through to the scroll area.
      if (e->modifiers() & Qt::ControlModifier) return First();
      break;
    case Qt::Key_End:
      if (e->modifiers() & Qt::ControlModifier) return Last();
      break;
    default: break;
  }
  QScrollArea::keyPressEvent(e);
}

}  // namespace kelvara
