// Filling one sheet by guillotine cuts: full tilings are found, and the saw width, the leftover
// rule, the rotation rules and the first cut direction hold in every fill.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "engine/guillotine_fill.h"
#include "engine_fixtures.h"

namespace kelvara {
namespace {

struct Sheet {
  float w, h, kw = 0, minimalOffcut = 0;
  int firstCut = 0;
};

// Fills the sheet and checks the places: inside the sheet, each item once, fixed items unturned,
// the saw width between items and guillotine cuts. Returns how many items were placed.
int FillAndCheck(const Sheet& s, const std::vector<FillItem>& items, int nodes, std::uint32_t seed, double* value = nullptr) {
  GuillotineFill fill;
  fill.Setup(s.w, s.h, s.kw, s.minimalOffcut, s.firstCut);
  RandomSource random(seed);
  std::vector<FillPlace> places;
  const double v = fill.Fill(items, nodes, random, places);
  if (value) *value = v;
  std::vector<test::Box> boxes;
  std::vector<int> seen(items.size(), 0);
  double sum = 0;
  for (const FillPlace& p : places) {
    const FillItem& it = items.at(p.item);
    EXPECT_EQ(seen[p.item]++, 0) << "item placed twice";
    EXPECT_TRUE(it.turns || !p.turned) << "a fixed item turned";
    const float w = p.turned ? it.h : it.w, h = p.turned ? it.w : it.h;
    EXPECT_GE(p.x, 0);
    EXPECT_GE(p.y, 0);
    EXPECT_LE(p.x + w, s.w + 1e-3);
    EXPECT_LE(p.y + h, s.h + 1e-3);
    boxes.push_back({p.x, p.y, p.x + static_cast<double>(w), p.y + static_cast<double>(h)});
    sum += it.value;
  }
  EXPECT_DOUBLE_EQ(sum, v);
  EXPECT_TRUE(test::GuillotineSeparable(boxes, s.kw));
  return static_cast<int>(places.size());
}

FillItem Item(float w, float h, bool turns = true) { return FillItem{w, h, w * h, static_cast<std::uint8_t>(turns)}; }

TEST(GuillotineFill, FindsMostTilingsOfASheetCutIntoPieces) {
  // A sheet cut into about 6 pieces the way a fill cuts it (a piece in the corner of a
  // rectangle, the rest cut across the saw width into two rectangles), the pieces shuffled: the
  // search puts them back whole in most cases and never fills less than 90 %.
  int whole = 0;
  for (std::uint32_t seed = 1; seed <= 16; ++seed) {
    std::mt19937 g(seed);
    const float kw = seed % 2 ? 4.4f : 0.0f;
    std::vector<FillItem> items;
    std::function<void(float, float)> cut = [&](float w, float h) {
      if (w < 260 || h < 260 || items.size() + 2 > 12) {
        items.push_back(Item(w, h));
        return;
      }
      const float pw = g() % 3 == 0 ? w : 100 + static_cast<float>(g() % static_cast<unsigned>(w - 200 - kw));
      const float ph = g() % 3 == 0 ? h : 100 + static_cast<float>(g() % static_cast<unsigned>(h - 200 - kw));
      items.push_back(Item(pw, ph));
      const bool alongX = g() % 2 == 0;
      if (w - pw - kw > 0) cut(w - pw - kw, alongX ? ph : h);
      if (h - ph - kw > 0) cut(alongX ? w : pw, h - ph - kw);
    };
    cut(2000, 1200);
    std::shuffle(items.begin(), items.end(), g);
    double value = 0;
    whole += FillAndCheck(Sheet{2000, 1200, kw}, items, 20000, seed, &value) == static_cast<int>(items.size());
    EXPECT_GE(value, 0.9 * 2000 * 1200 - (items.size() * 2000 * kw)) << "seed " << seed;
  }
  EXPECT_GE(whole, 12);
}

TEST(GuillotineFill, KeepsTheRulesOfTheCut) {
  struct Case {
    const char* what;
    Sheet sheet;
    std::vector<FillItem> items;
    int placed;
  };
  const Case cases[] = {
      {"leftover 20 below the minimal offcut", {1000, 500, 0, 50}, {Item(980, 500)}, 0},
      {"leftover 50 kept", {1000, 500, 0, 50}, {Item(950, 500)}, 1},
      {"no leftover", {1000, 500, 0, 50}, {Item(1000, 500)}, 1},
      {"fixed part too tall", {1000, 500}, {Item(500, 1000, false)}, 0},
      {"free part turned", {1000, 500}, {Item(500, 1000)}, 1},
      {"two parts across the saw width", {1000, 500, 4}, {Item(498, 500), Item(498, 500)}, 2},
      {"saw width leaves no room", {1000, 500, 4}, {Item(499, 500, false), Item(499, 500, false)}, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(FillAndCheck(c.sheet, c.items, 20, 7), c.placed) << c.what;
}

TEST(GuillotineFill, TakesTheMostValueThatFits) {
  // The large part leaves a strip nothing fills: the two halves are worth more; two small
  // squares are worth less.
  double value = 0;
  EXPECT_EQ(FillAndCheck(Sheet{1000, 500}, {Item(500, 500), Item(1000, 480, false), Item(500, 500)}, 50, 3, &value), 2);
  EXPECT_DOUBLE_EQ(value, 500000.0);
  EXPECT_EQ(FillAndCheck(Sheet{1000, 500}, {Item(300, 300), Item(1000, 490, false), Item(300, 300)}, 50, 3, &value), 1);
  EXPECT_DOUBLE_EQ(value, 490000.0);
}

}  // namespace
}  // namespace kelvara
