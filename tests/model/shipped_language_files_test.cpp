// The Polish files the program ships: every entry and every skin key translated, in the form the
// readers take.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "model/messages.h"

namespace kelvara {
namespace {

// KELVARA_SOURCE_DIR must be defined by the build, so the files are read from the source tree
// rather than an installed copy.
const std::string kResources = std::string(KELVARA_SOURCE_DIR) + "/resources/";

// Counts non-overlapping matches by stepping past each whole match, so "\r\n\r\n" counts 2 CR LF
// pairs.
std::size_t Count(const std::string& s, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + what.size())) ++n;
  return n;
}

// Every entry below kFirstUnused must get a Polish text exactly where the English one is
// non-empty, and keep its shape: blanks at the ends, the number of CR LF pairs, and whether it has
// a colon.
TEST(ShippedPolishFilesTest, TermsTranslateEveryShownEntryAndKeepItsShape) {
  MessageTable table;
  const PolishTermsResult read = table.ReadPolishTerms(kResources + "TermsP.txt");
  ASSERT_TRUE(read.ok());
  // entriesFilled must equal kFirstUnused, which means the file gives no line for the "0" slots.
  EXPECT_EQ(read.entriesFilled, MessageTable::kFirstUnused);
  for (int n = 0; n < MessageTable::kFirstUnused; ++n) {
    const std::string& english = table.Text(n, kEnglish);
    const std::string& polish = table.Text(n, kPolish);
    SCOPED_TRACE("entry " + std::to_string(n) + " \"" + english + "\"");
    if (english.empty()) {
      EXPECT_TRUE(polish.empty());
      continue;
    }
    EXPECT_FALSE(polish.empty());
    // Texts are joined to others: blanks at the ends, line breaks and colons must match.
    EXPECT_EQ(english.front() == ' ', polish.front() == ' ');
    EXPECT_EQ(english.back() == ' ', polish.back() == ' ');
    EXPECT_EQ(Count(english, "\r\n"), Count(polish, "\r\n"));
    EXPECT_EQ(english.find(':') != std::string::npos, polish.find(':') != std::string::npos);
  }
  EXPECT_EQ(table.Text(0, kPolish), "Główne");
}

// The shipped Polish skin file must have as many lines as the Russian list and the same set of
// keys. Each line must have a key and a non-empty value.
TEST(ShippedPolishFilesTest, SkinTextsHaveTheKeysOfTheRussianList) {
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadSkinTexts(kResources + "MesP.txt", lines));
  auto keys = [](const std::vector<std::string>& list) {
    std::set<std::string> k;
    for (const std::string& line : list) {
      const std::size_t eq = line.find('=');
      EXPECT_NE(eq, std::string::npos) << line;
      EXPECT_LT(eq + 1, line.size()) << line;
      k.insert(line.substr(0, eq));
    }
    return k;
  };
  EXPECT_EQ(lines.size(), RussianSkinTexts().size());
  EXPECT_EQ(keys(lines), keys(RussianSkinTexts()));
}

}  // namespace
}  // namespace kelvara
