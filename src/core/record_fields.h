#pragma once
// One field table per fixed-size record, used by both its writer and its reader.
//
// A record's layout is written once, as a function template that names every field and the
// value it holds:
//
//   template <class Io, class S>  // S is SheetRecord or const SheetRecord
//   void SheetFields(Io& io, S& s) {
//     io.Fixed(field::Char("Kind", 0), 'M');
//     io(field::F32("X", 4), s.X);
//     io(field::Text("Name", 32, 50), s.Name);
//   }
//
// FieldWriter runs it to put every value at its offset, FieldReader to take every value back,
// FieldList to list the fields (for checks of the layout itself).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/byte_record.h"

namespace kelvara {

enum class RecordFieldType : std::uint8_t {
  U8,    // byte
  Char,  // one code page 1251 character; a text value keeps its first character, 0 when empty
  U16,   // little-endian uint16
  I32,   // little-endian int32
  F32,   // IEEE single
  Text,  // length byte then `capacity` characters of code page 1251
};

// What happens to a value on its way into the field and back, beyond the plain conversion.
enum class FieldRule : std::uint8_t {
  Plain,
  Trimmed,              // text: written and read without leading and trailing blanks
  DashIfBlank,          // text: read as "-" when blank
  KeepIfNotFinite,      // single: a stored value that is no finite number leaves the value as it was
  RoundedInt,           // integer kept as a single: written exactly, read rounded (kept when no number)
  NaNAsMinusOne,        // single: not-a-number written and read as -1
  NotFiniteAsMinusOne,  // single: any value that is no finite number written and read as -1
};

struct RecordField {
  const char* name;
  std::size_t at;
  RecordFieldType type;
  std::size_t capacity = 0;  // characters of a Text field
  FieldRule rule = FieldRule::Plain;

  // Bytes the field takes in the record.
  constexpr std::size_t Size() const {
    switch (type) {
      case RecordFieldType::U8:
      case RecordFieldType::Char: return 1;
      case RecordFieldType::U16: return 2;
      case RecordFieldType::I32:
      case RecordFieldType::F32: return 4;
      case RecordFieldType::Text: return 1 + capacity;
    }
    return 0;
  }
  constexpr std::size_t End() const { return at + Size(); }
};

// A single as the NaN and not-finite rules store and read it.
inline float SingleByRule(FieldRule rule, float v) {
  if (rule == FieldRule::NaNAsMinusOne && std::isnan(v)) return -1.0f;
  if (rule == FieldRule::NotFiniteAsMinusOne && !std::isfinite(v)) return -1.0f;
  return v;
}

namespace field {
constexpr RecordField U8(const char* name, std::size_t at) { return {name, at, RecordFieldType::U8}; }
constexpr RecordField Char(const char* name, std::size_t at) { return {name, at, RecordFieldType::Char}; }
constexpr RecordField U16(const char* name, std::size_t at) { return {name, at, RecordFieldType::U16}; }
constexpr RecordField I32(const char* name, std::size_t at) { return {name, at, RecordFieldType::I32}; }
constexpr RecordField F32(const char* name, std::size_t at, FieldRule rule = FieldRule::Plain) {
  return {name, at, RecordFieldType::F32, 0, rule};
}
constexpr RecordField Text(const char* name, std::size_t at, std::size_t capacity, FieldRule rule = FieldRule::Plain) {
  return {name, at, RecordFieldType::Text, capacity, rule};
}
}  // namespace field

// A table that gives a field a value of another sort: a programming fault, thrown as logic_error.
[[noreturn]] void RecordFieldMismatch(const RecordField& f);

// Puts values into a zero-filled record of fixed size.
class FieldWriter {
 public:
  explicit FieldWriter(std::size_t size) : w_(size) {}

  template <class T>
  void operator()(const RecordField& f, const T& v) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      PutText(f, v);
    } else if constexpr (std::is_floating_point_v<T>) {
      PutSingle(f, static_cast<float>(v));
    } else {
      static_assert(std::is_integral_v<T> || std::is_enum_v<T>, "a field holds a number or a text");
      PutInteger(f, static_cast<std::int64_t>(v));
    }
  }
  // A value the record always carries at that place (its kind, a reserved value).
  template <class T>
  void Fixed(const RecordField& f, const T& v) {
    (*this)(f, v);
  }

  const Bytes& bytes() const { return w_.bytes(); }

 private:
  // Numbers are inline: the table's field is a constant, so the type switch folds away.
  void PutInteger(const RecordField& f, std::int64_t v) {
    switch (f.type) {
      case RecordFieldType::U8:
      case RecordFieldType::Char: w_.U8(f.at, static_cast<std::uint8_t>(v)); return;
      case RecordFieldType::U16: w_.U16(f.at, static_cast<std::uint16_t>(v)); return;
      case RecordFieldType::I32: w_.I32(f.at, static_cast<std::int32_t>(v)); return;
      case RecordFieldType::F32:
        if (f.rule != FieldRule::RoundedInt) RecordFieldMismatch(f);
        w_.F32(f.at, static_cast<float>(v));
        return;
      case RecordFieldType::Text: RecordFieldMismatch(f);
    }
  }
  void PutSingle(const RecordField& f, float v) {
    if (f.type != RecordFieldType::F32) RecordFieldMismatch(f);
    w_.F32(f.at, SingleByRule(f.rule, v));
  }
  void PutText(const RecordField& f, std::string_view utf8);
  RecordWriter w_;
};

// Takes the values back from one record; a field beyond the record reads as 0 / empty.
class FieldReader {
 public:
  explicit FieldReader(RecordReader r) : r_(r) {}

  template <class T>
  void operator()(const RecordField& f, T& v) {
    if constexpr (std::is_same_v<T, std::string>) {
      v = TakeText(f);
    } else if constexpr (std::is_floating_point_v<T>) {
      float x = static_cast<float>(v);
      if (TakeSingle(f, x)) v = x;
    } else if constexpr (std::is_same_v<T, bool>) {
      std::int64_t i = 0;
      if (TakeInteger(f, i)) v = i != 0;
    } else {
      static_assert(std::is_integral_v<T> || std::is_enum_v<T>, "a field holds a number or a text");
      std::int64_t i = 0;
      if (TakeInteger(f, i)) v = static_cast<T>(i);
    }
  }
  template <class T>
  void Fixed(const RecordField&, const T&) {}

 private:
  // False when the stored value leaves the member as it is.
  bool TakeInteger(const RecordField& f, std::int64_t& v) const {
    switch (f.type) {
      case RecordFieldType::U8:
      case RecordFieldType::Char: v = r_.U8(f.at); return true;
      case RecordFieldType::U16: v = r_.U16(f.at); return true;
      case RecordFieldType::I32: v = r_.I32(f.at); return true;
      case RecordFieldType::F32: {
        if (f.rule != FieldRule::RoundedInt) RecordFieldMismatch(f);
        const float x = r_.F32(f.at);
        if (!std::isfinite(x) || std::fabs(x) >= 2.0e9f) return false;
        v = std::lround(x);
        return true;
      }
      case RecordFieldType::Text: RecordFieldMismatch(f);
    }
    return false;
  }
  bool TakeSingle(const RecordField& f, float& v) const {
    if (f.type != RecordFieldType::F32) RecordFieldMismatch(f);
    const float x = r_.F32(f.at);
    if (f.rule == FieldRule::KeepIfNotFinite && !std::isfinite(x)) return false;
    v = SingleByRule(f.rule, x);
    return true;
  }
  std::string TakeText(const RecordField& f) const;
  RecordReader r_;
};

// Lists the fields of a record in the order its table names them.
class FieldList {
 public:
  template <class T>
  void operator()(const RecordField& f, const T&) {
    fields_.push_back(f);
  }
  template <class T>
  void Fixed(const RecordField& f, const T&) {
    fields_.push_back(f);
  }
  const std::vector<RecordField>& fields() const { return fields_; }

 private:
  std::vector<RecordField> fields_;
};

}  // namespace kelvara
