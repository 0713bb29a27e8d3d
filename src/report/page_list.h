#pragma once
// The page list of the print pages dialog: numbers and ranges separated by commas ("1,3,5-12").
#include <optional>
#include <string>
#include <vector>

namespace kelvara {

// The pages named, ascending and each once, limited to 1..pageCount. Empty optional when the
// text is not a page list or names no page of the report (the caller then prints all pages).
std::optional<std::vector<int>> ParsePageList(const std::string& text, int pageCount);

}  // namespace kelvara
