#pragma once
// Filling one sheet as fully as possible with guillotine cuts: a depth-first search over free
// rectangles, smallest first, with the best fitting parts and both cut directions as branches,
// bounded by the value placed plus the free area left, restarted while nodes remain with random
// leanings among the parts and, in turn, either cut direction first. Each part goes to a corner of a free rectangle, which is cut into the part and
// two rectangles across the saw width; a cut never leaves a strip narrower than the minimal
// offcut (the leftover rule of the strip placement).
#include <cstdint>
#include <vector>

#include "engine/placement.h"
#include "engine/random_source.h"

namespace kelvara {

struct FillItem {
  float w = 0, h = 0;  // as the part lies unturned on the sheet
  float value = 0;     // what placing it is worth: at most w * h
  std::uint8_t turns = 0;  // 1: may lie turned
};

struct FillPlace {
  std::int32_t item = 0;
  float x = 0, y = 0;
  std::uint8_t turned = 0;
};

class GuillotineFill {
 public:
  // The usable area, the saw width, the minimal offcut, and the first cut: 0 any, 1 across the
  // whole sheet parallel to X, 2 parallel to Y.
  void Setup(float width, float height, float sawWidth, float minimalOffcut, int firstCut);
  // The best fill found with items within about `nodes` search nodes; returns its value and its
  // places.
  double Fill(const std::vector<FillItem>& items, int nodes, RandomSource& random, std::vector<FillPlace>& out);

 private:
  struct Rect {
    float x, y, w, h;
    bool root;
  };
  struct Branch {
    double score;
    std::int32_t item;
    bool turned;
  };
  void Search(double value, double freeArea);
  bool Refused(float leftover) const { return leftover < minimalOffcut_ && LeftoverRefused(leftover, minimalOffcut_); }

  float width_ = 0, height_ = 0, kw_ = 0, minimalOffcut_ = 0;
  int firstCut_ = 0;
  float minSide_ = 0;
  std::vector<Rect> rects_;
  std::vector<std::uint8_t> used_;
  std::vector<FillPlace> places_;
  std::vector<FillPlace>* out_ = nullptr;
  const std::vector<FillItem>* items_ = nullptr;
  RandomSource* random_ = nullptr;
  double noise_ = 0;
  int policy_ = 0;  // the cut direction tried first: 0 the one keeping the larger rectangle, 1 X, 2 Y
  double best_ = 0, total_ = 0;
  long nodes_ = 0, nodeLimit_ = 0;
};

}  // namespace kelvara
