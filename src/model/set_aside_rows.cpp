/*
 * Gathers sheet, part and storehouse rows whose material is no longer listed, then writes them as
 * an importable text file. Each Add call appends a data line and a header note. Text puts the
 * notes first, then a "[Material]" section and a "[Detail]" section, each only when it has lines.
 * Keep, called after the Adds, stores that text under a free numbered name and tells the user
 * where.
 */
#include "model/set_aside_rows.h"

#include <cmath>
#include <filesystem>
#include <sstream>

#include "core/byte_record.h"
#include "core/number_text.h"

namespace kelvara {
namespace {

constexpr std::string_view kSheets = "[Material]";
constexpr std::string_view kParts = "[Detail]";

// A non-finite value is written as "0", so the field still reads as a number.
std::string Number(float v) { return std::isfinite(v) ? FormatShortest(v) : std::string("0"); }

// The first `most` blank-separated words of a text, each preceded by a blank.
std::string Words(const std::string& text, int most) {
  // Stops at `most` words or at the end of the text. For example, "a b c d" with 3 gives " a b c",
  // and an empty note gives "".
  std::istringstream in(text);
  std::string word, out;
  for (int k = 0; k < most && in >> word; ++k) out += " " + word;
  return out;
}

// A material number as the import counts it (from 1); the stored number is kept.
std::string MaterialNumber(std::int32_t num) { return std::to_string(static_cast<long long>(num) + 1); }

}  // namespace

// `row` is the section's line count after the push, so the first line of a section is row 1.
void SetAsideRows::Note(std::string_view section, std::size_t row, const std::string& material) {
  header_.push_back(std::string(section) + " row " + std::to_string(row) + ": material \"" + material +
                    "\" is no longer in the material list");
}

void SetAsideRows::AddSheet(const SheetRecord& s) {
  // The order is X Y material Q, a fixed 0, TL TT TR TB, then up to three note words.
  sheetLines_.push_back(Number(s.X) + " " + Number(s.Y) + " " + MaterialNumber(s.Num) + " " + std::to_string(s.Q) +
                        " 0 " + Number(s.TL) + " " + Number(s.TT) + " " + Number(s.TR) + " " + Number(s.TB) +
                        Words(s.Note, 3));
  Note(kSheets, sheetLines_.size(), s.Name);
}

void SetAsideRows::AddPart(const PartRecord& p) {
  partLines_.push_back(Number(p.X) + " " + Number(p.Y) + " " + MaterialNumber(p.Num) + " " + std::to_string(p.Q) + " " +
                       std::to_string(p.Rotation) + Words(p.Note, 3));
  Note(kParts, partLines_.size(), p.Name);
}

void SetAsideRows::AddStoreRow(const StoreRecord& s) {
  // Storehouse rows share the sheet section and count. Zeros stand where a sheet line has its
  // fixed 0 and the four trims.
  sheetLines_.push_back(Number(s.X) + " " + Number(s.Y) + " " + MaterialNumber(s.Num) + " " + std::to_string(s.Q) +
                        " 0 0 0 0 0" + Words(s.N, 3));
  Note(kSheets, sheetLines_.size(), s.Material);
}

std::string SetAsideRows::Text() const {
  std::vector<std::string> lines = header_;
  if (!sheetLines_.empty()) {
    lines.emplace_back(kSheets);
    lines.insert(lines.end(), sheetLines_.begin(), sheetLines_.end());
  }
  if (!partLines_.empty()) {
    lines.emplace_back(kParts);
    lines.insert(lines.end(), partLines_.begin(), partLines_.end());
  }
  return JoinTextLines(lines);
}

std::string SetAsideRows::Keep(const std::string& folder, std::string_view baseName, ModelUi& ui) const {
  // With nothing set aside, no file is written and the path is empty.
  if (Count() == 0) return {};
  const std::string text = Text();
  std::string dir = folder;
  if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir += '/';
  const std::string count = std::to_string(Count());
  std::string path;
  // Tries base.tc3, then base-2.tc3 up to base-999.tc3. The first absent name is written. A file
  // already holding exactly this text is reused, and any other existing file is skipped.
  for (int n = 1; n <= 999 && path.empty(); ++n) {
    std::string candidate = dir + std::string(baseName) + (n == 1 ? "" : "-" + std::to_string(n)) + ".tc3";
    const FileBytes old = ReadWholeFile(candidate);
    if (old.status == FileStatus::NotFound) {
      // A failed write ends the search, leading to the failure status below.
      if (!WriteFileAtomic(candidate, std::string_view(text))) break;
      path = candidate;
    } else if (old.status == FileStatus::Ok && std::string(old.bytes.begin(), old.bytes.end()) == text) {
      path = candidate;  // kept by an earlier start
    }
  }
  if (path.empty()) {
    ui.ShowFailure("Rows set aside at start: " + count + " (their material is no longer in the material list). They could not be kept in \"" +
                   dir + std::string(baseName) + ".tc3\"");
    return {};
  }
  ui.Warning("Rows set aside at start: " + count + " (their material is no longer in the material list). They are kept in \"" +
             path + "\" (Import, From Text File).");
  return path;
}

}  // namespace kelvara
