#include "engine/guillotine_fill.h"

#include <algorithm>

namespace kelvara {
namespace {

// Parts tried in a rectangle, the best first.
constexpr int kBranches = 3;
// A part that matches a side of its rectangle exactly counts this much more.
constexpr double kExactBonus = 1.6;
// The largest random spread of a part's score in a restart (none in the first).
constexpr double kNoise = 0.5;
// How often a restart takes the other cut direction first.
constexpr std::uint32_t kFlipPercent = 10;
// Nodes of one restart.
constexpr long kRestartNodes = 100;

}  // namespace

void GuillotineFill::Setup(float width, float height, float sawWidth, float minimalOffcut, int firstCut) {
  width_ = width;
  height_ = height;
  kw_ = std::max(0.0f, sawWidth);
  minimalOffcut_ = minimalOffcut;
  firstCut_ = firstCut;
}

double GuillotineFill::Fill(const std::vector<FillItem>& items, int nodes, RandomSource& random, std::vector<FillPlace>& out) {
  out.clear();
  const int n = static_cast<int>(items.size());
  if (n == 0 || width_ <= 0 || height_ <= 0) return 0;
  total_ = 0;
  minSide_ = items[0].w;
  for (const FillItem& it : items) {
    total_ += it.value;
    minSide_ = std::min({minSide_, it.w, it.h});
  }
  items_ = &items;
  random_ = &random;
  out_ = &out;
  rects_.reserve(2 * static_cast<std::size_t>(n) + 2);
  places_.reserve(n);
  out.reserve(n);
  used_.assign(n, 0);
  best_ = 0;
  const double area = static_cast<double>(width_) * height_;
  for (long spent = 0, restart = 0; spent < nodes && best_ < total_ && best_ < area; ++restart) {
    noise_ = restart == 0 ? 0.0 : kNoise * UnitOf(random.Next());
    policy_ = static_cast<int>(restart % 3);
    nodes_ = 0;
    nodeLimit_ = std::min<long>(kRestartNodes, nodes - spent);
    rects_.assign(1, Rect{0, 0, width_, height_, true});
    places_.clear();
    Search(0, area);
    spent += nodes_;
  }
  return best_;
}

void GuillotineFill::Search(double value, double freeArea) {
  ++nodes_;
  if (value > best_) {
    best_ = value;
    *out_ = places_;
  }
  if (rects_.empty() || value + freeArea <= best_ || best_ >= total_) return;
  // The smallest free rectangle first: the large ones keep room for the large parts.
  std::size_t pick = 0;
  for (std::size_t r = 1; r < rects_.size(); ++r)
    if (static_cast<double>(rects_[r].w) * rects_[r].h < static_cast<double>(rects_[pick].w) * rects_[pick].h) pick = r;
  const Rect R = rects_[pick];
  rects_[pick] = rects_.back();
  rects_.pop_back();
  const double rectArea = static_cast<double>(R.w) * R.h;

  Branch branches[kBranches];
  int count = 0;
  if (std::min(R.w, R.h) >= minSide_) {
    const std::vector<FillItem>& items = *items_;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
      if (used_[i]) continue;
      const FillItem& it = items[i];
      for (int turned = 0; turned <= (it.turns && it.w != it.h ? 1 : 0); ++turned) {
        const float iw = turned ? it.h : it.w;
        const float ih = turned ? it.w : it.h;
        if (iw > R.w || ih > R.h || Refused(R.w - iw) || Refused(R.h - ih)) continue;
        double score = it.value;
        if (iw == R.w) score *= kExactBonus;
        if (ih == R.h) score *= kExactBonus;
        if (noise_ > 0) score *= 1.0 + noise_ * UnitOf(random_->Next());
        int at = count < kBranches ? count++ : kBranches;
        if (at == kBranches) {
          if (score <= branches[kBranches - 1].score) continue;
          at = kBranches - 1;
        }
        while (at > 0 && branches[at - 1].score < score) {
          branches[at] = branches[at - 1];
          --at;
        }
        branches[at] = Branch{score, i, turned != 0};
      }
    }
  }
  if (count == 0) {
    Search(value, freeArea - rectArea);  // nothing fits: the rectangle is waste
  }
  for (int b = 0; b < count && nodes_ < nodeLimit_; ++b) {
    const FillItem& it = (*items_)[branches[b].item];
    const bool turned = branches[b].turned;
    const float iw = turned ? it.h : it.w;
    const float ih = turned ? it.w : it.h;
    const float rw = R.w - iw - kw_, rh = R.h - ih - kw_;
    // Cut parallel to X first: the part's row keeps its height, the rest above spans the width.
    bool first;
    if (R.root && firstCut_ != 0) {
      first = firstCut_ == 1;
    } else {
      const double keepX = std::max(static_cast<double>(rw) * ih, static_cast<double>(R.w) * rh);
      const double keepY = std::max(static_cast<double>(rw) * R.h, static_cast<double>(iw) * rh);
      first = policy_ == 0 ? keepX >= keepY : policy_ == 1;
      if (noise_ > 0 && random_->Below(100) < kFlipPercent) first = !first;
    }
    // Both directions only where both leave a rectangle and the first cut is free.
    const int ways = rw > 0 && rh > 0 && !(R.root && firstCut_ != 0) ? 2 : 1;
    used_[branches[b].item] = 1;
    places_.push_back(FillPlace{branches[b].item, R.x, R.y, static_cast<std::uint8_t>(turned)});
    for (int w = 0; w < ways && nodes_ < nodeLimit_; ++w) {
      const bool alongX = w == 0 ? first : !first;
      const std::size_t mark = rects_.size();
      double kept = 0;
      if (rw > 0) {
        rects_.push_back(Rect{R.x + iw + kw_, R.y, rw, alongX ? ih : R.h, R.root && !alongX});
        kept += static_cast<double>(rects_.back().w) * rects_.back().h;
      }
      if (rh > 0) {
        rects_.push_back(Rect{R.x, R.y + ih + kw_, alongX ? R.w : iw, rh, R.root && alongX});
        kept += static_cast<double>(rects_.back().w) * rects_.back().h;
      }
      Search(value + it.value, freeArea - rectArea + kept);
      rects_.resize(mark);
    }
    places_.pop_back();
    used_[branches[b].item] = 0;
  }
  rects_.push_back(R);
  std::swap(rects_[pick], rects_.back());
}

}  // namespace kelvara
