/*
 * Turns rows of the job tables into tab-separated clipboard lines and back. Copying writes each
 * chosen row's fields in the format's column order, taken from the table TableOf picks. For
 * AutoCAD rows of the full parts format it also collects their outlines, keyed 0, 1, ... in copy
 * order. Pasting splits the text into lines and fields and parses every line against the column
 * kinds before any table changes. It then appends one row per line; an AutoCAD line takes the
 * buffer outlines whose key equals its position among the AutoCAD lines. The outline buffer
 * travels as fixed-size shape records placed one after another.
 */
#include "io/clipboard_text.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <set>

#include "core/number_text.h"
#include "model/data_records.h"
#include "model/extra_texts.h"
#include "model/storehouse_moves.h"

namespace kelvara {
namespace {

// Each kind decides how a field is written by FieldText and how it is checked by ParseField.
enum class Kind {
  Material,  // material number: an integer in the material list
  Size,      // decimal, not negative
  Integer,   // integer, not negative
  Boolean,   // "True" / "False"
  Text,
  PartKind,  // "D" or "A"
};

// One clipboard column: the table field it reads and writes, and the kind that governs its text.
struct ClipField {
  const char* field;
  Kind kind;
};

// Column order here is the order of fields on a clipboard line, for both copy and paste. The full
// parts list puts PD at index 13, which WriteRow relies on when it cuts AutoCAD rows short.
const std::vector<ClipField>& Fields(ClipboardFormat format) {
  static const std::vector<ClipField> sheets{{"Num", Kind::Material}, {"X", Kind::Size},    {"Y", Kind::Size},
                                             {"TL", Kind::Size},      {"TT", Kind::Size},   {"TR", Kind::Size},
                                             {"TB", Kind::Size},      {"Q", Kind::Integer}, {"Note", Kind::Text}};
  static const std::vector<ClipField> parts{
      {"Num", Kind::Material},  {"X", Kind::Size},         {"Y", Kind::Size},        {"Q", Kind::Integer},
      {"Rotation", Kind::Integer}, {"NameE", Kind::Text},  {"EL", Kind::Boolean},    {"ET", Kind::Boolean},
      {"ER", Kind::Boolean},    {"EB", Kind::Boolean},     {"SetZ", Kind::Boolean},  {"Zakaz", Kind::Text},
      {"Note", Kind::Text},     {"PD", Kind::PartKind},    {"NameEL", Kind::Text},   {"NameET", Kind::Text},
      {"NameER", Kind::Text},   {"NameEB", Kind::Text}};
  static const std::vector<ClipField> lite{
      {"Num", Kind::Material}, {"X", Kind::Size}, {"Y", Kind::Size}, {"Q", Kind::Integer}, {"Note", Kind::Text}};
  static const std::vector<ClipField> store{{"Num", Kind::Material}, {"X", Kind::Size},     {"Y", Kind::Size},
                                            {"Q", Kind::Integer},    {"QM", Kind::Integer}, {"N", Kind::Text}};
  switch (format) {
    case ClipboardFormat::Sheets: return sheets;
    case ClipboardFormat::Parts: return parts;
    case ClipboardFormat::PartsLite: return lite;
    case ClipboardFormat::Storehouse: return store;
  }
  // Reached only for a value outside the enumerators; it falls back to the sheets columns.
  return sheets;
}

// Both parts formats share the parts table; they differ only in their columns.
Table& TableOf(JobTables& t, ClipboardFormat format) {
  switch (format) {
    case ClipboardFormat::Sheets: return t.rxM;
    case ClipboardFormat::Parts:
    case ClipboardFormat::PartsLite: return t.rxD;
    case ClipboardFormat::Storehouse: return t.rxMat;
  }
  return t.rxM;
}

const Table& TableOf(const JobTables& t, ClipboardFormat format) {
  // Reuses the non-const overload, which only selects a member and changes nothing.
  return TableOf(const_cast<JobTables&>(t), format);
}

// A field as text: trimmed, "True"/"False" for Booleans; TAB, CR and LF inside a text would
// break the row, so they become blanks.
std::string FieldText(const Value& v, Kind kind) {
  // An empty Boolean falls through and is written as an empty field rather than "False".
  if (kind == Kind::Boolean && !std::holds_alternative<std::monostate>(v))
    return Table::ValueText(v) == "0" ? "False" : "True";
  std::string s = Trim(Table::ValueText(v));
  std::replace_if(s.begin(), s.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
  return s;
}

// Copies the column list so that an AutoCAD row of the full parts format can drop its four
// trailing edge-name fields. Such a row then ends with its PD field "A".
void WriteRow(std::string& out, const Table& t, int pos, ClipboardFormat format) {
  std::vector<ClipField> fields = Fields(format);
  if (format == ClipboardFormat::Parts && t.TextAt(pos, "PD") == "A") fields.resize(14);  // 13 fields and "A"
  bool first = true;
  for (const ClipField& f : fields) {
    if (!first) out += '\t';
    first = false;
    if (f.kind == Kind::PartKind) {
      // PD is written as "A" only for AutoCAD rows; any other value, including an empty one,
      // becomes "D".
      out += t.TextAt(pos, "PD") == "A" ? "A" : "D";
      continue;
    }
    out += FieldText(t.GetAt(pos, f.field), f.kind);
  }
}

// Lines of the text with runs of blanks made one; CR LF, CR and LF each end one line. Empty
// lines at the end are no lines.
std::vector<std::string> SplitLines(std::string_view text) {
  std::string squeezed;
  squeezed.reserve(text.size());
  for (char c : text)
    if (!(c == ' ' && !squeezed.empty() && squeezed.back() == ' ')) squeezed += c;
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < squeezed.size(); ++i) {
    const char c = squeezed[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      // Skips the LF of a CR LF pair so that it does not end a second, empty line.
      if (c == '\r' && i + 1 < squeezed.size() && squeezed[i + 1] == '\n') ++i;
      continue;
    }
    line += c;
  }
  // A text ending in a line break leaves an empty pending line, which is not kept.
  if (!line.empty()) lines.push_back(line);
  while (!lines.empty() && Trim(lines.back()).empty()) lines.pop_back();
  return lines;
}

// A line with no tab gives one field; each field is trimmed. For example "1\t 600 \t400" gives
// "1", "600", "400".
std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(Trim(std::string_view(line).substr(start, tab == std::string::npos ? std::string::npos : tab - start)));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return fields;
}

// One field's text as a value; nullopt when it is in error. An empty field other than the
// material number stays empty.
std::optional<Value> ParseField(const std::string& text, Kind kind, int materials) {
  // An empty field becomes an empty value, so that its column keeps the new row's default. Every
  // kind that reaches the switch below therefore has at least one character.
  if (text.empty() && kind != Kind::Material) return Value{};
  switch (kind) {
    case Kind::Material: {
      const auto n = ParseInteger(text);
      // The material number must index the current material list: with 5 materials, only 0 to 4
      // pass.
      if (!n || *n < 0 || *n >= materials) return std::nullopt;
      return Value{static_cast<std::int64_t>(*n)};
    }
    case Kind::Integer: {
      const auto n = ParseInteger(text);
      // The upper limit keeps the count within a 32-bit signed integer.
      if (!n || *n < 0 || *n > INT32_MAX) return std::nullopt;
      return Value{static_cast<std::int64_t>(*n)};
    }
    case Kind::Size: {
      const auto v = ParseNumber(text);
      if (!v || *v < 0) return std::nullopt;
      return Value{*v};
    }
    case Kind::Boolean: {
      std::string lower = text;
      std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
      // Case is ignored, so "TRUE", "true" and "1" all read as 1.
      if (lower == "true" || lower == "1") return Value{std::int64_t{1}};
      if (lower == "false" || lower == "0") return Value{std::int64_t{0}};
      return std::nullopt;
    }
    case Kind::PartKind:
      // Only the first character is checked and kept, so "Door" reads as "D".
      if (text[0] != 'D' && text[0] != 'A') return std::nullopt;
      return Value{std::string(1, text[0])};
    case Kind::Text: return Value{text};
  }
  return std::nullopt;
}

using ParsedLine = std::vector<Value>;  // one value per field of the format; missing ones empty

// Draws keys in the pasted range until one not yet in `used` comes up, and records it there.
// Repeated calls never return the same key twice.
std::int32_t FreshKey(std::mt19937& random, std::set<std::int32_t>& used) {
  std::uniform_int_distribution<std::int32_t> draw(kFirstPastedKey, kLastPastedKey);
  for (;;) {
    const std::int32_t k = draw(random);
    if (used.insert(k).second) return k;
  }
}

}  // namespace

ClipboardCopy CopyRows(const JobTables& tables, ClipboardFormat format, const std::vector<int>& rows, int current,
                       const std::vector<ShapeRecord>& shapeList) {
  ClipboardCopy copy;
  const Table& t = TableOf(tables, format);
  // A storehouse copy with no marked rows writes the current row alone, without a line end.
  if (format == ClipboardFormat::Storehouse && rows.empty()) {
    if (current >= 0 && current < t.Count()) WriteRow(copy.text, t, current, format);
    return copy;
  }
  // Counts the AutoCAD rows copied so far. Their outlines are re-keyed to this count, which is the
  // same numbering the paste uses to match buffer outlines to lines.
  std::int32_t acadPart = 0;
  for (int pos : rows) {
    // Positions outside the table are skipped silently.
    if (pos < 0 || pos >= t.Count()) continue;
    WriteRow(copy.text, t, pos, format);
    copy.text += "\r\n";
    if (format != ClipboardFormat::Parts || t.TextAt(pos, "PD") != "A") continue;
    const std::int64_t fold = t.IntAt(pos, "Fold");
    // Every outline whose Id equals the row's Fold is copied, so a part with several outline
    // records brings all of them.
    for (const ShapeRecord& s : shapeList)
      if (s.Id == fold) {
        copy.outlines.push_back(s);
        copy.outlines.back().Id = acadPart;
      }
    ++acadPart;
  }
  return copy;
}

std::string ClipboardCorruptedText(const MessageTable& messages, int line) {
  return messages.Msg(Message::ClipboardCorrupted) + ": " + std::string(ExtraTextOf(ExtraText::ClipboardLineWord, messages.language())) +
         " " + std::to_string(line);
}

PasteResult AddFromClipboard(JobTables& tables, ClipboardFormat format, std::string_view text,
                             std::vector<ShapeRecord>& shapeList, const std::vector<ShapeRecord>& outlineBuffer,
                             std::mt19937& random) {
  PasteResult result;
  const std::vector<std::string> lines = SplitLines(text);
  // An empty text, or one of blank trailing lines only, adds nothing and still reports success.
  if (lines.empty()) return result;
  const std::vector<ClipField>& columns = Fields(format);
  const int materials = tables.MaterialCount();

  // The whole text first: one line in error adds nothing.
  std::vector<ParsedLine> parsed;
  parsed.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string> fields = SplitFields(lines[i]);
    ParsedLine values(columns.size());
    bool ok = true;
    // A line with fewer fields than columns leaves the rest empty; extra fields are ignored.
    // Parsing stops at the first bad field.
    for (std::size_t f = 0; f < columns.size() && f < fields.size() && ok; ++f) {
      auto v = ParseField(fields[f], columns[f].kind, materials);
      if (v) values[f] = std::move(*v);
      else ok = false;
    }
    // Failing here returns before any table is touched, so no line of a faulty text is added.
    if (!ok) {
      result.ok = false;
      result.errorLine = static_cast<int>(i) + 1;
      tables.ui.ShowFailure(ClipboardCorruptedText(tables.messages, result.errorLine));
      return result;
    }
    parsed.push_back(std::move(values));
  }
  // This check comes after parsing, so a corrupted line is reported ahead of a missing store
  // material.
  if (format == ClipboardFormat::Storehouse && tables.storehouseMaterial < 0) {
    result.ok = false;
    tables.ui.ShowFailure(NoStoreMaterialText(tables));
    return result;
  }

  Table& t = TableOf(tables, format);
  // Commits any row still being edited before new rows are appended.
  if (t.state() != TableState::Browse) t.Post();
  std::set<std::int32_t> usedKeys;
  // Seeds the used set with every outline key and every parts Fold, so that fresh keys collide
  // with neither.
  for (const ShapeRecord& s : shapeList) usedKeys.insert(s.Id);
  for (int i = 0; i < tables.rxD.Count(); ++i) usedKeys.insert(static_cast<std::int32_t>(tables.rxD.IntAt(i, "Fold")));
  // Counts AutoCAD lines in paste order. Line n takes the buffer outlines keyed n, matching the
  // keys CopyRows gave them.
  std::int32_t acadLine = 0;
  {
    std::optional<AllStorehouseRows> all;
    // Held only for the span of the appends below, for a storehouse paste alone.
    if (format == ClipboardFormat::Storehouse) all.emplace(tables);
    t.DisableControls();
    for (const ParsedLine& line : parsed) {
      t.Append();
      for (std::size_t f = 0; f < columns.size(); ++f) {
        // An empty value keeps the default the new row received on Append.
        if (std::holds_alternative<std::monostate>(line[f])) continue;  // keeps its default
        t.Set(columns[f].field, line[f]);
      }
      if (format != ClipboardFormat::Storehouse) {
        const std::string name = tables.MaterialName(static_cast<int>(t.AsInt("Num")));
        t.Set("Name", name);
        if (format == ClipboardFormat::Sheets) {
          t.Set("KW", tables.SawWidthOf(name));
          // Sets one bit per side with a positive trim: TL 1, TT 2, TR 4, TB 8. With TL 10, TT 0,
          // TR 0 and TB 5, PT is 1 | 8 = 9.
          t.Set("PT", static_cast<std::int64_t>((t.AsFloat("TL") > 0 ? 1 : 0) | (t.AsFloat("TT") > 0 ? 2 : 0) |
                                                (t.AsFloat("TR") > 0 ? 4 : 0) | (t.AsFloat("TB") > 0 ? 8 : 0)));
        }
      }
      if (format == ClipboardFormat::Parts && t.AsString("PD") == "A") {
        const std::int32_t key = FreshKey(random, usedKeys);
        for (const ShapeRecord& s : outlineBuffer)
          if (s.Id == acadLine) {
            shapeList.push_back(s);
            // Each copied outline gets the part's new key in place of its buffer key.
            shapeList.back().Id = key;
          }
        t.Set("Fold", static_cast<std::int64_t>(key));
        t.Set("NF", t.AsString("Note"));
        ++acadLine;
      }
      t.Post();
      ++result.added;
    }
    t.EnableControls();
  }
  return result;
}

std::string EncodeOutlineBuffer(const std::vector<ShapeRecord>& outlines) {
  std::string bytes;
  bytes.reserve(outlines.size() * kShapeRecordSize);
  for (const ShapeRecord& s : outlines) {
    const Bytes b = EncodeShapeRecord(s);
    bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  return bytes;
}

std::vector<ShapeRecord> DecodeOutlineBuffer(std::string_view bytes) {
  std::vector<ShapeRecord> outlines;
  // Integer division drops an incomplete last record. For example, two and a half records' worth
  // of bytes decode to two outlines.
  const std::size_t n = bytes.size() / kShapeRecordSize;
  outlines.reserve(n);
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  for (std::size_t i = 0; i < n; ++i)
    outlines.push_back(DecodeShapeRecord(RecordReader(data + i * kShapeRecordSize, kShapeRecordSize)));
  return outlines;
}

}  // namespace kelvara
