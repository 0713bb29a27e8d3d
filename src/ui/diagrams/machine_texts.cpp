#include "ui/diagrams/machine_texts.h"

#include <algorithm>

#include "ui/common/extra_text.h"

namespace kelvara {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

QString CncDialogTitle(int language) { return ExtraQText(ExtraText::CncDialogTitle, language); }

QString ExportDialogTitle(int language) { return ExtraQText(ExtraText::ExportDialogTitle, language); }

QString CncWrittenText(int language, const std::vector<std::string>& names) {
  const bool one = names.size() == 1;
  QString text = ExtraQText(one ? ExtraText::WrittenFile : ExtraText::WrittenFiles, language);
  const std::size_t listed = std::min(names.size(), static_cast<std::size_t>(kListedFiles));
  for (std::size_t i = 0; i < listed; ++i) text += "\n" + Q(names[i]);
  if (names.size() > listed)
    text += "\n" + ExtraQText(ExtraText::AndMore, language).arg(names.size() - listed);
  return text + "\n" + ExtraQText(one ? ExtraText::FileCreated : ExtraText::FilesCreated, language);
}

QString ExportWrittenText(int language, const std::string& name) {
  return ExtraQText(ExtraText::ExportFileCreated, language).arg(Q(name));
}

QString NotWrittenText(int language, const std::string& name) {
  return ExtraQText(ExtraText::FileNotWritten, language).arg(Q(name));
}

QString LayoutCsvCommand(int language) { return ExtraQText(ExtraText::LayoutCsvCommand, language); }

QString LayoutCsvDialogTitle(int language) { return ExtraQText(ExtraText::LayoutCsvDialogTitle, language); }

QString LayoutCsvWrittenText(int language, const std::string& name) {
  return ExtraQText(ExtraText::LayoutCsvWritten, language).arg(Q(name));
}

}  // namespace kelvara
