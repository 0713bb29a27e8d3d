#pragma once
// "Print Layout" (TfrmPrint): builds a report, previews it page by page, prints it through the
// print pages dialog, saves and opens prepared reports and exports them.
#include <QString>
#include <memory>

#include "report/report_document.h"
#include "report/report_framework.h"
#include "report/report_input.h"
#include "report/report_output.h"
#include "ui/widgets/tool_window.h"

class QAction;
class QLabel;
class QMenu;
class QSpinBox;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace kelvara {

class PrintPagesDialog;
class PrintSettings;
class ReportPreview;

class ReportWindow : public ToolWindow {
  Q_OBJECT
 public:
  ReportWindow(const MessageTable& messages, PrintSettings& settings, PrintPagesDialog& printPages,
               Options& options, QWidget* parent = nullptr);
  ~ReportWindow() override;
  void Retranslate() override;

  // Builds the report of `kind` in `style` (1..3; the summary takes 1) from `in` and shows it,
  // window modal and maximised.
  void Open(ReportKind kind, int style, ReportInput in, const std::string& headline);
  // Shows a list built outside the window (the storehouse list).
  void OpenPrepared(ReportKind kind, ReportDocument doc);
  // Shows a prepared report file without building. False, with the message in the status line,
  // when the file is missing or damaged.
  bool OpenFile(const QString& path);

  // Commands of the toolbar; the file dialogs ask first, the *To forms take the path.
  void PrintCommand();
  bool PrintPages(const std::vector<int>& pages);  // empty: all pages
  void SaveCommand();
  bool SaveTo(const QString& path);
  void OpenCommand();
  void ExportCommand(ReportFormat format);
  bool ExportTo(ReportFormat format, const QString& path);

  const ReportDocument& document() const { return doc_; }
  ReportPreview* preview() const { return preview_; }
  QLabel* statusLabel() const { return status_; }
  QSpinBox* zoomSpin() const { return zoomSpin_; }
  QSpinBox* pageSpin() const { return pageSpin_; }
  ReportKind kind() const { return kind_; }

 protected:
  void wheelEvent(QWheelEvent* e) override;

 private:
  void Build();
  void ShowDocument();
  void PageChanged(int page, int count);
  QString Msg(Message m) const;
  QString StartFolder() const;

  PrintSettings& settings_;
  PrintPagesDialog& printPages_;
  Options& options_;
  ReportDocument doc_;
  ReportKind kind_ = ReportKind::Diagrams;
  int style_ = 1;
  bool landscape_ = false;  // the printer's orientation between builds
  ReportInput input_;
  std::string headline_;

  QToolBar* toolbar_ = nullptr;
  QAction* print_ = nullptr;
  QAction* save_ = nullptr;
  QAction* open_ = nullptr;
  QToolButton* export_ = nullptr;
  QMenu* exportMenu_ = nullptr;
  QSpinBox* zoomSpin_ = nullptr;
  QAction* wholePage_ = nullptr;
  QAction* pageWidth_ = nullptr;
  QAction* first_ = nullptr;
  QAction* previous_ = nullptr;
  QSpinBox* pageSpin_ = nullptr;
  QAction* next_ = nullptr;
  QAction* last_ = nullptr;
  QAction* close_ = nullptr;
  ReportPreview* preview_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* wait_ = nullptr;
};

}  // namespace kelvara
