/*
 * Finds the HTML manual page for a page and a language. ManualFolders gives the program folder's
 * "manual" and a share folder beside the executable. ManualPage tries each language subfolder in
 * both folders and returns the first existing file, or an empty string.
 */
#include "ui/shell/manual.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "model/messages.h"

namespace kelvara {

QString ManualPage(const QStringList& folders, int language, int page) {
  static const char* const kPages[] = {"job.html", "calculate.html", "storehouse.html", "options.html"};
  const QString file = page >= 0 && page < 4 ? kPages[page] : "index.html";
  QStringList languages{"en"};
  // For kRussian and page 1, the search is ru/calculate.html in the first folder, then in the
  // second, then en/calculate.html in each. Any page outside 0..3, such as -1, looks for
  // index.html instead.
  if (language == kRussian) languages.prepend("ru");
  if (language == kPolish) languages.prepend("pl");
  for (const QString& lang : languages)
    for (const QString& folder : folders) {
      const QString path = QDir(folder).filePath(lang + "/" + file);
      if (QFileInfo(path).isFile()) return QDir::cleanPath(path);
    }
  return QString();
}

QStringList ManualFolders(const QString& programFolder) {
  return {programFolder + "manual", QCoreApplication::applicationDirPath() + "/../share/kelvara3/manual"};
}

}  // namespace kelvara
