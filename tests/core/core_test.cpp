/*
 * Checks the core helpers against fixed cases: the CP1251 text conversion, the byte record writer
 * and reader with their bounds, record files and atomic writes, number rounding, formatting and
 * parsing, and the JSON writer. The file tests write under the system temporary folder and remove
 * what they make.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/byte_record.h"
#include "core/cp1251.h"
#include "core/json_writer.h"
#include "core/number_text.h"
#include "core/rounding.h"

namespace kelvara {
namespace {

TEST(Cp1251Test, RoundTripAndUnknownCharacters) {
  const std::string text = "Дуб ЁЖ ё №5 – «x» €";
  const std::string bytes = Utf8ToCp1251(text);
  // Each character takes one byte, so the CP1251 length equals the UTF-8 character count.
  EXPECT_EQ(bytes.size(), Utf8Length(text));
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xC4);  // Д
  EXPECT_EQ(Cp1251ToUtf8(bytes), text);
  // Each character outside the code page becomes one '?', as does an incomplete UTF-8 sequence.
  EXPECT_EQ(Utf8ToCp1251("ł漢"), "??");
  EXPECT_EQ(Utf8ToCp1251("a\xC3"), "a?");  // truncated sequence
  EXPECT_EQ(Cp1251ToUtf8("\x98"), "?");     // the one unassigned byte
  EXPECT_EQ(Utf8Left("Дубок", 3), "Дуб");
}

TEST(RecordTest, ShortStringsAndBounds) {
  RecordWriter w(12);
  w.ShortString(0, 5, "Ясеньевый");  // cut to 5 characters
  w.I32(6, -2);
  // Writes past the record's 12 bytes are dropped rather than growing it.
  w.F32(10, 1.5f);  // only 2 of 4 bytes fit: the rest is dropped
  const Bytes& b = w.bytes();
  // A short string is a length byte, here 5, followed by its characters.
  EXPECT_EQ(b[0], 5);
  RecordReader r(b);
  EXPECT_EQ(r.ShortString(0, 5), "Ясень");
  EXPECT_EQ(r.I32(6), -2);
  EXPECT_EQ(r.I32(100), 0);
  Bytes bad = {200, 'a', 'b'};  // length byte above capacity and beyond the record
  // A length byte of 200 is held to the capacity of 50 and to the 2 bytes that follow it.
  EXPECT_EQ(RecordReader(bad).ShortString(0, 50), "ab");
}

TEST(RecordTest, FilesYieldWholeRecordsOnly) {
  namespace fs = std::filesystem;
  const fs::path p = fs::temp_directory_path() / "kelvara-core-records.bin";
  ASSERT_TRUE(WriteFileAtomic(p.string(), Bytes(25, 7)));
  // 25 bytes in 10-byte records give 2 records; the 5 trailing bytes do not make a record.
  RecordFile f = ReadRecordFile(p.string(), 10);
  EXPECT_EQ(f.status, FileStatus::Ok);
  EXPECT_EQ(f.Count(), 2u);
  EXPECT_EQ(f.At(1).U8(9), 7);
  fs::remove(p);
  EXPECT_EQ(ReadRecordFile(p.string(), 10).status, FileStatus::NotFound);
  // A folder in place of the file also reads as NotFound.
  EXPECT_EQ(ReadRecordFile(fs::temp_directory_path().string(), 10).status, FileStatus::NotFound);
  EXPECT_FALSE(WriteFileAtomic("/nonexistent-dir/x.bin", Bytes(3, 0)));
}

// Saving keeps what the user set up around a file: a symbolic link stays a link and the file it
// names gets the bytes, with its permissions.
TEST(RecordTest, WritingThroughALinkKeepsTheLinkAndThePermissions) {
  namespace fs = std::filesystem;
  // The seed in the folder name keeps runs with different seeds apart.
  const fs::path dir = fs::temp_directory_path() / ("kelvara-core-link-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::remove_all(dir);
  fs::create_directories(dir / "real");
  const fs::path target = dir / "real" / "data.bin";
  ASSERT_TRUE(WriteFileAtomic(target.string(), Bytes(4, 1)));
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(fs::path("real") / "data.bin", dir / "link.bin");
  ASSERT_TRUE(WriteFileAtomic((dir / "link.bin").string(), Bytes(9, 2)));
  EXPECT_TRUE(fs::is_symlink(dir / "link.bin"));
  EXPECT_EQ(fs::file_size(target), 9u);
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::remove_all(dir);
}

// A set written all or nothing: one file that cannot be written leaves every old file as it was,
// and is the one named.
TEST(RecordTest, FilesWrittenTogetherAllOrNothing) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("kelvara-core-pair-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::remove_all(dir);
  fs::create_directories(dir / "b.bin" / "keep");  // a folder where a file should go
  ASSERT_TRUE(WriteFileAtomic((dir / "a.bin").string(), Bytes(3, 1)));
  const std::vector<FileToWrite> pair{{(dir / "a.bin").string(), Bytes(7, 2)}, {(dir / "b.bin").string(), Bytes(5, 2)}};
  // With true, the failure of b.bin leaves a.bin at its old 3 bytes; with false, a.bin gets its 7
  // new bytes though b.bin still fails. Both calls name only b.bin.
  EXPECT_EQ(WriteFilesTogether(pair, true), (std::vector<std::string>{(dir / "b.bin").string()}));
  EXPECT_EQ(fs::file_size(dir / "a.bin"), 3u);
  EXPECT_EQ(WriteFilesTogether(pair, false), (std::vector<std::string>{(dir / "b.bin").string()}));
  EXPECT_EQ(fs::file_size(dir / "a.bin"), 7u);
  // No temporary file is left behind in either case.
  for (const auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos);
  fs::remove_all(dir);
}

TEST(NumberTest, RoundingAndText) {
  struct Case { double v; int d; double want; };
  // Halves round away from zero (2.345 to 2.35, -2.5 to -3), and values below half a unit of the
  // last place round to 0.
  for (const Case& c : {Case{2.345, 2, 2.35}, Case{-2.5, 0, -3}, Case{0.0004, 3, 0}, Case{0.0005, 3, 0.001},
                        Case{12.3456, 1, 12.3}, Case{-0.0001, 3, 0}})
    EXPECT_DOUBLE_EQ(RoundTo(c.v, c.d), c.want) << c.v << " to " << c.d;
  // Zero to three decimals: 0.0004 counts as zero, -0.0006 does not.
  EXPECT_TRUE(IsZero3(0.0004));
  EXPECT_FALSE(IsZero3(-0.0006));
  EXPECT_EQ(FormatFixed(2.5, 2), "2.50");
  EXPECT_EQ(FormatFixed(-0.0001, 2), "0.00");
  EXPECT_EQ(FormatShortest(0.1f), "0.1");
  EXPECT_EQ(FormatRounded(7.5340001, 3), "7.534");
  // A comma serves as the decimal point and surrounding spaces are ignored; trailing letters or an
  // empty text give no number.
  EXPECT_EQ(ParseNumber(" 12,5 ").value(), 12.5);
  EXPECT_FALSE(ParseNumber("12x").has_value());
  EXPECT_FALSE(ParseNumber("").has_value());
  EXPECT_EQ(ParseInteger("+42").value(), 42);
}

TEST(JsonTest, EscapesAndNesting) {
  std::ostringstream s;
  JsonWriter j(s, false);
  j.BeginObject().Key("a\"b").String("x\ny").Key("n").BeginArray().Number(1.5).Integer(-3).Null().EndArray().EndObject();
  EXPECT_EQ(s.str(), R"({"a\"b":"x\ny","n":[1.5,-3,null]})");
}

}  // namespace
}  // namespace kelvara
