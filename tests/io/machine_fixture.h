#pragma once
// Hand-built results for the machine output tests: sheets with their own layout, repetitions,
// placed parts and saved offcuts.
#include <string>

#include "engine/layout_model.h"

namespace kelvara::test {

struct ResultBuilder {
  LayoutSlot slot;
  explicit ResultBuilder(int materials = 3) { slot.Reset(materials); }

  // A sheet of sheet row `nc` laid out by the engine (Copies 1); returns its index.
  int Sheet(int m, float x, float y, float trim = 0, int nc = 1) {
    List s;
    s.X = x;
    s.Y = y;
    s.TL = s.TT = s.TR = s.TB = trim;
    s.UseX = x - 2 * trim;
    s.UseY = y - 2 * trim;
    s.NC = static_cast<std::uint16_t>(nc);
    s.Num = static_cast<std::uint8_t>(m);
    s.Used = 1;
    s.Copies = 1;
    auto& sheets = slot.LayoutSheets[static_cast<std::size_t>(m)];
    sheets.push_back(s);
    return static_cast<int>(sheets.size()) - 1;
  }
  // A sheet that repeats sheet `of`, which then stands for one sheet more.
  int Repetition(int m, int of) {
    const int r = Sheet(m, 0, 0);
    List& s = slot.LayoutSheets[static_cast<std::size_t>(m)][static_cast<std::size_t>(r)];
    s = slot.LayoutSheets[static_cast<std::size_t>(m)][static_cast<std::size_t>(of)];
    s.PlacedCount = 0;
    s.Copies = 0;
    s.CopyOf = of;
    ++slot.LayoutSheets[static_cast<std::size_t>(m)][static_cast<std::size_t>(of)].Copies;
    return r;
  }
  // A part of part row `nc` placed on a sheet with its own layout.
  Detail& Part(int m, int sheet, int nc, float x, float y, float posX, float posY, bool rotated = false,
               const std::string& noteG = "") {
    Detail d;
    d.X = x;
    d.Y = y;
    d.Num = static_cast<std::uint8_t>(m);
    d.NC = static_cast<std::uint16_t>(nc);
    d.Sheet = sheet;
    d.Placed = 1;
    d.PosX = posX;
    d.PosY = posY;
    d.Rotated = rotated ? 1 : 0;
    d.Area = x * y;
    d.NoteG = noteG;
    auto& details = slot.LayoutDetails[static_cast<std::size_t>(m)];
    details.push_back(d);
    slot.MaterialActive[static_cast<std::size_t>(m)] = !slot.LayoutSheets[static_cast<std::size_t>(m)].empty();
    auto& sheets = slot.LayoutSheets[static_cast<std::size_t>(m)];
    if (sheet >= 0 && sheet < static_cast<int>(sheets.size()) && sheets[static_cast<std::size_t>(sheet)].CopyOf < 0)
      ++sheets[static_cast<std::size_t>(sheet)].PlacedCount;
    return details.back();
  }
  // A part that lies on a repetition sheet (no position of its own).
  void RepeatedPart(int m, int sheet, int nc, float x, float y) {
    Part(m, sheet, nc, x, y, -1, -1);
  }
  RestM& Offcut(int m, int sheet, float x, float y, float w, float h, const std::string& name) {
    RestM o;
    o.PosX = x;
    o.PosY = y;
    o.W = w;
    o.H = h;
    o.Area = w * h;
    o.Sheet = sheet;
    o.Num = m;
    o.Name = name;
    slot.OffcutLists.push_back(o);
    return slot.OffcutLists.back();
  }
};

}  // namespace kelvara::test
