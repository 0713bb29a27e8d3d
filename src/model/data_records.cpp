/*
 * Turns each record struct into its fixed-size byte record and back. Each pair runs the shared
 * field table with a FieldWriter sized to the record, or with a FieldReader over a RecordReader.
 * It also splits and joins code page 1251 text files line by line.
 */
#include "model/data_records.h"

#include "core/cp1251.h"
#include "model/data_record_fields.h"

namespace kelvara {

Bytes EncodeOptionsRecord(const Options& o) {
  FieldWriter w(kOptionsRecordSize);
  OptionsFields(w, o);
  return w.bytes();
}

// Fills the caller's Options in place, so a non-finite single in the record keeps the value o
// already had.
void DecodeOptionsRecord(const RecordReader& r, Options& o) {
  FieldReader in(r);
  OptionsFields(in, o);
}

Bytes EncodeBandRecord(std::string_view name) {
  // A band record is as long as the options record, so "T" and "G" records in the options file
  // have one size.
  FieldWriter w(kOptionsRecordSize);
  BandFields(w, name);
  return w.bytes();
}

std::string DecodeBandRecord(const RecordReader& r) {
  std::string name;
  FieldReader in(r);
  BandFields(in, name);
  return name;
}

Bytes EncodeSawWidthRecord(const SawWidthRecord& s) {
  FieldWriter w(kSawWidthRecordSize);
  SawWidthFields(w, s);
  return w.bytes();
}

SawWidthRecord DecodeSawWidthRecord(const RecordReader& r) {
  SawWidthRecord s;
  FieldReader in(r);
  SawWidthFields(in, s);
  return s;
}

Bytes EncodeSheetRecord(const SheetRecord& s) {
  FieldWriter w(kJobRecordSize);
  SheetFields(w, s);
  return w.bytes();
}

SheetRecord DecodeSheetRecord(const RecordReader& r) {
  SheetRecord s;
  FieldReader in(r);
  SheetFields(in, s);
  return s;
}

Bytes EncodePartRecord(const PartRecord& p) {
  FieldWriter w(kJobRecordSize);
  PartFields(w, p);
  return w.bytes();
}

PartRecord DecodePartRecord(const RecordReader& r) {
  PartRecord p;
  FieldReader in(r);
  PartFields(in, p);
  return p;
}

Bytes EncodeStoreRecord(const StoreRecord& s) {
  FieldWriter w(kStoreRecordSize);
  StoreFields(w, s);
  return w.bytes();
}

StoreRecord DecodeStoreRecord(const RecordReader& r) {
  StoreRecord s;
  FieldReader in(r);
  StoreFields(in, s);
  return s;
}

Bytes EncodeShapeRecord(const ShapeRecord& s) {
  FieldWriter w(kShapeRecordSize);
  ShapeFields(w, s);
  return w.bytes();
}

ShapeRecord DecodeShapeRecord(const RecordReader& r) {
  ShapeRecord s;
  FieldReader in(r);
  ShapeFields(in, s);
  return s;
}

// Each byte is taken as one character, and a line is converted to UTF-8 only after its CR is
// removed. For example, "a\r\nb" gives "a" and "b", and "a\n\n" gives "a" and "". An empty line
// between two LFs is kept, but nothing follows the last LF. Empty input gives no lines.
std::vector<std::string> SplitTextLines(const Bytes& bytes) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t k = 0;
  while (k < bytes.size()) {
    const char c = static_cast<char>(bytes[k++]);
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(Cp1251ToUtf8(line));
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) {
    if (line.back() == '\r') line.pop_back();
    lines.push_back(Cp1251ToUtf8(line));
  }
  return lines;
}

// Lines are converted first, and then CR and LF bytes become blanks, so a line cannot split when
// read back. Every line, the last included, gets CR LF: {"a"} gives "a\r\n", and an empty list
// gives "".
std::string JoinTextLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) {
    std::string b = Utf8ToCp1251(l);
    for (char& c : b)
      if (c == '\r' || c == '\n') c = ' ';
    out += b;
    out += "\r\n";
  }
  return out;
}

}  // namespace kelvara
