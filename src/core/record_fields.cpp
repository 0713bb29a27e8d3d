/*
 * Holds the text half of FieldWriter and FieldReader. A Char field takes the first code page 1251
 * byte of the value. A Text field goes through the record's short string under the field's rule.
 * Any other field type given a text is a table fault.
 */
#include "core/record_fields.h"

#include <stdexcept>

#include "core/cp1251.h"
#include "core/number_text.h"

namespace kelvara {

void RecordFieldMismatch(const RecordField& f) {
  throw std::logic_error(std::string("record field ") + f.name + " does not fit the value it is given");
}

void FieldWriter::PutText(const RecordField& f, std::string_view utf8) {
  if (f.type == RecordFieldType::Char) {
    const std::string s = Utf8ToCp1251(utf8);
    if (!s.empty()) w_.Char(f.at, s[0]);
    return;
  }
  if (f.type != RecordFieldType::Text) RecordFieldMismatch(f);
  if (f.rule == FieldRule::Trimmed) {
    w_.ShortString(f.at, f.capacity, Trim(utf8));
  } else {
    w_.ShortString(f.at, f.capacity, utf8);
  }
}

std::string FieldReader::TakeText(const RecordField& f) const {
  if (f.type == RecordFieldType::Char) {
    const char c = r_.Char(f.at);
    // A zero byte stands for no character, so it reads back as an empty string rather than as a
    // NUL.
    return c != 0 ? Cp1251ToUtf8(std::string(1, c)) : std::string();
  }
  if (f.type != RecordFieldType::Text) RecordFieldMismatch(f);
  std::string s = r_.ShortString(f.at, f.capacity);
  if (f.rule == FieldRule::Trimmed) return Trim(s);
  if (f.rule == FieldRule::DashIfBlank && Trim(s).empty()) return "-";
  return s;
}

}  // namespace kelvara
