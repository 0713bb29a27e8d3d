#include "ui/shell/unwritten_files.h"

#include "model/messages.h"

namespace kelvara {

QString UnwrittenFilesText(int language, const std::vector<std::string>& files) {
  QString list;
  for (const auto& f : files) list += (list.isEmpty() ? " \"" : ", \"") + QString::fromStdString(f) + "\"";
  switch (language) {
    case kRussian: return QString::fromUtf8("Не удалось записать файлы:") + list;
    case kPolish: return QString::fromUtf8("Nie udało się zapisać plików:") + list;
    default: return "These files could not be written:" + list;
  }
}

QString UnwrittenFilesQuestion(int language, const std::vector<std::string>& files) {
  const QString written = UnwrittenFilesText(language, files);
  switch (language) {
    case kRussian: return written + QString::fromUtf8("\n\nИзменения в них будут потеряны. Закрыть программу?");
    case kPolish: return written + QString::fromUtf8("\n\nZmiany w nich zostaną utracone. Zamknąć program?");
    default: return written + "\n\nTheir changes will be lost. Close the program?";
  }
}

}  // namespace kelvara
