/*
 * Builds one machine program per laid-out sheet and writes each to its own numbered ".iso" file.
 * Coordinates are written as whole tenths of a unit: CncR rounds half away from zero for cuts and
 * contours, while CncN rounds half to even for marking base points. A sheet program holds the cut
 * lines sorted by Y and the inset contours of SetZ parts, then an optional M02. After that,
 * between M03 and M04, come the first one or two characters of each placed part's NoteG, drawn
 * from a stroke table. CncSheets picks the sheets in material-then-sheet order, and that order
 * gives the file numbers.
 */
#include "io/cnc_file.h"

#include <algorithm>
#include <cmath>

#include "core/byte_record.h"
#include "core/cp1251.h"
#include "core/number_text.h"

namespace kelvara {
namespace {

constexpr const char* kEol = "\r\n";
constexpr double kMostTenths = 1e15;

// NaN becomes 0 and the result is clamped, which keeps the later conversion to std::int64_t within
// range.
double Tenths(double v) {
  const double t = v * 10.0;
  if (std::isnan(t)) return 0;
  return std::clamp(t, -kMostTenths, kMostTenths);
}

// The strokes of each capital: moves separated by ";", offsets from the base point (a, b).
struct Letter {
  std::string_view character;
  std::string_view moves;
};
constexpr Letter kLetters[] = {
    {"А", "G00 X200 Y-700; G01 X350 Y-200; G01 X500 Y-700; G00 X260 Y-500; G01 X440"},
    {"Б", "G00 X500 Y-200; G01 X200; G01 Y-700; G01 X500; G01 Y-400; G01 X200"},
    {"В", "G00 X200 Y-200; G01 X500 Y-300; G01 X200 Y-400; G01 X500 Y-550; G01 X200 Y-700; G01 Y-200"},
    {"Г", "G00 X500 Y-200; G01 X200; G01 Y-700"},
    {"Д", "G00 X200 Y-700; G01 X350 Y-200; G01 X500 Y-700; G00 X150; G01 X550"},
    {"Е", "G00 X500 Y-200; G01 X200; G01 Y-700; G01 X500; G00 X200 Y-400; G01 X500"},
    {"Ж", "G00 X200 Y-200; G01 X500 Y-700; G00 X500 Y-200; G01 X200 Y-700; G00 X350 Y-200; G01 Y-700"},
    {"З", "G00 X200 Y-200; G01 X500 Y-300; G01 X200 Y-400; G01 X500 Y-550; G01 X200 Y-700"},
    {"И", "G00 X200 Y-200; G01 Y-700; G01 X500 Y-200; G01 Y-700"},
    {"К", "G00 X500 Y-200; G01 X200 Y-400; G01 X500 Y-700; G00 X200 Y-200; G01 Y-700"},
    {"Л", "G00 X200 Y-700; G01 X500 Y-200; G01 Y-700"},
    {"М", "G00 X200 Y-700; G01 Y-200; G01 X350 Y-500; G01 X500 Y-200; G01 Y-700"},
    {"Н", "G00 X200 Y-200; G01 Y-700; G00 X500 Y-200; G01 Y-700; G00 X200 Y-400; G01 X500"},
    {"О", "G00 X200 Y-200; G01 X500; G01 Y-700; G01 X200; G01 Y-200"},
    {"П", "G00 X200 Y-700; G01 Y-200; G01 X500; G01 Y-700"},
    {"Р", "G00 X200 Y-700; G01 Y-200; G01 X500; G01 Y-500; G01 X200"},
    {"С", "G00 X500 Y-200; G01 X200; G01 Y-700; G01 X500"},
    {"Т", "G00 X200 Y-200; G01 X500; G00 X350 Y-200; G01 Y-700"},
    {"У", "G00 X500 Y-200; G01 X200 Y-700; G00 X200 Y-200; G01 X320 Y-500"},
    {"Ф", "G00 X200 Y-200; G01 X500; G01 Y-500; G01 X200; G01 Y-200; G00 X350 Y-200; G01 Y-700"},
    {"Х", "G00 X200 Y-200; G01 X500 Y-700; G00 X500 Y-200; G01 X200 Y-700"},
    {"Ч", "G00 X200 Y-200; G01 Y-500; G01 X500; G00 X500 Y-200; G01 Y-700"},
    {"Ш", "G00 X200 Y-200; G01 Y-700; G01 X500; G01 Y-200; G00 X350 Y-700; G01 Y-400"},
    {"Ю", "G00 X200 Y-200; G01 Y-700; G00 X200 Y-500; G01 X300; G01 Y-700; G01 X500; G01 Y-200; G01 X300; "
          "G01 Y-500"},
    {"Я", "G00 X500 Y-700; G01 Y-200; G01 X200; G01 Y-500; G01 X500; G01 X200 Y-700"},
};

std::string Num(std::int64_t v) { return std::to_string(v); }

// One cut line or contour move along one axis.
std::string AxisCut(bool g09, char axis, std::int64_t v) {
  return std::string(g09 ? "G01 G09 " : "G01 ") + axis + Num(v) + kEol;
}

std::string Rapid(std::int64_t x, std::int64_t y) { return "G00 X" + Num(x) + " Y" + Num(y) + kEol; }

}  // namespace

// Rounds half away from zero: 1.25 gives 12.5 tenths, written as 13.
std::int64_t CncR(double v) { return static_cast<std::int64_t>(std::round(Tenths(v))); }

// Rounds half to even: 1.25 gives 12.5, floor 12 is even, so 12; 1.75 gives 17.5, floor 17 is odd,
// so 18.
std::int64_t CncN(double v) {
  const double t = Tenths(v);
  double r = std::floor(t);
  const double rest = t - r;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  return static_cast<std::int64_t>(r);
}

std::string CutProgram(const LayoutSlot& slot, int material, int sheet, const std::vector<CutLine>& cuts,
                       float indentValue, bool g09) {
  // Lines whose Y differ by half a unit or less may come in either order; sorting by the exact
  // Y (list order among equal ones) keeps every other pair ascending.
  std::vector<CutLine> sorted = cuts;
  std::stable_sort(sorted.begin(), sorted.end(), [](const CutLine& l, const CutLine& r) { return l.Y < r.Y; });
  std::string s;
  for (const CutLine& c : sorted) {
    const std::int64_t x = CncR(c.X), y = CncR(c.Y), w = CncR(c.W), h = CncR(c.H);
    // Each flagged side emits a rapid move to its start, then one axis cut over its full length.
    // The left and top sides start at (x, y), the right side at (x + w, y) and the bottom side at
    // (x, y + h).
    if (c.SideL) s += Rapid(x, y) + AxisCut(g09, 'Y', y + h);
    if (c.SideT) s += Rapid(x, y) + AxisCut(g09, 'X', x + w);
    if (c.SideR) s += Rapid(x + w, y) + AxisCut(g09, 'Y', y + h);
    if (c.SideB) s += Rapid(x, y + h) + AxisCut(g09, 'X', x + w);
  }
  const double indent = indentValue;
  for (const Detail& d : slot.LayoutDetails[static_cast<std::size_t>(material)]) {
    if (d.SetZ != 1 || d.Placed != 1 || d.Sheet != sheet) continue;
    // The contour is inset by the indent on every side. With PosX 100, W 50 and indent 2, it runs
    // from X1020 to X1020 + 460 = X1480.
    const std::int64_t x = CncR(static_cast<double>(d.PosX) + indent);
    const std::int64_t y = CncR(static_cast<double>(d.PosY) + indent);
    const std::int64_t cw = CncR(static_cast<double>(d.W()) - 2 * indent);
    const std::int64_t ch = CncR(static_cast<double>(d.H()) - 2 * indent);
    // Goes round the rectangle and returns to its starting corner.
    s += Rapid(x, y) + AxisCut(g09, 'X', x + cw) + AxisCut(g09, 'Y', y + ch) + AxisCut(g09, 'X', x) +
         AxisCut(g09, 'Y', y);
  }
  return s;
}

std::string LetterProgram(std::int64_t a, std::int64_t b, std::string_view character) {
  const auto* letter = std::find_if(std::begin(kLetters), std::end(kLetters),
                                    [character](const Letter& l) { return l.character == character; });
  // A character missing from the stroke table draws nothing.
  if (letter == std::end(kLetters)) return {};
  // Each move is "G0n" followed by "X<offset>" and/or "Y<offset>", words apart by one blank.
  std::string s;
  const std::string_view moves = letter->moves;
  for (std::size_t from = 0; from < moves.size();) {
    std::size_t end = moves.find(';', from);
    if (end == std::string_view::npos) end = moves.size();
    std::string line;
    for (std::size_t w = from; w < end;) {
      while (w < end && moves[w] == ' ') ++w;
      std::size_t we = w;
      while (we < end && moves[we] != ' ') ++we;
      const std::string_view word = moves.substr(w, we - w);
      w = we;
      if (word.empty()) continue;
      if (!line.empty()) line += ' ';
      if (word[0] == 'X' || word[0] == 'Y')
        line += word[0] + Num((word[0] == 'X' ? a : b) + ParseInteger(word.substr(1)).value_or(0));
      else
        line += word;
    }
    s += line + kEol;
    from = end + 1;
  }
  return s;
}

std::string MarkingProgram(const LayoutSlot& slot, int material, int sheet) {
  std::string s;
  for (const Detail& d : slot.LayoutDetails[static_cast<std::size_t>(material)]) {
    // Unlike the contours, marking does not look at SetZ; every part placed on this sheet with a
    // non-empty note is marked.
    if (d.Placed != 1 || d.Sheet != sheet) continue;
    const std::size_t chars = Utf8Length(d.NoteG);
    if (chars == 0) continue;
    const std::int64_t a = CncN(d.PosX);
    // The base point is the part's X and its Y plus height, both rounded half to even.
    const std::int64_t b = CncN(static_cast<double>(d.PosY) + d.H());
    const std::string first = Utf8Left(d.NoteG, 1);
    s += LetterProgram(a, b, first);
    // The second character is drawn 400 tenths to the right of the first. Utf8Left keeps
    // multi-byte characters whole, and stripping the first prefix leaves just the second
    // character.
    if (chars >= 2) s += LetterProgram(a + 400, b, Utf8Left(d.NoteG, 2).substr(first.size()));
    // Every marked part ends with an empty line.
    s += kEol;
  }
  return s;
}

std::string SheetProgram(const LayoutSlot& slot, int material, int sheet, float indentValue, CncSettings settings) {
  const List& l = slot.LayoutSheets[static_cast<std::size_t>(material)][static_cast<std::size_t>(sheet)];
  std::string s = CutProgram(slot, material, sheet, l.Cuts, indentValue, settings.g09);
  // M02 is added only when the sheet has at least one cut or contour; M03 and M04 are always
  // written, even when nothing is marked.
  if (!s.empty() && settings.m02) s += std::string("M02") + kEol;
  s += std::string("M03") + kEol;
  s += MarkingProgram(slot, material, sheet);
  s += std::string("M04") + kEol;
  return s;
}

std::vector<SheetRef> CncSheets(const LayoutSlot& slot) {
  std::vector<SheetRef> sheets;
  for (int m = 0; m < slot.MaterialCount(); ++m) {
    const auto& ls = slot.LayoutSheets[static_cast<std::size_t>(m)];
    // Materials that are inactive, or that have no sheets or no parts, give no files.
    if (!slot.Active(m) || ls.empty() || slot.LayoutDetails[static_cast<std::size_t>(m)].empty()) continue;
    for (int j = 0; j < static_cast<int>(ls.size()); ++j)
      if (ls[static_cast<std::size_t>(j)].Used == 1 && ls[static_cast<std::size_t>(j)].PlacedCount != 0)
        sheets.push_back({m, j});
  }
  return sheets;
}

std::string CncPrefix(std::string_view chosenName) {
  std::string prefix = Trim(chosenName);
  // The extension is stripped only from names longer than four characters, in any letter case, so
  // "cutA.ISO" gives "cutA".
  if (prefix.size() > 4) {
    std::string tail = prefix.substr(prefix.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    if (tail == ".iso") prefix.resize(prefix.size() - 4);
  }
  return prefix;
}

std::string CncFileName(const std::string& prefix, int k) {
  std::string n = std::to_string(k);
  // Numbers pad to two digits: 3 gives "03"; 12 and 100 stay as they are.
  if (n.size() < 2) n.insert(0, 2 - n.size(), '0');
  return prefix + n + ".iso";
}

MachineFilesResult WriteCncFiles(const std::string& chosenName, const LayoutSlot& slot, float indentValue,
                                 CncSettings settings) {
  MachineFilesResult result;
  const std::string prefix = CncPrefix(chosenName);
  int k = 0;
  for (const SheetRef& r : CncSheets(slot)) {
    const std::string name = CncFileName(prefix, k++);
    if (!WriteFileAtomic(name, SheetProgram(slot, r.material, r.sheet, indentValue, settings))) {
      // Writing stops at the first failure. `written` keeps the files already done and `failed`
      // names the one that did not write.
      result.failed = name;
      break;
    }
    result.written.push_back(name);
  }
  return result;
}

}  // namespace kelvara
