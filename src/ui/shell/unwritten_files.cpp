#include "ui/shell/unwritten_files.h"

#include "model/extra_texts.h"

namespace kelvara {

QString UnwrittenFilesText(int language, const std::vector<std::string>& files) {
  QString list;
  for (const auto& f : files) list += (list.isEmpty() ? " \"" : ", \"") + QString::fromStdString(f) + "\"";
  const std::string_view text = ExtraTextOf(ExtraText::FilesNotWritten, language);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())) + list;
}

QString UnwrittenFilesQuestion(int language, const std::vector<std::string>& files) {
  const std::string_view question = ExtraTextOf(ExtraText::ChangesLostClose, language);
  return UnwrittenFilesText(language, files) + "\n\n" +
         QString::fromUtf8(question.data(), static_cast<qsizetype>(question.size()));
}

}  // namespace kelvara
