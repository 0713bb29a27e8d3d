#include "core/record_fields.h"

#include <cmath>
#include <stdexcept>

#include "core/cp1251.h"
#include "core/number_text.h"

namespace kelvara {
namespace {

[[noreturn]] void Mismatch(const RecordField& f) {
  throw std::logic_error(std::string("record field ") + f.name + " does not fit the value it is given");
}

float SingleOut(const RecordField& f, float v) {
  switch (f.rule) {
    case FieldRule::NaNAsMinusOne: return std::isnan(v) ? -1.0f : v;
    case FieldRule::NotFiniteAsMinusOne: return std::isfinite(v) ? v : -1.0f;
    default: return v;
  }
}

}  // namespace

void FieldWriter::PutInteger(const RecordField& f, std::int64_t v) {
  switch (f.type) {
    case RecordFieldType::U8:
    case RecordFieldType::Char: w_.U8(f.at, static_cast<std::uint8_t>(v)); return;
    case RecordFieldType::U16: w_.U16(f.at, static_cast<std::uint16_t>(v)); return;
    case RecordFieldType::I32: w_.I32(f.at, static_cast<std::int32_t>(v)); return;
    case RecordFieldType::F32:
      if (f.rule != FieldRule::RoundedInt) Mismatch(f);
      w_.F32(f.at, static_cast<float>(v));
      return;
    case RecordFieldType::Text: Mismatch(f);
  }
}

void FieldWriter::PutSingle(const RecordField& f, float v) {
  if (f.type != RecordFieldType::F32) Mismatch(f);
  w_.F32(f.at, SingleOut(f, v));
}

void FieldWriter::PutText(const RecordField& f, std::string_view utf8) {
  if (f.type == RecordFieldType::Char) {
    const std::string s = Utf8ToCp1251(utf8);
    if (!s.empty()) w_.Char(f.at, s[0]);
    return;
  }
  if (f.type != RecordFieldType::Text) Mismatch(f);
  if (f.rule == FieldRule::Trimmed) {
    w_.ShortString(f.at, f.capacity, Trim(utf8));
  } else {
    w_.ShortString(f.at, f.capacity, utf8);
  }
}

bool FieldReader::TakeInteger(const RecordField& f, std::int64_t& v) const {
  switch (f.type) {
    case RecordFieldType::U8:
    case RecordFieldType::Char: v = r_.U8(f.at); return true;
    case RecordFieldType::U16: v = r_.U16(f.at); return true;
    case RecordFieldType::I32: v = r_.I32(f.at); return true;
    case RecordFieldType::F32: {
      if (f.rule != FieldRule::RoundedInt) Mismatch(f);
      const float x = r_.F32(f.at);
      if (!std::isfinite(x) || std::fabs(x) >= 2.0e9f) return false;
      v = std::lround(x);
      return true;
    }
    case RecordFieldType::Text: Mismatch(f);
  }
  return false;
}

bool FieldReader::TakeSingle(const RecordField& f, float& v) const {
  if (f.type != RecordFieldType::F32) Mismatch(f);
  const float x = r_.F32(f.at);
  if (f.rule == FieldRule::KeepIfNotFinite && !std::isfinite(x)) return false;
  v = SingleOut(f, x);
  return true;
}

std::string FieldReader::TakeText(const RecordField& f) const {
  if (f.type == RecordFieldType::Char) {
    const char c = r_.Char(f.at);
    return c != 0 ? Cp1251ToUtf8(std::string(1, c)) : std::string();
  }
  if (f.type != RecordFieldType::Text) Mismatch(f);
  std::string s = r_.ShortString(f.at, f.capacity);
  if (f.rule == FieldRule::Trimmed) return Trim(s);
  if (f.rule == FieldRule::DashIfBlank && Trim(s).empty()) return "-";
  return s;
}

}  // namespace kelvara
