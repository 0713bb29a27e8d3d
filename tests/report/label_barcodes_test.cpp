// Code 128 symbols on labels: encoded by libzint, drawn as bars under the text, read back by a
// real decoder from a rendered page.
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "report/code128.h"
#include "report/labels_report.h"
#include "report/report_painter.h"
#include "report_fixture.h"

namespace kelvara {
namespace {

bool IsBar(const TextBox& t) { return t.fill == kBlack && t.text.empty(); }

// The codes zbarimg reads on a page rendered at `zoom`; nullopt when zbarimg is not installed.
std::optional<std::set<std::string>> Decode(const ReportPage& page, double zoom) {
  const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
  if (zbarimg.isEmpty()) return std::nullopt;
  QTemporaryDir dir;
  const QString png = dir.filePath(QStringLiteral("page.png"));
  EXPECT_TRUE(RenderPage(page, zoom).save(png));
  QProcess p;
  p.start(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), png});
  EXPECT_TRUE(p.waitForFinished(60000));
  std::set<std::string> codes;
  for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
    if (!line.trimmed().isEmpty()) codes.insert(line.trimmed().toStdString());
  return codes;
}

// Parts 5 (three copies) and 12 on one sheet; offcuts " R7 " twice and one named in Cyrillic.
test::ReportJob Job() {
  test::ReportJob job;
  const int sheet = job.Sheet(0, 2800, 2070);
  for (int k = 0; k < 3; ++k) job.Part(0, 5, 600, 400, sheet).Note = "door";
  job.Part(0, 12, 300, 200, sheet);
  RestM r;
  r.W = 750, r.H = 300, r.Copies = 2, r.Name = " R7 ";
  job.slot.OffcutLists.push_back(r);
  r.Copies = 1, r.Name = "Остаток";
  job.slot.OffcutLists.push_back(r);
  return job;
}

TEST(Code128, EncodesPrintableAsciiOnly) {
  const auto symbol = EncodeCode128("P5-12");
  ASSERT_TRUE(symbol);
  // Start, five characters, check character (11 modules each) and the stop pattern (13).
  EXPECT_EQ(symbol->modules, 7 * 11 + 13);
  // Three bars a character, four in the stop pattern.
  EXPECT_EQ(symbol->bars.size(), 7u * 3 + 4);
  int last = 0;
  for (const BarcodeBar& b : symbol->bars) {
    EXPECT_GT(b.left, last - (last == 0));  // left to right with a space between
    EXPECT_GE(b.width, 1);
    EXPECT_LE(b.width, 4);
    last = b.left + b.width;
  }
  EXPECT_EQ(symbol->bars.front().left, 0);
  EXPECT_EQ(last, symbol->modules);  // the stop pattern ends with a bar
  for (const char* text : {"", "RОстаток-1", "P5\t-1", "R\x7f-1"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(EncodeCode128(text));
  }
}

TEST(LabelBarcodes, DecodeToPartAndOffcutCodesUnderTheText) {
  test::ReportJob job = Job();
  job.in.labelBarcodes = true;
  const ReportDocument doc = job.Build(ReportKind::Labels);
  ASSERT_EQ(doc.PageCount(), 2);

  // Every bar lies in the lower part of its label cell, below the text and inside the frame.
  for (const ReportPage& page : doc.pages) {
    const auto boxes = TextBoxes(page);
    for (const TextBox* bar : boxes) {
      if (!IsBar(*bar)) continue;
      const auto text = std::find_if(boxes.begin(), boxes.end(), [&](const TextBox* t) {
        return !t->text.empty() && t->width == LabelGrid::kWidth && t->left <= bar->left &&
               bar->left < t->left + LabelGrid::kWidth && t->top <= bar->top && bar->top < t->top + LabelGrid::kHeight;
      });
      ASSERT_NE(text, boxes.end());
      const TextBox& t = **text;
      EXPECT_GT(bar->top, t.top + t.height);
      EXPECT_LT(bar->top + bar->height, t.top + LabelGrid::kHeight);
      EXPECT_GT(bar->left, t.left);
      EXPECT_LT(bar->left + bar->width, t.left + LabelGrid::kWidth);
      // Four lines of 10 points leave the symbol about 2 mm.
      EXPECT_GT(bar->height, 7);
    }
  }

  // The Cyrillic name cannot be carried by Code 128: its label stays whole, without a symbol.
  const auto unnamed = test::FindContaining(doc.pages[1], "Остаток - 3");
  ASSERT_EQ(unnamed.size(), 1u);
  EXPECT_EQ(unnamed[0]->height, LabelGrid::kHeight);
  EXPECT_EQ(unnamed[0]->frameSides, kFrameAll);

  const auto parts = Decode(doc.pages[0], 3);
  if (!parts) GTEST_SKIP() << "zbarimg (Debian package zbar-tools) is not installed: the symbols were not decoded";
  EXPECT_EQ(*parts, (std::set<std::string>{"P5-1", "P5-2", "P5-3", "P12-4"}));
  EXPECT_EQ(*Decode(doc.pages[1], 3), (std::set<std::string>{"RR7-1", "RR7-2"}));
}

TEST(LabelBarcodes, OffLeavesTheLabelsAsTheyWere) {
  test::ReportJob job = Job();
  const ReportDocument off = job.Build(ReportKind::Labels);
  job.in.labelBarcodes = true;
  const ReportDocument on = job.Build(ReportKind::Labels);
  test::ReportJob none;
  const std::size_t header = none.Build(ReportKind::Labels).pages[0].objects.size();

  const std::size_t labels[] = {4, 3};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const ReportPage& page = off.pages[i];
    // Only the page header and one whole framed box per label.
    ASSERT_EQ(page.objects.size(), header + labels[i]);
    for (std::size_t k = header; k < page.objects.size(); ++k) {
      const TextBox& t = std::get<TextBox>(page.objects[k]);
      EXPECT_EQ(t.height, LabelGrid::kHeight);
      EXPECT_EQ(t.frameSides, kFrameAll);
      EXPECT_EQ(t.fill, kNoColor);
    }
    // The same texts in the same places with the switch on.
    std::vector<std::string> offTexts, onTexts;
    for (auto [doc, texts] : {std::pair{&off, &offTexts}, std::pair{&on, &onTexts}})
      for (const TextBox* t : TextBoxes(doc->pages[i]))
        if (!t->text.empty()) texts->push_back(t->text);
    EXPECT_EQ(offTexts, onTexts);
    EXPECT_GT(on.pages[i].objects.size(), page.objects.size());
  }
}

}  // namespace
}  // namespace kelvara
