/*
 * Writes table rows by placing framed, vertically centred text boxes at the framework's shared
 * cursor. Cell moves the cursor right by each width. EndRow returns it to the left margin of 5,
 * moves it down by the row height and lets the framework start a new page when the room runs out.
 */
#include "report/report_tables.h"

namespace kelvara {

void TableWriter::Heading(const std::string& text, double width, double height, double size, double advance) {
  TextBox& t = f_.NewTextBox(5, f_.cursorY, width, height, text);
  t.font.size = size;
  t.font.bold = true;
  f_.cursorY += advance;
}

TextBox& TableWriter::Cell(double height, const TableCell& cell) {
  TextBox& t = f_.NewTextBox(f_.cursorX, f_.cursorY, cell.width, height, cell.text);
  t.frameSides = kFrameAll;
  t.frameColor = frame_;
  t.vAlign = VAlign::Center;
  t.hAlign = cell.align;
  t.wordWrap = cell.wordWrap;
  f_.cursorX += cell.width;
  return t;
}

void TableWriter::Row(double height, std::initializer_list<TableCell> cells) {
  for (const TableCell& c : cells) Cell(height, c);
  EndRow(height);
}

void TableWriter::EndRow(double height) {
  f_.cursorX = 5;
  f_.cursorY += height;
  f_.EnsureRoom();
}

}  // namespace kelvara
