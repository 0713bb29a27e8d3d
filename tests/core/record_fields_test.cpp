// The field table mechanism: each type and rule written and read back through the same table.
#include "core/record_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace kelvara {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Sample {
  char kind = 0;
  std::string letter;
  bool flag = false;
  std::int32_t wide = 0;  // kept in a U16 field
  std::uint8_t small = 0;  // kept in an I32 field
  float plain = 0, kept = 0, nanRule = 0, finiteRule = 0;
  std::int32_t rounded = 0;
  std::string text, trimmed, band;
};

template <class Io, class S>
void SampleFields(Io& io, S& s) {
  using namespace field;
  io.Fixed(Char("Kind", 0), 'S');
  io(Char("Letter", 1), s.letter);
  io(U8("Flag", 2), s.flag);
  io(U16("Wide", 4), s.wide);
  io(I32("Small", 8), s.small);
  io(F32("Plain", 12), s.plain);
  io(F32("Kept", 16, FieldRule::KeepIfNotFinite), s.kept);
  io(F32("NaN", 20, FieldRule::NaNAsMinusOne), s.nanRule);
  io(F32("Finite", 24, FieldRule::NotFiniteAsMinusOne), s.finiteRule);
  io(F32("Rounded", 28, FieldRule::RoundedInt), s.rounded);
  io(Text("Text", 32, 5), s.text);
  io(Text("Trimmed", 38, 5, FieldRule::Trimmed), s.trimmed);
  io(Text("Band", 44, 5, FieldRule::DashIfBlank), s.band);
}
constexpr std::size_t kSampleSize = 50;

Bytes Write(const Sample& s) {
  FieldWriter w(kSampleSize);
  SampleFields(w, s);
  return w.bytes();
}

Sample Read(const Bytes& b, Sample s = {}) {
  FieldReader in{RecordReader(b)};
  SampleFields(in, s);
  return s;
}

TEST(RecordFields, EveryTypeAtItsOffsetAndBack) {
  Sample s;
  s.letter = "Жук";  // first character only, as code page 1251
  s.flag = true;
  s.wide = 70000;  // low 16 bits
  s.small = 200;
  s.plain = 1.5f;
  s.kept = 2.5f;
  s.rounded = 29700;
  s.text = "abcdefg";  // cut to 5
  s.trimmed = "  ab ";
  s.band = "   ";
  const Bytes b = Write(s);
  ASSERT_EQ(b.size(), kSampleSize);
  const RecordReader r(b);
  EXPECT_EQ(r.Char(0), 'S');
  EXPECT_EQ(r.U8(1), 0xC6);
  EXPECT_EQ(r.U8(2), 1);
  EXPECT_EQ(r.U16(4), 70000 - 65536);
  EXPECT_EQ(r.I32(8), 200);
  EXPECT_EQ(r.F32(12), 1.5f);
  EXPECT_EQ(r.F32(28), 29700.0f);
  EXPECT_EQ(r.ShortString(32, 5), "abcde");
  EXPECT_EQ(r.ShortString(38, 5), "ab");
  EXPECT_EQ(r.ShortString(44, 5), "   ");  // written as it is

  const Sample back = Read(b);
  EXPECT_EQ(back.letter, "Ж");
  EXPECT_TRUE(back.flag);
  EXPECT_EQ(back.wide, 70000 - 65536);
  EXPECT_EQ(back.small, 200);
  EXPECT_EQ(back.plain, 1.5f);
  EXPECT_EQ(back.kept, 2.5f);
  EXPECT_EQ(back.rounded, 29700);
  EXPECT_EQ(back.text, "abcde");
  EXPECT_EQ(back.trimmed, "ab");
  EXPECT_EQ(back.band, "-");  // blank reads as a dash
  EXPECT_EQ(Write(back).size(), kSampleSize);
}

TEST(RecordFields, SinglesThatAreNoNumbers) {
  Sample s;
  s.plain = kNaN;
  s.nanRule = kNaN;
  s.finiteRule = kInf;
  const Bytes bytes = Write(s);
  const RecordReader written(bytes);
  EXPECT_TRUE(std::isnan(written.F32(12)));
  EXPECT_EQ(written.F32(20), -1.0f);
  EXPECT_EQ(written.F32(24), -1.0f);

  RecordWriter w(kSampleSize);
  w.F32(16, kNaN);   // Kept
  w.F32(20, kNaN);   // NaN rule
  w.F32(24, -kInf);  // Finite rule
  w.F32(28, 2.6f);   // rounded
  Sample before;
  before.kept = 7;
  Sample back = Read(w.bytes(), before);
  EXPECT_EQ(back.kept, 7.0f);  // left as it was
  EXPECT_EQ(back.nanRule, -1.0f);
  EXPECT_EQ(back.finiteRule, -1.0f);
  EXPECT_EQ(back.rounded, 3);
  // An integer kept as a single that is no number or out of range leaves the value.
  for (float bad : {kNaN, kInf, 3e9f}) {
    RecordWriter v(kSampleSize);
    v.F32(28, bad);
    Sample keep;
    keep.rounded = 5;
    EXPECT_EQ(Read(v.bytes(), keep).rounded, 5) << bad;
  }
  // An infinity keeps its place under the NaN rule.
  RecordWriter inf(kSampleSize);
  inf.F32(20, kInf);
  EXPECT_EQ(Read(inf.bytes()).nanRule, kInf);
}

TEST(RecordFields, ShortRecordReadsZeroAndEmptyBeyondItsEnd) {
  Sample s;
  s.small = 9;
  s.text = "abc";
  s.band = "pvc";
  Bytes cut = Write(s);
  cut.resize(34);  // ends inside Text's characters
  const Sample back = Read(cut);
  EXPECT_EQ(back.small, 9);
  EXPECT_EQ(back.text, "a");  // only the bytes the record holds
  EXPECT_EQ(back.band, "-");
  EXPECT_EQ(back.trimmed, "");
}

TEST(RecordFields, ListAndMisuse) {
  FieldList list;
  Sample s;
  SampleFields(list, s);
  ASSERT_EQ(list.fields().size(), 13u);
  EXPECT_STREQ(list.fields()[0].name, "Kind");
  EXPECT_EQ(list.fields().back().End(), kSampleSize);
  EXPECT_EQ(field::Text("T", 10, 50).Size(), 51u);

  // A table that gives a field a value of another sort is a programming fault, caught at once.
  FieldWriter w(8);
  EXPECT_THROW(w(field::Text("T", 0, 4), 1.0f), std::logic_error);
  EXPECT_THROW(w(field::F32("F", 0), std::int32_t{1}), std::logic_error);
  const Bytes b(8, 0);
  FieldReader r{RecordReader(b)};
  std::string text;
  EXPECT_THROW(r(field::I32("I", 0), text), std::logic_error);
}

}  // namespace
}  // namespace kelvara
