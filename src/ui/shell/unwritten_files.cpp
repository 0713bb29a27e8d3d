/*
 * Builds the messages about data files that could not be written: the translated text followed by
 * the quoted file names, and the question form, which adds the closing question after a blank
 * line.
 */
#include "ui/shell/unwritten_files.h"

#include "ui/common/extra_text.h"

namespace kelvara {

QString UnwrittenFilesText(int language, const std::vector<std::string>& files) {
  QString list;
  // The first name gets a leading space and later names a comma: files "a" and "b" give a, b as `
  // "a", "b"`; an empty list adds nothing to the text.
  for (const auto& f : files) list += (list.isEmpty() ? " \"" : ", \"") + QString::fromStdString(f) + "\"";
  return ExtraQText(ExtraText::FilesNotWritten, language) + list;
}

QString UnwrittenFilesQuestion(int language, const std::vector<std::string>& files) {
  return UnwrittenFilesText(language, files) + "\n\n" + ExtraQText(ExtraText::ChangesLostClose, language);
}

}  // namespace kelvara
