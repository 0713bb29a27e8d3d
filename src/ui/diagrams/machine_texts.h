#pragma once
// The texts of the machine output commands that the message table does not hold: save dialog
// titles, result and failure messages, the CSV command, the CNC settings box. `language` is
// 1 Russian, 2 English, 3 Polish.
#include <QString>
#include <string>
#include <vector>

namespace kelvara {

// The settings box and its button: the program's own captions, the same in every language.
inline const char* const kCncSettingsHint = "Параметры инициализации";
inline const char* const kCncSettingsCaption = "Настройки";
inline const char* const kGenerateG09 = "Генерировать G09";
inline const char* const kGenerateM02 = "Генерировать M02";

// The most written names one message lists; the rest are counted.
inline constexpr int kListedFiles = 101;

QString CncDialogTitle(int language);
QString ExportDialogTitle(int language);
// The information after "Output File for Automation": "File"/"Files", the names, "is/are
// successfully create"; past kListedFiles names a line "… and N more". Lines apart by "\n".
QString CncWrittenText(int language, const std::vector<std::string>& names);
QString ExportWrittenText(int language, const std::string& name);
// The file named could not be written.
QString NotWrittenText(int language, const std::string& name);

QString LayoutCsvCommand(int language);
QString LayoutCsvDialogTitle(int language);
QString LayoutCsvWrittenText(int language, const std::string& name);

}  // namespace kelvara
