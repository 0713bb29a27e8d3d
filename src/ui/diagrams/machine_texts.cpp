/*
 * Builds the CNC result text: a singular or plural heading, at most kListedFiles names, an "and N
 * more" line, then the closing line.
 */
#include "ui/diagrams/machine_texts.h"

#include <algorithm>

#include "ui/common/extra_text.h"

namespace kelvara {

QString CncWrittenText(int language, const std::vector<std::string>& names) {
  const bool one = names.size() == 1;
  QString text = ExtraQText(one ? ExtraText::WrittenFile : ExtraText::WrittenFiles, language);
  const std::size_t listed = std::min(names.size(), static_cast<std::size_t>(kListedFiles));
  for (std::size_t i = 0; i < listed; ++i) text += "\n" + QString::fromStdString(names[i]);
  // With 150 names, 101 are listed and the count line reads 49.
  if (names.size() > listed)
    text += "\n" + ExtraQText(ExtraText::AndMore, language).arg(names.size() - listed);
  return text + "\n" + ExtraQText(one ? ExtraText::FileCreated : ExtraText::FilesCreated, language);
}

}  // namespace kelvara
