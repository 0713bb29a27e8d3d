#include "ui/shell/unwritten_files.h"

#include "model/messages.h"

namespace kelvara {

QString UnwrittenFilesQuestion(int language, const std::vector<std::string>& files) {
  QString list;
  for (const auto& f : files) list += "\n\"" + QString::fromStdString(f) + "\"";
  switch (language) {
    case kRussian:
      return QString::fromUtf8("Не удалось записать файлы:") + list +
             QString::fromUtf8("\n\nИзменения в них будут потеряны. Закрыть программу?");
    case kPolish:
      return QString::fromUtf8("Nie udało się zapisać plików:") + list +
             QString::fromUtf8("\n\nZmiany w nich zostaną utracone. Zamknąć program?");
    default:
      return "These files could not be written:" + list + "\n\nTheir changes will be lost. Close the program?";
  }
}

}  // namespace kelvara
