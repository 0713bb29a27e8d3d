#pragma once
// Code 128 symbols encoded by libzint, as the bars of one row in module units.
#include <optional>
#include <string_view>
#include <vector>

namespace kelvara {

struct BarcodeBar {
  int left = 0, width = 0;  // modules from the symbol's left edge
};

struct BarcodeSymbol {
  int modules = 0;  // width of the symbol without quiet zones
  std::vector<BarcodeBar> bars;  // dark bars, left to right
};

// Quiet zone a reader needs on either side, in modules.
inline constexpr int kCode128QuietZone = 10;

// The symbol of `text`, or nothing when the text is empty, holds a character outside printable
// ASCII (a scanner would type something else) or libzint refuses it.
std::optional<BarcodeSymbol> EncodeCode128(std::string_view text);

}  // namespace kelvara
