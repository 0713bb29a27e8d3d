/*
 * Builds the caption and lines shown in the information panel when the pointer rests on a sheet,
 * part or offcut picture. Texts come from the message table, and lengths and areas are formatted
 * by ResultNumber with the factors, decimals and units in the options. SheetBlock gives the sheet
 * lines. The part and offcut texts append that block for the sheet they lie on, after two blank
 * lines.
 */
#include "ui/diagrams/diagram_info_text.h"

#include "core/number_text.h"

namespace kelvara {
namespace {


// Converts message and std::string text to QString. Percent shows one decimal, with what Trim
// removes taken off.
QString M(const MessageTable& m, Message n) { return QString::fromStdString(m.Msg(n)); }
QString S(const std::string& s) { return QString::fromStdString(s); }
QString Percent(float v) { return S(Trim(FormatFixed(v, 1))); }

}  // namespace

QStringList SheetBlock(const SheetCopy& s, const Options& o, const MessageTable& m) {
  const QString sheetUnit = S(o.SheetsLinearUnit);
  // Sheet lengths and areas use the sheet factors and units, while part and offcut sizes below use
  // the part ones.
  auto len = [&](float v) { return ResultNumber(v, o.SheetsLinearFactor, o.SheetsLinearDecimals); };
  auto area = [&](float v) { return ResultNumber(v, o.SheetsAreaFactor, o.SheetsAreaDecimals); };
  return {
      M(m, Message::SheetNo) + " " + QString::number(s.NC),
      M(m, Message::Size) + ": " + len(s.X) + " x " + len(s.Y) + " " + sheetUnit,
      M(m, Message::Material) + ": " + S(s.materialName),
      M(m, Message::QuantityOfParts) + QString::number(s.PlacedCount),
      M(m, Message::QuantityOfCopies) + ": " + QString::number(s.Copies),
      M(m, Message::Waste) + ": " + area(s.FreeArea) + " (" + Percent(s.FreePercent) + "%)",
      M(m, Message::MarkedOffcuts) + area(s.OffcutArea) + " (" + Percent(s.OffcutPercent) + "%)",
      M(m, Message::CutLength) + ": " + len(s.CutLength) + " " + sheetUnit,
      M(m, Message::Notes) + ": " + S(s.Note),
  };
}

InfoText SheetInfo(const SheetCopy& sheet, const Options& o, const MessageTable& m) {
  // Every text starts with a single-space line under the caption.
  InfoText t{M(m, Message::Sheet), {" "}};
  t.lines << SheetBlock(sheet, o, m);
  return t;
}

InfoText PartInfo(const PartCopy& part, const SheetCopy* sheet, const Options& o, const MessageTable& m) {
  auto len = [&](float v) { return ResultNumber(v, o.PartsLinearFactor, o.PartsLinearDecimals); };
  InfoText t{M(m, Message::Part), {" "}};
  // Parts whose PD is 'A' get a suffix after their number.
  t.lines << M(m, Message::PartNo) + " " + QString::number(part.NC) + (part.PD == 'A' ? " (AutoCad)" : "");
  t.lines << M(m, Message::Size) + ": " + len(part.X) + " x " + len(part.Y) + " " + S(o.PartsLinearUnit);
  t.lines << M(m, part.turned ? Message::Rotated : Message::NotRotated);
  // Only an unplaced part, which has no sheet, shows its material and the count of its unplaced
  // copies.
  if (!sheet) {
    t.lines << M(m, Message::Material) + ": " + S(part.materialName);
    t.lines << M(m, Message::QuantityOfParts) + QString::number(part.unplacedCount);
  }
  t.lines << M(m, Message::Notes) + ": " + S(part.Note);
  if (sheet) {
    // Two single-space lines separate the part's own lines from its sheet's block.
    t.lines << " " << " ";
    t.lines << SheetBlock(*sheet, o, m);
  }
  return t;
}

InfoText OffcutInfo(const OffcutCopy& offcut, const SheetCopy& sheet, const Options& o, const MessageTable& m) {
  auto len = [&](float v) { return ResultNumber(v, o.PartsLinearFactor, o.PartsLinearDecimals); };
  InfoText t{M(m, Message::Offcut), {" "}};
  t.lines << M(m, Message::Size) + ": " + len(offcut.W) + " x " + len(offcut.H) + " " + S(o.PartsLinearUnit);
  t.lines << S(offcut.Name);
  t.lines << " " << " ";
  t.lines << SheetBlock(sheet, o, m);
  return t;
}

}  // namespace kelvara
