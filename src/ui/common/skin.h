#pragma once
// The skin: a Qt style sheet file for the look, and the KEY=text list that names the buttons
// and captions of message boxes and standard dialogs in the interface language.
#include <QString>
#include <map>
#include <string>
#include <vector>

namespace kelvara {

class SkinTexts {
 public:
  // Replaces the list by KEY=text lines; a line without "=" is ignored.
  void Set(const std::vector<std::string>& lines);
  // Back to the skin's own (English) texts.
  void Clear() { texts_.clear(); }
  // The text of a key, or `fallback` when the list does not hold it.
  QString Text(const char* key, const QString& fallback) const;
  bool Empty() const { return texts_.empty(); }

 private:
  std::map<std::string, QString, std::less<>> texts_;
};

// The skin texts of the running program (one skin for every window).
SkinTexts& CurrentSkinTexts();

// Loads a skin file and makes it the look of the program. False when the file cannot be read or
// is no style sheet Qt can parse; the current look stays then.
bool ApplySkinFile(const QString& path);

}  // namespace kelvara
