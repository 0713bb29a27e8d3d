/*
 * Encodes printable ASCII text as a Code 128 symbol through libzint, then turns the rectangles of
 * libzint's vector drawing into bars with whole-module positions and widths, sorted left to right.
 * The printable-ASCII check runs before libzint is created.
 */
#include "report/code128.h"

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kelvara {

std::optional<BarcodeSymbol> EncodeCode128(std::string_view text) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= 32 && c <= 126; }))
    return std::nullopt;
  const std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), ZBarcode_Delete);
  if (!symbol) return std::nullopt;
  symbol->symbology = BARCODE_CODE128;
  symbol->input_mode = DATA_MODE;
  symbol->show_hrt = 0;
  const auto* data = reinterpret_cast<const unsigned char*>(text.data());
  if (ZBarcode_Encode(symbol.get(), data, static_cast<int>(text.size())) >= ZINT_ERROR) return std::nullopt;
  if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector || symbol->vector->width <= 0)
    return std::nullopt;

  // The vector is drawn at some scale of the module grid; bring its rectangles back to modules.
  BarcodeSymbol out;
  out.modules = symbol->width;
  // Scales vector units to modules. For example, a 68-module symbol drawn 136 units wide gives
  // perUnit 0.5, so a rectangle at x 20 and 4 wide becomes left 10 and width 2.
  const double perUnit = out.modules / static_cast<double>(symbol->vector->width);
  for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next) {
    const int left = static_cast<int>(std::lround(r->x * perUnit));
    const int right = static_cast<int>(std::lround((r->x + r->width) * perUnit));
    // Rounding can shrink a thin rectangle to zero width, and such rectangles are dropped.
    if (right > left) out.bars.push_back({left, right - left});
  }
  std::sort(out.bars.begin(), out.bars.end(), [](const BarcodeBar& a, const BarcodeBar& b) { return a.left < b.left; });
  // An encoding that gives no bars at all counts as a failure, like a libzint error.
  if (out.bars.empty()) return std::nullopt;
  return out;
}

}  // namespace kelvara
