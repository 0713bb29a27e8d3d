#include "engine/placement.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace kelvara {

bool LeftoverRefused(float leftover, float minimalOffcut) {
  // Rounded to 3 decimals (halves away from zero) it is 0 exactly when |L * 1000| < 0.5.
  return leftover < minimalOffcut && !(std::fabs(static_cast<double>(leftover) * 1000.0) < 0.5);
}

PlacementEngine::PlacementEngine() {
  AttemptDetail.fill(-1);
  AttemptX.fill(-1.0f);
  AttemptY.fill(-1.0f);
  AttemptRotated.fill(0);
  BestDetail.fill(-1);
  BestX.fill(-1.0f);
  BestY.fill(-1.0f);
  BestRotated.fill(0);
}

void PlacementEngine::Allocate(int maxParts, int serialLimit) {
  EmptyAttempt(0);
  StartSheet(-1);
  maxParts = std::max(maxParts, 0);
  cand_.assign(maxParts, Cand{});
  int leaves = 1;
  while (leaves * kLeaf < maxParts) leaves *= 2;
  tree_.assign(2 * static_cast<std::size_t>(leaves), Node{});
  candOfSerial_.assign(std::max(serialLimit, 0), -1);
  attemptCand_.assign(kAttemptSize, -1);
  count_ = 0;
  treeValid_ = false;
}

void PlacementEngine::StartMaterial(float sawWidth, float minimalOffcut) {
  // A negative (or undefined) saw width or minimal offcut would let parts overlap or a fill
  // never advance; both count as 0.
  kw_ = sawWidth > 0 ? sawWidth : 0;
  minimalOffcut_ = minimalOffcut > 0 ? minimalOffcut : 0;
  JointRotation = 0;
  SecondPass = 0;
}

void PlacementEngine::AddCandidate(const HotPart& p, int source, bool turned) {
  // A part without a positive size (an indent below zero) can never be laid out.
  if (!(p.X > 0 && p.Y > 0) || count_ >= static_cast<int>(cand_.size())) return;
  Cand& c = cand_[count_];
  const bool swap = turned && p.Rotation == 0;
  c.X = swap ? p.Y : p.X;
  c.Y = swap ? p.X : p.Y;
  c.Area = p.Area;
  c.Rotation = p.Rotation;
  c.inAttempt = 0;
  c.source = source;
  if (p.Serial >= 0 && p.Serial < static_cast<int>(candOfSerial_.size())) candOfSerial_[p.Serial] = count_;
  const float side = std::min(p.X, p.Y);
  const double xy = static_cast<double>(p.X) * p.Y;
  if (count_ == 0 || side < minSide_) minSide_ = side;
  if (count_ == 0 || xy < minXY_) minXY_ = xy;
  if (p.Rotation == 2) jointCandidates_ = true;
  ++count_;
}

void PlacementEngine::SetCandidates(const HotPart* parts, int count) {
  EmptyAttempt(AttemptFreeArea);
  source_ = parts;
  count_ = 0;
  jointCandidates_ = false;
  for (int k = 0; k < count; ++k)
    if (!parts[k].Placed) AddCandidate(parts[k], k, false);
  BuildTree();
}

void PlacementEngine::SetCandidates(const HotPart* parts, const std::int32_t* order, int count, bool turned) {
  EmptyAttempt(AttemptFreeArea);
  source_ = parts;
  count_ = 0;
  jointCandidates_ = false;
  for (int k = 0; k < count; ++k) AddCandidate(parts[order[k]], order[k], turned);
  BuildTree();
}

void PlacementEngine::BuildTree() {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const int blocks = (count_ + kLeaf - 1) / kLeaf;
  int leaves = 1;
  while (leaves < blocks) leaves *= 2;
  treeValid_ = count_ > 0 && 2 * static_cast<std::size_t>(leaves) <= tree_.size();
  if (!treeValid_) return;
  treeLeaves_ = leaves;
  float minArea = kInf;
  for (int b = 0; b < leaves; ++b) {
    Node n{kInf, kInf, kInf, kInf, kInf, kInf, -kInf};
    const int end = std::min(count_, (b + 1) * kLeaf);
    for (int i = b * kLeaf; i < end; ++i) {
      const Cand& c = cand_[i];
      if (!(c.Area > 0)) treeValid_ = false;  // also NaN
      minArea = std::min(minArea, c.Area);
      n.maxArea = std::max(n.maxArea, c.Area);
      switch (c.Rotation) {
        case 0:
          n.minX = std::min(n.minX, c.X);
          n.minY = std::min(n.minY, c.Y);
          break;
        case 1:
          n.minS = std::min(n.minS, std::min(c.X, c.Y));
          n.minL = std::min(n.minL, std::max(c.X, c.Y));
          break;
        case 2:
          n.minJX = std::min(n.minJX, c.X);
          n.minJY = std::min(n.minJY, c.Y);
          break;
        default: break;
      }
    }
    tree_[leaves + b] = n;
  }
  for (int k = leaves - 1; k >= 1; --k) {
    const Node& a = tree_[2 * k];
    const Node& b = tree_[2 * k + 1];
    tree_[k] = Node{std::min(a.minS, b.minS),   std::min(a.minL, b.minL),   std::min(a.minX, b.minX),
                    std::min(a.minY, b.minY),   std::min(a.minJX, b.minJX), std::min(a.minJY, b.minJY),
                    std::max(a.maxArea, b.maxArea)};
  }
  // S - Area < S holds for every S up to 2^22 times the smallest area (an area of at least two
  // units in the last place of S); beyond that the linear scan decides.
  treeAreaLimit_ = minArea * 4194304.0f;
}

void PlacementEngine::StartSheet(int sheetIndex) {
  for (int q = 0; q < bestCount_; ++q) {
    BestDetail[q] = -1;
    BestX[q] = -1.0f;
    BestY[q] = -1.0f;
    BestRotated[q] = 0;
  }
  bestCount_ = 0;
  BestAttempt = -1;
  BestSheet = sheetIndex;
  BestTransposed = 0;
  BestFreeArea = 1.0E16f;
}

void PlacementEngine::TakeBest(const PlacementEngine& other) {
  const int n = std::max(bestCount_, other.bestCount_);
  std::copy_n(other.BestDetail.begin(), n, BestDetail.begin());
  std::copy_n(other.BestX.begin(), n, BestX.begin());
  std::copy_n(other.BestY.begin(), n, BestY.begin());
  std::copy_n(other.BestRotated.begin(), n, BestRotated.begin());
  bestCount_ = other.bestCount_;
  BestAttempt = other.BestAttempt;
  BestSheet = other.BestSheet;
  BestTransposed = other.BestTransposed;
  BestFreeArea = other.BestFreeArea;
}

void PlacementEngine::EmptyAttempt(float sheetArea) {
  for (int q = 0; q < attemptCount_; ++q) {
    AttemptDetail[q] = -1;
    AttemptX[q] = -1.0f;
    AttemptY[q] = -1.0f;
    AttemptRotated[q] = 0;
    cand_[attemptCand_[q]].inAttempt = 0;
  }
  attemptCount_ = 0;
  AttemptFreeArea = sheetArea;
}

// A serial is in the attempt exactly when PlaceInAttempt recorded it: its candidate carries the
// flag, which a part left out because the buffer was full never gets.
bool PlacementEngine::InAttempt(std::int32_t serial) const {
  if (serial < 0 || serial >= static_cast<int>(candOfSerial_.size())) return false;
  const int c = candOfSerial_[serial];
  if (c < 0 || c >= count_) return false;
  return source_[cand_[c].source].Serial == serial && cand_[c].inAttempt;
}

inline bool PlacementEngine::Consider(int i, float W, float H, float S, float& best, PickResult& r) {
  const Cand& c = cand_[i];
  const float rest = S - c.Area;
  bool turned;
  switch (c.Rotation) {
    case 0:
      if (!(c.Y <= H && c.X <= W && rest < best)) return false;
      turned = false;
      break;
    case 1:
      if (c.Y <= H && c.X <= W) {
        if (!(rest < best)) return false;
        turned = false;
      } else if (c.Y <= W && c.X <= H && rest < best) {
        turned = true;
      } else {
        return false;
      }
      break;
    case 2:
      if (JointRotation == 0) {
        // The first joint-rotation part accepted decides how all of them lie on the real sheet;
        // on the turned sheet the orientations are exchanged.
        if (c.Y <= H && c.X <= W) {
          if (!(rest < best)) return false;
          turned = false;
          JointRotation = SecondPass ? 2 : 1;
        } else if (c.Y <= W && c.X <= H && rest < best) {
          turned = true;
          JointRotation = SecondPass ? 1 : 2;
        } else {
          return false;
        }
        r.found = 1;
        r.index = i;
        r.rotated = turned;
        r.w = turned ? c.Y : c.X;
        r.h = turned ? c.X : c.Y;
        best = rest;
        return true;
      }
      if ((JointRotation == 1) == (SecondPass == 0)) {
        if (!(c.Y <= H && c.X <= W && rest < best)) return false;
        turned = false;
      } else {
        if (!(c.Y <= W && c.X <= H && rest < best)) return false;
        turned = true;
      }
      break;
    default:
      return false;
  }
  r.found = 1;
  r.index = i;
  r.rotated = turned;
  r.w = turned ? c.Y : c.X;
  r.h = turned ? c.X : c.Y;
  best = rest;
  return false;
}

int PlacementEngine::FitOf(const Cand& c, float W, float H) const {
  const bool unturned = c.Y <= H && c.X <= W;
  switch (c.Rotation) {
    case 0: return unturned ? 1 : 0;
    case 1: return unturned ? 1 : (c.Y <= W && c.X <= H) ? 2 : 0;
    case 2:
      if (!JointTurned()) return unturned ? 1 : 0;
      return (c.Y <= W && c.X <= H) ? 2 : 0;
    default: return 0;
  }
}

bool PlacementEngine::NodeMayFit(const Node& n, float W, float H) const {
  if (n.minS <= std::min(W, H) && n.minL <= std::max(W, H)) return true;
  if (n.minX <= W && n.minY <= H) return true;
  return JointTurned() ? (n.minJY <= W && n.minJX <= H) : (n.minJX <= W && n.minJY <= H);
}

// Blocks lo..hi of the node; the leftmost candidate from `from` on that fits.
int PlacementEngine::TreeFirst(int node, int lo, int hi, int from, float W, float H, PickResult& r) const {
  if ((hi + 1) * kLeaf <= from || lo * kLeaf >= count_ || !NodeMayFit(tree_[node], W, H)) return -1;
  if (lo == hi) {
    const int end = std::min(count_, (lo + 1) * kLeaf);
    for (int i = std::max(from, lo * kLeaf); i < end; ++i) {
      const Cand& c = cand_[i];
      if (c.inAttempt) continue;
      const int fit = FitOf(c, W, H);
      if (fit == 0) continue;
      r.found = 1;
      r.index = i;
      r.rotated = fit == 2;
      r.w = fit == 2 ? c.Y : c.X;
      r.h = fit == 2 ? c.X : c.Y;
      return i;
    }
    return -1;
  }
  const int mid = (lo + hi) / 2;
  const int i = TreeFirst(2 * node, lo, mid, from, W, H, r);
  return i >= 0 ? i : TreeFirst(2 * node + 1, mid + 1, hi, from, W, H, r);
}

// The least S - Area among the fitting candidates of the node, the first in order among equals;
// the child with the larger area is searched first.
void PlacementEngine::TreeBest(int node, int lo, int hi, float W, float H, float S, float& best,
                               PickResult& r) const {
  const Node& n = tree_[node];
  const float bound = S - n.maxArea;
  if (r.found ? (bound > best || (bound == best && lo * kLeaf > r.index)) : !(bound < best)) return;
  if (!NodeMayFit(n, W, H)) return;
  if (lo == hi) {
    const int end = std::min(count_, (lo + 1) * kLeaf);
    for (int i = lo * kLeaf; i < end; ++i) {
      const Cand& c = cand_[i];
      if (c.inAttempt) continue;
      const float rest = S - c.Area;
      if (!(rest < best || (r.found && rest == best && i < r.index))) continue;
      const int fit = FitOf(c, W, H);
      if (fit == 0) continue;
      best = rest;
      r.found = 1;
      r.index = i;
      r.rotated = fit == 2;
      r.w = fit == 2 ? c.Y : c.X;
      r.h = fit == 2 ? c.X : c.Y;
    }
    return;
  }
  const int mid = (lo + hi) / 2;
  if (tree_[2 * node + 1].maxArea > tree_[2 * node].maxArea) {
    TreeBest(2 * node + 1, mid + 1, hi, W, H, S, best, r);
    TreeBest(2 * node, lo, mid, W, H, S, best, r);
  } else {
    TreeBest(2 * node, lo, mid, W, H, S, best, r);
    TreeBest(2 * node + 1, mid + 1, hi, W, H, S, best, r);
  }
}

bool PlacementEngine::TreeAny(int node, int lo, int hi, int excluded, float W, float H) const {
  if (lo * kLeaf >= count_ || !NodeMayFit(tree_[node], W, H)) return false;
  if (lo == hi) {
    const int end = std::min(count_, (lo + 1) * kLeaf);
    for (int i = lo * kLeaf; i < end; ++i)
      if (i != excluded && !cand_[i].inAttempt && FitOf(cand_[i], W, H) != 0) return true;
    return false;
  }
  const int mid = (lo + hi) / 2;
  return TreeAny(2 * node, lo, mid, excluded, W, H) || TreeAny(2 * node + 1, mid + 1, hi, excluded, W, H);
}

PickResult PlacementEngine::PickDetail(int first, int last, float W, float H) {
  PickResult r;
  if (first < 0) first = 0;
  if (last >= count_) last = count_ - 1;
  if (first > last || NothingFits(W, H)) return r;
  const float S = W * H;
  float best = S;
  if (first == last) {
    if (!cand_[first].inAttempt) Consider(first, W, H, S, best, r);
    return r;
  }
  if (first == 0 && last == count_ - 1 && TreeFor(S)) {
    TreeBest(1, 0, treeLeaves_ - 1, W, H, S, best, r);
    return r;
  }
  for (int i = first; i <= last; ++i) {
    if (cand_[i].inAttempt) continue;
    if (Consider(i, W, H, S, best, r)) return r;  // a joint-rotation decision returns at once
  }
  return r;
}

PickResult PlacementEngine::NextFit(int from, float W, float H) {
  PickResult r;
  if (from >= count_ || NothingFits(W, H)) return r;
  const float S = W * H;
  if (TreeFor(S)) {
    TreeFirst(1, 0, treeLeaves_ - 1, from, W, H, r);
    return r;
  }
  for (int i = from; i < count_; ++i) {
    if (cand_[i].inAttempt) continue;
    r = TestOne(i, W, H);
    if (r.found) return r;
  }
  return r;
}

float PlacementEngine::CutExtent(int excluded, CutMode mode, float W, float H, float w, float h) {
  const bool across = mode == CutMode::Across;
  const float W2 = across ? W : W - w - kw_;
  const float H2 = across ? H - h - kw_ : H;
  if (count_ > 0 && !NothingFits(W2, H2)) {
    const float S = W2 * H2;
    if (TreeFor(S)) {
      // Only whether some other candidate fits matters.
      if (TreeAny(1, 0, treeLeaves_ - 1, excluded, W2, H2)) return across ? h : w;
    } else {
      for (int k = 0; k < count_; ++k) {
        if (k == excluded || cand_[k].inAttempt) continue;
        float best = S;
        PickResult r;
        Consider(k, W2, H2, S, best, r);
        if (r.found) return across ? h : w;
      }
    }
  }
  return across ? H : W;
}

void PlacementEngine::PlaceInAttempt(int index, bool rotated, float x, float y) {
  if (attemptCount_ >= kAttemptSize) return;  // buffer full: the part is not recorded
  Cand& c = cand_[index];
  const int q = attemptCount_++;
  AttemptDetail[q] = source_[c.source].Serial;
  AttemptX[q] = x;
  AttemptY[q] = y;
  AttemptRotated[q] = rotated ? 1 : 0;
  attemptCand_[q] = index;
  c.inAttempt = 1;
  AttemptFreeArea -= c.Area;
}

void PlacementEngine::KeepBest(int sheetIndex, std::uint8_t transposed) {
  if (!(AttemptFreeArea <= BestFreeArea)) return;
  // Entries past the attempt's end are -1 / 0 in the attempt buffer; copying up to the longer of
  // the two lists leaves the best buffer equal to the attempt buffer.
  const int n = std::max(attemptCount_, bestCount_);
  std::copy_n(AttemptDetail.begin(), n, BestDetail.begin());
  std::copy_n(AttemptX.begin(), n, BestX.begin());
  std::copy_n(AttemptY.begin(), n, BestY.begin());
  std::copy_n(AttemptRotated.begin(), n, BestRotated.begin());
  bestCount_ = attemptCount_;
  BestAttempt = AttemptNumber;
  BestSheet = sheetIndex;
  BestTransposed = transposed;
  BestFreeArea = AttemptFreeArea;
}

// The pocket list holds 51 rectangles. A fill that would record a 52nd keeps placing its parts
// but records no further pocket: the space above (or beside) those parts stays empty, which
// keeps the layout sound and never writes past the list.
void PlacementEngine::AddPocket(int& n, float x, float y, float w, float h) {
  if (n >= kPocketCount) return;
  pockets_[n] = FreeRect{x, y, w, h};
  ++n;
}

int PlacementEngine::FillRow(float Wr, float Hr, float x, float y) {
  int n = 0;
  for (PickResult r = NextFit(0, Wr, Hr); r.found; r = NextFit(r.index + 1, Wr, Hr)) {
    const int k = r.index;
    const float E = CutExtent(k, CutMode::Along, Wr, Hr, r.w, r.h);
    if (Refused(E - r.w) || Refused(Hr - r.h)) return n;
    PlaceInAttempt(k, r.rotated, x, y);
    AddPocket(n, x, y + r.h + kw_, E, Hr - r.h - kw_);
    Wr = Wr - E - kw_;
    x = x + E + kw_;
  }
  return n;
}

int PlacementEngine::FillColumn(float Wc, float Hc, float x, float y) {
  int n = 0;
  for (PickResult r = NextFit(0, Wc, Hc); r.found; r = NextFit(r.index + 1, Wc, Hc)) {
    const int k = r.index;
    const float D = CutExtent(k, CutMode::Across, Wc, Hc, r.w, r.h);
    if (Refused(D - r.h) || Refused(Wc - r.w)) return n;
    PlaceInAttempt(k, r.rotated, x, y);
    AddPocket(n, x + r.w + kw_, y, Wc - r.w - kw_, D);
    Hc = Hc - D - kw_;
    y = y + D + kw_;
  }
  return n;
}

void PlacementEngine::FillPockets(int n, FillDirection direction) {
  for (int p = 0; p < n; ++p) {
    float rw = pockets_[p].w - minimalOffcut_;
    float rh = pockets_[p].h - minimalOffcut_;
    float x = pockets_[p].x;
    float y = pockets_[p].y;
    if (rw <= 0 || rh <= 0) continue;
    for (;;) {
      const PickResult r = PickDetail(0, count_ - 1, rw, rh);
      if (!r.found) break;
      if (Refused(rw - r.w) || Refused(rh - r.h)) return;
      PlaceInAttempt(r.index, r.rotated, x, y);
      if (direction == FillDirection::X) {
        rw = rw - r.w - kw_;
        x = x + r.w + kw_;
      } else {
        rh = rh - r.h - kw_;
        y = y + r.h + kw_;
      }
    }
  }
}

void PlacementEngine::LayoutStripsX(float useX, float useY, std::uint8_t transposed, int sheetIndex,
                                     int fillMode) {
  const float W = useX;
  float H = useY;
  float y0 = 0;
  // The parts in order that fit the rest of the sheet; each opens a strip.
  for (PickResult first = NextFit(0, W, H); first.found; first = NextFit(first.index + 1, W, H)) {
    const int i = first.index;
    const float A = CutExtent(i, CutMode::Across, W, H, first.w, first.h);
    if (Refused(A - first.h) || Refused(W - first.w)) break;
    PlaceInAttempt(i, first.rotated, 0, y0);
    float x = first.w + kw_;
    while (W - x > 0) {
      const PickResult k = PickDetail(0, count_ - 1, W - x, A);
      if (!k.found) break;
      const float B = CutExtent(k.index, CutMode::Along, W - x, A, k.w, k.h);
      if (Refused(B - k.w) || Refused(A - k.h)) break;
      PlaceInAttempt(k.index, k.rotated, x, y0);
      const float sh = A - k.h - kw_;
      const float sy = y0 + k.h + kw_;
      if (fillMode == 0) {
        FillPockets(FillRow(B, sh, x, sy), FillDirection::Y);
      } else {
        FillPockets(FillColumn(B, sh, x, sy), FillDirection::X);
      }
      x = x + B + kw_;
    }
    H = H - A - kw_;
    y0 = y0 + A + kw_;
  }
  KeepBest(sheetIndex, transposed);
}

void PlacementEngine::LayoutStripsY(float useX, float useY, std::uint8_t transposed, int sheetIndex,
                                     int fillMode) {
  float W = useX;
  const float H = useY;
  float x0 = 0;
  // The parts in order that fit the rest of the sheet; each opens a strip.
  for (PickResult first = NextFit(0, W, H); first.found; first = NextFit(first.index + 1, W, H)) {
    const int i = first.index;
    const float A = CutExtent(i, CutMode::Along, W, H, first.w, first.h);
    if (Refused(A - first.w) || Refused(H - first.h)) break;
    PlaceInAttempt(i, first.rotated, x0, 0);
    float y = first.h + kw_;
    while (H - y > 0) {
      const PickResult k = PickDetail(0, count_ - 1, A, H - y);
      if (!k.found) break;
      const float B = CutExtent(k.index, CutMode::Across, A, H - y, k.w, k.h);
      if (Refused(B - k.h) || Refused(A - k.w)) break;
      PlaceInAttempt(k.index, k.rotated, x0, y);
      const float sw = A - k.w - kw_;
      const float sx = x0 + k.w + kw_;
      if (fillMode == 0) {
        FillPockets(FillColumn(sw, B, sx, y), FillDirection::X);
      } else {
        FillPockets(FillRow(sw, B, sx, y), FillDirection::Y);
      }
      y = y + B + kw_;
    }
    W = W - A - kw_;
    x0 = x0 + A + kw_;
  }
  KeepBest(sheetIndex, transposed);
}

}  // namespace kelvara
