#pragma once
// "From Project Kelvara 2": sheets and parts of a project file of the previous generation.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/byte_record.h"
#include "core/record_fields.h"
#include "io/import_result.h"
#include "model/job_tables.h"

namespace kelvara {

inline constexpr std::size_t kPreviousGenerationRecordSize = 156;
inline constexpr const char* kPreviousGenerationSheetsTag = "KelvaraMaterial";
inline constexpr const char* kPreviousGenerationPartsTag = "KelvaraDetail";

// The fields of one 156-byte record that are read.
struct PreviousGenerationRecord {
  std::string text;
  float X = 0, Y = 0;
  std::uint16_t Q = 0;  // in the sheets tag record the number of decimals
  std::uint8_t Rotation = 0;
  std::string note;
};

// The record's fields; bytes not listed are not read.
template <class Io, class P>
void PreviousGenerationFields(Io& io, P& p) {
  io(field::Text("Text", 0, 50, FieldRule::Trimmed), p.text);
  io(field::F32("X", 52), p.X);
  io(field::F32("Y", 56), p.Y);
  io(field::U16("Q", 60), p.Q);
  io(field::U8("Rotation", 65), p.Rotation);
  io(field::Text("Note", 104, 50, FieldRule::Trimmed), p.note);
}
PreviousGenerationRecord DecodePreviousGenerationRecord(const RecordReader& r);

// The size text of a value with `decimals` decimals read back as a number; empty when the
// value is not a finite number. More than 18 decimals count as 18.
std::optional<double> PreviousGenerationSize(float value, int decimals);

// Appends the rows of the whole records of `bytes`, all or nothing: the whole file is checked
// first; a conversion error adds no row and sets `errorLine` to the record (from 1); a file
// without a section record is not a project of the previous generation and adds nothing.
// `error` is left empty; the caller names the file.
ImportResult ApplyPreviousGenerationImport(const Bytes& bytes, JobTables& tables);

// The command: reads the file (released at once), appends its rows and shows "Project is Added"
// or the damaged-file message, followed by " (record n)" for a record in error ("File not Found"
// when it does not exist).
ImportResult ImportPreviousGenerationFile(const std::string& path, JobTables& tables);

}  // namespace kelvara
