/*
 * Builds the record formats that the fuzz tests damage. Each format pairs a fixed record size with
 * an optional offset of a kind byte, the kind letters it accepts, and a function that maps a
 * record's bytes to its field list. Each field list is built once, into a function-local static,
 * by binding the program's own field-table function to a throwaway record; only the resulting list
 * is kept. Formats of one kind ignore the record bytes, while TwoKinds and LayoutFormat read the
 * kind byte and fall back to an empty list for any other letter. The selector lambdas hold their
 * field lists by reference, so those lists must outlive every format.
 */
#pragma once
// The record formats the fuzz tests damage, each from the field tables the program's own
// writers and readers use.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "io/layout_records.h"
#include "io/previous_generation_import.h"
#include "model/data_record_fields.h"

namespace kelvara::fuzz {

// This is the shared empty list for records whose kind byte matches no known kind. It is static so
// that the reference it returns stays valid after the call.
inline const std::vector<RecordField>& NoFields() {
  static const std::vector<RecordField> none;
  return none;
}

// A format whose records all have the same fields.
inline RecordFormat OneKind(std::size_t recordSize, const std::vector<RecordField>& fields) {
  // An npos offset and an empty kind string mark a format without a kind byte. The lambda captures
  // fields by reference, so the argument must outlive the format; every caller here passes a
  // function-local static.
  return {recordSize, std::string::npos, "", [&fields](const std::uint8_t*) -> const auto& { return fields; }};
}

// Options and job records: the kind byte at 0 picks one of two field tables.
inline RecordFormat TwoKinds(std::size_t recordSize, char a, const std::vector<RecordField>& fa, char b,
                             const std::vector<RecordField>& fb) {
  // The two-letter string lists the accepted kind bytes in order, a first and b second.
  return {recordSize, kRecordKindOffset, std::string{a, b},
          [a, b, &fa, &fb](const std::uint8_t* r) -> const std::vector<RecordField>& {
            const char kind = static_cast<char>(r[kRecordKindOffset]);
            // A record whose kind byte is neither a nor b gets NoFields, so it has no field to
            // describe.
            return kind == a ? fa : kind == b ? fb : NoFields();
          }};
}

inline const RecordFormat& OptionsFormat() {
  // The Options value and the string only give the field functions something to bind to, and they
  // are discarded once the list is built.
  static const auto g = Fields([](FieldList& l) { Options o; OptionsFields(l, o); });
  static const auto t = Fields([](FieldList& l) { std::string s; BandFields(l, s); });
  // Records of kind kOptionsKind use the options table g, and records of kind kBandKind use the
  // band table t.
  static const RecordFormat f = TwoKinds(kOptionsRecordSize, kOptionsKind, g, kBandKind, t);
  return f;
}

inline const RecordFormat& SawWidthFormat() {
  static const auto fields = Fields([](FieldList& l) { SawWidthRecord s; SawWidthFields(l, s); });
  static const RecordFormat f = OneKind(kSawWidthRecordSize, fields);
  return f;
}

// Job file and project file.
inline const RecordFormat& JobFormat() {
  static const auto m = Fields([](FieldList& l) { SheetRecord s; SheetFields(l, s); });
  static const auto d = Fields([](FieldList& l) { PartRecord p; PartFields(l, p); });
  // Sheet records of kind kSheetKind use m, and part records of kind kPartKind use d.
  static const RecordFormat f = TwoKinds(kJobRecordSize, kSheetKind, m, kPartKind, d);
  return f;
}

inline const RecordFormat& StoreFormat() {
  static const auto fields = Fields([](FieldList& l) { StoreRecord s; StoreFields(l, s); });
  static const RecordFormat f = OneKind(kStoreRecordSize, fields);
  return f;
}

// Outline file and project outline file.
inline const RecordFormat& ShapeFormat() {
  static const auto fields = Fields([](FieldList& l) { ShapeRecord s; ShapeFields(l, s); });
  static const RecordFormat f = OneKind(kShapeRecordSize, fields);
  return f;
}

// ".sl3" of either record size; byte 101 picks the field table.
inline const RecordFormat& LayoutFormat(std::size_t recordSize) {
  static const auto header = Fields([](FieldList& l) { LayoutHeader h; LayoutHeaderFields(l, h); });
  // The sheet and part tables also bind a LayoutPlace next to the record, so each of their lists
  // covers both.
  static const auto sheet = Fields([](FieldList& l) { List s; LayoutPlace p; LayoutSheetFields(l, s, p); });
  static const auto part = Fields([](FieldList& l) { Detail d; LayoutPlace p; LayoutPartFields(l, d, p); });
  static const auto offcut = Fields([](FieldList& l) { RestM o; LayoutOffcutFields(l, o); });
  static const auto shape = Fields([](FieldList& l) { ShapeRecord s; LayoutShapeFields(l, s); });
  // One selector serves both record sizes. The material header and the parts header share one
  // field table.
  static const FieldsOf of = [](const std::uint8_t* r) -> const std::vector<RecordField>& {
    switch (static_cast<char>(r[kLayoutKindOffset])) {
      case kLayoutMaterialHeader:
      case kLayoutPartsHeader: return header;
      case kLayoutSheet: return sheet;
      case kLayoutPart: return part;
      case kLayoutOffcut: return offcut;
      case kLayoutShape: return shape;
      default: return NoFields();
    }
  };
  // Both sizes accept the same six kind letters in "12MDRA" and differ only in record size.
  static const RecordFormat full{kLayoutRecordSize, kLayoutKindOffset, "12MDRA", of};
  static const RecordFormat early{kEarlyLayoutRecordSize, kLayoutKindOffset, "12MDRA", of};
  // Any size other than kEarlyLayoutRecordSize gets the full format.
  return recordSize == kEarlyLayoutRecordSize ? early : full;
}

inline const RecordFormat& LayoutSawWidthFormat() {
  // This record holds a single float, bound here to a local kw.
  static const auto fields = Fields([](FieldList& l) { float kw = 0; SawWidthValueFields(l, kw); });
  static const RecordFormat f = OneKind(kSawWidthValueSize, fields);
  return f;
}

inline const RecordFormat& PreviousGenerationFormat() {
  static const auto fields = Fields([](FieldList& l) { PreviousGenerationRecord p; PreviousGenerationFields(l, p); });
  static const RecordFormat f = OneKind(kPreviousGenerationRecordSize, fields);
  return f;
}

}  // namespace kelvara::fuzz
