#pragma once
// The preview of a prepared report: one page at a time on a grey desk, zoomed, scrolled.
#include <QScrollArea>

#include "report/report_document.h"

namespace kelvara {

class ReportPreview : public QScrollArea {
  Q_OBJECT
 public:
  enum class ZoomMode { Fixed, WholePage, PageWidth };

  explicit ReportPreview(QWidget* parent = nullptr);

  void SetDocument(const ReportDocument* doc);  // shows page 1
  int PageCount() const { return doc_ ? doc_->PageCount() : 0; }
  int Page() const { return page_; }  // 1-based; 0 when empty
  void ShowPage(int page);            // clamped to the report
  void First() { ShowPage(1); }
  void Previous() { ShowPage(page_ - 1); }
  void Next() { ShowPage(page_ + 1); }
  void Last() { ShowPage(PageCount()); }

  double zoom() const { return zoom_; }
  void SetZoom(double zoom);  // leaves the whole page and page width modes
  void SetZoomMode(ZoomMode mode);
  ZoomMode zoomMode() const { return mode_; }

 signals:
  void pageChanged(int page, int count);
  void zoomChanged(double zoom);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void Relayout();
  const ReportPage* CurrentPage() const;

  class Canvas;
  Canvas* canvas_ = nullptr;
  const ReportDocument* doc_ = nullptr;
  int page_ = 0;
  double zoom_ = 1.0;
  ZoomMode mode_ = ZoomMode::Fixed;
};

}  // namespace kelvara
