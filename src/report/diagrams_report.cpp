/*
 * Builds the cutting-diagram report into a ReportFramework as text boxes, lines and pictures. For
 * each active material, each used sheet with placed parts gets a scaled sheet rectangle, its parts
 * with sizes and band edges, optional cut lines, offcuts and a block of sheet figures. The print
 * style chooses the layout: style 1 adds a list box of the sheet's parts, style 2 puts two
 * diagrams on a page and ends with appendix tables, and style 3 uses landscape pages with a side
 * list of placed and unplaced parts. DrawSheet sets the scale s_ and diagram rectangle d_ before
 * every drawing step that reads them.
 */
#include "report/diagrams_report.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <map>

#include "core/number_text.h"
#include "model/extra_texts.h"
#include "core/rounding.h"
#include "report/report_format.h"
#include "report/report_tables.h"

namespace kelvara {

// Fits a length x width sheet into aw x ah and keeps its proportions. A sheet at least as long as
// it is wide fills the width first and falls back to the height. A narrower one fills the height
// first. Example: 2800 x 2070 into 500 x 300 gives s ≈ 0.1786 and h ≈ 369.6 > 300, so s becomes
// 300/2070 ≈ 0.1449 and w ≈ 405.8. A non-positive size returns the default SheetScale.
SheetScale ScaleSheet(double length, double width, double aw, double ah, bool widthCheck) {
  SheetScale r;
  if (length <= 0 || width <= 0) return r;
  if (length >= width) {
    r.w = aw;
    r.s = static_cast<float>(r.w / length);
    r.h = width * r.s;
    if (r.h > ah) {
      r.h = ah;
      r.s = static_cast<float>(ah / width);
      r.w = length * r.s;
    }
  } else {
    r.h = ah;
    r.s = static_cast<float>(ah / width);
    r.w = length * r.s;
    // Without widthCheck (style 3), a sheet wider than it is long may come out wider than aw.
    if (widthCheck && r.w > aw) {
      r.w = aw;
      r.s = static_cast<float>(aw / length);
      r.h = width * r.s;
    }
  }
  return r;
}

namespace {

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
};

// One entry of a style 3 part list.
struct ListedPart {
  int number = 0;
  float x = 0, y = 0;
  int count = 0;
  std::string note;
};

// Escapes only the three characters that would change the markup of a note placed into an HTML
// text box. Quotes pass unchanged.
std::string EscapeHtml(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else out += c;
  }
  return out;
}

// The first n characters (code points) of a UTF-8 text.
std::string CutChars(const std::string& s, long n) {
  if (n <= 0) return {};
  std::size_t i = 0;
  for (long count = 0; i < s.size(); ++i) {
    // A byte starts a code point unless its top two bits are 10. The loop stops at the start byte
    // of code point n+1, so a multi-byte character is never split. Example: "añb" with n = 2 stops
    // at byte 3 and keeps "añ".
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (count == n) break;
      ++count;
    }
  }
  return s.substr(0, i);
}

// Holds the state of one build. s_ and d_ describe the sheet being drawn. partCounts_ and listed_
// are scratch tables that the listing steps empty again after each use.
class DiagramsBuilder {
 public:
  DiagramsBuilder(ReportFramework& f, ReportInput& in) : f_(f), in_(in), o_(in.options) {}

  void Build() {
    f_.BeginBuild();
    if (f_.printStyle == 3) f_.landscape = true;
    // onPage counts the diagrams on the current page. A new page starts when it is 0, and it wraps
    // to 0 after perPage diagrams, so style 2 puts two sheets on each page.
    const int perPage = f_.printStyle == 2 ? 2 : 1;
    LayoutSlot& slot = *in_.slot;
    int onPage = 0;
    bool any = false;
    // partCounts_ is indexed directly by part number and holds one zeroed counter for each of
    // 65536 numbers.
    partCounts_.assign(65536, 0);
    for (int m = 0; m < slot.MaterialCount(); ++m) {
      if (!slot.Active(m) || slot.LayoutSheets[m].empty() || slot.LayoutDetails[m].empty()) continue;
      for (int k = 0; k < static_cast<int>(slot.LayoutSheets[m].size()); ++k) {
        const List& sheet = slot.LayoutSheets[m][k];
        if (!sheet.Used || sheet.PlacedCount == 0) continue;
        if (onPage == 0) f_.StartReportPage();
        DrawSheet(m, k, onPage);
        any = true;
        if (++onPage == perPage) onPage = 0;
      }
    }
    // The appendix gets its own portrait page, and only when at least one diagram was drawn. The
    // previous orientation is restored afterwards.
    if (f_.printStyle == 2 && any) {
      const bool was = f_.landscape;
      f_.landscape = false;
      f_.StartReportPage();
      Appendix();
      f_.landscape = was;
    }
  }

 private:
  std::string Msg(Message m) const { return f_.Msg(m); }

  // Step 2 and 4: frame boxes, the diagram's corner and room, and where its figures go.
  struct Regions {
    Rect frame;
    double cornerX = 0, cornerY = 0, aw = 0, ah = 0;
    double columnW = 0, columnH = 0;
    bool hasListBox = false;
    Rect listBox;
    double textBelowX = 0, textBelowW = 0;
    double textRightH = 0;
  };

  // Style 3 uses the whole page with the diagram from (5, 80). Style 1 gives the diagram two
  // thirds of the body, and the list box takes the rest, to the right in landscape and below in
  // portrait. Any other style gives each diagram half the body, chosen by onPage: the left or
  // right half in landscape, the top or bottom half in portrait. columnW and columnH are the room
  // of the diagram's column, which DrawSheet uses to place the figures.
  Regions LayOut(int onPage) const {
    const double P = f_.PageW, H = f_.PageH, B = f_.BodyTop;
    const bool land = f_.landscape;
    Regions r;
    if (f_.printStyle == 3) {
      r.frame = {0, 0, P, H};
      r.cornerX = 5, r.cornerY = 80;
      r.aw = P - P / 5.5, r.ah = H - 80;
      return r;
    }
    if (f_.printStyle == 1) {
      r.hasListBox = true;
      if (land) {
        r.frame = {0, B, 2 * P / 3, H};
        r.listBox = {2 * P / 3 + 5, B, P / 3 - 5, H};
        r.aw = 2 * P / 3 - 10, r.ah = H - 10;
        r.textBelowW = 2 * P / 3 - 10, r.textRightH = H - 10;
        r.columnW = 2 * P / 3, r.columnH = H;
      } else {
        r.frame = {0, B, P, 2 * H / 3};
        r.listBox = {0, B + 2 * H / 3 + 5, P, H / 3};
        r.aw = P - 10, r.ah = 2 * H / 3 - 10;
        r.textBelowW = P - 10, r.textRightH = 2 * H / 3 - 10;
        r.columnW = P, r.columnH = 2 * H / 3;
      }
      r.cornerX = 5, r.cornerY = B + 5;
      r.textBelowX = 5;
      return r;
    }
    if (land) {
      const double x0 = onPage == 0 ? 0 : P / 2;
      r.frame = {x0, B, P / 2, H};
      r.cornerX = x0 + 5, r.cornerY = B + 5;
      r.aw = P / 2 - 20, r.ah = H - 10;
      r.textBelowX = x0 + 5, r.textBelowW = P / 2 - 10, r.textRightH = H - 10;
      r.columnW = P / 2, r.columnH = H;
    } else {
      const double y0 = onPage == 0 ? B : B + H / 2;
      r.frame = {0, y0, P, H / 2};
      r.cornerX = 5, r.cornerY = y0 + 5;
      r.aw = P - 10, r.ah = H / 2 - 20;
      r.textBelowX = 5, r.textBelowW = P - 10, r.textRightH = H / 2 - 10;
      r.columnW = P, r.columnH = H / 2;
    }
    return r;
  }

  void FrameBox(const Rect& r) {
    TextBox& t = f_.NewTextBox(r.x, r.y, r.w, r.h);
    t.frameSides = kFrameAll;
    t.frameColor = kFrameGrey;
  }

  void DrawSheet(int m, int k, int onPage) {
    const List& sheet = in_.slot->LayoutSheets[m][k];
    const Regions r = LayOut(onPage);
    FrameBox(r.frame);
    if (r.hasListBox) {
      FrameBox(r.listBox);
      if (!f_.landscape) {
        // In portrait, ListLine fills the list in two columns, the second starting at PageW/2.
        // This left-framed dotted box marks where that column begins.
        TextBox& half = f_.NewTextBox(r.listBox.x + f_.PageW / 2, r.listBox.y, r.listBox.w / 2, r.listBox.h);
        half.frameSides = kFrameLeft;
        half.frameStyle = FrameStyle::Dot;
        half.frameWidth = 0.5;
      }
    }
    // Style 3 turns off the width check, so there a sheet wider than long is fitted to the height
    // alone.
    const SheetScale sc = ScaleSheet(sheet.X, sheet.Y, r.aw, r.ah, f_.printStyle != 3);
    s_ = sc.s;
    d_ = {r.cornerX, r.cornerY, sc.w, sc.h};

    Rect text;
    bool textRotated = false;
    if (f_.printStyle == 3) {
      text = {5 * f_.PageW / 6, 80, f_.PageW / 6, f_.PageH - 80};
    } else {
      const double roomRight = r.columnW - (d_.w + 10);
      const double roomBelow = r.columnH - (r.cornerY + d_.h + 10);
      // The figures go in a 150-high block below the diagram when there is at least as much room
      // below as to its right. Otherwise they go in a 150-wide rotated column to the right.
      if (roomBelow >= roomRight) {
        text = {r.textBelowX, d_.y + d_.h + 5, r.textBelowW, 150};
      } else {
        text = {d_.x + d_.w + 5, d_.y, 150, r.textRightH};
        textRotated = true;
      }
    }

    // These steps read s_ and d_, which must be set first.
    DrawSheetBox(sheet);
    DrawEdgeCoordinates(m, k, sheet);
    if (in_.showCutLines) DrawCutLines(sheet);
    SheetFigures(m, k, sheet, text, textRotated);
    if (r.hasListBox) ListBox(m, k, sheet, r.listBox);
    DrawParts(m, k);
    DrawOffcuts(m, k);
    if (f_.printStyle == 3) PartLists(m, text);
  }

  void DrawSheetBox(const List& sheet) {
    {
      TextBox& t = f_.NewTextBox(d_.x, d_.y, d_.w, d_.h);
      t.fill = kSheetFill;
      t.frameSides = kFrameAll;
      t.frameWidth = 0.5;
    }
    {
      TextBox& t = f_.NewTextBox(d_.x, d_.y + d_.h, d_.w, 20, SheetLen(o_, sheet.X));
      t.font.size = 6;
      t.hAlign = HAlign::Right;
    }
    // The width label sits at the top of the right edge when PartsLocation is 1, and at its bottom
    // otherwise.
    const double top = o_.PartsLocation == 1 ? d_.y : d_.y + d_.h - 20;
    TextBox& t = f_.NewTextBox(d_.x + d_.w, top, 30, d_.h, SheetLen(o_, sheet.Y));
    t.font.size = 6;
    t.rotated = true;
    t.hAlign = HAlign::Right;
  }

  template <typename Fn>
  void ForPartsOnSheet(int m, int k, Fn fn) {
    const int num = in_.slot->LayoutSheets[m][k].Num;
    for (Detail& d : in_.slot->LayoutDetails[m])
      if (d.Placed && d.Sheet == k && d.Num == num) fn(d);
  }

  // Labels the edges of the diagram with part positions. A part whose left edge lies on the left
  // trim gets its y coordinate beside the left edge. With PartsLocation 1 that coordinate is
  // measured from the bottom, as sheet.Y - PosY.
  void DrawEdgeCoordinates(int m, int k, const List& sheet) {
    const bool bottomUp = o_.PartsLocation == 1;
    ForPartsOnSheet(m, k, [&](const Detail& d) {
      if (IsZero3(d.PosX - sheet.TL)) {
        TextBox& t = f_.NewTextBox(d_.x - 50, d_.y + d.PosY * s_, 50, 50,
                                   SheetLen(o_, bottomUp ? sheet.Y - d.PosY : d.PosY));
        Coordinate(t);
        t.rotated = true;
        t.hAlign = HAlign::Right;
        t.vAlign = VAlign::Bottom;
      }
      // The x coordinate goes above the diagram for parts on the top trim. With bottom-up
      // positions it goes below the diagram for parts whose bottom edge, PosY + H(), reaches Y -
      // TB.
      if (!bottomUp && IsZero3(d.PosY - sheet.TT)) {
        Coordinate(f_.NewTextBox(d_.x + d.PosX * s_ - 5, d_.y - 12, 50, 12, SheetLen(o_, d.PosX)));
      } else if (bottomUp && IsZero3(sheet.Y - d.PosY - d.H() - sheet.TB)) {
        Coordinate(f_.NewTextBox(d_.x + d.PosX * s_ - 5, d_.y + d_.h, 50, 12, SheetLen(o_, d.PosX)));
      }
    });
  }

  static void Coordinate(TextBox& t) {
    t.font.size = 7;
    t.font.color = kGrey;
    t.wordWrap = false;
  }

  void Line(double x, double y, double w, double h, ReportColor color, FrameStyle style, double width) {
    ReportLine& l = f_.NewLine();
    l.left = x, l.top = y, l.width = w, l.height = h;
    l.color = color;
    l.style = style;
    l.lineWidth = width;
  }

  // Each cut rectangle is drawn dotted only on the sides its flags name, with sheet units scaled
  // by s_.
  void DrawCutLines(const List& sheet) {
    for (const CutLine& c : sheet.Cuts) {
      const double x = d_.x + c.X * s_, y = d_.y + c.Y * s_;
      if (c.SideL) Line(x, y, 0, c.H * s_, kBlack, FrameStyle::Dot, 1);
      if (c.SideT) Line(x, y, c.W * s_, 0, kBlack, FrameStyle::Dot, 1);
      if (c.SideR) Line(d_.x + (c.X + c.W) * s_, y, 0, c.H * s_, kBlack, FrameStyle::Dot, 1);
      if (c.SideB) Line(x, d_.y + (c.Y + c.H) * s_, c.W * s_, 0, kBlack, FrameStyle::Dot, 1);
    }
  }

  std::string Labelled(Message m, const std::string& value) const { return Msg(m) + ": " + value; }

  void SheetFigures(int m, int k, const List& sheet, const Rect& text, bool rotated) {
    const std::string head = Labelled(Message::SheetNo, std::to_string(sheet.NC)) + " (" + std::to_string(k + 1) +
                             ")  " + Labelled(Message::QuantityOfCopies, std::to_string(sheet.Copies)) + "  " +
                             Labelled(Message::Material, in_.MaterialName(m)) + "  ";
    const std::string area = Labelled(Message::AreaOfSheet, SheetArea(o_, sheet.Area)) + " " + o_.SheetsAreaUnit;
    const std::string waste = Labelled(Message::Waste, SheetArea(o_, sheet.FreeArea)) + " (" +
                              PercentText(sheet.FreeArea, sheet.Area) + "%)";
    const std::string offcuts = Msg(Message::MarkedOffcuts) + SheetArea(o_, sheet.OffcutArea) + " (" +
                                PercentText(sheet.OffcutArea, sheet.Area) + "%)";
    const std::string cut = Labelled(Message::CutLength, SheetLen(o_, sheet.CutLength)) + " " + o_.SheetsLinearUnit;
    const std::string parts = Msg(Message::QuantityOfParts) + std::to_string(sheet.PlacedCount);
    const std::string note = Labelled(Message::Notes, sheet.Note);
    // Style 3 shows the net size (sheet less its trims) and the saw width in one box across the
    // top of the page, then returns. "\r" breaks the text into two lines.
    if (f_.printStyle == 3) {
      const std::string size = Labelled(Message::Size, SheetLen(o_, sheet.X - sheet.TL - sheet.TR) + " x " +
                                                           SheetLen(o_, sheet.Y - sheet.TT - sheet.TB)) +
                               " " + o_.SheetsLinearUnit;
      TextBox& t = f_.NewTextBox(10, 40, f_.PageW - 10, 30,
                                 head + size + "   " + Labelled(Message::CommonSawWidth, FormatFixed(in_.KW(m), 2)) +
                                     " " + o_.UnitsName + "  " + note + "\r" + area + "  " + waste + "  " + offcuts +
                                     "  " + cut + "  " + parts);
      t.font.size = 9;
      return;
    }
    std::string trims;
    // Trims are listed only when at least one is nonzero. In that case the size shown is the gross
    // sheet size.
    if (!IsZero3(sheet.TL + sheet.TT + sheet.TR + sheet.TB))
      trims = Labelled(Message::LeftTrim, SheetLen(o_, sheet.TL)) + ", " +
              Labelled(Message::TopTrim, SheetLen(o_, sheet.TT)) + ", " +
              Labelled(Message::RightTrim, SheetLen(o_, sheet.TR)) + ", " +
              Labelled(Message::BottomTrim, SheetLen(o_, sheet.TB));
    const std::string size =
        Labelled(Message::Size, SheetLen(o_, sheet.X) + " x " + SheetLen(o_, sheet.Y)) + " " + o_.SheetsLinearUnit;
    const std::string all = head + size + "\r" + trims + "  " + area + "  " + parts + "  " + waste + "  " + offcuts +
                            "  " + cut + "  " + note;
    // The rotated block to the right loses 5 from its height. The block below loses 5 from its
    // width and 50 from its height.
    TextBox& t = rotated ? f_.NewTextBox(text.x, text.y, text.w, text.h - 5, all)
                         : f_.NewTextBox(text.x, text.y, text.w - 5, text.h - 50, all);
    t.font.size = 8;
    t.rotated = rotated;
  }

  // Style 1: the list of parts, offcuts and band types of the sheet.
  struct Flow {
    double x = 0, y = 0;
    int column = 0;
  };

  // In landscape, each entry takes a new 20-high line. In portrait, entries alternate between two
  // columns and move down only after the second. Example: entries 1 and 2 share a row at box.x + 5
  // and PageW/2 further right, and entry 3 starts the next row.
  void ListLine(Flow& c, const Rect& box, const std::string& text, double indent = 0) {
    const double w = (f_.landscape ? box.w - 10 : f_.PageW / 2 - 10) - indent;
    TextBox& t = f_.NewTextBox(c.x + indent, c.y, w, 20, text);
    t.font.size = 10;
    t.vAlign = VAlign::Center;
    t.wordWrap = false;
    if (f_.landscape) {
      c.y += 20;
    } else if (c.column == 0) {
      c.x += f_.PageW / 2;
      c.column = 1;
    } else {
      c.x = box.x + 5;
      c.column = 0;
      c.y += 20;
    }
  }

  void ListHeading(Flow& c, const Rect& box, const std::string& text) {
    double w = box.w - 10;
    if (f_.landscape) {
      c.y += 10;
    } else {
      // A half-filled portrait row is ended first, so the heading always starts a fresh row in the
      // left column.
      if (c.column == 1) c.y += 20;
      c.x = box.x + 5;
      c.column = 0;
      w = f_.PageW / 2 - 10;
    }
    TextBox& t = f_.NewTextBox(c.x, c.y, w, 20, text);
    t.font.size = 10;
    t.font.bold = true;
    c.y += 20;
  }

  void ListBox(int m, int k, const List& sheet, const Rect& box) {
    Flow c{box.x + 5, box.y + 20, 0};
    {
      TextBox& t = f_.NewTextBox(box.x + 5, box.y, box.w, box.h, Msg(Message::PartsTitle));
      t.font.size = 10;
      t.font.bold = true;
    }
    std::vector<int> numbers;
    // The first pass counts the details of each part number on the sheet and records each number
    // once.
    ForPartsOnSheet(m, k, [&](const Detail& d) {
      if (partCounts_[d.NC]++ == 0) numbers.push_back(d.NC);
    });
    // The second pass prints a number at its first detail and then zeroes its counter, so later
    // details of the same number print nothing. Example: 3 details on a sheet with 4 copies print
    // "3 (12)". The product is computed in long long.
    ForPartsOnSheet(m, k, [&](const Detail& d) {
      const int count = partCounts_[d.NC];
      if (count == 0) return;
      ListLine(c, box,
               Msg(Message::No) + std::to_string(d.NC) + " " + PartsLen(o_, d.X) + "x" + PartsLen(o_, d.Y) + " " +
                   Msg(Message::QuantityTitle) + ": " + std::to_string(count) + " (" +
                   std::to_string(static_cast<long long>(count) * sheet.Copies) + ")" + "  " + d.Note);
      partCounts_[d.NC] = 0;
    });
    // Leaves every counter zero, which the next sheet's counting relies on.
    for (int n : numbers) partCounts_[n] = 0;

    bool heading = false;
    for (const RestM& r : in_.slot->OffcutLists) {
      if (r.Sheet != k || r.Num != sheet.Num) continue;
      if (!heading) ListHeading(c, box, Msg(Message::Offcuts));
      heading = true;
      ListLine(c, box,
               Msg(Message::No) + r.Name + "   " + PartsLen(o_, r.W) + "x" + PartsLen(o_, r.H) + "  (" +
                   std::to_string(sheet.Copies) + ")");
    }
    if (f_.legend.Empty()) return;
    ListHeading(c, box, Msg(Message::BandType));
    for (int i = 0; i < EdgeBandLegend::kSlots; ++i) {
      const std::string& name = f_.legend.Name(i);
      if (name.empty()) continue;
      // Each band type gets a 50-wide sample line in its legend style, and its name is indented by
      // the same 50.
      Line(c.x, c.y + 10, 50, 0, kGrey, f_.legend.StyleOf(name), 2);
      ListLine(c, box, " -  " + name, 50);
    }
  }

  // Tries the sizes from `from` down to `to` until the text fits maxW x maxH; the last size
  // tried stays. True when one fitted.
  static bool FitText(TextBox& t, int from, int to, double maxW, double maxH) {
    for (int size = from; size >= to; --size) {
      t.font.size = size;
      const TextExtent e = MeasureText(t.text, t.font);
      if (e.width <= maxW && e.height <= maxH) return true;
    }
    return false;
  }

  void DrawParts(int m, int k) {
    ForPartsOnSheet(m, k, [&](const Detail& d) { DrawPart(d); });
  }

  void DrawPart(const Detail& d) {
    const bool rot = d.Rotated != 0;
    // A turned part swaps its entered sizes, so the box matches the part as placed.
    const Rect box{d_.x + d.PosX * s_, d_.y + d.PosY * s_, (rot ? d.Y : d.X) * s_, (rot ? d.X : d.Y) * s_};
    // Parts with PD 'A' and a nonzero Fold get their drawn outline beneath the box, and the box is
    // left unfilled.
    const bool acad = d.PD == 'A' && d.Fold != 0;
    if (acad) DrawOutline(d, box);
    const std::string number = std::to_string(d.NC);
    std::size_t partBox = 0;
    {
      TextBox& t = f_.NewTextBox(box.x, box.y, box.w, box.h, number);
      t.frameSides = kFrameAll;
      t.frameWidth = 0.5;
      t.fill = acad ? kNoColor : kWhite;
      t.hAlign = HAlign::Center;
      t.vAlign = VAlign::Center;
      t.rotated = rot;
      t.html = true;
      // The number box is kept as an index into the page's objects and is looked up again after
      // more objects are added.
      partBox = f_.CurrentPage().objects.size() - 1;
    }
    // A runs along the top of the part as it was entered and B down its left side; a turned
    // part turns its texts with it, so that each size stays beside the edge it measures.
    const std::string a = PartsLen(o_, d.X), b = PartsLen(o_, d.Y);
    const double along = rot ? box.h : box.w, across = rot ? box.w : box.h;
    ReportFont font = std::get<TextBox>(f_.CurrentPage().objects[partBox]).font;
    int fitted = 0;
    // Tries sizes 12 down to 7. A fits when the edge it runs along holds A's width plus B's height
    // plus 2, and the same test applies across the part for B. Example: a 100 x 50 box whose texts
    // measure 30 x 10 fits, since 100 ≥ 42 and 50 ≥ 42.
    for (int size = 12; size >= 7 && !fitted; --size) {
      font.size = size;
      const TextExtent ea = MeasureText(a, font), eb = MeasureText(b, font);
      if (along >= ea.width + eb.height + 2 && across >= eb.width + ea.height + 2) fitted = size;
    }
    // On a fit, the number shrinks to the same size. A is centred at the top and B turned along
    // the left side. For a turned part, A is turned instead and B sits at the bottom.
    if (fitted) {
      std::get<TextBox>(f_.CurrentPage().objects[partBox]).font.size = fitted;
      TextBox& ta = f_.NewTextBox(box.x, box.y, box.w, box.h, a);
      ta.font.size = fitted;
      ta.hAlign = HAlign::Center;
      ta.rotated = rot;
      ta.wordWrap = false;
      TextBox& tb = f_.NewTextBox(box.x, box.y, box.w, box.h, b);
      tb.font.size = fitted;
      tb.hAlign = HAlign::Center;
      tb.wordWrap = false;
      if (rot) tb.vAlign = VAlign::Bottom;
      else tb.rotated = true;
    } else {
      // Otherwise the number and both sizes share one line from size 18 to 7. Failing that, the
      // number alone is tried from 14 down to 4.
      TextBox& t = std::get<TextBox>(f_.CurrentPage().objects[partBox]);
      t.text = number + "(" + a + "x" + b + ")";
      t.wordWrap = false;
      if (!FitText(t, 18, 7, d.X * s_ - 2, d.Y * s_ - 2)) {
        t.text = number;
        FitText(t, 14, 4, d.X * s_ - 2, d.Y * s_ - 2);
      }
    }
    // For style 3, each placed part number is recorded once, with count 0, for PartLists.
    if (f_.printStyle == 3 && !listed_.count(d.NC)) listed_[d.NC] = {d.NC, d.X, d.Y, 0, d.Note};
    DrawBands(d, box);
    if (!Trim(d.Note).empty()) {
      TextBox& t = f_.NewTextBox(box.x, box.y, box.w, box.h, d.Note);
      t.font.size = 7;
      t.font.color = kGrey;
      t.vAlign = VAlign::Bottom;
      t.wordWrap = false;
      // The note is turned when the box is taller than wide.
      t.rotated = box.h > box.w;
    }
  }

  void DrawBands(const Detail& d, const Rect& b) {
    enum Edge { kL, kT, kR, kB };
    const bool rot = d.Rotated != 0;
    const struct {
      std::uint8_t flag;
      const std::string* name;
      Edge plain, turned;
    } sides[] = {{d.EL, &d.NameEL, kL, kB}, {d.ET, &d.NameET, kT, kL}, {d.ER, &d.NameER, kR, kT}, {d.EB, &d.NameEB, kB, kR}};
    for (const auto& side : sides) {
      if (!side.flag || Trim(*side.name).empty()) continue;
      const FrameStyle style = f_.legend.StyleOf(*side.name);
      switch (rot ? side.turned : side.plain) {
        case kL: Line(b.x + 3, b.y + 3, 0, b.h - 6, kGrey, style, 1); break;
        case kT: Line(b.x + 3, b.y + 3, b.w - 6, 0, kGrey, style, 1); break;
        case kR: Line(b.x + b.w - 3, b.y + 3, 0, b.h - 6, kGrey, style, 1); break;
        case kB: Line(b.x + 3, b.y + b.h - 3, b.w - 6, 0, kGrey, style, 1); break;
      }
    }
  }

  // The outline of an AutoCAD part, drawn grey into a picture over the part's box.
  void DrawOutline(const Detail& d, const Rect& box) {
    // The picture matches the part box, rounded and at least 1 x 1.
    const int bw = std::max(1, static_cast<int>(std::lround(box.w)));
    const int bh = std::max(1, static_cast<int>(std::lround(box.h)));
    QImage image(bw, bh, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // The shape of the part is made of the records whose Id equals Fold, in list order.
    std::vector<const ShapeRecord*> records;
    for (const ShapeRecord& r : in_.shapeList)
      if (r.Id == d.Fold) records.push_back(&r);
    {
      QPainter p(&image);
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(QPen(QColor(128, 128, 128)));
      const double indent = d.SetZ ? o_.IndentValue : 0;
      auto map = [&](double px, double py) {
        // Adds the indent when SetZ is set, scales by s_, and flips y into picture rows from the
        // bottom.
        return QPointF(std::lround((px + indent) * s_), bh - std::lround((py + indent) * s_));
      };
      const bool rot = d.Rotated != 0;
      // The first record is skipped. A turned part draws the records after its first 'R'. Drawing
      // stops at 'R' for an unturned part and at 'E' for a turned one.
      std::size_t i = 1;
      if (rot) {
        while (i < records.size() && records[i]->Kind != 'R') ++i;
        ++i;
      }
      for (; i < records.size(); ++i) {
        const ShapeRecord& r = *records[i];
        if ((!rot && r.Kind == 'R') || (rot && r.Kind == 'E')) break;
        // Kind '1' is a line. Kinds '2' and '3' are arcs, and '2' runs from its second end point
        // to its first.
        if (r.Kind == '1') {
          p.drawLine(map(r.X1, r.Y1), map(r.X2, r.Y2));
        } else if (r.Kind == '2' || r.Kind == '3') {
          const QPointF c = map(r.CX, r.CY);
          const double rad = r.Radius * s_;
          const QRectF circle(c.x() - rad, c.y() - rad, 2 * rad, 2 * rad);
          const QPointF from = r.Kind == '2' ? map(r.X2, r.Y2) : map(r.X1, r.Y1);
          const QPointF to = r.Kind == '2' ? map(r.X1, r.Y1) : map(r.X2, r.Y2);
          // Counter-clockwise on the picture, whose y runs down.
          const double a0 = std::atan2(c.y() - from.y(), from.x() - c.x()) * 180 / M_PI;
          double a1 = std::atan2(c.y() - to.y(), to.x() - c.x()) * 180 / M_PI;
          double span = a1 - a0;
          while (span <= 0) span += 360;
          // drawArc takes sixteenths of a degree, so a 90° span is passed as 1440.
          p.drawArc(circle, static_cast<int>(std::lround(a0 * 16)), static_cast<int>(std::lround(span * 16)));
        }
      }
    }
    ReportPicture& pic = f_.NewPicture();
    pic.left = box.x, pic.top = box.y, pic.width = bw, pic.height = bh;
    pic.image = std::move(image);
  }

  // Each offcut of the sheet is a double-framed white box with its name and size. Its text shrinks
  // like a part label, and falls back to the name alone when it still does not fit.
  void DrawOffcuts(int m, int k) {
    const int num = in_.slot->LayoutSheets[m][k].Num;
    for (const RestM& r : in_.slot->OffcutLists) {
      if (r.Sheet != k || r.Num != num) continue;
      TextBox& t = f_.NewTextBox(d_.x + r.PosX * s_, d_.y + r.PosY * s_, r.W * s_, r.H * s_,
                                 r.Name + "(" + PartsLen(o_, r.W) + "x" + PartsLen(o_, r.H) + ")");
      t.frameSides = kFrameAll;
      t.frameStyle = FrameStyle::Double;
      t.fill = kWhite;
      t.font.color = kGrey;
      t.hAlign = HAlign::Center;
      t.vAlign = VAlign::Center;
      t.wordWrap = false;
      if (!FitText(t, 18, 7, r.W * s_ - 2, r.H * s_ - 2)) {
        t.text = r.Name;
        FitText(t, 14, 4, r.W * s_ - 2, r.H * s_ - 2);
      }
    }
  }

  std::string ListEntry(const ListedPart& p) const {
    return "\u2116 " + std::to_string(p.number) + " [" + PartsLen(o_, p.x) + "x" + PartsLen(o_, p.y) + "]";
  }

  // Builds one HTML block with the placed parts gathered by DrawPart, then the material's unplaced
  // parts with their counts. Every line is cut to text.w - 10 code points. listed_ is emptied
  // after each section, so the next sheet starts empty.
  void PartLists(int m, const Rect& text) {
    const long cut = std::lround(text.w) - 10;
    std::string lines;
    auto add = [&](const std::string& line) {
      if (!lines.empty()) lines += '\n';
      lines += CutChars(line, cut);
    };
    if (!listed_.empty()) {
      add("<u>" + Msg(Message::PartsTitle) + "</u>");
      for (const auto& [n, p] : listed_) add(ListEntry(p) + " <font color=silver>" + EscapeHtml(p.note) + "</font>");
      add("");
    }
    listed_.clear();
    for (const Detail& d : in_.slot->LayoutDetails[m]) {
      if (d.Placed) continue;
      // The first detail of a number supplies the figures, and every unplaced detail adds one to
      // count. Example: three unplaced details numbered 7 give one line ending "- 3".
      auto [it, fresh] = listed_.try_emplace(d.NC, ListedPart{d.NC, d.X, d.Y, 0, d.Note});
      ++it->second.count;
    }
    if (!listed_.empty()) {
      add("<u>" + std::string(ExtraTextOf(ExtraText::UnplacedHeading, f_.messages().language())) + "</u>");
      for (const auto& [n, p] : listed_)
        add(ListEntry(p) + " - " + std::to_string(p.count) + " <font color=silver>" + EscapeHtml(p.note) + "</font>");
    }
    listed_.clear();
    TextBox& t = f_.NewTextBox(text.x + 5, text.y + 5, text.w - 10, text.h - 10, lines);
    t.font.name = "Arial";
    t.font.size = 8;
    t.html = true;
    t.wordWrap = false;
  }

  // Style 2: tables of the parts, offcuts and band types after the diagrams.
  void Appendix() {
    // Tables start at the left of the body top of the new page.
    LayoutSlot& slot = *in_.slot;
    f_.cursorX = 5;
    f_.cursorY = f_.BodyTop;
    struct Row {
      int material = -1;
      std::string note;
      float x = 0, y = 0;
      int copies = 0, placed = 0;
    };
    std::map<int, Row> rows;
    for (int m = 0; m < slot.MaterialCount(); ++m) {
      auto& parts = slot.LayoutDetails[m];
      // Sorts each material's details by number in place, inside the slot, which is why in_ is not
      // const.
      if (!parts.empty()) SortDetails(parts, 0, static_cast<int>(parts.size()) - 1, kKeyNC);
      for (const Detail& d : parts) {
        // rows is keyed by number, so the table comes out in ascending order. The first detail of
        // a number sets its material, note and sizes. copies counts every detail and placed only
        // the placed ones: a number with 4 details, 3 of them placed, shows 4 and 3.
        Row& r = rows[d.NC];
        if (r.material < 0) r = {m, d.Note, d.X, d.Y, 0, 0};
        ++r.copies;
        if (d.Placed) ++r.placed;
      }
    }
    TableWriter table(f_, kSilver);
    table.Heading(Msg(Message::PartsTitle), f_.PageW / 2);
    table.Row(40, {{75, Msg(Message::NoInTable)},
                   {85, Msg(Message::NameOfMaterial)},
                   {100, Msg(Message::Size)},
                   {85, Msg(Message::QuantityTitle)},
                   {85, Msg(Message::Placed)},
                   {100, Msg(Message::Notes)}});
    for (const auto& [n, r] : rows)
      table.Row(20, {{75, std::to_string(n)},
                     {85, in_.MaterialName(r.material), HAlign::Left, false},
                     {100, PartsLen(o_, r.x) + " x " + PartsLen(o_, r.y)},
                     {85, std::to_string(r.copies)},
                     {85, std::to_string(r.placed)},
                     {100, r.note, HAlign::Left, false}});
    if (!slot.OffcutLists.empty()) {
      f_.cursorY += 10;
      table.Heading(Msg(Message::Offcuts), f_.PageW / 2);
      table.Row(20, {{195, Msg(Message::NameOfMaterial)}, {130, Msg(Message::Size)}, {205, Msg(Message::Notes)}});
      // An offcut's material name is looked up by its Num.
      for (const RestM& r : slot.OffcutLists)
        table.Row(20, {{195, in_.MaterialName(r.Num), HAlign::Left},
                       {130, PartsLen(o_, r.W) + " x " + PartsLen(o_, r.H)},
                       {205, r.Name, HAlign::Left}});
    }
    if (!f_.legend.Empty()) {
      f_.cursorY += 10;
      table.Heading(Msg(Message::BandType), f_.PageW / 2);
      for (int i = 0; i < EdgeBandLegend::kSlots; ++i) {
        const std::string& name = f_.legend.Name(i);
        if (name.empty()) continue;
        Line(5, f_.cursorY + 10, 200, 0, kGrey, f_.legend.StyleOf(name), 2);
        TextBox& t = f_.NewTextBox(210, f_.cursorY, 200, 20, "   -    " + name);
        t.font.size = 10;
        t.vAlign = VAlign::Center;
        f_.cursorY += 20;
        f_.EnsureRoom();
      }
    }
  }

  // The framework and input are referenced for the builder's lifetime.
  ReportFramework& f_;
  ReportInput& in_;
  const Options& o_;
  float s_ = 0;  // scale of the sheet being drawn
  Rect d_;       // its diagram rectangle
  std::vector<int> partCounts_;         // per part number, copies on the sheet being listed
  std::map<int, ListedPart> listed_;    // style 3 list, by part number
};

}  // namespace

void BuildDiagramsReport(ReportFramework& f, ReportInput& in) {
  // Without a layout slot, the report is left untouched, not even begun.
  if (!in.slot) return;
  DiagramsBuilder(f, in).Build();
}

}  // namespace kelvara
