/*
 * Splits the text on commas, trims each item and reads it as a number or a from-to range. The
 * pages go into a set, so the result comes out ascending and without duplicates.
 */
#include "report/page_list.h"

#include <set>

#include "core/number_text.h"

namespace kelvara {

std::optional<std::vector<int>> ParsePageList(const std::string& text, int pageCount) {
  std::set<int> pages;
  std::size_t start = 0;
  // With <= the loop also visits the empty item after a trailing comma. Setting start to size + 1
  // ends the loop.
  while (start <= text.size()) {
    const std::size_t comma = text.find(',', start);
    const std::string item = Trim(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    start = comma == std::string::npos ? text.size() + 1 : comma + 1;
    if (item.empty()) continue;
    const std::size_t dash = item.find('-');
    const auto from = ParseInteger(item.substr(0, dash));
    const auto to = dash == std::string::npos ? from : ParseInteger(item.substr(dash + 1));
    // One bad item, such as "0", "x" or "7-3", rejects the whole list. Pages above pageCount are
    // dropped without error.
    if (!from || !to || *from < 1 || *to < *from) return std::nullopt;
    for (long long p = *from; p <= *to && p <= pageCount; ++p) pages.insert(static_cast<int>(p));
  }
  if (pages.empty()) return std::nullopt;
  return std::vector<int>(pages.begin(), pages.end());
}

}  // namespace kelvara
