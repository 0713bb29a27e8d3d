/*
 * Reads a project of the previous generation as fixed 156-byte records, in which tag records open
 * a sheets or parts section and the records after a tag are rows of that section.
 * ApplyPreviousGenerationImport converts and checks every row first, then appends the collected
 * rows to rxM or rxD in file order. ImportPreviousGenerationFile reads the file, runs the import
 * and turns the result into a failure or success message.
 */
#include "io/previous_generation_import.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "io/file_messages.h"
#include "model/job_limits.h"

namespace kelvara {
namespace {

constexpr int kMostDecimals = 18;

}  // namespace

PreviousGenerationRecord DecodePreviousGenerationRecord(const RecordReader& r) {
  PreviousGenerationRecord p;
  FieldReader in(r);
  PreviousGenerationFields(in, p);
  return p;
}

std::optional<double> PreviousGenerationSize(float value, int decimals) {
  if (!std::isfinite(value)) return std::nullopt;
  // Rounds through text so float noise goes away: 12.3456f with 2 decimals becomes "12.35" and
  // then 12.35.
  return ParseNumber(FormatFixed(value, std::clamp(decimals, 0, kMostDecimals)));
}

namespace {

// One row record of a section, its sizes already converted.
struct PreviousGenerationRow {
  bool sheet = true;
  double x = 0, y = 0;
  PreviousGenerationRecord r;
};

}  // namespace

ImportResult ApplyPreviousGenerationImport(const Bytes& bytes, JobTables& tables) {
  ImportResult result;
  enum class Section { None, Sheets, Parts } section = Section::None;
  bool tagSeen = false;
  int decimals = 0;
  // Trailing bytes short of a whole record are ignored: 320 bytes give 2 records.
  const std::size_t records = bytes.size() / kPreviousGenerationRecordSize;
  // The whole file is checked before any row is added.
  std::vector<PreviousGenerationRow> rows;
  for (std::size_t i = 0; i < records; ++i) {
    PreviousGenerationRow row;
    row.r = DecodePreviousGenerationRecord(
        RecordReader(bytes.data() + i * kPreviousGenerationRecordSize, kPreviousGenerationRecordSize));
    if (row.r.text == kPreviousGenerationSheetsTag) {
      section = Section::Sheets;
      tagSeen = true;
      // The decimals stay in force for the parts section too; parts before any sheets tag use 0.
      decimals = row.r.Q;
      continue;
    }
    if (row.r.text == kPreviousGenerationPartsTag) {
      section = Section::Parts;
      tagSeen = true;
      continue;
    }
    // Records before the first tag are skipped, not checked.
    if (section == Section::None) continue;
    const auto x = PreviousGenerationSize(row.r.X, decimals);
    const auto y = PreviousGenerationSize(row.r.Y, decimals);
    if (!x || !y) {
      // The record number counts from 1 and includes tag records.
      result.errorLine = static_cast<int>(i + 1);
      return result;
    }
    if (!ReadSizeAcceptable(row.r.X, *x) || !ReadSizeAcceptable(row.r.Y, *y) || !RowQuantityWithinLimits(row.r.Q)) {
      result.errorLine = static_cast<int>(i + 1);
      result.error = tables.messages.Msg(section == Section::Sheets ? Message::BadSheetSizesOrQuantities
                                                                    : Message::BadPartSizesOrQuantities);
      return result;
    }
    row.sheet = section == Section::Sheets;
    row.x = *x;
    row.y = *y;
    rows.push_back(std::move(row));
  }
  // ok stays false with no error, so the caller shows the damaged-file message.
  if (!tagSeen) return result;  // not a project of the previous generation

  tables.rxM.DisableControls();
  tables.rxD.DisableControls();
  for (const PreviousGenerationRow& row : rows) {
    Table& t = row.sheet ? tables.rxM : tables.rxD;
    t.Append();
    t.Set("X", row.x);
    t.Set("Y", row.y);
    t.Set("Q", static_cast<std::int64_t>(row.r.Q));
    t.Set("Note", row.r.note);
    if (!row.sheet) {
      t.Set("Rotation", static_cast<std::int64_t>(row.r.Rotation));
      // The record holds no SetZ or PD, so every imported part gets 0 and "D".
      t.Set("SetZ", std::int64_t{0});
      t.Set("PD", std::string("D"));
      ++result.partsAdded;
    } else {
      ++result.sheetsAdded;
    }
    t.Post();
  }
  tables.rxM.EnableControls();
  tables.rxD.EnableControls();
  result.ok = true;
  return result;
}

ImportResult ImportPreviousGenerationFile(const std::string& path, JobTables& tables) {
  const FileBytes file = ReadWholeFile(path);
  ImportResult result;
  if (file.status == FileStatus::Ok) result = ApplyPreviousGenerationImport(file.bytes, tables);
  if (!result.ok) {
    // Not found names the missing file; any other failure without an error text, including an
    // unreadable file, gets the damaged-file text; a size or quantity error is followed by the
    // quoted path.
    std::string text = file.status == FileStatus::NotFound ? FileNotFoundText(tables.messages, path)
                       : result.error.empty()              ? FileDestroyedText(tables.messages, path)
                                                           : result.error + " " + Quoted(path);
    if (result.errorLine > 0) text += " (record " + std::to_string(result.errorLine) + ")";
    tables.ui.ShowFailure(text);
    return result;
  }
  tables.ui.ShowSuccess(tables.messages.Msg(Message::ProjectAdded) + " " + Quoted(path) + " .");
  return result;
}

}  // namespace kelvara
