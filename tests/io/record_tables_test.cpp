// The field tables of every binary record, checked against the document's record layouts: each
// field inside its record, no two fields sharing a byte, and the same names, types and offsets
// as the independently written layouts of the tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "../model/data_files_fixture.h"
#include "core/record_fields.h"
#include "io/layout_records.h"
#include "io/previous_generation_import.h"
#include "model/data_record_fields.h"

namespace kelvara {
namespace {

// Runs a field-listing function against an empty FieldList and returns what it recorded. Each
// case's lambda hands it a default-made record, so the tests compare only the declared names,
// types, offsets and capacities, never stored values.
template <class Visit>
std::vector<RecordField> Fields(Visit visit) {
  FieldList list;
  visit(list);
  return list.fields();
}

// Takes the table by value and sorts that copy by offset. stable_sort keeps fields that share an
// offset in their declared order, so Fault and Describe always see one fixed order.
std::vector<RecordField> ByOffset(std::vector<RecordField> fields) {
  std::stable_sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
  return fields;
}

// The first fault of a table for records of `size` bytes; empty when there is none.
std::string Fault(const std::vector<RecordField>& fields, std::size_t size) {
  // The set catches a name used twice: insert reports false in .second on its second use.
  std::set<std::string> names;
  const RecordField* previous = nullptr;
  for (const RecordField& f : ByOffset(fields)) {
    if (!names.insert(f.name).second) return std::string("name used twice: ") + f.name;
    // A field whose End equals size still passes. Only a field reaching past the record's last
    // byte is a fault.
    if (f.End() > size) return std::string(f.name) + " ends past the record";
    // Comparing each field with its predecessor in offset order is enough. Any earlier field that
    // reaches past f.at also reaches past the predecessor's start, so it would have been reported
    // there first. Fields that merely touch (End == at) pass.
    if (previous && previous->End() > f.at) return std::string(previous->name) + " overlaps " + f.name;
    previous = &f;
  }
  // An empty string means no fault, which is why the tests compare against "".
  return {};
}

// Only Text carries its capacity into the name, so a Text field of capacity 50 reads "Text50". The
// other types ignore capacity.
std::string TypeText(RecordFieldType type, std::size_t capacity) {
  switch (type) {
    case RecordFieldType::U8: return "U8";
    case RecordFieldType::Char: return "Char";
    case RecordFieldType::U16: return "U16";
    case RecordFieldType::I32: return "I32";
    case RecordFieldType::F32: return "F32";
    case RecordFieldType::Text: return "Text" + std::to_string(capacity);
  }
  // Reached only for a value outside the listed enumerators.
  return "?";
}

// "Name:Type@offset ..." in offset order.
std::string Describe(const std::vector<RecordField>& fields) {
  std::string out;
  // The blank goes in front of every entry but the first, so the text has no leading or trailing
  // space.
  for (const RecordField& f : ByOffset(fields))
    out += std::string(out.empty() ? "" : " ") + f.name + ":" + TypeText(f.type, f.capacity) + "@" + std::to_string(f.at);
  return out;
}

std::string Describe(const fixture::Layout& layout) {
  std::vector<RecordField> fields;
  for (const fixture::Field& f : layout.fields) {
    // Indexed by the fixture kind's integer value, so this order has to follow the order of that
    // enum. The array holds five types and no U16.
    static constexpr RecordFieldType kTypes[] = {RecordFieldType::U8, RecordFieldType::Char, RecordFieldType::I32,
                                                 RecordFieldType::F32, RecordFieldType::Text};
    // The fixture field becomes a RecordField, so both sides go through the same sort and the same
    // Describe text.
    fields.push_back({f.name, f.at, kTypes[static_cast<int>(f.kind)], f.capacity});
  }
  return Describe(fields);
}

TEST(RecordTables, DataFileRecordsMatchTheTestsOwnLayouts) {
  struct Case {
    const char* record;
    std::vector<RecordField> fields;
    std::size_t size;
    const fixture::Layout& documented;
  };
  // Records of one file share a size. The G and T option records both use kOptionsRecordSize, and
  // the M and D job records both use kJobRecordSize, so both kinds in each pair must fit the same
  // length.
  const std::vector<Case> cases = {
      {"options G", Fields([](auto& io) { Options o; OptionsFields(io, o); }), kOptionsRecordSize,
       fixture::OptionsLayout()},
      {"options T", Fields([](auto& io) { std::string s; BandFields(io, s); }), kOptionsRecordSize,
       fixture::BandLayout()},
      {"saw width", Fields([](auto& io) { SawWidthRecord s; SawWidthFields(io, s); }), kSawWidthRecordSize,
       fixture::SawWidthLayout()},
      {"job M", Fields([](auto& io) { SheetRecord s; SheetFields(io, s); }), kJobRecordSize, fixture::SheetLayout()},
      {"job D", Fields([](auto& io) { PartRecord p; PartFields(io, p); }), kJobRecordSize, fixture::PartLayout()},
      {"storehouse", Fields([](auto& io) { StoreRecord s; StoreFields(io, s); }), kStoreRecordSize,
       fixture::StoreLayout()},
      {"shape", Fields([](auto& io) { ShapeRecord s; ShapeFields(io, s); }), kShapeRecordSize,
       fixture::ShapeLayout()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    // Checked apart from the field test, so a wrong size constant fails even when every field fits
    // inside it.
    EXPECT_EQ(c.size, c.documented.size);
    EXPECT_EQ(Fault(c.fields, c.size), "");
    EXPECT_EQ(Describe(c.fields), Describe(c.documented));
  }
  // Pins the absolute sizes, so the constants and the fixture layouts cannot drift together
  // unnoticed.
  EXPECT_EQ(kOptionsRecordSize, 664u);
  EXPECT_EQ(kSawWidthRecordSize, 56u);
  EXPECT_EQ(kJobRecordSize, 840u);
  EXPECT_EQ(kStoreRecordSize, 124u);
  EXPECT_EQ(kShapeRecordSize, 44u);
}

TEST(RecordTables, LayoutFileAndPreviousGenerationRecordsAsDocumented) {
  struct Case {
    const char* record;
    std::vector<RecordField> fields;
    std::size_t size;
    const char* documented;
  };
  // All five layout-file record kinds share kLayoutRecordSize. Each of them places RecordKind as a
  // Char at the same byte, 101.
  const std::vector<Case> cases = {
      {"layout 1 and 2", Fields([](auto& io) { LayoutHeader h; LayoutHeaderFields(io, h); }), kLayoutRecordSize,
       "RecordedSawWidth:F32@0 Material:U8@38 RecordKind:Char@101 Headline1:Text50@102 Headline2:Text50@153 "
       "Headline3:Text50@204 Headline4:Text50@255 Count:I32@316"},
      {"layout M", Fields([](auto& io) { List s; LayoutPlace p; LayoutSheetFields(io, s, p); }), kLayoutRecordSize,
       "X:F32@0 Y:F32@4 UseX:F32@8 UseY:F32@12 NC:U16@28 Num:U8@38 TL:F32@40 TT:F32@44 TR:F32@48 TB:F32@52 "
       "PlacedCount:U16@56 Used:U8@58 PRT:I32@68 Area:F32@76 OffcutArea:F32@80 FreeArea:F32@84 CutLength:F32@88 "
       "Copies:I32@92 CopyOf:I32@96 Transposed:U8@100 RecordKind:Char@101 Note:Text50@102 Material:I32@308 "
       "Index:I32@312 Pr:U8@348"},
      {"layout D", Fields([](auto& io) { Detail d; LayoutPlace p; LayoutPartFields(io, d, p); }), kLayoutRecordSize,
       "X:F32@0 Y:F32@4 Serial:I32@16 PosX:F32@20 PosY:F32@24 NC:U16@28 Sheet:I32@32 Rotation:U8@36 Rotated:U8@37 "
       "Num:U8@38 Placed:U8@58 EL:U8@59 ET:U8@60 ER:U8@61 EB:U8@62 PD:U8@63 Spare68:I32@64 Fold:I32@68 SetZ:U8@72 "
       "Area:F32@76 RecordKind:Char@101 Note:Text50@102 NameE:Text50@153 Zakaz:Text50@204 NoteG:Text50@255 "
       "Material:I32@308 Index:I32@312 Spare92:Text20@320 Spare96:I32@344 NameEL:Text50@349 NameET:Text50@400 "
       "NameER:Text50@451 NameEB:Text50@502"},
      {"layout R", Fields([](auto& io) { RestM o; LayoutOffcutFields(io, o); }), kLayoutRecordSize,
       "PosX:F32@0 PosY:F32@4 W:F32@8 H:F32@12 Id:U16@28 Sheet:I32@32 Num:U8@38 Area:F32@76 Copies:I32@92 "
       "RecordKind:Char@101 Name:Text50@102"},
      {"layout A", Fields([](auto& io) { ShapeRecord s; LayoutShapeFields(io, s); }), kLayoutRecordSize,
       "W:F32@0 H:F32@4 X1:F32@8 Y1:F32@12 Radius:F32@20 CX:F32@40 CY:F32@44 X2:F32@48 Y2:F32@52 Kind:Char@63 "
       "Id:I32@68 RecordKind:Char@101"},
      {"saw width of a layout", Fields([](auto& io) { float kw = 0; SawWidthValueFields(io, kw); }),
       kSawWidthValueSize, "KW:F32@0"},
      {"previous generation",
       Fields([](auto& io) { PreviousGenerationRecord p; PreviousGenerationFields(io, p); }),
       kPreviousGenerationRecordSize, "Text:Text50@0 X:F32@52 Y:F32@56 Q:U16@60 Rotation:U8@65 Note:Text50@104"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    EXPECT_EQ(Fault(c.fields, c.size), "");
    EXPECT_EQ(Describe(c.fields), c.documented);
  }
  // The earlier layout size is pinned here too, since the check below measures fields against it.
  EXPECT_EQ(kLayoutRecordSize, 556u);
  EXPECT_EQ(kEarlyLayoutRecordSize, 352u);
  EXPECT_EQ(kPreviousGenerationRecordSize, 156u);
  EXPECT_EQ(kSawWidthValueSize, 4u);

  // The earlier 352-byte layout holds every field but the four edge band names.
  std::string beyond;
  // cases[2] is layout D. Only its four edge band names start at 349 or later, while Spare96, an
  // I32 at 344, must still end within the 352 bytes.
  for (const RecordField& f : cases[2].fields)
    if (f.End() > kEarlyLayoutRecordSize) beyond += std::string(f.name) + " ";
  EXPECT_EQ(beyond, "NameEL NameET NameER NameEB ");
  // Indices 0, 1, 3 and 4 are the header, M, R and A records. Every one of their fields must end
  // inside the earlier 352 bytes, among them Pr, a U8 at 348.
  for (std::size_t k : {0u, 1u, 3u, 4u})
    for (const RecordField& f : cases[k].fields) EXPECT_LE(f.End(), kEarlyLayoutRecordSize) << f.name;
}

}  // namespace
}  // namespace kelvara
