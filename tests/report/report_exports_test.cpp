/*
 * Checks the export paths on a summary report whose note holds &, < and >. The HTML, RTF and
 * SpreadsheetML texts are searched for the report's strings, and WriteReportOutput is run for each
 * supported extension, then checked by file count and leading bytes.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>
#include <filesystem>
#include <map>

#include "core/number_text.h"
#include "report/report_exports.h"
#include "report/report_output.h"
#include "report_fixture.h"

namespace kelvara {
namespace {

ReportDocument Summary() {
  test::ReportJob job;
  job.Sheet(0, 2000, 1000);
  Detail& d = job.Part(0, 1, 600, 400, 0, 0, 0);
  // The ampersand and angle brackets test escaping in the HTML and XML exports.
  d.Note = "Door & <frame>";
  d.NameEL = "PVC";
  return job.Build(ReportKind::Summary);
}

TEST(ReportExports, TextsReachEveryFormat) {
  const ReportDocument doc = Summary();
  const std::string html = ExportHtml(doc, "Summary");
  EXPECT_NE(html.find(">Summary Report<"), std::string::npos);
  EXPECT_NE(html.find("Door &amp; &lt;frame&gt;"), std::string::npos);

  const std::string rtf = ExportRtf(doc);
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  // Equal counts of opening and closing braces are a quick check that the RTF groups are balanced.
  EXPECT_EQ(std::count(rtf.begin(), rtf.end(), '{'), std::count(rtf.begin(), rtf.end(), '}'));
  EXPECT_NE(rtf.find("Summary Report"), std::string::npos);
  // \lndscpsxn is the RTF landscape section keyword, so the summary must come out landscape.
  EXPECT_NE(rtf.find("\\lndscpsxn"), std::string::npos);

  // SpreadsheetML: well-formed, a worksheet per page, numbers as numbers.
  const std::string xml = ExportSpreadsheetXml(doc);
  QXmlStreamReader reader(QByteArray::fromStdString(xml));
  int sheets = 0, numbers = 0;
  bool door = false, sheetArea = false;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement() && reader.name() == QStringLiteral("Worksheet")) ++sheets;
    if (reader.isStartElement() && reader.name() == QStringLiteral("Data")) {
      // The attribute must be read before readElementText, while the reader still sits on the
      // start element.
      const bool number = reader.attributes().value(QStringLiteral("ss:Type")) == QStringLiteral("Number");
      const QString text = reader.readElementText();
      numbers += number;
      door = door || text == QStringLiteral("Door & <frame>");
      // The 2000 by 1000 mm sheet must appear as a Number cell that reads 2.000.
      sheetArea = sheetArea || (number && text == QStringLiteral("2.000"));
      EXPECT_TRUE(!number || ParseNumber(text.toStdString())) << text.toStdString();
    }
  }
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  EXPECT_EQ(sheets, doc.PageCount());
  EXPECT_GT(numbers, 3);
  EXPECT_TRUE(door);
  EXPECT_TRUE(sheetArea);
}

TEST(ReportExports, FilesByExtension) {
  const ReportDocument doc = Summary();
  const auto dir = std::filesystem::temp_directory_path() / "kelvara_exports_test";
  std::filesystem::create_directories(dir);
  for (const char* ext : {"pdf", "html", "rtf", "xml", "xlsx", "fr3", "png"}) {
    SCOPED_TRACE(ext);
    const std::string path = (dir / (std::string("summary.") + ext)).string();
    std::vector<std::string> written;
    std::string error;
    ASSERT_TRUE(WriteReportOutput(doc, path, 1.0, written, error)) << error;
    // PNG writes one file per page, and every other format writes one file.
    ASSERT_EQ(written.size(), static_cast<std::size_t>(std::string(ext) == "png" ? doc.PageCount() : 1));
    QFile f(QString::fromStdString(written[0]));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray head = f.read(8);
    const std::map<std::string, QByteArray> magic{{"pdf", "%PDF-"}, {"xlsx", "PK"}, {"png", "\x89PNG"},
                                                  {"fr3", QByteArray("KLV3FR3\0", 8)}};
    // HTML, RTF and XML have no fixed leading bytes here and only have to open.
    if (magic.count(ext)) {
      EXPECT_TRUE(head.startsWith(magic.at(ext)));
    }
  }
  std::vector<std::string> written;
  std::string error;
  // An unknown extension and a folder that does not exist both fail. Only the last error text is
  // checked.
  EXPECT_FALSE(WriteReportOutput(doc, (dir / "summary.doc").string(), 1.0, written, error));
  EXPECT_FALSE(WriteReportOutput(doc, (dir / "no such folder" / "x.xlsx").string(), 1.0, written, error));
  EXPECT_FALSE(error.empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kelvara
