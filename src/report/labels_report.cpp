#include "report/labels_report.h"

#include "core/number_text.h"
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
              PartsLen(o, d.X) + "x" + PartsLen(o, d.Y) + ")\n " + in_.MaterialName(d.Num) + "\n " + Trim(d.Note));
      }
    }
    if (slot.OffcutLists.empty()) return;
    StartGrid();
    for (const RestM& r : slot.OffcutLists)
      for (int k = 0; k < r.Copies; ++k)
        Label(" " + Trim(r.Name) + " - " + std::to_string(number_) + " (" + FormatShortest(r.W) + "x" +
              FormatShortest(r.H) + ")\n " + in_.MaterialName(r.Num));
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

  void Label(const std::string& text) {
    // A page is started only when a label is to go on it, so a full last page is not followed
    // by an empty one.
    if (full_) {
      f_.StartReportPage();
      f_.cursorY = f_.BodyTop;
      full_ = false;
    }
    TextBox& t = f_.NewTextBox(f_.cursorX, f_.cursorY, LabelGrid::kWidth, LabelGrid::kHeight, text);
    t.font.size = 10;
    t.frameSides = kFrameAll;
    t.hAlign = HAlign::Center;
    t.vAlign = VAlign::Center;
    ++number_;
    Advance();
  }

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
};

}  // namespace

void BuildLabelsReport(ReportFramework& f, const ReportInput& in) { LabelsBuilder(f, in).Build(); }

}  // namespace kelvara
