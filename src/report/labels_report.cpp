#include "report/labels_report.h"

#include <algorithm>
#include <optional>

#include "core/number_text.h"
#include "report/code128.h"
#include "report/report_format.h"

namespace kelvara {
namespace {

class LabelsBuilder {
 public:
  LabelsBuilder(ReportFramework& f, const ReportInput& in) : f_(f), in_(in) {}

  void Build() {
    f_.BeginBuild();
    StartGrid();
    const LayoutSlot& slot = *in_.slot;
    const Options& o = in_.options;
    for (int m = 0; m < slot.MaterialCount(); ++m) {
      if (!slot.Active(m) || slot.LayoutSheets[m].empty() || slot.LayoutDetails[m].empty()) continue;
      for (const Detail& d : slot.LayoutDetails[m]) {
        if (!d.Placed) continue;
        const std::string order = o.OrderNoOn ? Trim(d.Zakaz) : std::string();
        Label(" " + order + "\n No " + std::to_string(d.NC) + " - " + std::to_string(number_) + " (" +
                  PartsLen(o, d.X) + "x" + PartsLen(o, d.Y) + ")\n " + in_.MaterialName(d.Num) + "\n " + Trim(d.Note),
              "P" + std::to_string(d.NC) + "-" + std::to_string(number_));
      }
    }
    if (slot.OffcutLists.empty()) return;
    StartGrid();
    for (const RestM& r : slot.OffcutLists)
      for (int k = 0; k < r.Copies; ++k)
        Label(" " + Trim(r.Name) + " - " + std::to_string(number_) + " (" + FormatShortest(r.W) + "x" +
                  FormatShortest(r.H) + ")\n " + in_.MaterialName(r.Num),
              "R" + Trim(r.Name) + "-" + std::to_string(number_));
  }

 private:
  void StartGrid() {
    f_.StartReportPage();
    f_.cursorX = LabelGrid::kLeft;
    f_.cursorY = f_.BodyTop;
    column_ = row_ = 0;
    number_ = 1;
    full_ = false;
  }

  // One label; with barcodes on and a `code` Code 128 can carry, the cell is split into the
  // text above and the symbol below, framed together as one label.
  void Label(const std::string& text, const std::string& code) {
    // A page is started only when a label is to go on it, so a full last page is not followed
    // by an empty one.
    if (full_) {
      f_.StartReportPage();
      f_.cursorY = f_.BodyTop;
      full_ = false;
    }
    const std::optional<BarcodeSymbol> symbol = in_.labelBarcodes ? EncodeCode128(code) : std::nullopt;
    TextBox& t = f_.NewTextBox(f_.cursorX, f_.cursorY, LabelGrid::kWidth, LabelGrid::kHeight, text);
    t.font.size = 10;
    t.frameSides = kFrameAll;
    t.hAlign = HAlign::Center;
    t.vAlign = VAlign::Center;
    if (symbol) {
      const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
      // The lines exactly, with the box's text inset above and below.
      if (lineSpacing_ <= 0) lineSpacing_ = MeasureText(text, t.font).lineSpacing;
      t.height = std::min(LabelGrid::kHeight - kMinBarcodeCell, lines * lineSpacing_ + 2 * kTextInsetY);
      t.frameSides = kFrameLeft | kFrameTop | kFrameRight;
      Barcode(*symbol, f_.cursorY + t.height);
    }
    ++number_;
    Advance();
  }

  // The lower part of a label from `top` down, with the bars centred in it, scaled to its width
  // less the quiet zones.
  void Barcode(const BarcodeSymbol& symbol, double top) {
    const double x = f_.cursorX, bottom = f_.cursorY + LabelGrid::kHeight;
    TextBox& cell = f_.NewTextBox(x, top, LabelGrid::kWidth, bottom - top);
    cell.frameSides = kFrameLeft | kFrameRight | kFrameBottom;
    const double module = std::min(kMaxModule, (LabelGrid::kWidth - 2 * kBarcodeInset) /
                                                   (symbol.modules + 2 * kCode128QuietZone));
    const double left = x + (LabelGrid::kWidth - symbol.modules * module) / 2;
    const double barTop = top + kBarcodeInset, barHeight = bottom - kBarcodeInset - barTop;
    for (const BarcodeBar& b : symbol.bars) {
      TextBox& bar = f_.NewTextBox(left + b.left * module, barTop, b.width * module, barHeight);
      bar.fill = kBlack;
    }
  }

  // Report units: the least height of the symbol's part of a label, the widest module, and the
  // gap between the bars and the label's frame.
  static constexpr double kMinBarcodeCell = 8, kMaxModule = 2, kBarcodeInset = 1.5;

  void Advance() {
    f_.cursorX += LabelGrid::kWidth;
    if (++column_ < LabelGrid::kColumns) return;
    column_ = 0;
    f_.cursorX = LabelGrid::kLeft;
    f_.cursorY += LabelGrid::kHeight;
    if (++row_ < LabelGrid::kRows) return;
    row_ = 0;
    full_ = true;
  }

  ReportFramework& f_;
  const ReportInput& in_;
  int column_ = 0, row_ = 0, number_ = 1;
  bool full_ = false;
  double lineSpacing_ = 0;  // of the label font, measured at the first label with a symbol
};

}  // namespace

void BuildLabelsReport(ReportFramework& f, const ReportInput& in) { LabelsBuilder(f, in).Build(); }

}  // namespace kelvara
