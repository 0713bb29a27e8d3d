#pragma once
// The clipboard text of the job tables: tab-separated rows of sheets, parts (full and Lite) and
// storehouse, one row per line, and the outline buffer that carries the outlines of AutoCAD
// parts beside the text. Text is UTF-8 here; the window puts it on the clipboard both as code
// page 1251 and as UTF-8.
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "model/job_tables.h"
#include "model/shape_record.h"

namespace kelvara {

enum class ClipboardFormat { Sheets, Parts, PartsLite, Storehouse };

// Lowest and highest key of a pasted AutoCAD part.
inline constexpr std::int32_t kFirstPastedKey = 1;
inline constexpr std::int32_t kLastPastedKey = 777999111;

struct ClipboardCopy {
  std::string text;                   // lines end in CR LF (a storehouse current row: no line end)
  std::vector<ShapeRecord> outlines;  // parts full copy: the outline buffer, keyed 0, 1, ... by part
};

// "Copy to Clipboard": the given rows (visible positions, in marking order) of the format's
// table. Sheets and parts with no row give an empty text; the storehouse then writes `current`.
ClipboardCopy CopyRows(const JobTables& tables, ClipboardFormat format, const std::vector<int>& rows, int current,
                       const std::vector<ShapeRecord>& shapeList);

struct PasteResult {
  bool ok = true;
  int added = 0;
  int errorLine = 0;  // 1-based line in error; 0 when none
};

// "Add from Clipboard": every line is checked first and, only when all are sound, each becomes a
// new row of the format's table (its new-row defaults, then the fields). CR LF, CR and LF each end
// a line; a decimal written with "," reads as "."; runs of blanks become one blank. A line in
// error adds nothing at all and shows "Clipboard format is corrupted" with its line number.
// AutoCAD lines of the parts format get fresh keys and copies of the buffer's outlines.
PasteResult AddFromClipboard(JobTables& tables, ClipboardFormat format, std::string_view text,
                             std::vector<ShapeRecord>& shapeList, const std::vector<ShapeRecord>& outlineBuffer,
                             std::mt19937& random);

// "Clipboard format is corrupted" followed by the line number, in the current language.
std::string ClipboardCorruptedText(const MessageTable& messages, int line);

// The outline buffer as bytes for a second running copy: the records of the outline file, one
// after another. A reader takes whole records and ignores an incomplete last one.
std::string EncodeOutlineBuffer(const std::vector<ShapeRecord>& outlines);
std::vector<ShapeRecord> DecodeOutlineBuffer(std::string_view bytes);

}  // namespace kelvara
