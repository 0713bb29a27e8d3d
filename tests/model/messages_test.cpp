/*
 * Exercises MessageTable, the texts indexed by entry number and language, and the skin text
 * readers. The tests cover the built-in English and Russian texts, what happens with out-of-range
 * entries and languages, loading Polish terms from a file, and reading skin lines. TempFile puts
 * arbitrary bytes on disk for the file readers and deletes them afterwards. LeadingBlanks,
 * TrailingBlanks and LineBreaks measure the shape of a text, so a translation can be checked
 * against its English original where texts are joined together.
 */
#include "model/messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace kelvara {
namespace {

namespace fs = std::filesystem;

// A file in the temporary folder, removed at the end of the test.
class TempFile {
 public:
  // Opens the file in binary mode so CR LF pairs and raw bytes reach the disk exactly as given;
  // the path is chosen by UniquePath before the body runs.
  explicit TempFile(const std::string& content) : path_(UniquePath()) {
    std::ofstream out(path_, std::ios::binary);
    out << content;
  }
  // Copying is deleted so only one object owns the path and the file is removed exactly once.
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  // Uses the error_code overload of remove, so a file that is already gone, or a path that cannot
  // be removed, never throws from the destructor.
  ~TempFile() {
    std::error_code ec;
    fs::remove(path_, ec);
  }
  std::string path() const { return path_.string(); }

  // Combines a random seed, drawn once per process, with an atomic counter, so separate test
  // processes and repeated calls within one process get different names. It only builds a path and
  // creates nothing, which is why tests also use it for a missing file or as a folder name.
  static fs::path UniquePath() {
    static std::atomic<int> counter{0};
    static const unsigned seed = std::random_device{}();
    return fs::temp_directory_path() /
           ("kelvara_messages_" + std::to_string(seed) + "_" + std::to_string(counter++) + ".txt");
  }

 private:
  fs::path path_;
};

// Counts the spaces before the first non-space; for an empty or all-blank string it returns the
// whole size. For example "  ab" gives 2 and "   " gives 3.
std::size_t LeadingBlanks(const std::string& s) {
  const std::size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? s.size() : first;
}
// The trailing count is size minus the index of the last non-space minus one: "ab  " has its last
// non-space at 1, so 4 - 1 - 1 = 2. An all-blank string counts as entirely trailing.
std::size_t TrailingBlanks(const std::string& s) {
  const std::size_t last = s.find_last_not_of(' ');
  return last == std::string::npos ? s.size() : s.size() - last - 1;
}
// Counts CR LF pairs only, since a lone LF is not counted. Each search restarts two characters
// after the last match, so pairs never overlap.
std::size_t LineBreaks(const std::string& s) {
  std::size_t count = 0;
  for (std::size_t p = s.find("\r\n"); p != std::string::npos; p = s.find("\r\n", p + 2)) ++count;
  return count;
}

// Pins down exact English texts that callers compare against, including entry 0, an empty entry
// 28, and texts with embedded quotes or CR LF. Every slot from kFirstUnused up to kEntries must
// read "0" in both English and Russian.
TEST(MessageTableTest, EnglishTextsOtherCodeReliesOn) {
  const MessageTable table;
  const std::vector<std::pair<int, std::string>> cases = {
      {70, "Calculation Completed. Time of Calculation - "},
      {71, "Calculation Interrupted. Time of Calculation - "},
      {78, "File not Found"},
      {79, "Input Data Error"},
      {80, "File is Destroyed"},
      {81, "Materials in Tables of Sheets and Parts do not Correspond"},
      {94, "No material is Assigned"},
      {95, "No Parts are Assigned"},
      {96, "Error in Dimensioning and Quantity of Parts"},
      {263, "Error in Dimensioning and Quantity of Materials"},
      {234, "Enter page numbers and/or page ranges,\r\nseparated by commas. For example, 1,3,5-12"},
      {235, "\"Kelvara 1\" Style"},
      {0, "Main"},
      {317, "Priority"},
      {28, ""},
  };
  // Each failure names its entry number, so a single broken text is easy to spot.
  for (const auto& [n, text] : cases) EXPECT_EQ(table.Text(n, kEnglish), text) << "entry " << n;
  for (int n = MessageTable::kFirstUnused; n < MessageTable::kEntries; ++n) {
    EXPECT_EQ(table.Text(n, kEnglish), "0") << "entry " << n;
    EXPECT_EQ(table.Text(n, kRussian), "0") << "entry " << n;
  }
}

// Both built-in lists must be strictly ascending, lie below kFirstUnused, and hold no empty text.
// The Russian text must then be empty exactly where the English one is, and match it in blanks at
// the ends and in line breaks.
TEST(MessageTableTest, BuiltInListsAreOrderedAndRussianCoversEnglish) {
  for (const auto list : {EnglishBuiltInTexts(), RussianBuiltInTexts()}) {
    // Starting at -1 lets entry 0 pass the first strictly-greater check.
    int previous = -1;
    for (const BuiltInText& t : list) {
      // A strict comparison rejects a repeated entry as well as one out of order.
      EXPECT_GT(t.entry, previous) << "entry " << t.entry << " out of order or repeated";
      EXPECT_LT(t.entry, MessageTable::kFirstUnused);
      EXPECT_FALSE(t.text.empty()) << "entry " << t.entry;
      previous = t.entry;
    }
  }
  const MessageTable table;
  for (int n = 0; n < MessageTable::kFirstUnused; ++n) {
    const std::string& en = table.Text(n, kEnglish);
    const std::string& ru = table.Text(n, kRussian);
    EXPECT_EQ(en.empty(), ru.empty()) << "entry " << n;
    // Texts are glued together, so the blanks at their ends and their line breaks must agree.
    EXPECT_EQ(LeadingBlanks(en), LeadingBlanks(ru)) << "entry " << n;
    EXPECT_EQ(TrailingBlanks(en), TrailingBlanks(ru)) << "entry " << n;
    EXPECT_EQ(LineBreaks(en), LineBreaks(ru)) << "entry " << n;
    // Polish texts stay empty until a terms file is loaded.
    EXPECT_EQ(table.Text(n, kPolish), "") << "entry " << n;
  }
  EXPECT_EQ(table.Text(4, kRussian), "Подготовка данных");
  EXPECT_EQ(table.Text(263, kRussian), "Ошибка в размерах и количестве материалов");
}

// Entries outside 0..kEntries-1 read as empty text. Any language that is not known makes Msg fall
// back to English, and SetText ignores out-of-range entries or languages without changing any
// entry.
TEST(MessageTableTest, OutOfRangeEntryOrLanguageIsSafe) {
  MessageTable table;
  EXPECT_EQ(table.Text(-1, kEnglish), "");
  EXPECT_EQ(table.Text(MessageTable::kEntries, kRussian), "");
  EXPECT_EQ(table.Text(1000000, 99), "");
  // 0, 4, -7 and 255 are all treated as unknown languages here, so each of them returns the
  // English text.
  for (int language : {0, 4, -7, 255}) {
    table.SetLanguage(language);
    EXPECT_EQ(table.Msg(Message::FileNotFound), "File not Found") << "language " << language;
  }
  table.SetText(MessageTable::kEntries, kEnglish, "x");
  table.SetText(-1, kEnglish, "x");
  table.SetText(78, 0, "x");
  table.SetText(78, 4, "x");
  // None of the four out-of-range writes reached entry 78 or the last valid entry.
  EXPECT_EQ(table.Text(78, kEnglish), "File not Found");
  EXPECT_EQ(table.Text(MessageTable::kEntries - 1, kEnglish), "0");

  table.SetLanguage(kRussian);
  EXPECT_EQ(table.Msg(Message::NoMaterialAssigned), "Не задан материал");
}

// The nth line with a separator fills Polish entry n with the text after the first separator. In
// this case the first "#" became CR LF while the second stayed as it was. CR LF, LF and a missing
// final newline all end a line, and an empty translation gives an empty entry.
TEST(PolishTermsTest, TranslationsAfterSeparatorKeepPolishLetters) {
  // "ł" and "ó" are outside code page 1251 and still kept; a second "•" stays in the text.
  const TempFile file(
      "\xEF\xBB\xBF"
      "Main\xE2\x80\xA2G\xC5\x82\xC3\xB3wne\r\n"
      "Material\xE2\x80\xA2Materia\xC5\x82#drugi#trzeci\r\n"
      "Help\xE2\x80\xA2Pomoc \xD0\x94 \xE2\x80\xA2 x\n"
      "Empty\xE2\x80\xA2\n"
      "No newline at the end\xE2\x80\xA2koniec");
  MessageTable table;
  // Entry 5 is set before loading; the file has only five lines, so this entry must survive the
  // load.
  table.SetText(5, kPolish, "stary");
  // Pre-filled so the test can show that a successful load leaves the error text alone.
  std::string error = "untouched";
  ASSERT_TRUE(table.LoadPolishTerms(file.path(), &error));
  EXPECT_EQ(error, "untouched");
  EXPECT_EQ(table.Text(0, kPolish), "Główne");
  EXPECT_EQ(table.Text(1, kPolish), "Materiał\r\ndrugi#trzeci");
  EXPECT_EQ(table.Text(2, kPolish), "Pomoc Д • x");
  EXPECT_EQ(table.Text(3, kPolish), "");
  EXPECT_EQ(table.Text(4, kPolish), "koniec");
  EXPECT_EQ(table.Text(5, kPolish), "stary");
  table.SetLanguage(kPolish);
  // Once the language is Polish, Msg(DataPreparing) reads entry 4, the last line of the file.
  EXPECT_EQ(table.Msg(Message::DataPreparing), "koniec");
  EXPECT_EQ(table.Text(0, kEnglish), "Main");
}

// A comment line and a blank line both lack the separator, so neither takes an entry, and the
// Material line still fills entry 1. The load reports failure with an error text, yet keeps the
// entries it did fill.
TEST(PolishTermsTest, LineWithoutSeparatorShiftsNothingAndIsReported) {
  const TempFile file(
      "Main\xE2\x80\xA2Glowne\n"
      "# a comment without the separator\n"
      "\n"
      "Material\xE2\x80\xA2Materialy\n");
  MessageTable table;
  std::string error;
  EXPECT_FALSE(table.LoadPolishTerms(file.path(), &error));
  EXPECT_EQ(error, "Error Terms file ");
  EXPECT_EQ(table.Text(0, kPolish), "Glowne");
  EXPECT_EQ(table.Text(1, kPolish), "Materialy");
  EXPECT_EQ(table.Text(2, kPolish), "");

  // Reading again through ReadPolishTerms exposes the counters: the file was read, 2 entries were
  // filled, and 2 lines had no separator.
  const PolishTermsResult result = table.ReadPolishTerms(file.path());
  EXPECT_TRUE(result.fileRead);
  EXPECT_EQ(result.entriesFilled, 2);
  EXPECT_EQ(result.linesWithoutSeparator, 2);
}

// Runs a path that was never created and a directory through the same checks. Both fail with the
// same error text, both keep the Polish text already set, and both also fail through the overload
// that takes no error pointer.
TEST(PolishTermsTest, MissingOrUnreadableFileKeepsTexts) {
  const fs::path folder = TempFile::UniquePath();
  fs::create_directory(folder);
  for (const std::string& path : {TempFile::UniquePath().string(), folder.string()}) {
    MessageTable table;
    table.SetText(0, kPolish, "Glowne");
    std::string error;
    EXPECT_FALSE(table.LoadPolishTerms(path, &error)) << path;
    EXPECT_EQ(error, "Error Terms file ") << path;
    EXPECT_EQ(table.Text(0, kPolish), "Glowne") << path;
    EXPECT_FALSE(table.LoadPolishTerms(path)) << path;  // no error text wanted
  }
  fs::remove(folder);
}

// Writes kEntries + 5 lines. Only the first kEntries fill entries, the five extra lines are
// counted in linesPastTable, and ok() still holds.
TEST(PolishTermsTest, LinesPastTheTableAreDropped) {
  std::string content;
  for (int n = 0; n < MessageTable::kEntries + 5; ++n)
    content += "src\xE2\x80\xA2t" + std::to_string(n) + "\n";
  const TempFile file(content);
  MessageTable table;
  const PolishTermsResult result = table.ReadPolishTerms(file.path());
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(result.entriesFilled, MessageTable::kEntries);
  EXPECT_EQ(result.linesPastTable, 5);
  EXPECT_EQ(table.Text(0, kPolish), "t0");
  // The last slot, kEntries - 1, holds "t339", which makes kEntries 340 in this table.
  EXPECT_EQ(table.Text(MessageTable::kEntries - 1, kPolish), "t339");
  EXPECT_EQ(table.Text(MessageTable::kEntries, kPolish), "");
}

// ReadSkinTexts replaces the vector with the file's lines, each without its line ending. A blank
// line is kept as an empty string, and a line that is not valid UTF-8 is read as code page 1251
// and converted.
TEST(SkinTextsTest, ReadsMesPLinesAsTheyAre) {
  // UTF-8 mark, CR LF and LF endings, a line in code page 1251 ("Да"), a last line without LF.
  const TempFile file(
      "\xEF\xBB\xBFMSG_BTN_YES=Tak\r\n"
      "MSG_BTN_NO=Nie # • =x\n"
      "MSG_BTN_OK=\xC4\xE0\n"
      "\n"
      "MSG_CAP_ERROR=B\xC5\x82\xC4\x85\x64");
  // Pre-filled with "old" to show that the earlier contents are replaced, not appended to.
  std::vector<std::string> lines = {"old"};
  ASSERT_TRUE(ReadSkinTexts(file.path(), lines));
  const std::vector<std::string> expected = {"MSG_BTN_YES=Tak", "MSG_BTN_NO=Nie # • =x", "MSG_BTN_OK=Да", "",
                                             "MSG_CAP_ERROR=Błąd"};
  EXPECT_EQ(lines, expected);

  // A missing file returns false and leaves the vector empty; a directory also returns false.
  EXPECT_FALSE(ReadSkinTexts(TempFile::UniquePath().string(), lines));
  EXPECT_TRUE(lines.empty());
  EXPECT_FALSE(ReadSkinTexts(fs::temp_directory_path().string(), lines));
}

// The Russian skin list must have exactly 102 lines. Each line is KEY=value, the key is made of
// uppercase letters, digits and underscores, the value is non-empty, and no key repeats.
TEST(SkinTextsTest, RussianListHas102DistinctKeys) {
  const std::vector<std::string>& lines = RussianSkinTexts();
  ASSERT_EQ(lines.size(), 102u);
  std::set<std::string> keys;
  for (const std::string& line : lines) {
    const std::size_t eq = line.find('=');
    ASSERT_NE(eq, std::string::npos) << line;
    const std::string key = line.substr(0, eq);
    EXPECT_FALSE(key.empty()) << line;
    EXPECT_EQ(key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"), std::string::npos) << line;
    EXPECT_GT(line.size(), eq + 1) << line;
    keys.insert(key);
  }
  // The set is only as large as the list if no key appears twice.
  EXPECT_EQ(keys.size(), lines.size());
  for (const char* line : {"MSG_BTN_YES=Да", "MSG_BTN_NO=Нет", "MSG_CAP_CONFIRM=Подтверждение"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

}  // namespace
}  // namespace kelvara
