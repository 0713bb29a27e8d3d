#pragma once
// The user manual: HTML pages in "manual/<language>/" of the program folder, or of the
// installed program's shared files; one page per task, the start page "index.html".
#include <QString>
#include <QStringList>

namespace kelvara {

// The page about the main window's page `page` (index.html for none); `language` is the
// message table's (Russian "ru", Polish "pl", else "en"; English where a language lacks the
// page). The first of `folders` that has it; "" when none has.
QString ManualPage(const QStringList& folders, int language, int page);

// The program folder's manual, then the installed program's.
QStringList ManualFolders(const QString& programFolder);

}  // namespace kelvara
