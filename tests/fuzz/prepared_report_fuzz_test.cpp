// Prepared report files (".fr3") under damaged input: every mutated copy is read as "Open"
// of the report window does. A refused file leaves the shown report as it was; an accepted one
// holds only what the format allows and writes back to a file that reads the same.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "fuzz_support.h"
#include "report/prepared_report_file.h"

namespace kelvara {
namespace {

ReportDocument Seed() {
  ReportDocument doc;
  for (int p = 0; p < 2; ++p) {
    ReportPage page;
    page.name = "Page" + std::to_string(p * 10);
    page.width = 1122.5, page.height = 793.7;
    page.landscape = true;
    TextBox t;
    t.name = "Memo1";
    t.left = 5, t.top = -20, t.width = 300, t.height = 20;
    t.text = "\u2116 12 [300x40] <font color=silver>Door</font>";
    t.html = true;
    t.frameSides = kFrameAll;
    t.frameStyle = FrameStyle::Double;
    page.objects.emplace_back(t);
    page.objects.emplace_back(ReportLine{"Line2", 5, 10, 50, 0, kGrey, FrameStyle::DashDot, 2});
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(Qt::red);
    page.objects.emplace_back(ReportPicture{"Mvp3", 1, 1, 4, 3, image});
    doc.pages.push_back(page);
  }
  return doc;
}

class Fr3Mutator {
 public:
  explicit Fr3Mutator(std::uint32_t seed) : rng_(seed) {}
  Bytes Mutate(Bytes b) {
    const std::size_t steps = 1 + rng_.Below(3);
    for (std::size_t s = 0; s < steps && !b.empty(); ++s) {
      const std::size_t at = rng_.Below(b.size());
      switch (rng_.Below(6)) {
        case 0: b.resize(at); break;                                          // cut
        case 1: b[at] ^= static_cast<std::uint8_t>(1 + rng_.Below(255)); break;  // flip
        case 2: {                                                             // a count or length
          static const std::uint32_t kCounts[] = {0, 1, 0x7FFFFFFF, 0xFFFFFFFF, 65536, 1000000};
          const std::uint32_t v = rng_.Pick(kCounts);
          for (int i = 0; i < 4 && at + i < b.size(); ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
          break;
        }
        case 3: {  // a number that is not finite or huge
          static const double kNumbers[] = {std::numeric_limits<double>::quiet_NaN(),
                                            std::numeric_limits<double>::infinity(), -1e300, 1e12};
          const double v = rng_.Pick(kNumbers);
          if (at + 8 <= b.size()) std::memcpy(b.data() + at, &v, 8);
          break;
        }
        case 4: b.insert(b.begin() + at, b.begin() + rng_.Below(at + 1), b.begin() + at); break;  // repeat
        default: b.insert(b.begin() + at, 1 + rng_.Below(16), static_cast<std::uint8_t>(rng_.Below(256)));
      }
    }
    return b;
  }

 private:
  fuzz::Rng rng_;
};

TEST(PreparedReportFuzz, DamagedReportOpensWholeOrNotAtAll) {
  const ReportDocument shown = Seed();
  const Bytes seed = EncodePreparedReport(shown);
  Fr3Mutator mutator(8101);
  int accepted = 0;
  for (int i = 0; i < fuzz::kInputsPerKind; ++i) {
    const Bytes input = mutator.Mutate(seed);
    ReportDocument doc = shown;
    if (!DecodePreparedReport(input, doc)) {
      ASSERT_TRUE(doc == shown) << "input " << i;
      continue;
    }
    ++accepted;
    for (const ReportPage& p : doc.pages) {
      ASSERT_TRUE(std::isfinite(p.width) && p.width > 0 && std::isfinite(p.height) && p.height > 0) << "input " << i;
      for (const ReportObject& o : p.objects) {
        if (const auto* t = std::get_if<TextBox>(&o)) {
          ASSERT_LE(t->frameSides, kFrameAll);
        }
      }
    }
    ReportDocument again;
    ASSERT_TRUE(DecodePreparedReport(EncodePreparedReport(doc), again)) << "input " << i;
    ASSERT_TRUE(again == doc) << "input " << i;
  }
  EXPECT_GT(accepted, 0);  // some damages (a flipped letter of a text) leave a readable file
}

}  // namespace
}  // namespace kelvara
