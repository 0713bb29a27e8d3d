/*
 * Finds parts that fit a free rectangle and lays one sheet out in guillotine strips. The unplaced
 * parts go into a CandidateView in their given order, with sides exchanged on a turned sheet.
 * BlockTree keeps bounds per block of candidates so that searches skip blocks where nothing can
 * fit. AreaIndex groups the parts by shorter side and sorts each group by area, so the largest
 * fitting area is found early. PlacementEngine opens strips with the first fitting part, fills
 * them with best-area picks and fills the space above those picks. It records each attempt in
 * fixed buffers and keeps the attempt with the least free area as the best.
 */
#include "engine/placement.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace kelvara {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// Every minimum is infinite and maxArea is minus infinity, so this node is neutral in Join, and
// NodeMayFit rejects it for any finite W and H.
constexpr TreeNode kEmptyNode{kInf, kInf, kInf, kInf, kInf, kInf, -kInf};

// Each minimum is taken on its own field. A node therefore only bounds its parts from below:
// NodeMayFit may answer yes when no single part fits, but never no when one does. Rotation 0 feeds
// minX/minY, 1 the shorter/longer side, 2 minJX/minJY.
template <class Item>
void Include(TreeNode& n, const Item& c) {
  if (!c.alive) return;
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

TreeNode Join(const TreeNode& a, const TreeNode& b) {
  return TreeNode{std::min(a.minS, b.minS),   std::min(a.minL, b.minL),   std::min(a.minX, b.minX),
                  std::min(a.minY, b.minY),   std::min(a.minJX, b.minJX), std::min(a.minJY, b.minJY),
                  std::max(a.maxArea, b.maxArea)};
}

// The fewest blocks, as a power of two, that hold count items. For example, 3 * kTreeLeaf items
// give 4 leaves, and 0 items give 1.
int LeavesFor(int count) {
  int leaves = 1;
  while (leaves * kTreeLeaf < count) leaves *= 2;
  return leaves;
}

}  // namespace

// The tree is a heap: node 1 is the root, node k has children 2k and 2k+1, and the leaves are
// nodes leaves..2*leaves-1.
void BlockTree::Reserve(int maxItems) { nodes.assign(2 * static_cast<std::size_t>(LeavesFor(maxItems)), TreeNode{}); }

// Returns the smallest live area. It is minus infinity when a live area is not positive or is NaN,
// and infinity when no item is alive.
template <class Item>
float BlockTree::Build(const Item* items, int count) {
  leaves = LeavesFor(count);
  if (2 * static_cast<std::size_t>(leaves) > nodes.size()) nodes.resize(2 * static_cast<std::size_t>(leaves));
  float minArea = kInf;
  for (int b = 0; b < leaves; ++b) {
    TreeNode n = kEmptyNode;
    const int end = std::min(count, (b + 1) * kTreeLeaf);
    for (int i = b * kTreeLeaf; i < end; ++i) {
      const Item& c = items[i];
      if (!c.alive) continue;
      if (!(c.Area > 0)) minArea = -kInf;  // also NaN
      else if (c.Area < minArea) minArea = c.Area;
      Include(n, c);
    }
    nodes[leaves + b] = n;
  }
  // Parents are built from the bottom up, so both children are ready before each Join.
  for (int k = leaves - 1; k >= 1; --k) nodes[k] = Join(nodes[2 * k], nodes[2 * k + 1]);
  return minArea;
}

// Rebuilds one block and its ancestors only, so a removal costs one block scan plus log(leaves)
// joins. Dead items are skipped by Include.
template <class Item>
void BlockTree::Refresh(const Item* items, int count, int block) {
  TreeNode n = kEmptyNode;
  const int end = std::min(count, (block + 1) * kTreeLeaf);
  for (int i = block * kTreeLeaf; i < end; ++i) Include(n, items[i]);
  int k = leaves + block;
  nodes[k] = n;
  for (k /= 2; k >= 1; k /= 2) nodes[k] = Join(nodes[2 * k], nodes[2 * k + 1]);
}

// Build skips any part whose index is at or beyond this size.
void CandidateView::Reserve(int maxParts) {
  maxParts = std::max(maxParts, 0);
  cand.assign(maxParts, Candidate{});
  candOfPart.assign(maxParts, -1);
  tree.Reserve(maxParts);
}

void CandidateView::Build(const HotPart* parts, const std::int32_t* order, int n, bool turned) {
  source = parts;
  count = 0;
  minSide = 0;
  minXY = 0;
  joint = false;
  // The leaves are filled as the candidates come, for as many blocks as n parts could need.
  const int leaves = LeavesFor(n);
  if (2 * static_cast<std::size_t>(leaves) > tree.nodes.size()) tree.nodes.resize(2 * static_cast<std::size_t>(leaves));
  tree.leaves = leaves;
  TreeNode leaf = kEmptyNode;
  float minArea = kInf;
  const int capacity = static_cast<int>(std::min(cand.size(), candOfPart.size()));
  for (int k = 0; k < n; ++k) {
    const int s = order ? order[k] : k;
    const HotPart& p = parts[s];
    // A part without a positive size (an indent below zero) can never be laid out.
    if (p.Placed || !(p.X > 0 && p.Y > 0) || s >= capacity) continue;
    candOfPart[s] = count;
    // Fixed parts swap sides when the sheet is turned, so their sizes match the turned sheet.
    // Rotatable parts need no swap because FitOf tries both ways, and joint-rotation parts keep
    // their sizes and follow JointRotation.
    const bool swap = turned && p.Rotation == 0;
    const Candidate& c = cand[count] = Candidate{swap ? p.Y : p.X, swap ? p.X : p.Y, p.Area, p.Rotation, 1, s};
    const float side = std::min(p.X, p.Y);
    const double xy = static_cast<double>(p.X) * p.Y;
    if (count == 0 || side < minSide) minSide = side;
    if (count == 0 || xy < minXY) minXY = xy;
    joint = joint || p.Rotation == 2;
    if (!(c.Area > 0)) minArea = -kInf;  // also NaN
    else if (c.Area < minArea) minArea = c.Area;
    Include(leaf, c);
    // When a block fills, its leaf is stored at leaves plus the block's index.
    if (++count % kTreeLeaf == 0) {
      tree.nodes[leaves + count / kTreeLeaf - 1] = leaf;
      leaf = kEmptyNode;
    }
  }
  int block = count / kTreeLeaf;
  if (count % kTreeLeaf != 0) tree.nodes[leaves + block++] = leaf;
  // Blocks past the last candidate are reset to empty, since an earlier Build with more candidates
  // may have filled them.
  for (; block < leaves; ++block) tree.nodes[leaves + block] = kEmptyNode;
  for (int k = leaves - 1; k >= 1; --k) tree.nodes[k] = Join(tree.nodes[2 * k], tree.nodes[2 * k + 1]);
  // The tree is not used without candidates, or when any area is not positive or is NaN.
  treeValid = count > 0 && minArea > 0;
  // S - Area < S holds for every S up to 2^22 times the smallest area (an area of at least two
  // units in the last place of S); beyond that the linear scan decides.
  treeAreaLimit = minArea * 4194304.0f;
}

// Unknown, out-of-range and already removed parts are ignored. Otherwise the candidate dies and
// its block is refreshed.
void CandidateView::Remove(int part) {
  if (part < 0 || part >= static_cast<int>(candOfPart.size())) return;
  const int i = candOfPart[part];
  if (i < 0 || i >= count || !cand[i].alive) return;
  cand[i].alive = 0;
  tree.Refresh(cand.data(), count, i / kTreeLeaf);
}

void AreaIndex::Reserve(int maxParts) {
  entries.reserve(std::max(maxParts, 0));
  entryOfPart_.reserve(std::max(maxParts, 0));
}

// Placed parts are kept as dead entries, so entryOfPart_ covers every part with a positive size.
void AreaIndex::Build(const HotPart* parts, int count) {
  entries.clear();
  for (int k = 0; k < count; ++k) {
    const HotPart& p = parts[k];
    if (!(p.X > 0 && p.Y > 0)) continue;
    entries.push_back(Entry{p.X, p.Y, p.Area, p.Rotation, static_cast<std::uint8_t>(p.Placed ? 0 : 1), 0, k});
  }
  // Groups of about equal size by the shorter side, then by area within a group.
  const int n = static_cast<int>(entries.size());
  auto side = [](const Entry& e) { return std::min(e.X, e.Y); };
  std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) { return side(a) < side(b); });
  // For example, n = 2000 gives 3 groups. Entry 666 gets 1998/2000 = 0 and entry 667 gets
  // 2001/2000 = 1, so the groups split the sorted order evenly.
  const int groupCount = std::clamp(n / 512, 1, 32);
  groups.resize(groupCount);
  for (int e = 0; e < n; ++e) entries[e].group = static_cast<std::uint16_t>(static_cast<long long>(e) * groupCount / n);
  // The second sort only reorders within a group. Group shorter sides therefore never decrease
  // from one group to the next, which AreaBest's early break depends on.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.group != b.group ? a.group < b.group : a.Area > b.Area;
  });
  // Parts without a positive size stay at -1 and are ignored by Remove.
  entryOfPart_.assign(count, -1);
  for (int e = 0; e < n; ++e) entryOfPart_[entries[e].part] = e;
  int begin = 0;
  for (int g = 0; g < groupCount; ++g) {
    Group& group = groups[g];
    group.begin = begin;
    while (begin < n && entries[begin].group == g) ++begin;
    group.end = begin;
    group.minSide = std::numeric_limits<float>::infinity();
    for (int e = group.begin; e < group.end; ++e) group.minSide = std::min(group.minSide, side(entries[e]));
    group.tree.Build(entries.data() + group.begin, group.end - group.begin);
  }
}

void AreaIndex::Remove(int part) {
  if (part < 0 || part >= static_cast<int>(entryOfPart_.size()) || entryOfPart_[part] < 0) return;
  const int e = entryOfPart_[part];
  if (!entries[e].alive) return;
  entries[e].alive = 0;
  Group& g = groups[entries[e].group];
  // The block is counted from the group's first entry, because each group has its own tree.
  g.tree.Refresh(entries.data() + g.begin, g.end - g.begin, (e - g.begin) / kTreeLeaf);
}

bool LeftoverRefused(float leftover, float minimalOffcut) {
  // Rounded to 3 decimals (halves away from zero) it is 0 exactly when |L * 1000| < 0.5.
  return leftover < minimalOffcut && !(std::fabs(static_cast<double>(leftover) * 1000.0) < 0.5);
}

// Every buffer slot starts at -1 (or 0 for rotation). StartSheet, TakeBest, EmptyAttempt and
// KeepBest keep slots past the count at these values, and KeepBest's partial copies rely on that.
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

// Clears the attempt and the best, then sizes the own view and the per-candidate attempt marks for
// maxParts.
void PlacementEngine::Allocate(int maxParts, int) {
  EmptyAttempt(0);
  StartSheet(-1);
  own_.Reserve(maxParts);
  own_.count = 0;
  v_ = &own_;
  inAttempt_.assign(std::max(maxParts, 0), 0);
  attemptCand_.assign(kAttemptSize, -1);
}

void PlacementEngine::StartMaterial(float sawWidth, float minimalOffcut) {
  // A negative (or undefined) saw width or minimal offcut would let parts overlap or a fill
  // never advance; both count as 0.
  kw_ = sawWidth > 0 ? sawWidth : 0;
  minimalOffcut_ = minimalOffcut > 0 ? minimalOffcut : 0;
  // Resetting JointRotation lets the first joint-rotation part of this material decide the
  // orientation again.
  JointRotation = 0;
  SecondPass = 0;
}

void PlacementEngine::SetCandidates(const HotPart* parts, int count) {
  EmptyAttempt(AttemptFreeArea);
  area_ = nullptr;
  // This overload drops the area index, so PickDetail uses TreeBest or the linear scan.
  own_.Build(parts, nullptr, count, false);
  v_ = &own_;
  turned_ = false;
}

void PlacementEngine::SetCandidates(const HotPart* parts, const std::int32_t* order, int count, bool turned) {
  EmptyAttempt(AttemptFreeArea);
  // Unlike the overload above, this one leaves area_ as it was.
  own_.Build(parts, order, count, turned);
  v_ = &own_;
  turned_ = turned;
}

void PlacementEngine::UseCandidates(const CandidateView& view, bool turned) {
  EmptyAttempt(AttemptFreeArea);
  // The view is only pointed to, so it must outlive its use here.
  v_ = &view;
  turned_ = turned;
}

void PlacementEngine::StartSheet(int sheetIndex) {
  // Only the first bestCount_ slots can hold data; the rest are already sentinels.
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
  // The huge free area lets the first KeepBest on this sheet pass its comparison.
  BestFreeArea = 1.0E16f;
}

void PlacementEngine::TakeBest(const PlacementEngine& other) {
  // Copying up to the longer count writes the other engine's sentinels over any extra entries, so
  // slots past the new count stay -1/0.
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

// Each recorded slot's candidate mark is cleared through attemptCand_. The SetCandidates calls
// pass AttemptFreeArea, so they drop the recorded parts but keep the free area.
void PlacementEngine::EmptyAttempt(float sheetArea) {
  for (int q = 0; q < attemptCount_; ++q) {
    AttemptDetail[q] = -1;
    AttemptX[q] = -1.0f;
    AttemptY[q] = -1.0f;
    AttemptRotated[q] = 0;
    inAttempt_[attemptCand_[q]] = 0;
  }
  attemptCount_ = 0;
  AttemptFreeArea = sheetArea;
}

// A serial is in the attempt exactly when PlaceInAttempt recorded it (a part left out because
// the buffer was full never is).
bool PlacementEngine::InAttempt(std::int32_t serial) const {
  for (int q = 0; q < attemptCount_; ++q)
    if (AttemptDetail[q] == serial) return true;
  return false;
}

// Returns 0 when the part does not fit, 1 when it fits as stored and 2 when it fits turned. For
// example, X = 300 and Y = 500 in W = 600, H = 400 gives 0 for rotation 0 and 2 for rotation 1.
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

// fixedTurned swaps the fixed-part test for the area index, whose entries keep the parts' own
// sizes while the candidate view exchanges them on a turned sheet.
bool PlacementEngine::NodeMayFit(const Node& n, float W, float H, bool fixedTurned) const {
  if (n.minS <= std::min(W, H) && n.minL <= std::max(W, H)) return true;
  if (fixedTurned ? (n.minY <= W && n.minX <= H) : (n.minX <= W && n.minY <= H)) return true;
  return JointTurned() ? (n.minJY <= W && n.minJX <= H) : (n.minJX <= W && n.minJY <= H);
}

namespace {

void Take(PickResult& r, int index, int fit, const Candidate& c) {
  r.found = 1;
  r.index = index;
  r.rotated = fit == 2;
  r.w = fit == 2 ? c.Y : c.X;
  r.h = fit == 2 ? c.X : c.Y;
}

}  // namespace

// Blocks lo..hi of the node; the leftmost candidate from `from` on that fits.
int PlacementEngine::TreeFirst(int node, int lo, int hi, int from, float W, float H, PickResult& r) const {
  const CandidateView& v = V();
  // A node is pruned when all its blocks lie before `from`, when it starts past the last
  // candidate, or when its bounds rule out a fit. Searching left first makes the first hit the
  // lowest index.
  if ((hi + 1) * kTreeLeaf <= from || lo * kTreeLeaf >= v.count || !NodeMayFit(v.tree.nodes[node], W, H)) return -1;
  if (lo == hi) {
    const int end = std::min(v.count, (lo + 1) * kTreeLeaf);
    for (int i = std::max(from, lo * kTreeLeaf); i < end; ++i) {
      if (!Free(i)) continue;
      const int fit = FitOf(v.cand[i], W, H);
      if (fit == 0) continue;
      Take(r, i, fit, v.cand[i]);
      return i;
    }
    return -1;
  }
  const int mid = (lo + hi) / 2;
  const int i = TreeFirst(2 * node, lo, mid, from, W, H, r);
  return i >= 0 ? i : TreeFirst(2 * node + 1, mid + 1, hi, from, W, H, r);
}

// The least S - Area among the fitting candidates of the node, the first in order among equals;
// the child with the larger area is searched first. (Without an area index.)
void PlacementEngine::TreeBest(int node, int lo, int hi, float W, float H, float S, float& best,
                               PickResult& r) const {
  const CandidateView& v = V();
  const Node& n = v.tree.nodes[node];
  const float bound = S - n.maxArea;
  // bound is the least rest any candidate in the node could reach. Before any find, a bound not
  // below best (at first S) is pruned. After a find, a node that starts past the current index
  // can't win a tie, so it is pruned too.
  if (r.found ? (bound > best || (bound == best && lo * kTreeLeaf > r.index)) : !(bound < best)) return;
  if (!NodeMayFit(n, W, H)) return;
  if (lo == hi) {
    const int end = std::min(v.count, (lo + 1) * kTreeLeaf);
    for (int i = lo * kTreeLeaf; i < end; ++i) {
      if (!Free(i)) continue;
      const float rest = S - v.cand[i].Area;
      // The cheap area test runs before FitOf. On equal rest, a lower index replaces the current
      // pick.
      if (!(rest < best || (r.found && rest == best && i < r.index))) continue;
      const int fit = FitOf(v.cand[i], W, H);
      if (fit == 0) continue;
      best = rest;
      Take(r, i, fit, v.cand[i]);
    }
    return;
  }
  const int mid = (lo + hi) / 2;
  // Searching the child with the larger area first lowers best sooner, which prunes more of the
  // other child.
  if (v.tree.nodes[2 * node + 1].maxArea > v.tree.nodes[2 * node].maxArea) {
    TreeBest(2 * node + 1, mid + 1, hi, W, H, S, best, r);
    TreeBest(2 * node, lo, mid, W, H, S, best, r);
  } else {
    TreeBest(2 * node, lo, mid, W, H, S, best, r);
    TreeBest(2 * node + 1, mid + 1, hi, W, H, S, best, r);
  }
}

// Answers only whether some live candidate other than `excluded` fits, so it stops at the first
// one.
bool PlacementEngine::TreeAny(int node, int lo, int hi, int excluded, float W, float H) const {
  const CandidateView& v = V();
  if (lo * kTreeLeaf >= v.count || !NodeMayFit(v.tree.nodes[node], W, H)) return false;
  if (lo == hi) {
    const int end = std::min(v.count, (lo + 1) * kTreeLeaf);
    for (int i = lo * kTreeLeaf; i < end; ++i)
      if (i != excluded && Free(i) && FitOf(v.cand[i], W, H) != 0) return true;
    return false;
  }
  const int mid = (lo + hi) / 2;
  return TreeAny(2 * node, lo, mid, excluded, W, H) || TreeAny(2 * node + 1, mid + 1, hi, excluded, W, H);
}

// The first part of group g by area (largest first) that the attempt may take and that fits;
// r.index is its entry in the area index.
bool PlacementEngine::AreaFirst(const AreaIndex::Group& g, int node, int lo, int hi, float W, float H,
                                PickResult& r) const {
  const int count = g.end - g.begin;
  // turned_ is passed because area entries hold unswapped sizes.
  if (lo * kTreeLeaf >= count || !NodeMayFit(g.tree.nodes[node], W, H, turned_)) return false;
  if (lo == hi) {
    const int end = g.begin + std::min(count, (lo + 1) * kTreeLeaf);
    for (int k = g.begin + lo * kTreeLeaf; k < end; ++k) {
      const int i = FreeCandidateOf(area_->entries[k]);
      if (i < 0) continue;
      const int fit = FitOf(V().cand[i], W, H);
      if (fit == 0) continue;
      // Here r.index is the entry position in the area index, not the candidate index.
      Take(r, k, fit, V().cand[i]);
      return true;
    }
    return false;
  }
  const int mid = (lo + hi) / 2;
  return AreaFirst(g, 2 * node, lo, mid, W, H, r) || AreaFirst(g, 2 * node + 1, mid + 1, hi, W, H, r);
}

// PickDetail over all candidates with the area index: the largest fitting area gives the least
// S - Area; among the parts with the same S - Area the first in order. In each group those
// follow its best fit by area.
PickResult PlacementEngine::AreaBest(float W, float H, float S) const {
  constexpr int kMaxGroups = 32;
  const auto& entries = area_->entries;
  const int groupCount = static_cast<int>(area_->groups.size());
  // Build caps the groups at 32, which matches this array.
  int firstFit[kMaxGroups];
  std::fill(std::begin(firstFit), std::end(firstFit), -1);
  float best = S;
  bool found = false;
  const float side = std::min(W, H);
  for (int g = 0; g < groupCount && g < kMaxGroups; ++g) {
    const AreaIndex::Group& group = area_->groups[g];
    if (group.minSide > side) break;  // groups are by growing shorter side
    // An empty group, or one whose largest area cannot reach best, is skipped. The strict > keeps
    // groups that could only tie.
    if (group.end == group.begin || S - group.tree.nodes[1].maxArea > best) continue;
    PickResult r;
    if (!AreaFirst(group, 1, 0, group.tree.leaves - 1, W, H, r)) continue;
    firstFit[g] = r.index;
    const float rest = S - entries[r.index].Area;
    if (!found || rest < best) best = rest;
    found = true;
  }
  PickResult r;
  if (!found) return r;
  // Equal areas lie together after each group's first fit, and earlier entries of that area did
  // not fit. Among all groups reaching best, the fitting candidate with the lowest index wins.
  for (int g = 0; g < groupCount && g < kMaxGroups; ++g) {
    if (firstFit[g] < 0 || S - entries[firstFit[g]].Area != best) continue;
    for (int k = firstFit[g]; k < area_->groups[g].end && S - entries[k].Area == best; ++k) {
      const int i = FreeCandidateOf(entries[k]);
      // From here on r.index is a candidate index.
      if (i < 0 || (r.found && i > r.index)) continue;
      const int fit = FitOf(V().cand[i], W, H);
      if (fit != 0) Take(r, i, fit, V().cand[i]);
    }
  }
  return r;
}

// The range is clamped to the candidates. A single index is tested directly; the full range uses
// the area index or TreeBest when TreeFor allows; anything else is scanned in order.
PickResult PlacementEngine::PickDetail(int first, int last, float W, float H) {
  PickResult r;
  const int count = V().count;
  if (first < 0) first = 0;
  if (last >= count) last = count - 1;
  if (first > last || NothingFits(W, H)) return r;
  const float S = W * H;
  float best = S;
  if (first == last) {
    if (Free(first)) Consider(first, W, H, S, best, r);
    return r;
  }
  if (first == 0 && last == count - 1 && TreeFor(S)) {
    if (area_) return AreaBest(W, H, S);
    TreeBest(1, 0, V().tree.leaves - 1, W, H, S, best, r);
    return r;
  }
  for (int i = first; i <= last; ++i) {
    if (!Free(i)) continue;
    if (Consider(i, W, H, S, best, r)) return r;  // a joint-rotation decision returns at once
  }
  return r;
}

// Returns the first fitting candidate in order from `from`, without regard to area.
PickResult PlacementEngine::NextFit(int from, float W, float H) {
  PickResult r;
  const int count = V().count;
  if (from >= count || NothingFits(W, H)) return r;
  const float S = W * H;
  if (TreeFor(S)) {
    TreeFirst(1, 0, V().tree.leaves - 1, from, W, H, r);
    return r;
  }
  for (int i = from; i < count; ++i) {
    if (!Free(i)) continue;
    r = TestOne(i, W, H);
    if (r.found) return r;
  }
  return r;
}

// The cut lies at the part's own edge (h or w) only while some other candidate fits the region
// left beyond it. Otherwise the part's cell takes the whole W or H. For example, W = 1000, H =
// 600, saw width 4 and part height 300 across leave 1000 x 296; the result is 300 if anything fits
// there, else 600.
float PlacementEngine::CutExtent(int excluded, CutMode mode, float W, float H, float w, float h) {
  const bool across = mode == CutMode::Across;
  const float W2 = across ? W : W - w - kw_;
  const float H2 = across ? H - h - kw_ : H;
  const int count = V().count;
  if (count > 0 && !NothingFits(W2, H2)) {
    const float S = W2 * H2;
    if (TreeFor(S)) {
      // Only whether some other candidate fits matters.
      if (TreeAny(1, 0, V().tree.leaves - 1, excluded, W2, H2)) return across ? h : w;
    } else {
      for (int k = 0; k < count; ++k) {
        if (k == excluded || !Free(k)) continue;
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
  const Cand& c = V().cand[index];
  const int q = attemptCount_++;
  // The serial comes from the source part, so InAttempt and the best buffers speak in serials.
  AttemptDetail[q] = V().source[c.source].Serial;
  AttemptX[q] = x;
  AttemptY[q] = y;
  AttemptRotated[q] = rotated ? 1 : 0;
  attemptCand_[q] = index;
  // The mark makes Free report this candidate as taken for the rest of the attempt.
  inAttempt_[index] = 1;
  AttemptFreeArea -= c.Area;
}

// Returns true only when this call fixed JointRotation, so that the caller stops scanning. A
// strict rest < best keeps the earlier index on ties.
inline bool PlacementEngine::Consider(int i, float W, float H, float S, float& best, PickResult& r) {
  const Cand& c = v_->cand[i];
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
      // For example, JointRotation 1 was set unturned on the first pass. On the second pass
      // (SecondPass 1) the test is false, so the part must lie turned on the turned sheet.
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

void PlacementEngine::KeepBest(int sheetIndex, std::uint8_t transposed) {
  // The <= lets a later attempt with equal free area win, and rejects a NaN free area.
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

// Lays parts left to right in a band Wr x Hr at (x, y). Each part gets a cell of width E, and the
// space above the part becomes a pocket. Restarting after the last index is sound: earlier
// candidates did not fit a wider band. Returns the number of pockets.
int PlacementEngine::FillRow(float Wr, float Hr, float x, float y) {
  int n = 0;
  for (PickResult r = NextFit(0, Wr, Hr); r.found; r = NextFit(r.index + 1, Wr, Hr)) {
    const int k = r.index;
    const float E = CutExtent(k, CutMode::Along, Wr, Hr, r.w, r.h);
    // A refused leftover ends the whole row, not just this part.
    if (Refused(E - r.w) || Refused(Hr - r.h)) return n;
    PlaceInAttempt(k, r.rotated, x, y);
    AddPocket(n, x, y + r.h + kw_, E, Hr - r.h - kw_);
    Wr = Wr - E - kw_;
    x = x + E + kw_;
  }
  return n;
}

// The same as FillRow with the axes exchanged: parts go bottom to top, and pockets lie to the
// right of them.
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

// Each pocket is shrunk by the minimal offcut on both sides before picking. Parts then go along X
// or Y from the pocket's corner until none fits.
void PlacementEngine::FillPockets(int n, FillDirection direction) {
  for (int p = 0; p < n; ++p) {
    float rw = pockets_[p].w - minimalOffcut_;
    float rh = pockets_[p].h - minimalOffcut_;
    float x = pockets_[p].x;
    float y = pockets_[p].y;
    if (rw <= 0 || rh <= 0) continue;
    for (;;) {
      const PickResult r = PickDetail(0, V().count - 1, rw, rh);
      if (!r.found) break;
      // A refusal ends the filling of all remaining pockets, not only this one.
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

// Strips across the full width are stacked in Y. The first fitting part sets the strip height A.
// If A is the whole rest, nothing fits W x (H - h - saw), so the space above that part is left
// unfilled. Best-area picks then fill the strip to the right.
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
      // The pick may be as tall as the strip; the space above it is filled next.
      const PickResult k = PickDetail(0, V().count - 1, W - x, A);
      if (!k.found) break;
      const float B = CutExtent(k.index, CutMode::Along, W - x, A, k.w, k.h);
      if (Refused(B - k.w) || Refused(A - k.h)) break;
      PlaceInAttempt(k.index, k.rotated, x, y0);
      const float sh = A - k.h - kw_;
      const float sy = y0 + k.h + kw_;
      // Mode 0 fills the space above with a row and its pockets upward; any other mode uses a
      // column and pockets to the right.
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
  // The attempt is offered as the best even when it placed no part.
  KeepBest(sheetIndex, transposed);
}

// The same as LayoutStripsX with the axes exchanged: strips run the full height and are placed
// side by side in X.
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
      const PickResult k = PickDetail(0, V().count - 1, A, H - y);
      if (!k.found) break;
      const float B = CutExtent(k.index, CutMode::Across, A, H - y, k.w, k.h);
      if (Refused(B - k.h) || Refused(A - k.w)) break;
      PlaceInAttempt(k.index, k.rotated, x0, y);
      const float sw = A - k.w - kw_;
      const float sx = x0 + k.w + kw_;
      if (fillMode == 0) {
        // Mode 0 fills the side space with a column and its pockets along X; any other mode uses a
        // row and pockets along Y.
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
