/*
 * Turns a prepared ReportDocument into four file formats. The HTML export places every box, line
 * and picture absolutely at its report coordinates plus the page's margin origin, so one CSS pixel
 * is one report unit. The RTF and both spreadsheet exports keep only text, arranged on the row and
 * column grid that GridOf derives from each page. CellsOf merges boxes sharing a grid cell.
 * IsNumber and DecimalsOf decide whether a cell is written as a number and with which of the seven
 * number formats prepared up front. Only ExportXlsx writes to a file itself, and it reports
 * failure through its error argument.
 */
#include "report/report_exports.h"

#include <xlsxwriter.h>

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <cstdio>
#include <map>

#include "core/number_text.h"
#include "report/report_grid.h"

namespace kelvara {
namespace {

std::string Px(double v) { return FormatRounded(v, 2) + "px"; }

// Drops the alpha byte and gives six hex digits. For example, kFrameGrey 0xFFD8D8D8 becomes
// "#D8D8D8".
std::string CssColor(ReportColor c) {
  char s[8];
  std::snprintf(s, sizeof s, "#%06X", static_cast<unsigned>(c & 0xFFFFFF));
  return s;
}

// CSS has no dash-dot patterns, so all three dashed styles map to "dashed".
const char* CssStyle(FrameStyle s) {
  switch (s) {
    case FrameStyle::Dot: return "dotted";
    case FrameStyle::Dash:
    case FrameStyle::DashDot:
    case FrameStyle::DashDotDot: return "dashed";
    case FrameStyle::Double: return "double";
    case FrameStyle::Solid: break;
  }
  return "solid";
}

// Quotes are escaped as well, so the result can go into double-quoted attributes as well as
// element text.
std::string EscapeXml(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Line breaks of a box's text ("\r\n", "\r", "\n") as `br`.
std::string Breaks(const std::string& s, const std::string& br) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' || s[i] == '\n') {
      // "\r\n" counts as one break. For example, "a\r\nb\nc" with "<br>" gives "a<br>b<br>c".
      if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
      out += br;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The box's text as a single trimmed line for spreadsheet and RTF cells: tags are stripped,
// entities decoded, and breaks turned into spaces.
std::string OneLine(const TextBox& t) {
  std::string s = Breaks(PlainText(t), " ");
  return Trim(s);
}

// Encodes the image as PNG into memory and then as base64, for the data URI of an img element.
std::string Base64Png(const QImage& image) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return data.toBase64().toStdString();
}

void HtmlText(std::string& out, const TextBox& t, double ox, double oy) {
  out += "<div class=\"t\" id=\"" + EscapeXml(t.name) + "\" style=\"left:" + Px(ox + t.left) + ";top:" + Px(oy + t.top) +
         ";width:" + Px(t.width) + ";height:" + Px(t.height);
  // A fill is drawn only when its alpha byte is non-zero, so kNoColor leaves the box transparent.
  if (t.fill >> 24) out += ";background:" + CssColor(t.fill);
  static const char* const kSides[] = {"left", "top", "right", "bottom"};
  // Bit i of frameSides is kFrameLeft, kFrameTop, kFrameRight, kFrameBottom in turn, matching
  // kSides. A CSS double border splits its width into two lines and a gap, so the width is tripled
  // to make each line about frameWidth.
  for (int i = 0; i < 4; ++i)
    if (t.frameSides & (1 << i))
      out += std::string(";border-") + kSides[i] + ":" + Px(t.frameStyle == FrameStyle::Double ? t.frameWidth * 3 : t.frameWidth) +
             " " + CssStyle(t.frameStyle) + " " + CssColor(t.frameColor);
  out += "\">";
  if (!t.text.empty()) {
    const char* h = t.hAlign == HAlign::Left ? "left" : t.hAlign == HAlign::Right ? "right" : "center";
    const char* v = t.vAlign == VAlign::Top ? "flex-start" : t.vAlign == VAlign::Bottom ? "flex-end" : "center";
    // The inner div is a flex column, so justify-content places the text vertically. Class "r"
    // turns it with vertical-rl and a 180 degree rotation so that it reads upwards. pre-wrap keeps
    // the text's own breaks and also wraps, while pre keeps the breaks without wrapping.
    out += std::string("<div class=\"") + (t.rotated ? "r" : "i") + "\" style=\"justify-content:" + v + ";text-align:" + h +
           ";white-space:" + (t.wordWrap ? "pre-wrap" : "pre") + ";font-family:'" + EscapeXml(t.font.name) +
           "',sans-serif;font-size:" + FormatRounded(t.font.size, 2) + "pt;color:" + CssColor(t.font.color) +
           (t.font.bold ? ";font-weight:bold" : "") + (t.font.italic ? ";font-style:italic" : "") +
           (t.font.underline ? ";text-decoration:underline" : "") + "\"><div>";
    // Plain text is escaped before its breaks become <br>, so the inserted tags are not escaped
    // themselves. HTML text is passed through with only its breaks converted.
    out += t.html ? Breaks(t.text, "<br>") : Breaks(EscapeXml(t.text), "<br>");
    out += "</div></div>";
  }
  out += "</div>\n";
}

}  // namespace

std::string ExportHtml(const ReportDocument& doc, const std::string& title) {
  std::string out =
      "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + EscapeXml(title) +
      "</title>\n<style>\n"
      "body{margin:8px;background:#808080}\n"
      ".page{position:relative;overflow:hidden;background:#fff;margin:0 0 12px 0}\n"
      ".t,.l,.p{position:absolute;box-sizing:border-box}\n"
      ".t{overflow:hidden}\n"
      ".i,.r{display:flex;flex-direction:column;box-sizing:border-box;width:100%;height:100%;padding:1px 2px;"
      "line-height:1.15}\n"
      ".r{writing-mode:vertical-rl;transform:rotate(180deg)}\n"
      "</style></head><body>\n";
  // Each page is a relative block, so its absolutely placed children are measured from the page
  // corner. Adding OriginX/OriginY moves them from margin-relative to page-relative positions.
  for (const ReportPage& page : doc.pages) {
    out += "<div class=\"page\" id=\"" + EscapeXml(page.name) + "\" style=\"width:" + Px(page.width) +
           ";height:" + Px(page.height) + "\">\n";
    const double ox = page.OriginX(), oy = page.OriginY();
    for (const ReportObject& o : page.objects) {
      if (const auto* t = std::get_if<TextBox>(&o)) {
        HtmlText(out, *t, ox, oy);
      } else if (const auto* l = std::get_if<ReportLine>(&o)) {
        // A line with width 0 is vertical and drawn as a left border; any other line is drawn as a
        // top border. The border is shifted back by half its thickness to centre it on the line.
        // For example, a Double line of width 1 at left 100 gives w 3 and a CSS left of ox + 98.5.
        const bool vertical = l->width == 0;
        const double w = l->style == FrameStyle::Double ? l->lineWidth * 3 : l->lineWidth;
        out += "<div class=\"l\" style=\"left:" + Px(ox + l->left - (vertical ? w / 2 : 0)) + ";top:" +
               Px(oy + l->top - (vertical ? 0 : w / 2)) + ";width:" + Px(vertical ? 0 : l->width) +
               ";height:" + Px(vertical ? l->height : 0) + (vertical ? ";border-left:" : ";border-top:") + Px(w) + " " +
               CssStyle(l->style) + " " + CssColor(l->color) + "\"></div>\n";
      } else if (const auto* p = std::get_if<ReportPicture>(&o)) {
        out += "<img class=\"p\" alt=\"\" style=\"left:" + Px(ox + p->left) + ";top:" + Px(oy + p->top) +
               ";width:" + Px(p->width) + ";height:" + Px(p->height) + "\" src=\"data:image/png;base64," +
               Base64Png(p->image) + "\">\n";
      }
    }
    out += "</div>\n";
  }
  out += "</body></html>\n";
  return out;
}

namespace {

std::string RtfText(const std::string& utf8) {
  std::string out;
  const QString s = QString::fromStdString(utf8);
  for (QChar c : s) {
    const ushort u = c.unicode();
    if (u == '\\' || u == '{' || u == '}') {
      out += '\\';
      out += static_cast<char>(u);
    } else if (u >= 32 && u < 128) {
      out += static_cast<char>(u);
    } else if (u >= 128) {
      out += "\\u" + std::to_string(static_cast<short>(u)) + "?";
    }
  }
  return out;
}

// A report unit is 1/96 inch and a twip 1/1440 inch, so one unit is 15 twips.
int Twips(double units) { return static_cast<int>(std::lround(units * 15)); }
// Millimetres to twips: 10 mm gives lround(566.93) = 567.
int MmTwips(double mm) { return static_cast<int>(std::lround(mm * 1440 / 25.4)); }

}  // namespace

std::string ExportRtf(const ReportDocument& doc) {
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n";
  for (std::size_t i = 0; i < doc.pages.size(); ++i) {
    const ReportPage& page = doc.pages[i];
    // Every page after the first starts a new section, and each section carries its own size,
    // margins and orientation.
    if (i > 0) out += "\\sect";
    out += "\\sectd\\sbkpage\\pgwsxn" + std::to_string(Twips(page.width)) + "\\pghsxn" + std::to_string(Twips(page.height)) +
           "\\marglsxn" + std::to_string(MmTwips(page.marginLeft)) + "\\margrsxn" + std::to_string(MmTwips(page.marginRight)) +
           "\\margtsxn" + std::to_string(MmTwips(page.marginTop)) + "\\margbsxn" + std::to_string(MmTwips(page.marginBottom)) +
           (page.landscape ? "\\lndscpsxn" : "") + "\n";
    const PageGrid grid = GridOf(page);
    const double left0 = grid.columns.empty() ? 0 : grid.columns.front();
    // The shared index c reads grid.cells in one pass. It therefore takes the cells grouped by
    // ascending row and, within a row, by ascending column; a cell whose row does not match the
    // current row stops that row's reading.
    std::size_t c = 0;
    for (int row = 0; row < static_cast<int>(grid.rows.size()); ++row) {
      std::string tabs, text;
      int column = 0;
      for (; c < grid.cells.size() && grid.cells[c].row == row; ++c) {
        const GridCell& cell = grid.cells[c];
        // One \tab per column step moves the text to the cell's column. For example, the first
        // cell in column 2 gets two tabs.
        for (; column < cell.column; ++column) text += "\\tab ";
        const TextBox& t = *cell.box;
        // \fs is in half points, so an 8 pt font gives \fs16.
        text += "{" + std::string(t.font.bold ? "\\b" : "") + "\\fs" + std::to_string(static_cast<int>(std::lround(t.font.size * 2))) +
                " " + RtfText(OneLine(t)) + "}";
      }
      // Tab stops lie at each further column's left edge, measured from the first column, which in
      // turn becomes the paragraph's left indent, clamped at 0.
      for (std::size_t k = 1; k < grid.columns.size(); ++k) tabs += "\\tx" + std::to_string(Twips(grid.columns[k] - left0));
      out += "\\pard\\plain\\f0\\li" + std::to_string(Twips(std::max(0.0, left0))) + tabs + " " + text + "\\par\n";
    }
  }
  out += "}\n";
  return out;
}

namespace {

// The cells of a page's grid, texts of boxes sharing a cell joined.
std::map<std::pair<int, int>, std::pair<std::string, bool>> CellsOf(const PageGrid& grid) {
  // The map orders cells by row, then column, which is the order both spreadsheet writers rely on
  // to open each row once.
  std::map<std::pair<int, int>, std::pair<std::string, bool>> cells;
  for (const GridCell& c : grid.cells) {
    auto& [text, bold] = cells[{c.row, c.column}];
    const std::string t = OneLine(*c.box);
    // Boxes in the same cell are joined with a space in grid order, and the cell is bold if any of
    // them is.
    text = text.empty() ? t : text + " " + t;
    bold = bold || c.box->font.bold;
  }
  return cells;
}

bool IsNumber(const std::string& s) {
  // Only texts made of digits, '.' and '-' that ParseNumber also accepts count. "12.50" is a
  // number; "1,5" and "12 mm" are strings.
  return !s.empty() && s.find_first_not_of("0123456789.-") == std::string::npos && ParseNumber(s).has_value();
}

// Decimals of a number's text, so that a sheet shows it as the report did.
int DecimalsOf(const std::string& s) {
  const auto dot = s.find('.');
  // Counts the digits after the first dot, capped at 6 so that a number format from n0 to n6
  // exists. For example, "12.50" gives 2.
  return dot == std::string::npos ? 0 : std::min(6, static_cast<int>(s.size() - dot - 1));
}
// For example, 3 gives "0.000" and 0 gives "0".
std::string NumberFormat(int decimals) { return decimals ? "0." + std::string(decimals, '0') : "0"; }

double ColumnWidth(const PageGrid& g, std::size_t k) {
  // A column spans to the next column's left edge. The last column has no next edge and gets 100
  // units.
  return k + 1 < g.columns.size() ? g.columns[k + 1] - g.columns[k] : 100.0;
}

}  // namespace

std::string ExportSpreadsheetXml(const ReportDocument& doc) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
      "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
      "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\" "
      "xmlns:html=\"http://www.w3.org/TR/REC-html40\">\n"
      "<Styles><Style ss:ID=\"Default\" ss:Name=\"Normal\"><Font ss:FontName=\"Arial\" ss:Size=\"8\"/></Style>"
      "<Style ss:ID=\"b\"><Font ss:FontName=\"Arial\" ss:Size=\"8\" ss:Bold=\"1\"/></Style>";
  // Styles n0 to n6 are declared once, so a cell refers to its decimals by ID.
  for (int d = 0; d <= 6; ++d)
    out += "<Style ss:ID=\"n" + std::to_string(d) + "\"><NumberFormat ss:Format=\"" + NumberFormat(d) + "\"/></Style>";
  out += "</Styles>\n";
  for (std::size_t i = 0; i < doc.pages.size(); ++i) {
    const PageGrid grid = GridOf(doc.pages[i]);
    out += "<Worksheet ss:Name=\"Page " + std::to_string(i + 1) + "\"><Table>\n";
    // Report units times 0.75 are points (96 units to 72 points), with at least 12. For example, a
    // 40 unit column is 30.0 wide.
    for (std::size_t k = 0; k < grid.columns.size(); ++k)
      out += "<Column ss:Index=\"" + std::to_string(k + 1) + "\" ss:Width=\"" +
             FormatRounded(std::max(12.0, ColumnWidth(grid, k) * 0.75), 1) + "\"/>\n";
    int row = -1;
    for (const auto& [at, cell] : CellsOf(grid)) {
      // Cells arrive sorted by row, so a change of row closes the previous Row element and opens
      // the next. Rows and cells are indexed from 1 because they may be sparse.
      if (at.first != row) {
        if (row >= 0) out += "</Row>\n";
        row = at.first;
        out += "<Row ss:Index=\"" + std::to_string(row + 1) + "\">";
      }
      const bool number = IsNumber(cell.first);
      // Bold wins over the number style, so a bold number is written as a number in the "b" style,
      // without the decimals format.
      const std::string style = cell.second ? "b" : number ? "n" + std::to_string(DecimalsOf(cell.first)) : "";
      out += "<Cell ss:Index=\"" + std::to_string(at.second + 1) + "\"" + (style.empty() ? "" : " ss:StyleID=\"" + style + "\"") +
             "><Data ss:Type=\"" + (number ? "Number" : "String") + "\">" + EscapeXml(cell.first) + "</Data></Cell>";
    }
    if (row >= 0) out += "</Row>\n";
    out += "</Table></Worksheet>\n";
  }
  out += "</Workbook>\n";
  return out;
}

bool ExportXlsx(const ReportDocument& doc, const std::string& path, std::string& error) {
  // workbook_new only prepares the workbook. Nothing is written until workbook_close, which can
  // fail on its own.
  lxw_workbook* wb = workbook_new(path.c_str());
  if (!wb) {
    error = "cannot write '" + path + "'";
    return false;
  }
  lxw_format* bold = workbook_add_format(wb);
  format_set_bold(bold);
  // Formats for 0 to 6 decimals, indexed by DecimalsOf.
  lxw_format* numbers[7];
  for (int d = 0; d <= 6; ++d) {
    numbers[d] = workbook_add_format(wb);
    format_set_num_format(numbers[d], NumberFormat(d).c_str());
  }
  for (std::size_t i = 0; i < doc.pages.size(); ++i) {
    const std::string name = "Page " + std::to_string(i + 1);
    lxw_worksheet* ws = workbook_add_worksheet(wb, name.c_str());
    const PageGrid grid = GridOf(doc.pages[i]);
    for (std::size_t k = 0; k < grid.columns.size(); ++k)
      worksheet_set_column(ws, static_cast<lxw_col_t>(k), static_cast<lxw_col_t>(k),
                           std::max(2.0, ColumnWidth(grid, k) / 7.0), nullptr);
    for (const auto& [at, cell] : CellsOf(grid)) {
      const auto r = static_cast<lxw_row_t>(at.first);
      const auto c = static_cast<lxw_col_t>(at.second);
      // As in the XML export, bold replaces the decimals format for numbers.
      lxw_format* f = cell.second ? bold : nullptr;
      if (IsNumber(cell.first)) worksheet_write_number(ws, r, c, *ParseNumber(cell.first), f ? f : numbers[DecimalsOf(cell.first)]);
      else worksheet_write_string(ws, r, c, cell.first.c_str(), f);
    }
  }
  // workbook_close writes the file and frees the workbook, so it runs on every path after a
  // successful workbook_new.
  const lxw_error e = workbook_close(wb);
  if (e != LXW_NO_ERROR) {
    error = std::string("cannot write '") + path + "': " + lxw_strerror(e);
    return false;
  }
  return true;
}

}  // namespace kelvara
