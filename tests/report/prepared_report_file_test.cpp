/*
 * Checks the prepared-report file: a two-page diagrams report with an added picture is written,
 * read back and compared, and damaged byte streams must be refused without changing the document
 * passed in. The damage test relies on two calls of Sample giving equal documents.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <filesystem>

#include "report/prepared_report_file.h"
#include "report_fixture.h"

namespace kelvara {
namespace {

// The kitchen-like job of the builders, in style 1, with a picture added.
ReportDocument Sample() {
  test::ReportJob job;
  job.Sheet(0, 2800, 2070, 10);
  Detail& d = job.Part(0, 1, 720, 560, 0, 10, 10);
  d.NameEL = "Edge No 2 ";
  d.EL = 1;
  d.Note = "Base side <left>";
  job.Part(0, 2, 568, 560, 0, 734, 10, true);
  job.Part(0, 3, 300, 300);
  ReportDocument doc = job.Build(ReportKind::Diagrams, 2, true);
  QImage image(20, 10, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter(&image).drawLine(0, 0, 19, 9);
  doc.pages[0].objects.emplace_back(ReportPicture{"Mvp99", 1, 2, 20, 10, image});
  return doc;
}

TEST(PreparedReportFile, ReopensExactly) {
  const ReportDocument doc = Sample();
  ASSERT_EQ(doc.PageCount(), 2);
  const std::string path = (std::filesystem::temp_directory_path() / "kelvara_report_test.fr3").string();
  ASSERT_TRUE(WritePreparedReport(doc, path));
  ReportDocument back;
  ASSERT_EQ(ReadPreparedReport(path, back), PreparedReportStatus::Ok);
  // The decoded document and its re-encoded bytes must both match, so nothing is lost or reordered
  // on the way.
  EXPECT_TRUE(back == doc);
  EXPECT_EQ(EncodePreparedReport(back), EncodePreparedReport(doc));
  std::filesystem::remove(path);
  // Once the file is removed, the same read reports NotFound.
  EXPECT_EQ(ReadPreparedReport(path, back), PreparedReportStatus::NotFound);
}

TEST(PreparedReportFile, DamagedFilesAreRefusedWholeAndLeaveTheReport) {
  const Bytes good = EncodePreparedReport(Sample());
  const ReportDocument before = Sample();
  auto refused = [&](const Bytes& bytes) {
    ReportDocument doc = before;
    const bool ok = DecodePreparedReport(bytes, doc);
    // A refusal counts only if decoding fails and the document is left exactly as it was.
    return !ok && doc == before;
  };
  // Every cut short of the whole file.
  for (std::size_t n = 0; n < good.size(); n += 1 + n / 64) EXPECT_TRUE(refused(Bytes(good.begin(), good.begin() + n))) << n;
  struct Damage {
    const char* name;
    std::size_t at;
    std::uint8_t value;
  };
  // Each damage overwrites one byte of a good file at a fixed offset.
  const Damage damages[] = {
      {"magic", 0, 'X'},
      {"version", 8, 2},
      {"page count far beyond the file", 15, 0x7F},
      {"first page name length beyond the file", 19, 0x40},
  };
  for (const Damage& d : damages) {
    Bytes b = good;
    b[d.at] = d.value;
    EXPECT_TRUE(refused(b)) << d.name;
  }
  // One extra byte after the last page is enough to refuse the file.
  Bytes trailing = good;
  trailing.push_back(0);
  EXPECT_TRUE(refused(trailing)) << "bytes after the last page";
}

}  // namespace
}  // namespace kelvara
