#pragma once
// Saw program files (".iso") of a shown result for a numerically controlled saw: per laid-out
// sheet its cut lines as straight G-code moves, the contours of indented parts and up to two
// marking letters per part. Numbers are whole tenths of the length unit; lines end with CR LF.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/layout_model.h"

namespace kelvara {

struct CncSettings {
  bool g09 = false;  // exact stop on every cut and contour move
  bool m02 = false;  // "M02" after a cut section that is not empty
};

// Tenths of v. R: halves away from zero (cut lines, contours); N: halves to the even
// neighbour (base points of letters). Values beyond ±10^15 tenths are held there.
std::int64_t CncR(double v);
std::int64_t CncN(double v);

// The cut section of one sheet: its cut lines sorted by Y, then the contours of its indented
// parts. `cuts` is the sheet's cut line list (taken as it is, not reordered in place).
std::string CutProgram(const LayoutSlot& slot, int material, int sheet, const std::vector<CutLine>& cuts,
                       float indentValue, bool g09);

// The moves that draw one capital (one UTF-8 character) with base point (a, b) in tenths;
// "" for a character without strokes.
std::string LetterProgram(std::int64_t a, std::int64_t b, std::string_view character);

// The marking section of one sheet (between "M03" and "M04"): the letters of every placed part.
std::string MarkingProgram(const LayoutSlot& slot, int material, int sheet);

// The whole program of one sheet.
std::string SheetProgram(const LayoutSlot& slot, int material, int sheet, float indentValue, CncSettings settings);

struct SheetRef {
  int material = 0;
  int sheet = 0;
};
// The sheets that get a program, in file order: of every active material with sheets and
// parts, in material order, the sheets with their own layout (Used 1, PlacedCount not 0).
std::vector<SheetRef> CncSheets(const LayoutSlot& slot);

// The chosen name without surrounding blanks and without an ".iso" the user typed.
std::string CncPrefix(std::string_view chosenName);
// prefix + k with at least two digits + ".iso": "cut" 0 → "cut00.iso".
std::string CncFileName(const std::string& prefix, int k);

struct MachineFilesResult {
  std::vector<std::string> written;  // in order
  std::string failed;                // the file that could not be written; "" when all were
  bool ok() const { return failed.empty(); }
};

// `WriteCncFiles`: one program per sheet of CncSheets, named by CncFileName from the chosen
// name. The cut lines of the slot must be current. Each file is written whole through a
// temporary name; the first file that cannot be written stops the run, and the files written
// before it stay.
MachineFilesResult WriteCncFiles(const std::string& chosenName, const LayoutSlot& slot, float indentValue,
                                 CncSettings settings);

}  // namespace kelvara
