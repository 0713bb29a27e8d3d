#pragma once
// "Layout as CSV": the shown result as one UTF-8 CSV table (RFC 4180) for spreadsheets and
// planning systems. A header line, then per laid-out sheet one line per placed part copy and
// one per saved offcut. Lengths in the job's length unit.
#include <string>
#include <vector>

#include "engine/layout_model.h"

namespace kelvara {

// The column names of the header line, in order.
inline constexpr const char* kLayoutCsvHeader =
    "Kind,Material,Sheet,Sheet row,Sheet copies,Part row,Length,Width,X,Y,Turned,Note,Order No";

// The table: "Part" lines (part row, its length and width, corner position, turned 0/1, note,
// order number) and "Offcut" lines (no part row, the offcut's size and position, its name as
// note). "Sheet" counts the laid-out sheets of the result from 1 as the diagrams show them;
// "Sheet row" is the sheet's row in the table of sheets. Lines end with CR LF; the text starts
// with the UTF-8 byte order mark, so that spreadsheets read the letters right.
std::string LayoutCsv(const LayoutSlot& slot, const std::vector<std::string>& materialNames);

// A field quoted when it holds a comma, a double quote or a line break (quotes doubled).
std::string CsvField(const std::string& text);

// The chosen name with ".csv" appended unless it ends with it (in any case).
std::string LayoutCsvFileName(const std::string& chosenName);

// Writes the table whole through a temporary name; false when it could not be written.
bool WriteLayoutCsv(const std::string& path, const LayoutSlot& slot, const std::vector<std::string>& materialNames);

}  // namespace kelvara
