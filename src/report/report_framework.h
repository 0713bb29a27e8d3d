#pragma once
// The small layout framework every report builder shares: pages started and framed from the
// page setup, text boxes with the print font, lines and pictures, the vertical cursor and the
// edge band legend.
#include <array>
#include <string>

#include "engine/layout_model.h"
#include "model/messages.h"
#include "model/options.h"
#include "report/report_document.h"

namespace kelvara {

enum class ReportKind { Summary = 0, Diagrams = 1, Labels = 2, Storehouse = 3, Distance = 4 };

// Page size and margins in hundredths of a millimetre; margins may be set from 500 to 2000.
struct PageSetup {
  int PageWidth = 21000, PageHeight = 29700;
  int MarginLeft = 1000, MarginTop = 1000, MarginRight = 1000, MarginBottom = 1000;
  static constexpr int kMinMargin = 500, kMaxMargin = 2000;
  bool operator==(const PageSetup&) const = default;
};
PageSetup PageSetupOf(const Options& o);
void StorePageSetup(const PageSetup& p, Options& o);

// The print font: its name and size reach every text box; style and colour are not used.
struct PrintFont {
  std::string name = "Arial";
  double size = 8;  // points (a height of 11 pixels)
};

// Distinct edge band names of a layout with their legend numbers "1".."6".
class EdgeBandLegend {
 public:
  static constexpr int kSlots = 6;
  void Clear();
  // Clears LabelMark of every part copy of the active materials, then takes the band names of
  // the placed parts in material and array order, left, top, right, bottom; names are compared
  // as stored, "-" is skipped, names past the sixth are dropped.
  void Fill(LayoutSlot& slot);
  // 1..6 for a name in the legend, 0 otherwise.
  int NumberOf(const std::string& name) const;
  // The line style of a band: its legend number in the style order, solid for names not in it.
  FrameStyle StyleOf(const std::string& name) const;
  bool Empty() const;
  const std::string& Name(int slot) const { return names_[slot]; }

 private:
  std::array<std::string, kSlots> names_;
};

// "Page" + " " + n + " of " + count, from the message table.
std::string PageStatusText(const MessageTable& messages, int page, int count);

// Width and height of one line of text in report units.
struct TextExtent {
  double width = 0, height = 0;
  double lineSpacing = 0;  // from the top of one line to the top of the next
};
TextExtent MeasureText(const std::string& text, const ReportFont& font);

class ReportFramework {
 public:
  ReportFramework(ReportDocument& doc, const MessageTable& messages) : doc_(doc), messages_(messages) {}

  // Settings the window or command line gives before a build.
  ReportKind kind = ReportKind::Diagrams;
  int printStyle = 1;     // 1, 2 or 3
  bool landscape = false; // the printer's orientation, taken by new pages
  PageSetup pageSetup;
  PrintFont printFont;
  std::string headline;   // the "Headline" of the layout diagrams page
  std::string printedAt;  // date and time of the page header
  EdgeBandLegend legend;

  // Layout state.
  double PageW = 0, PageH = 0, BodyTop = 0, HeaderTop = 0;
  double cursorX = 0, cursorY = 0;
  int pageNumber = 0;
  int objectCounter = 0;

  const MessageTable& messages() const { return messages_; }
  std::string Msg(Message m) const { return messages_.Msg(m); }

  // Object counter and page number to 0, pages cleared.
  void BeginBuild();
  // A new framed page with its header line, page number and report heading.
  ReportPage& StartReportPage();
  ReportPage& CurrentPage() { return doc_.pages.back(); }
  // A text box with the print font on the current page. The reference holds until the next
  // object is created.
  TextBox& NewTextBox();
  TextBox& NewTextBox(double left, double top, double width, double height, std::string text = {});
  ReportLine& NewLine();
  ReportPicture& NewPicture();
  // A new page with the cursor at (5, BodyTop) when fewer than 40 units are left.
  void EnsureRoom();
  // The title of the page header by report kind.
  std::string ReportTitle() const;

 private:
  // An object on the current page named by the prefix and the object counter.
  template <class T>
  T& Add(const char* prefix) {
    T object;
    object.name = prefix + std::to_string(objectCounter++);
    return std::get<T>(CurrentPage().objects.emplace_back(std::move(object)));
  }

  ReportDocument& doc_;
  const MessageTable& messages_;
};

}  // namespace kelvara
