/*
 * Copies the X, Y, Q and N columns of the storehouse table into a list, then lays it out as framed
 * five-column rows on A4 portrait pages. The builder keeps the vertical position, the page's
 * usable height and one counter that numbers both pages and boxes. CheckPage runs after every row
 * and starts a new page when fewer than 30 units remain. Each new page gets a header with the
 * caption, page number and material.
 */
#include "report/storehouse_list.h"

#include "core/number_text.h"

namespace kelvara {

StorehouseList StorehouseListOf(const Table& rxMat, const std::string& material) {
  StorehouseList list;
  list.material = material;
  list.rows.reserve(rxMat.Count());
  for (int i = 0; i < rxMat.Count(); ++i)
    list.rows.push_back({rxMat.TextAt(i, "X"), rxMat.TextAt(i, "Y"), rxMat.TextAt(i, "Q"), rxMat.TextAt(i, "N")});
  return list;
}

namespace {

constexpr double kLeft = 75, kRowHeight = 20;
constexpr double kColumnX[] = {75, 125, 225, 325, 475};
constexpr double kColumnW[] = {50, 100, 100, 150, 250};

class StorehouseBuilder {
 public:
  StorehouseBuilder(ReportDocument& doc, const MessageTable& messages, const std::string& printedAt)
      : doc_(doc), messages_(messages), printedAt_(printedAt) {}

  void Build(const StorehouseList& list) {
    doc_.Clear();
    material_ = list.material;
    usableH_ = 0;  // the first check starts a page
    CheckPage();
    Row({Trim(messages_.Msg(Message::No)), "X", "Y", messages_.Msg(Message::Quantity), messages_.Msg(Message::Notes)},
        true);
    int n = 1;
    // The first column numbers rows from 1 across all pages, so the numbering continues after a
    // page break.
    for (const auto& r : list.rows) Row({std::to_string(n++), r[0], r[1], r[2], r[3]}, false);
  }

 private:
  TextBox& Box(double left, double top, double width, double height, std::string text) {
    TextBox t;
    t.name = "Memo" + std::to_string(counter_++);
    t.left = left, t.top = top, t.width = width, t.height = height;
    t.text = std::move(text);
    // Adds to the last page, so CheckPage must have created one before any box is made; the
    // returned reference stays valid only until the next box is added.
    return std::get<TextBox>(doc_.pages.back().objects.emplace_back(std::move(t)));
  }

  void CheckPage() {
    // A page is kept while y_ is below the usable height less 30 units; otherwise a new one starts
    // and y_ resets to 25.
    if (usableH_ - 30 > y_) return;
    ReportPage page;  // A4 portrait with margins of 10 mm
    page.name = "Page" + std::to_string(counter_++);
    page.width = 210 * kUnitsPerMm;
    page.height = 297 * kUnitsPerMm;
    doc_.pages.push_back(std::move(page));
    const ReportPage& p = doc_.pages.back();
    const double usableW = p.width - 50;
    usableH_ = p.height - 25;
    y_ = 25;
    {
      TextBox& t = Box(kLeft, y_, usableW, 16,
                       messages_.Msg(Message::MaterialStorehouse) + " \u2022\u2022\u2022 Kelvara 3 \u2022 " +
                           messages_.Msg(Message::Version) + " \u2022 " + printedAt_);
      t.font.size = 8;
      t.font.italic = true;
    }
    {
      // Ends at the printable edge rather than running off the paper.
      const double printable = p.width - (p.marginLeft + p.marginRight) * kUnitsPerMm;
      // Right-aligned in a 100-unit box that ends at the paper width less both margins.
      TextBox& t = Box(printable - 100, y_, 100, 20,
                       messages_.Msg(Message::PageNo) + " " + std::to_string(doc_.PageCount()));
      t.font.size = 10;
      t.font.bold = true;
      t.hAlign = HAlign::Right;
    }
    // The body starts 55 units below the header line: 25 for the caption row and 30 for the
    // material.
    y_ += 25;
    {
      TextBox& t = Box(kLeft, y_, 500, 20, material_);
      t.font.size = 12;
      t.font.bold = true;
    }
    y_ += 30;
  }

  void Row(const std::array<std::string, 5>& cells, bool header) {
    for (int c = 0; c < 5; ++c) {
      TextBox& t = Box(kColumnX[c], y_, kColumnW[c], kRowHeight, cells[c]);
      t.font.size = 10;
      t.font.bold = header;
      t.hAlign = HAlign::Center;
      t.vAlign = VAlign::Center;
      t.frameSides = kFrameAll;
    }
    y_ += kRowHeight;
    CheckPage();
  }

  ReportDocument& doc_;
  const MessageTable& messages_;
  const std::string& printedAt_;
  std::string material_;
  double y_ = 0, usableH_ = 0;
  int counter_ = 0;
};

}  // namespace

void BuildStorehouseList(ReportDocument& doc, const MessageTable& messages, const std::string& printedAt,
                         const StorehouseList& list) {
  StorehouseBuilder(doc, messages, printedAt).Build(list);
}

}  // namespace kelvara
