#pragma once
// Qt's own texts (standard buttons, file, print, font and page dialogs) in the interface
// language, from Qt's translation files.
#include <QString>

namespace kelvara {

// Installs the Russian or Polish translation of Qt (or none for English), replacing the one
// installed before. Looks in Qt's translation folder, then in the program folder's
// "translations". False when the language needs a file that was not found.
bool InstallQtTranslations(int language, const QString& programFolder);

}  // namespace kelvara
