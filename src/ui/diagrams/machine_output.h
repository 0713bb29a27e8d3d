#pragma once
// The machine output commands of the "Layout Diagrams" page: the saw program files with their
// settings box, the export file and the layout as CSV, all of the result on view.
#include <QObject>
#include <QString>
#include <string>
#include <vector>

#include "ui/common/window_context.h"
#include "ui/diagrams/cnc_settings_box.h"
#include "ui/diagrams/diagrams_page.h"

namespace kelvara {

class MachineOutput : public QObject {
  Q_OBJECT
 public:
  // Follows the page's machine commands.
  MachineOutput(WindowContext& ctx, DiagramsPage* page);

  // The settings box over the page.
  void OpenCncSettings();
  // `WriteCncFiles`: the save dialog, the cut lines rebuilt, one program per laid-out sheet,
  // the names written or the file that could not be.
  void WriteCncFilesCommand();
  // `WriteExportFile`: the save dialog, the file, its name.
  void WriteExportFileCommand();
  // "Layout as CSV": the save dialog, ".csv" added, the question before a file is replaced.
  void WriteLayoutCsvCommand();

  CncSettingsBox* settingsBox() const { return box_; }

 private:
  std::vector<std::string> MaterialNames() const;
  // The chosen name of a save dialog in the folder of the last machine file; "" when cancelled.
  std::string ChooseFile(const QString& title, const QString& filter);
  int Language() const { return ctx_.messages.language(); }
  // An extra text with the file name in its %1.
  QString Named(ExtraText text, const std::string& name) const;

  WindowContext& ctx_;
  DiagramsPage* page_;
  CncSettingsBox* box_;
  QString folder_;
};

}  // namespace kelvara
