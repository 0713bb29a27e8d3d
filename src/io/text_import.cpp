/*
 * Reads a sectioned text file and appends its lines to the sheet and part tables in two passes.
 * ParseTextImport reduces blanks, follows the current "[Material]" or "[Detail]" section, and
 * keeps each later non-empty line with its 1-based number and fields. ApplyTextImport first runs
 * RowFiller over every line without a table, so only conversions and range checks happen, and it
 * stops at the first error. Only when every line passes does it append and fill the rows.
 * ImportTextFile connects these steps to the file read and the user messages.
 */
#include "io/text_import.h"

#include <climits>

#include "core/number_text.h"
#include "core/rounding.h"
#include "io/file_messages.h"
#include "model/data_records.h"
#include "model/job_limits.h"

namespace kelvara {
namespace {

constexpr std::string_view kSheetsSection = "[Material]";
constexpr std::string_view kPartsSection = "[Detail]";

// Runs of blanks and tabs become one blank; blanks at both ends go.
std::string ReduceBlanks(std::string_view line) {
  std::string out;
  for (char c : line) {
    if (c == '\t') c = ' ';
    // A blank is skipped at the start or after another blank, so leading blanks vanish and runs
    // shrink to one, and at most one trailing blank is left for the pop below: "\t a  b " becomes
    // "a b".
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  // The <= makes an empty line yield one empty field; a trailing blank would yield a final empty
  // field, but ReduceBlanks output never ends in one.
  while (start <= line.size()) {
    const std::size_t end = line.find(' ', start);
    fields.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return fields;
}

std::string Quote(std::string_view s) { return "'" + std::string(s) + "'"; }

// Fills one row field by field; false when a field stops the import. Without a table only the
// conversions run: the check of the whole file before any row is added.
class RowFiller {
 public:
  // With table null every Put is skipped, so the same calls serve both the check pass and the fill
  // pass; error is a reference into the caller's ImportResult.
  RowFiller(JobTables& tables, Table* table, Message badRow, std::string& error)
      : t_(tables), table_(table), badRow_(badRow), error_(error) {}

  // X, Y and the trims: bounded like the sizes a calculation takes.
  bool Size(const char* field, const std::string& text, bool trim = false) {
    // A failed conversion returns false with the conversion message already in error_; an
    // out-of-range value goes through Bad and gets the row message instead.
    const auto v = TextImportNumber(text, &error_);
    if (!v) return false;
    // A size is checked both raw and rounded to Decimals, a trim only rounded; the rounded value
    // is what gets stored.
    const double rounded = RoundTo(*v, t_.options.Decimals);
    if (trim ? !ReadTrimAcceptable(rounded) : !ReadSizeAcceptable(*v, rounded)) return Bad();
    Put(field, rounded);
    return true;
  }
  bool Integer(const char* field, const std::string& text) {
    const auto v = TextImportInteger(text, &error_);
    if (!v) return false;
    Put(field, static_cast<std::int64_t>(*v));
    return true;
  }
  bool Quantity(const std::string& text) {
    const auto v = TextImportInteger(text, &error_);
    if (!v) return false;
    if (!RowQuantityWithinLimits(*v)) return Bad();
    Put("Q", static_cast<std::int64_t>(*v));
    return true;
  }
  bool Material(const std::string& text, bool sheet) {
    const auto n = TextImportInteger(text, &error_);
    if (!n) return false;
    // The file numbers materials from 1 and the list from 0, so field "3" becomes index 2, while
    // "0" gives -1 and the message "List index out of bounds (-1)".
    const long long num = static_cast<long long>(*n) - 1;
    if (num < 0 || num >= t_.MaterialCount()) {
      error_ = MaterialRangeError(num);
      return false;
    }
    // In the check pass only the range test runs; the name and saw width are looked up only when
    // filling.
    if (!table_) return true;
    const std::string name = t_.MaterialName(static_cast<int>(num));
    Put("Num", static_cast<std::int64_t>(num));
    Put("Name", name);
    if (sheet) Put("KW", t_.SawWidthOf(name));
    return true;
  }
  void NoteWord(const std::string& word) {
    // Each word is added with a trailing blank to whatever Note the row already holds.
    if (table_) Put("Note", table_->AsString("Note") + word + " ");
  }

 private:
  void Put(const char* field, Value v) {
    if (table_) table_->Set(field, std::move(v));
  }
  bool Bad() {
    error_ = t_.messages.Msg(badRow_);
    return false;
  }
  JobTables& t_;
  Table* table_;
  Message badRow_;
  std::string& error_;
};

bool FillSheet(const TextImportLine& line, JobTables& tables, Table* t, std::string& error) {
  RowFiller f(tables, t, Message::BadSheetSizesOrQuantities, error);
  // Field 5 of a sheet line is never read; fields 6 to 9 are the trims in this order, 10 to 12 are
  // note words, and any further fields are ignored.
  const char* const trims[] = {"TL", "TT", "TR", "TB"};
  const auto& fields = line.fields;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::size_t n = i + 1;
    bool ok = true;
    if (n == 1) ok = f.Size("X", fields[i]);
    else if (n == 2) ok = f.Size("Y", fields[i]);
    else if (n == 3) ok = f.Material(fields[i], true);
    else if (n == 4) ok = f.Quantity(fields[i]);
    else if (n >= 6 && n <= 9) ok = f.Size(trims[n - 6], fields[i], true);
    else if (n >= 10 && n <= 12) f.NoteWord(fields[i]);
    if (!ok) return false;
  }
  // The trim mask is set only in the fill pass.
  if (!t) return true;
  std::int64_t mask = 0;
  // PT gets one bit per positive trim in TL, TT, TR, TB order, and only when all four trim fields
  // are present: trims 5, 0, 0, 3 give 1 | 8 = 9, and a line with fewer than nine fields gets 0.
  if (fields.size() >= 9)
    for (int k = 0; k < 4; ++k)
      if (t->AsFloat(trims[k]) > 0) mask |= std::int64_t{1} << k;
  t->Set("PT", mask);
  return true;
}

bool FillPart(const TextImportLine& line, JobTables& tables, Table* t, std::string& error) {
  RowFiller f(tables, t, Message::BadPartSizesOrQuantities, error);
  const auto& fields = line.fields;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::size_t n = i + 1;
    bool ok = true;
    // Part lines differ from sheet lines: field 5 is Rotation with no range check, 6 to 8 are note
    // words, and no saw width is set.
    if (n == 1) ok = f.Size("X", fields[i]);
    else if (n == 2) ok = f.Size("Y", fields[i]);
    else if (n == 3) ok = f.Material(fields[i], false);
    else if (n == 4) ok = f.Quantity(fields[i]);
    else if (n == 5) ok = f.Integer("Rotation", fields[i]);
    else if (n >= 6 && n <= 8) f.NoteWord(fields[i]);
    if (!ok) return false;
  }
  return true;
}

// The line's row into its table, or with `apply` false only its check.
bool FillRow(const TextImportLine& line, JobTables& tables, bool apply, std::string& error) {
  if (line.section == TextSection::Sheets) return FillSheet(line, tables, apply ? &tables.rxM : nullptr, error);
  return FillPart(line, tables, apply ? &tables.rxD : nullptr, error);
}

}  // namespace

std::vector<TextImportLine> ParseTextImport(const Bytes& bytes, bool* hasSection) {
  std::vector<TextImportLine> rows;
  if (hasSection) *hasSection = false;
  const std::vector<std::string> lines = SplitTextLines(bytes);
  bool inSection = false;
  TextSection section = TextSection::Sheets;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string line = ReduceBlanks(lines[i]);
    if (line.empty()) continue;
    // Matching uses the blank-reduced line, so "  [Material] " starts a section while "[material]"
    // does not.
    if (line == kSheetsSection || line == kPartsSection) {
      inSection = true;
      if (hasSection) *hasSection = true;
      section = line == kSheetsSection ? TextSection::Sheets : TextSection::Parts;
      continue;
    }
    if (!inSection) continue;
    // i + 1 is the line's 1-based position among the split lines, the number the error message
    // reports.
    rows.push_back({section, static_cast<int>(i + 1), SplitFields(line)});
  }
  return rows;
}

std::optional<double> TextImportNumber(std::string_view field, std::string* error) {
  const std::optional<double> v = ParseNumber(field);  // "," read as "."
  if (!v && error) *error = Quote(field) + " is not a valid floating point value";
  return v;
}

std::optional<int> TextImportInteger(std::string_view field, std::string* error) {
  const auto v = ParseInteger(field);
  // The wider parsed value is narrowed only after the int range test, so "3000000000" is rejected
  // as not a valid integer.
  if (!v || *v < INT_MIN || *v > INT_MAX) {
    if (error) *error = Quote(field) + " is not a valid integer value";
    return std::nullopt;
  }
  return static_cast<int>(*v);
}

std::string MaterialRangeError(long long index) { return "List index out of bounds (" + std::to_string(index) + ")"; }

ImportResult ApplyTextImport(const std::vector<TextImportLine>& lines, JobTables& tables) {
  ImportResult result;
  for (const TextImportLine& line : lines) {
    // A failure here returns with ok false, both counts zero and no table touched.
    if (!FillRow(line, tables, false, result.error)) {
      result.errorLine = line.lineNumber;
      return result;
    }
  }
  tables.rxM.DisableControls();
  tables.rxD.DisableControls();
  for (const TextImportLine& line : lines) {
    const bool sheet = line.section == TextSection::Sheets;
    Table& t = sheet ? tables.rxM : tables.rxD;
    // Each row is appended, filled and posted before the next, so sheet and part lines may
    // interleave in any order.
    t.Append();
    (sheet ? result.sheetsAdded : result.partsAdded)++;
    FillRow(line, tables, true, result.error);  // checked above
    t.Post();
  }
  tables.rxM.EnableControls();
  tables.rxD.EnableControls();
  result.ok = true;
  return result;
}

std::string TextImportLineError(const std::string& path, const ImportResult& r) {
  return Quoted(path) + ", line " + std::to_string(r.errorLine) + ": " + r.error;
}

ImportResult ImportTextFile(const std::string& path, JobTables& tables) {
  const FileBytes file = ReadWholeFile(path);  // read whole and released before anything else
  if (file.status != FileStatus::Ok) {
    tables.ui.ShowFailure(file.status == FileStatus::NotFound ? FileNotFoundText(tables.messages, path)
                                                              : FileDestroyedText(tables.messages, path));
    return {};
  }
  bool hasSection = false;
  const std::vector<TextImportLine> lines = ParseTextImport(file.bytes, &hasSection);
  // A file that has a section line but no row lines passes this test, and ApplyTextImport then
  // succeeds while adding nothing.
  if (!hasSection) {  // not a text import file
    tables.ui.ShowFailure(FileDestroyedText(tables.messages, path));
    return {};
  }
  ImportResult result = ApplyTextImport(lines, tables);
  if (!result.ok) {
    // The bare conversion message is replaced by the form that names the file and line before it
    // is shown.
    result.error = TextImportLineError(path, result);
    tables.ui.Error(result.error);
  }
  return result;
}

}  // namespace kelvara
