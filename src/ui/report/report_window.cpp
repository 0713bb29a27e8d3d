/*
 * A maximised, application-modal window that builds or loads a report document, previews it, and
 * prints, saves or exports it. Open stores the report inputs and calls Build. Build shows a wait
 * label, fills a fresh document through ReportFramework and passes it to ShowDocument;
 * OpenPrepared and OpenFile skip the build. The preview holds a pointer to doc_, so each
 * replacement of doc_ is followed by ShowDocument. The zoom and page spin boxes mirror the preview
 * in both directions, and signal blockers stop each echo from coming back.
 */
#include "ui/report/report_window.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "io/file_messages.h"
#include "report/page_list.h"
#include "report/prepared_report_file.h"
#include "report/report_builder.h"
#include "report/report_painter.h"
#include "report/report_session.h"
#include "ui/report/print_pages_dialog.h"
#include "ui/report/print_settings.h"
#include "ui/report/report_preview.h"

namespace kelvara {

ReportWindow::ReportWindow(const MessageTable& messages, PrintSettings& settings, PrintPagesDialog& printPages,
                           Options& options, QWidget* parent)
    : ToolWindow("TfrmPrint", Message::PrintLayout, messages, parent),
      settings_(settings),
      printPages_(printPages),
      options_(options) {
  setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setWindowModality(Qt::ApplicationModal);
  resize(1000, 760);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  toolbar_ = new QToolBar(this);
  toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  print_ = toolbar_->addAction(QString(), this, &ReportWindow::PrintCommand);
  print_->setShortcut(QKeySequence::Print);
  save_ = toolbar_->addAction(QString(), this, &ReportWindow::SaveCommand);
  save_->setShortcut(QKeySequence::Save);
  open_ = toolbar_->addAction(QString(), this, &ReportWindow::OpenCommand);
  open_->setShortcut(QKeySequence::Open);
  export_ = new QToolButton(this);
  export_->setPopupMode(QToolButton::InstantPopup);
  exportMenu_ = new QMenu(export_);
  // Each export entry carries its format as action data, which the triggered handler and
  // Retranslate read back.
  for (ReportFormat f : {ReportFormat::Rtf, ReportFormat::Html, ReportFormat::Xml, ReportFormat::Xlsx, ReportFormat::Pdf})
    exportMenu_->addAction(QString())->setData(static_cast<int>(f));
  connect(exportMenu_, &QMenu::triggered, this,
          [this](QAction* a) { ExportCommand(static_cast<ReportFormat>(a->data().toInt())); });
  export_->setMenu(exportMenu_);
  toolbar_->addWidget(export_);
  toolbar_->addSeparator();
  zoomSpin_ = new QSpinBox(this);
  // The spin box allows 0, but the handler raises any value below 5 to 5 %, and the preview clamps
  // zoom to 5 through 500 %.
  zoomSpin_->setRange(0, 500);
  zoomSpin_->setSingleStep(10);
  zoomSpin_->setValue(100);
  toolbar_->addWidget(zoomSpin_);
  wholePage_ = toolbar_->addAction(QString(), this, [this] { preview_->SetZoomMode(ReportPreview::ZoomMode::WholePage); });
  pageWidth_ = toolbar_->addAction(QString(), this, [this] { preview_->SetZoomMode(ReportPreview::ZoomMode::PageWidth); });
  toolbar_->addSeparator();
  first_ = toolbar_->addAction(QString(), this, [this] { preview_->First(); });
  previous_ = toolbar_->addAction(QString(), this, [this] { preview_->Previous(); });
  pageSpin_ = new QSpinBox(this);
  pageSpin_->setRange(1, 1);
  toolbar_->addWidget(pageSpin_);
  next_ = toolbar_->addAction(QString(), this, [this] { preview_->Next(); });
  last_ = toolbar_->addAction(QString(), this, [this] { preview_->Last(); });
  toolbar_->addSeparator();
  close_ = toolbar_->addAction(QString(), this, &QWidget::close);
  column->addWidget(toolbar_);
  preview_ = new ReportPreview(this);
  column->addWidget(preview_, 1);
  status_ = new QLabel(this);
  status_->setObjectName("statusPanel");
  status_->setContentsMargins(6, 3, 6, 3);
  column->addWidget(status_);

  connect(zoomSpin_, &QSpinBox::valueChanged, this, [this](int v) {
    if (!zoomSpin_->signalsBlocked()) preview_->SetZoom(std::max(v, 5) / 100.0);
  });
  // The zoom is echoed back with the spin box's signals blocked. Otherwise a zoom computed in
  // whole-page or page-width mode would call SetZoom and switch the preview to fixed mode.
  connect(preview_, &ReportPreview::zoomChanged, this, [this](double z) {
    const QSignalBlocker block(zoomSpin_);
    zoomSpin_->setValue(static_cast<int>(std::lround(z * 100)));
  });
  connect(pageSpin_, &QSpinBox::valueChanged, this, [this](int v) {
    if (!pageSpin_->signalsBlocked()) preview_->ShowPage(v);
  });
  connect(preview_, &ReportPreview::pageChanged, this, &ReportWindow::PageChanged);
  Retranslate();
}

ReportWindow::~ReportWindow() = default;

QString ReportWindow::Msg(Message m) const { return QString::fromStdString(messages_.Msg(m)); }

void ReportWindow::Retranslate() {
  ToolWindow::Retranslate();
  print_->setText(Msg(Message::Print));
  save_->setText(Msg(Message::SaveHint));
  open_->setText(Msg(Message::OpenHint));
  export_->setText(Msg(Message::ExportHint));
  for (QAction* a : exportMenu_->actions()) {
    switch (static_cast<ReportFormat>(a->data().toInt())) {
      case ReportFormat::Rtf: a->setText(Msg(Message::RtfFile)); break;
      case ReportFormat::Html: a->setText(Msg(Message::HtmlFile)); break;
      case ReportFormat::Xml: a->setText(Msg(Message::ExcelXml)); break;
      case ReportFormat::Xlsx: a->setText(Msg(Message::ExcelOle)); break;
      default: a->setText(QStringLiteral("PDF file")); break;
    }
  }
  // Tooltips copy the texts just translated, so this must come after the setText calls.
  for (QAction* a : {print_, save_, open_}) a->setToolTip(a->text());
  zoomSpin_->setToolTip(Msg(Message::Scale));
  wholePage_->setText(Msg(Message::WholePage));
  pageWidth_->setText(Msg(Message::PageWidth));
  first_->setText(Msg(Message::FirstPage));
  previous_->setText(Msg(Message::PreviousPage));
  pageSpin_->setToolTip(Msg(Message::CurrentPageHint));
  next_->setText(Msg(Message::NextPage));
  last_->setText(Msg(Message::LastPage));
  close_->setText(Msg(Message::CloseReport));
  // A wait label exists only while Build runs.
  if (wait_) wait_->setText(Msg(Message::WaitPrinting));
  // Rebuilds the page status text in the new language.
  if (preview_->PageCount() > 0) PageChanged(preview_->Page(), preview_->PageCount());
}

void ReportWindow::Open(ReportKind kind, int style, ReportInput in, const std::string& headline) {
  kind_ = kind;
  // Only diagram reports have styles, clamped to 1 through 3: a style of 5 becomes 3, and every
  // other kind uses 1.
  style_ = kind == ReportKind::Diagrams ? std::clamp(style, 1, 3) : 1;
  input_ = std::move(in);
  headline_ = headline;
  status_->clear();
  showMaximized();
  raise();
  activateWindow();
  Build();
}

void ReportWindow::OpenPrepared(ReportKind kind, ReportDocument doc) {
  kind_ = kind;
  // A prepared document comes with no input of its own, so any earlier input is dropped.
  input_ = ReportInput();
  status_->clear();
  showMaximized();
  raise();
  activateWindow();
  doc_ = std::move(doc);
  ShowDocument();
}

void ReportWindow::Build() {
  wait_ = new QLabel(Msg(Message::WaitPrinting), this);
  wait_->setAlignment(Qt::AlignCenter);
  wait_->setFrameShape(QFrame::Box);
  wait_->setAutoFillBackground(true);
  QFont f = wait_->font();
  f.setPointSize(10);
  wait_->setFont(f);
  wait_->resize(250, 50);
  wait_->move(preview_->geometry().center() - QPoint(125, 25));
  wait_->show();
  wait_->raise();
  // Lets the wait label paint before the build blocks the event loop, while clicks and keys stay
  // queued.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

  ReportDocument built;
  ReportFramework fw(built, messages_);
  fw.kind = kind_;
  fw.printStyle = style_;
  // The orientation is passed in and read back after the build, so whatever the framework ends
  // with carries over to the next build.
  fw.landscape = landscape_;
  fw.pageSetup = settings_.pageSetup();
  fw.printFont = settings_.font();
  fw.headline = headline_;
  fw.printedAt = PrintedAtNow();
  input_.labelBarcodes = settings_.labelBarcodes();
  // Without a slot, nothing is built and an empty document is shown.
  if (input_.slot) BuildReport(fw, input_);
  landscape_ = fw.landscape;
  doc_ = std::move(built);
  // The label is owned by this window and deleted directly; clearing the pointer keeps Retranslate
  // from touching it.
  delete wait_;
  wait_ = nullptr;
  ShowDocument();
}

void ReportWindow::ShowDocument() {
  preview_->SetDocument(&doc_);
  // The range stays at least 1 through 1 even for an empty document.
  pageSpin_->setRange(1, std::max(1, doc_.PageCount()));
  const QSignalBlocker block(zoomSpin_);
  zoomSpin_->setValue(static_cast<int>(std::lround(preview_->zoom() * 100)));
  preview_->setFocus();
}

bool ReportWindow::OpenFile(const QString& path) {
  ReportDocument loaded;
  const PreparedReportStatus s = ReadPreparedReport(path.toStdString(), loaded);
  // A failed read leaves the current document and preview unchanged. The status bar shows a
  // not-found text or a damaged-file text.
  if (s != PreparedReportStatus::Ok) {
    const std::string name = path.toStdString();
    status_->setText(QString::fromStdString(s == PreparedReportStatus::NotFound ? FileNotFoundText(messages_, name)
                                                                                 : FileDestroyedText(messages_, name)));
    return false;
  }
  doc_ = std::move(loaded);
  ShowDocument();
  return true;
}

void ReportWindow::PageChanged(int page, int count) {
  // A count of zero clears the status text.
  status_->setText(count ? QString::fromStdString(PageStatusText(messages_, page, count)) : QString());
  const QSignalBlocker block(pageSpin_);
  pageSpin_->setValue(page);
}

void ReportWindow::wheelEvent(QWheelEvent* e) {
  QScrollBar* bar = preview_->verticalScrollBar();
  // Wheel turns anywhere in the window scroll the preview by the raw angle delta, so one ordinary
  // notch of 120 moves the bar 120 steps.
  bar->setValue(bar->value() - e->angleDelta().y());
  e->accept();
}

QString ReportWindow::StartFolder() const { return QString::fromStdString(options_.ProgramFolder); }

void ReportWindow::PrintCommand() {
  if (doc_.PageCount() == 0) return;
  if (printPages_.exec() != QDialog::Accepted) return;
  std::vector<int> pages;
  switch (printPages_.choice()) {
    case PrintPagesDialog::kAll: break;
    case PrintPagesDialog::kCurrent: pages = {preview_->Page()}; break;
    case PrintPagesDialog::kPages:
      // A list that names no page of the report prints them all.
      pages = ParsePageList(printPages_.pagesText(), doc_.PageCount()).value_or(std::vector<int>{});
      break;
  }
  // An empty list here means all pages.
  PrintPages(pages);
}

bool ReportWindow::PrintPages(const std::vector<int>& pages) {
  std::vector<int> chosen = pages;
  // An empty request prints every page, from 1 to the page count.
  if (chosen.empty())
    for (int i = 1; i <= doc_.PageCount(); ++i) chosen.push_back(i);
  auto printer = settings_.MakePrinter();
  printer->setFullPage(true);
  printer->setDocName(windowTitle());
  auto layoutOf = [](const ReportPage& page) {
    const bool land = page.width > page.height;
    // Paper size is always given short side first, with orientation set separately. A page 1123
    // units wide and 794 high gives a portrait size with landscape orientation.
    const double w = std::min(page.width, page.height) / kUnitsPerMm, h = std::max(page.width, page.height) / kUnitsPerMm;
    return QPageLayout(QPageSize(QSizeF(w, h), QPageSize::Millimeter, QString(), QPageSize::FuzzyOrientationMatch),
                       land ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
  };
  // Still empty only when the document has no pages at all.
  if (chosen.empty()) return false;
  // The first page's layout is set before begin opens the printer; each later page sets its own
  // layout before newPage.
  printer->setPageLayout(layoutOf(doc_.pages[chosen.front() - 1]));
  QPainter p;
  if (!p.begin(printer.get())) return false;
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    const ReportPage& page = doc_.pages[chosen[i] - 1];
    if (i > 0) {
      printer->setPageLayout(layoutOf(page));
      printer->newPage();
    }
    // Report units are 1/96 inch, so a 600 dpi printer draws at scale 6.25.
    PaintPage(p, page, printer->resolution() / 96.0);
  }
  // The result of end is returned, so a failure while finishing the job shows up as false.
  return p.end();
}

void ReportWindow::SaveCommand() {
  QFileDialog dialog(this, Msg(Message::SaveReport), StartFolder(), QStringLiteral("fr3 (*.fr3)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("fr3"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  // The chosen folder is stored with a trailing slash and becomes the start folder of the next
  // file dialog.
  options_.ProgramFolder = dialog.directory().absolutePath().toStdString() + "/";
  SaveTo(dialog.selectedFiles().first());
}

// Saving is an export in the fr3 format, with the same status bar error reporting.
bool ReportWindow::SaveTo(const QString& path) { return ExportTo(ReportFormat::Fr3, path); }

void ReportWindow::OpenCommand() {
  QFileDialog dialog(this, Msg(Message::OpenReport), StartFolder(), QStringLiteral("fr3 (*.fr3)"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  options_.ProgramFolder = dialog.directory().absolutePath().toStdString() + "/";
  OpenFile(dialog.selectedFiles().first());
}

void ReportWindow::ExportCommand(ReportFormat format) {
  if (doc_.PageCount() == 0) return;
  const QString suffix = QString::fromStdString(ExtensionOf(format));
  const QString path = QFileDialog::getSaveFileName(this, Msg(Message::ExportHint), StartFolder(),
                                                    suffix + " (*." + suffix + ")");
  if (path.isEmpty()) return;
  // A name typed without an extension gets the format's own: 'plan' becomes 'plan.' followed by
  // ExtensionOf(format).
  ExportTo(format, QFileInfo(path).suffix().isEmpty() ? path + "." + suffix : path);
}

bool ReportWindow::ExportTo(ReportFormat format, const QString& path) {
  std::vector<std::string> written;
  std::string error;
  // On failure, the writer's error text is shown in the status bar; on success the status is left
  // as it was.
  if (WriteReportAs(doc_, format, path.toStdString(), 1.0, written, error)) return true;
  status_->setText(QString::fromStdString(error));
  return false;
}

}  // namespace kelvara
