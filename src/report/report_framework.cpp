/*
 * Implements the shared report framework: page setup conversion, the edge band legend, text
 * measurement, and creation of pages and objects. A build calls BeginBuild, then StartReportPage
 * before any NewTextBox, NewLine or NewPicture, because objects always go onto the last page.
 * StartReportPage also sets PageW, PageH, HeaderTop and BodyTop, and EnsureRoom uses these to
 * start further pages as cursorY nears PageH. One objectCounter numbers pages and objects alike,
 * so each name is unique within a build.
 */
#include "report/report_framework.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QString>
#include <algorithm>

#include "core/number_text.h"
#include "report/report_fonts.h"

namespace kelvara {

PageSetup PageSetupOf(const Options& o) {
  PageSetup p{o.PageWidth, o.PageHeight, o.MarginLeft, o.MarginTop, o.MarginRight, o.MarginBottom};
  // A width of 10 mm or less counts as unset and gives A4 portrait. The margins are kept as
  // stored.
  if (p.PageWidth <= 1000) p.PageWidth = 21000, p.PageHeight = 29700;
  return p;
}

void StorePageSetup(const PageSetup& p, Options& o) {
  o.PageWidth = p.PageWidth;
  o.PageHeight = p.PageHeight;
  o.MarginLeft = p.MarginLeft;
  o.MarginTop = p.MarginTop;
  o.MarginRight = p.MarginRight;
  o.MarginBottom = p.MarginBottom;
}

void EdgeBandLegend::Clear() { names_.fill(std::string()); }

void EdgeBandLegend::Fill(LayoutSlot& slot) {
  Clear();
  for (int m = 0; m < slot.MaterialCount(); ++m)
    if (slot.Active(m))
      for (Detail& d : slot.LayoutDetails[m]) d.LabelMark = 0;
  for (int m = 0; m < slot.MaterialCount(); ++m) {
    for (const Detail& d : slot.LayoutDetails[m]) {
      if (!d.Placed) continue;
      for (const std::string* name : {&d.NameEL, &d.NameET, &d.NameER, &d.NameEB}) {
        if (Trim(*name) == "-") continue;
        // An empty name matches a free slot and so never takes one.
        if (std::find(names_.begin(), names_.end(), *name) != names_.end()) continue;
        const auto free = std::find(names_.begin(), names_.end(), std::string());
        // Once all six slots are taken, further new names are dropped.
        if (free != names_.end()) *free = *name;
      }
    }
  }
}

int EdgeBandLegend::NumberOf(const std::string& name) const {
  for (int i = 0; i < kSlots; ++i)
    if (!names_[i].empty() && names_[i] == name) return i + 1;
  return 0;
}

FrameStyle EdgeBandLegend::StyleOf(const std::string& name) const {
  const int n = NumberOf(name);
  // The legend number picks the style in enum order: 1 is Solid, 2 is Dash and 6 is Double.
  return n == 0 ? FrameStyle::Solid : static_cast<FrameStyle>(n - 1);
}

bool EdgeBandLegend::Empty() const {
  return std::all_of(names_.begin(), names_.end(), [](const std::string& s) { return s.empty(); });
}

std::string PageStatusText(const MessageTable& messages, int page, int count) {
  return messages.Msg(Message::PageWord) + " " + std::to_string(page) + messages.Msg(Message::Of) +
         std::to_string(count);
}

// The device is created once. 3780 dots per metre is about 96 dpi, so the metrics come out in
// report units. The text is measured as one line: horizontal advance, font height and line
// spacing.
TextExtent MeasureText(const std::string& text, const ReportFont& font) {
  // Measured at 96 dots per inch, so that pixels are report units.
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    return image;
  }();
  const QFontMetricsF metrics(ToQFont(font, 96.0), &device);
  const QString s = QString::fromStdString(text);
  return {metrics.horizontalAdvance(s), metrics.height(), metrics.lineSpacing()};
}

void ReportFramework::BeginBuild() {
  // Restarting the counter makes names begin again at "Page0" for each build.
  objectCounter = 0;
  pageNumber = 0;
  doc_.Clear();
}

std::string ReportFramework::ReportTitle() const {
  switch (kind) {
    case ReportKind::Summary: return Msg(Message::SummaryReport);
    case ReportKind::Labels: return Msg(Message::PrintLabels);
    case ReportKind::Storehouse: return Msg(Message::MaterialStorehouse);
    case ReportKind::Distance: return Msg(Message::PrintDistance);
    case ReportKind::Diagrams: break;
  }
  return Msg(Message::LayoutTitle);
}

ReportPage& ReportFramework::StartReportPage() {
  ReportPage page;
  // Pages take their number from the same counter as objects, so the first page is "Page0" and its
  // header boxes follow as Memo1 to Memo3.
  page.name = "Page" + std::to_string(objectCounter++);
  double width = 0, height = 0;
  // Print style 3 always uses A4 with 5 mm margins and ignores the page setup.
  if (printStyle == 3) {
    width = 210 * kUnitsPerMm;
    height = 297 * kUnitsPerMm;
    page.marginLeft = page.marginTop = page.marginRight = page.marginBottom = 5;
  } else {
    // Hundredths of a millimetre to report units: 21000 gives 210 mm, about 793.7 units.
    width = pageSetup.PageWidth * kUnitsPerMm / 100;
    height = pageSetup.PageHeight * kUnitsPerMm / 100;
    page.marginLeft = pageSetup.MarginLeft / 100.0;
    page.marginTop = pageSetup.MarginTop / 100.0;
    page.marginRight = pageSetup.MarginRight / 100.0;
    page.marginBottom = pageSetup.MarginBottom / 100.0;
  }
  // A page takes the printer's orientation: its longer side runs across in landscape.
  if (landscape != (width > height)) std::swap(width, height);
  page.width = width;
  page.height = height;
  page.landscape = landscape;
  doc_.pages.push_back(std::move(page));
  ++pageNumber;

  const ReportPage& p = doc_.pages.back();
  // PageW and PageH are measured inside the margins, in the same coordinates as the objects.
  PageW = p.width - (p.marginLeft + p.marginRight) * kUnitsPerMm;
  if (printStyle == 3) {
    PageH = p.height - (p.marginTop + p.marginBottom) * kUnitsPerMm;
    HeaderTop = 0;
    BodyTop = 20;
  } else {
    // In styles 1 and 2 the header starts 20 units above the margin. A top margin under 20 units
    // (about 5.3 mm) has no room for it, so the header moves inside and the body loses another 20.
    PageH = p.height - (p.marginTop + p.marginBottom) * kUnitsPerMm - 20;
    HeaderTop = -20;  // the header lies in the top margin
    if (p.marginTop * kUnitsPerMm < 20) {
      HeaderTop = 0;
      PageH -= 20;
    }
    // The body starts 40 units below the header's top: at 20 when the header sits in the margin,
    // at 40 otherwise.
    BodyTop = HeaderTop + 40;
  }

  {
    TextBox& t = NewTextBox(0, HeaderTop, PageW, 20,
                            ReportTitle() + " \u2022\u2022\u2022 " + "Kelvara 3 \u2022 " + Msg(Message::Version) +
                                " \u2022 " + printedAt);
    t.font.size = 8;
    t.vAlign = VAlign::Center;
    t.hAlign = printStyle == 3 ? HAlign::Left : HAlign::Center;
  }
  {
    // This box overlaps the title line. It is 50 high and right-aligned, so the page number sits
    // at the right.
    TextBox& t = NewTextBox(0, HeaderTop, PageW, 50, Msg(Message::PageNo) + " " + std::to_string(pageNumber));
    t.font.size = 10;
    t.font.bold = true;
    t.hAlign = HAlign::Right;
  }
  {
    TextBox& t = NewTextBox(0, HeaderTop + 20, PageW, 20, headline);
    t.font.size = 10;
    t.font.bold = true;
    if (printStyle == 3) {
      t.font.size = 14;
      t.font.bold = false;
      t.hAlign = HAlign::Center;
      t.height = 25;
    }
  }
  // Taken again after the header boxes have been added, which keeps the returned page current.
  return doc_.pages.back();
}

TextBox& ReportFramework::NewTextBox() {
  TextBox& t = Add<TextBox>("Memo");
  // Print style 3 ignores the print font and uses Arial 8.
  if (printStyle == 3) {
    t.font.name = "Arial";
    t.font.size = 8;
  } else {
    t.font.name = printFont.name;
    t.font.size = printFont.size;
  }
  return t;
}

TextBox& ReportFramework::NewTextBox(double left, double top, double width, double height, std::string text) {
  TextBox& t = NewTextBox();
  t.left = left;
  t.top = top;
  t.width = width;
  t.height = height;
  t.text = std::move(text);
  return t;
}

ReportLine& ReportFramework::NewLine() { return Add<ReportLine>("Line"); }

ReportPicture& ReportFramework::NewPicture() { return Add<ReportPicture>("Mvp"); }

void ReportFramework::EnsureRoom() {
  // A new page starts once cursorY + 40 reaches PageH. For example, PageH 1000 with cursorY 960
  // starts a page.
  if (PageH > cursorY + 40) return;
  StartReportPage();
  cursorX = 5;
  cursorY = BodyTop;
}

}  // namespace kelvara
