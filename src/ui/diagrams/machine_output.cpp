/*
 * Runs the page's machine output commands. The constructor ties the page's four request signals to
 * them. Each write command gets a name from ChooseFile, writes the model's viewed result with
 * option values, and reports through the window's prompts. ChooseFile refuses when the page has no
 * diagrams and remembers the chosen folder, so the next dialog of any of the three commands opens
 * there.
 */
#include "ui/diagrams/machine_output.h"

#include <QFileInfo>
#include <filesystem>

#include "io/cnc_file.h"
#include "io/export_file.h"
#include "io/layout_csv.h"
#include "ui/diagrams/machine_texts.h"

namespace kelvara {

MachineOutput::MachineOutput(WindowContext& ctx, DiagramsPage* page)
    : QObject(page), ctx_(ctx), page_(page), box_(new CncSettingsBox(ctx.messages, ctx.options, page)) {
  connect(page_, &DiagramsPage::cncSettingsRequested, this, &MachineOutput::OpenCncSettings);
  connect(page_, &DiagramsPage::cncFilesRequested, this, &MachineOutput::WriteCncFilesCommand);
  connect(page_, &DiagramsPage::exportFileRequested, this, &MachineOutput::WriteExportFileCommand);
  connect(page_, &DiagramsPage::layoutCsvRequested, this, &MachineOutput::WriteLayoutCsvCommand);
}

void MachineOutput::OpenCncSettings() { box_->Open(page_); }

QString MachineOutput::Named(ExtraText text, const std::string& name) const {
  return ctx_.Msg(text).arg(QString::fromStdString(name));
}

std::vector<std::string> MachineOutput::MaterialNames() const {
  std::vector<std::string> names;
  for (int m = 0; m < ctx_.tables.MaterialCount(); ++m) names.push_back(ctx_.tables.MaterialName(m));
  return names;
}

std::string MachineOutput::ChooseFile(const QString& title, const QString& filter) {
  // With no diagrams the result is the same "" as a cancel, so each command simply returns.
  if (!page_->HasDiagrams()) return {};
  const QString name = ctx_.prompts->SaveFileName(ctx_.window, title, folder_, filter);
  if (name.isEmpty()) return {};
  folder_ = QFileInfo(name).absolutePath();
  return name.toStdString();
}

void MachineOutput::WriteCncFilesCommand() {
  const std::string name = ChooseFile(ctx_.Msg(ExtraText::CncDialogTitle), "iso (*.iso)");
  if (name.empty()) return;
  // The page's cut lines are rebuilt on every run, before WriteCncFiles reads the viewed result.
  page_->BuildCutLines();
  const MachineFilesResult r = WriteCncFiles(name, ctx_.model.View(), ctx_.options.IndentValue, box_->Settings());
  if (!r.ok()) {
    QString text = Named(ExtraText::FileNotWritten, r.failed);
    // On failure the message names the file that failed and, when some were written first, lists
    // those too.
    if (!r.written.empty()) text += "\n\n" + CncWrittenText(Language(), r.written);
    ctx_.prompts->Error(ctx_.window, text);
    return;
  }
  ctx_.prompts->Information(ctx_.window, CncWrittenText(Language(), r.written));
}

void MachineOutput::WriteExportFileCommand() {
  const std::string name = ChooseFile(ctx_.Msg(ExtraText::ExportDialogTitle), "cex (*.cex)");
  if (name.empty()) return;
  if (!WriteExportFile(name, ctx_.model.View(), MaterialNames(),
                       {ctx_.options.PartsLinearFactor, ctx_.options.PartsLinearDecimals})) {
    ctx_.prompts->Error(ctx_.window, Named(ExtraText::FileNotWritten, name));
    return;
  }
  ctx_.prompts->Information(ctx_.window, Named(ExtraText::ExportFileCreated, name));
}

void MachineOutput::WriteLayoutCsvCommand() {
  const std::string chosen = ChooseFile(ctx_.Msg(ExtraText::LayoutCsvDialogTitle), "CSV (*.csv)");
  if (chosen.empty()) return;
  // LayoutCsvFileName derives the path actually written from the chosen name, so the replace
  // question is asked here about that path.
  const std::string path = LayoutCsvFileName(chosen);
  // With an error code, exists does not throw; on an error it returns false and the file is
  // written without asking.
  std::error_code ec;
  if (std::filesystem::exists(path, ec) && !ctx_.Ask(Message::FileExistsRewrite)) return;
  if (!WriteLayoutCsv(path, ctx_.model.View(), MaterialNames())) {
    ctx_.prompts->Error(ctx_.window, Named(ExtraText::FileNotWritten, path));
    return;
  }
  // Success shows in the window's success display rather than an information box.
  ctx_.ui.ShowSuccess(Named(ExtraText::LayoutCsvWritten, path).toStdString());
}

}  // namespace kelvara
