#pragma once
// "From Text File": sheets and parts of a ".tc3" text file appended to the job tables.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/byte_record.h"
#include "io/import_result.h"
#include "model/job_tables.h"

namespace kelvara {

enum class TextSection { Sheets, Parts };

// One row line of a section, its fields split at single blanks (UTF-8).
struct TextImportLine {
  TextSection section = TextSection::Sheets;
  int lineNumber = 0;  // 1-based line of the file
  std::vector<std::string> fields;
};

// The row lines of a ".tc3" text (code page 1251, CR LF): runs of blanks and tabs become one
// blank, lines then empty are skipped, "[Material]" and "[Detail]" (exact) start the sections,
// lines before the first section are ignored. `hasSection` tells whether a section line was seen.
std::vector<TextImportLine> ParseTextImport(const Bytes& bytes, bool* hasSection = nullptr);

// The field conversions of the import: a decimal number ("," read as "."), and a 32-bit integer.
// On failure `error` gets the conversion message ("'1x5' is not a valid floating point value").
std::optional<double> TextImportNumber(std::string_view field, std::string* error = nullptr);
std::optional<int> TextImportInteger(std::string_view field, std::string* error = nullptr);
// The message of a material number outside the material list.
std::string MaterialRangeError(long long materialNumber);

// Appends the rows of the lines to rxM and rxD, all or nothing: every line is checked first, and
// a field that does not convert, or a material number outside the list, adds no row at all.
// Returns what was done; on failure `error` holds the message and `errorLine` the line.
ImportResult ApplyTextImport(const std::vector<TextImportLine>& lines, JobTables& tables);

// The message of a line in error: "\"path\", line 3: 'x' is not a valid integer value".
std::string TextImportLineError(const std::string& path, const ImportResult& r);

// The command: reads the whole file (and releases it) and applies it. A missing or unreadable
// file, or one without any section line, shows the file message in the status bar; a conversion
// or range error shows, in an error box (tables.ui.Error) and in `error`, the file and the line:
// "\"path\", line 3: 'x' is not a valid integer value".
ImportResult ImportTextFile(const std::string& path, JobTables& tables);

}  // namespace kelvara
