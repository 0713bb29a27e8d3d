#pragma once
// The CNC settings box's captions and the message listing the CNC files written (its other
// texts are in the list of extra texts).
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

// The information after "Output File for Automation": "File"/"Files", the names, "is/are
// successfully create"; past kListedFiles names a line "… and N more". Lines apart by "\n".
QString CncWrittenText(int language, const std::vector<std::string>& names);

}  // namespace kelvara
