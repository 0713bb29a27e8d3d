#pragma once
// The bounds of a job that can be built: checked on the rows before a calculation, so that no
// size or quantity the grids accept can make the calculation's memory or arithmetic run away.
#include <cstdint>

namespace kelvara {

// A size (X, Y) must be finite, not zero to three decimals, and at most this many length units.
inline constexpr double kMinSize = 0.001;
inline constexpr double kMaxSize = 100000.0;
// Quantity of one row. 0 is allowed: the row is kept and builds nothing.
inline constexpr std::int64_t kMinRowQuantity = 0;
inline constexpr std::int64_t kMaxRowQuantity = 1000000;
// Copies of all sheet and part rows of a job together.
inline constexpr std::int64_t kMaxJobCopies = 2000000;
// Rows of the sheets table and of the parts table: a layout numbers them in 16 bits.
inline constexpr int kMaxTableRows = 65535;

// True when the size may be built.
bool SizeWithinLimits(double size);
// True when the quantity of one row may be built.
inline bool RowQuantityWithinLimits(std::int64_t q) { return q >= kMinRowQuantity && q <= kMaxRowQuantity; }

// True when a part of sides x, y keeps its area and its sides beside a sheet of the largest area
// `sheetArea` and the longest side `sheetSide` of its material, in the single precision of the
// calculation's areas and positions: its area at least 2 steps of the sheet's area, its shorter
// side at least 64 steps of the sheet's longest side.
bool PartKeptBesideSheet(double x, double y, double sheetArea, double sheetSide);

// A size typed, or read from a file, an import or the clipboard, as read and as rounded for the table: 0
// stays (an empty size, settled by the table checks); anything else must be a size a job can
// build once rounded, so that no size vanishes to 0 or runs away unnoticed.
bool ReadSizeAcceptable(double read, double rounded);
// ReadSizeAcceptable of a size and the size rounded to `decimals`.
bool SizeAcceptableAt(double size, int decimals);
// A trim (or another length of the options) read from outside: finite, not negative, at most kMaxSize.
bool ReadTrimAcceptable(double trim);

}  // namespace kelvara
