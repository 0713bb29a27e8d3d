#pragma once
// A prepared report: pages of named text boxes, lines and pictures, in report units of 96 per
// inch, positioned relative to the top left corner of the page's margins.
#include <QImage>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace kelvara {

inline constexpr double kUnitsPerMm = 3.77953;  // report units (1/96 inch) per millimetre

enum class HAlign : std::uint8_t { Left, Center, Right };
enum class VAlign : std::uint8_t { Top, Center, Bottom };
// Frame and line styles in the order the edge band legend numbers them.
enum class FrameStyle : std::uint8_t { Solid, Dash, Dot, DashDot, DashDotDot, Double };

// Sides of a frame.
enum FrameSide : std::uint8_t { kFrameLeft = 1, kFrameTop = 2, kFrameRight = 4, kFrameBottom = 8, kFrameAll = 15 };

// 0xAARRGGBB; alpha 0 is no colour (no fill).
using ReportColor = std::uint32_t;
inline constexpr ReportColor kNoColor = 0;
constexpr ReportColor Rgb(int r, int g, int b) {
  return 0xFF000000u | (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
         static_cast<std::uint32_t>(b);
}
inline constexpr ReportColor kBlack = Rgb(0, 0, 0);
inline constexpr ReportColor kWhite = Rgb(255, 255, 255);
inline constexpr ReportColor kFrameGrey = Rgb(216, 216, 216);
inline constexpr ReportColor kSheetFill = Rgb(238, 238, 238);
inline constexpr ReportColor kSilver = Rgb(192, 192, 192);
inline constexpr ReportColor kGrey = Rgb(128, 128, 128);

struct ReportFont {
  std::string name = "Arial";
  double size = 10;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  ReportColor color = kBlack;
  bool operator==(const ReportFont&) const = default;
};

// A box's text is drawn this far inside it.
inline constexpr double kTextInsetX = 2, kTextInsetY = 1;

struct TextBox {
  std::string name;
  double left = 0, top = 0, width = 0, height = 0;
  std::string text;  // UTF-8; "\r" or "\n" break lines
  ReportFont font;
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  bool rotated = false;   // 90 degrees: the text runs upwards
  bool wordWrap = true;
  bool html = false;      // <u>, <b>, <i>, <font color=...> and <br> in the text
  std::uint8_t frameSides = 0;
  FrameStyle frameStyle = FrameStyle::Solid;
  double frameWidth = 1;
  ReportColor frameColor = kBlack;
  ReportColor fill = kNoColor;
  bool operator==(const TextBox&) const = default;
};

// A straight line from (left, top) over (width, height); one of them is 0 for the lines the
// builders draw.
struct ReportLine {
  std::string name;
  double left = 0, top = 0, width = 0, height = 0;
  ReportColor color = kBlack;
  FrameStyle style = FrameStyle::Solid;
  double lineWidth = 1;
  bool operator==(const ReportLine&) const = default;
};

struct ReportPicture {
  std::string name;
  double left = 0, top = 0, width = 0, height = 0;
  QImage image;  // stretched over the bounds
  bool operator==(const ReportPicture& o) const {
    return name == o.name && left == o.left && top == o.top && width == o.width && height == o.height &&
           image == o.image;
  }
};

using ReportObject = std::variant<TextBox, ReportLine, ReportPicture>;

struct ReportPage {
  std::string name;
  double width = 0, height = 0;  // report units
  double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;  // millimetres
  bool landscape = false;
  std::vector<ReportObject> objects;  // in drawing order: later objects lie on top
  bool operator==(const ReportPage&) const = default;
  double OriginX() const { return marginLeft * kUnitsPerMm; }
  double OriginY() const { return marginTop * kUnitsPerMm; }
};

struct ReportDocument {
  std::vector<ReportPage> pages;
  bool operator==(const ReportDocument&) const = default;
  int PageCount() const { return static_cast<int>(pages.size()); }
  void Clear() { pages.clear(); }
};

// The text boxes of a page, in order (tests and exports).
std::vector<const TextBox*> TextBoxes(const ReportPage& page);
// The text without HTML tags, with "&lt;", "&gt;", "&amp;" and "&nbsp;" decoded.
std::string PlainText(const TextBox& box);

}  // namespace kelvara
