#include "ui/diagrams/machine_texts.h"

#include <algorithm>

#include "model/messages.h"

namespace kelvara {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QString Pick(int language, const char* ru, const char* en, const char* pl) {
  return QString::fromUtf8(language == kRussian ? ru : language == kPolish ? pl : en);
}

}  // namespace

QString CncDialogTitle(int language) {
  return language == kRussian ? QString::fromUtf8("Формирование файлов для автомата раскроя") : "Output file";
}

QString ExportDialogTitle(int language) {
  return language == kRussian ? QString::fromUtf8("Формирование файла экспорта") : "Create Export File";
}

QString CncWrittenText(int language, const std::vector<std::string>& names) {
  const bool ru = language == kRussian;
  const bool one = names.size() == 1;
  QString text = ru ? QString::fromUtf8(one ? "Файл" : "Файлы") : QString(one ? "File" : "Files");
  const std::size_t listed = std::min(names.size(), static_cast<std::size_t>(kListedFiles));
  for (std::size_t i = 0; i < listed; ++i) text += "\n" + Q(names[i]);
  if (names.size() > listed) {
    const QString more = QString::number(names.size() - listed);
    text += "\n" + (ru ? QString::fromUtf8("… и ещё %1").arg(more) : QString::fromUtf8("… and %1 more").arg(more));
  }
  text += "\n";
  if (ru) return text + QString::fromUtf8(one ? "успешно сформирован" : "успешно сформированы");
  return text + (one ? "is successfully create" : "are successfully create");
}

QString ExportWrittenText(int language, const std::string& name) {
  if (language == kRussian) return QString::fromUtf8("Файл экспорта\n") + Q(name) + QString::fromUtf8("\nуспешно сформирован");
  return "Export File\n" + Q(name) + "\nis successfully create";
}

QString NotWrittenText(int language, const std::string& name) {
  return Pick(language, "Не удалось записать файл \"%1\".", "The file \"%1\" could not be written.",
              "Nie udało się zapisać pliku \"%1\".")
      .arg(Q(name));
}

QString LayoutCsvCommand(int language) { return Pick(language, "Раскрой в CSV", "Layout as CSV", "Rozkrój jako CSV"); }

QString LayoutCsvDialogTitle(int language) {
  return Pick(language, "Сохранить раскрой в CSV", "Save Layout as CSV", "Zapisz rozkrój jako CSV");
}

QString LayoutCsvWrittenText(int language, const std::string& name) {
  return Pick(language, "Раскрой сохранён в CSV: \"%1\"", "Layout saved as CSV: \"%1\"",
              "Rozkrój zapisany jako CSV: \"%1\"")
      .arg(Q(name));
}

}  // namespace kelvara
