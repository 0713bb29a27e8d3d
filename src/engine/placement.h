#pragma once
// Guillotine placement: one layout attempt of one sheet with the unplaced parts of its material,
// and the best-attempt buffer that keeps the attempt leaving the least free area.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/layout_model.h"

namespace kelvara {

inline constexpr int kAttemptSize = 5000;  // entries of the attempt and best-attempt buffers
inline constexpr int kPocketCount = 51;    // rectangles of the pocket list
inline constexpr int kTreeLeaf = 8;        // candidates in a leaf block of a search tree

// The placement fields of one part copy, kept apart from the full Detail record so that the
// driver can reorder and scan them cheaply. Record is the index of the Detail record.
struct HotPart {
  float X = 0, Y = 0, Area = 0;
  std::int32_t Serial = 0;
  std::int32_t Record = 0;
  std::uint16_t NC = 0;
  std::uint8_t Rotation = 0;
  std::uint8_t Placed = 0;
};

struct PickResult {
  float w = 0, h = 0;
  std::uint8_t found = 0;
  std::uint8_t rotated = 0;
  std::int32_t index = -1;  // candidate index
};

struct FreeRect {
  float x = 0, y = 0, w = 0, h = 0;
};

enum class CutMode { Across, Along };
enum class FillDirection { X, Y };

// A node of a search tree over blocks of candidates: the smallest sides of its parts by rotation
// rule (free: short and long side; fixed: X and Y; joint: X and Y) and the largest area. A node
// none of whose minima fit a space holds no part that fits it.
struct TreeNode {
  float minS, minL, minX, minY, minJX, minJY, maxArea;
};

// The nodes over blocks of kTreeLeaf items (X, Y, Area, Rotation, alive), in heap order: the
// root is node 1, block b is node leaves + b. Items that are not alive count for nothing.
struct BlockTree {
  std::vector<TreeNode> nodes;
  int leaves = 0;

  void Reserve(int maxItems);
  // Returns the smallest area of the items alive, or -infinity when one is not positive.
  template <class Item>
  float Build(const Item* items, int count);
  template <class Item>
  void Refresh(const Item* items, int count, int block);
};

// A part that an attempt may take.
struct Candidate {
  float X, Y, Area;  // X and Y as on the sheet of the attempt (turned with it for Rotation 0)
  std::uint8_t Rotation;
  std::uint8_t alive;   // 0 once the part has been placed
  std::int32_t source;  // index into the parts the view was built from
};

// The candidates of attempts in one part order, with the search tree over them. A view can be
// shared by the engines of several threads (each keeps its own attempt) and kept from sheet to
// sheet while the order stays the same: Remove takes out the parts placed meanwhile.
struct CandidateView {
  const HotPart* source = nullptr;
  std::vector<Candidate> cand;
  int count = 0;
  BlockTree tree;
  bool treeValid = false;
  float treeAreaLimit = 0;  // largest space area for which the tree answers like a scan
  float minSide = 0;        // smallest side of any candidate: no part fits a space narrower
  double minXY = 0;         // smallest X * Y of any candidate
  bool joint = false;       // some candidate has Rotation 2
  std::vector<std::int32_t> candOfPart;  // candidate index of a source part, or -1

  void Reserve(int maxParts);
  // parts[order[0..count)] (parts[0..count) when order is null), placed ones left out; with
  // `turned` parts with Rotation 0 are taken with X and Y exchanged.
  void Build(const HotPart* parts, const std::int32_t* order, int count, bool turned);
  // Takes out part `part` (a source index), placed since the view was built.
  void Remove(int part);
};

// The unplaced parts of a material in groups by their shorter side, each group by area, largest
// first, over a search tree of the same kind: in a group, the first part that fits a space is
// its best fit there. Shared by the engines of all threads; Remove takes out a part once it is
// placed.
struct AreaIndex {
  struct Entry {
    float X, Y, Area;
    std::uint8_t Rotation;
    std::uint8_t alive;
    std::uint16_t group;
    std::int32_t part;  // index into the parts given to Build
  };
  struct Group {
    int begin = 0, end = 0;  // entries
    float minSide = 0;       // no part of the group fits a space narrower than this
    BlockTree tree;
  };
  std::vector<Entry> entries;
  std::vector<Group> groups;

  // Sizes the memory once: at most maxParts parts.
  void Reserve(int maxParts);
  // parts[0..count); placed ones and parts without a positive size are left out.
  void Build(const HotPart* parts, int count);
  void Remove(int part);

 private:
  std::vector<std::int32_t> entryOfPart_;
};

// A leftover length is refused when it is below the minimal offcut and not 0 to 3 decimals.
bool LeftoverRefused(float leftover, float minimalOffcut);

class PlacementEngine {
 public:
  // Sizes the scratch memory once per calculation: at most maxParts parts in one material (the
  // serial limit is no longer needed).
  void Allocate(int maxParts, int serialLimit = 0);

  // Start of a material: its saw width and the minimal offcut; JointRotation := 0.
  void StartMaterial(float sawWidth, float minimalOffcut);
  // Takes the parts with Placed = 0 from parts[0..count), in this order, as the candidates of
  // the following attempts (the material's parts in their current order, placed ones left out).
  // Empties the attempt buffer.
  void SetCandidates(const HotPart* parts, int count);
  // The same for parts[order[0..count)]. With `turned`, parts with Rotation 0 are taken with X
  // and Y exchanged (the sheet turned by the driver).
  void SetCandidates(const HotPart* parts, const std::int32_t* order, int count, bool turned);
  // The candidates of a view built elsewhere, which must outlive their use.
  void UseCandidates(const CandidateView& view, bool turned);
  // Start of a sheet: BestFreeArea := 1.0E16, and the best buffer empty and standing for this
  // sheet, so that it never holds another sheet's attempt.
  void StartSheet(int sheetIndex);
  // Empties the attempt buffer and sets AttemptFreeArea to the sheet's area.
  void EmptyAttempt(float sheetArea);

  bool InAttempt(std::int32_t serial) const;
  PickResult PickDetail(int first, int last, float W, float H);
  float CutExtent(int excluded, CutMode mode, float W, float H, float w, float h);
  void PlaceInAttempt(int index, bool rotated, float x, float y);
  void KeepBest(int sheetIndex, std::uint8_t transposed);
  int FillRow(float Wr, float Hr, float x, float y);
  int FillColumn(float Wc, float Hc, float x, float y);
  void FillPockets(int n, FillDirection direction);
  void LayoutStripsX(const List& sheet, int sheetIndex, int fillMode) {
    LayoutStripsX(sheet.UseX, sheet.UseY, sheet.Transposed, sheetIndex, fillMode);
  }
  void LayoutStripsY(const List& sheet, int sheetIndex, int fillMode) {
    LayoutStripsY(sheet.UseX, sheet.UseY, sheet.Transposed, sheetIndex, fillMode);
  }
  // The same on a usable area useX x useY as the sheet record stands (turned or not).
  void LayoutStripsX(float useX, float useY, std::uint8_t transposed, int sheetIndex, int fillMode);
  void LayoutStripsY(float useX, float useY, std::uint8_t transposed, int sheetIndex, int fillMode);

  // Candidates.
  int CandidateCount() const { return v_->count; }
  const HotPart& CandidatePart(int i) const { return v_->source[v_->cand[i].source]; }
  int CandidateSource(int i) const { return v_->cand[i].source; }  // index into SetCandidates' parts
  const FreeRect& Pocket(int i) const { return pockets_[i]; }

  int AttemptCount() const { return attemptCount_; }
  int BestCount() const { return bestCount_; }
  // The parts of the following candidates by area, or null; set before SetCandidates.
  void UseAreaIndex(const AreaIndex* index) { area_ = index; }
  // Copies the best-attempt buffer of another engine (same sheet) into this one.
  void TakeBest(const PlacementEngine& other);

  std::int32_t JointRotation = 0;  // 0 undecided, 1 unturned, 2 turned (on the real sheet)
  std::uint8_t SecondPass = 0;     // 1 while the driver works on the turned sheet
  // Running number of the attempt within its sheet; KeepBest records it with the best attempt.
  std::int32_t AttemptNumber = 0;
  std::int32_t BestAttempt = -1;

  std::array<std::int32_t, kAttemptSize> AttemptDetail;
  std::array<float, kAttemptSize> AttemptX;
  std::array<float, kAttemptSize> AttemptY;
  std::array<std::uint8_t, kAttemptSize> AttemptRotated;
  float AttemptFreeArea = 0;

  std::array<std::int32_t, kAttemptSize> BestDetail;
  std::array<float, kAttemptSize> BestX;
  std::array<float, kAttemptSize> BestY;
  std::array<std::uint8_t, kAttemptSize> BestRotated;
  float BestFreeArea = 1.0E16f;
  std::int32_t BestSheet = -1;
  std::uint8_t BestTransposed = 0;

  PlacementEngine();

 private:
  using Cand = Candidate;
  using Node = TreeNode;

  const CandidateView& V() const { return *v_; }
  bool Free(int i) const { return v_->cand[i].alive && !inAttempt_[i]; }
  // The test of PickDetail for one candidate against the running best; true when taken.
  bool Consider(int i, float W, float H, float S, float& best, PickResult& r);
  // PickDetail(i, i, W, H).
  PickResult TestOne(int i, float W, float H) {
    PickResult r;
    const float S = W * H;
    float best = S;
    Consider(i, W, H, S, best, r);
    return r;
  }
  // The first candidate from `from` on, not in the attempt, that TestOne accepts.
  PickResult NextFit(int from, float W, float H);
  // True when no candidate can fit a W x H space (no part is smaller).
  bool NothingFits(float W, float H) const {
    return std::min(W, H) < v_->minSide || static_cast<double>(W) * H < v_->minXY;
  }
  // Whether the trees answer like the linear scan in a space of area S: no joint-rotation
  // decision can be taken, and every candidate's area is large enough that S - Area < S.
  bool TreeFor(float S) const {
    return v_->treeValid && (JointRotation != 0 || !v_->joint) && S <= v_->treeAreaLimit;
  }
  bool JointTurned() const { return (JointRotation == 1) != (SecondPass == 0); }
  // Orientation of a candidate in a W x H space by the rotation rules, the joint rotation
  // decided: 0 does not fit, 1 unturned, 2 turned.
  int FitOf(const Cand& c, float W, float H) const;
  // With fixedTurned, parts with Rotation 0 are tested with X and Y exchanged.
  bool NodeMayFit(const Node& n, float W, float H, bool fixedTurned = false) const;
  int TreeFirst(int node, int lo, int hi, int from, float W, float H, PickResult& r) const;
  void TreeBest(int node, int lo, int hi, float W, float H, float S, float& best, PickResult& r) const;
  bool TreeAny(int node, int lo, int hi, int excluded, float W, float H) const;
  bool AreaFirst(const AreaIndex::Group& g, int node, int lo, int hi, float W, float H, PickResult& r) const;
  PickResult AreaBest(float W, float H, float S) const;
  // The candidate of an area index entry that an attempt may still take, or -1.
  int FreeCandidateOf(const AreaIndex::Entry& e) const {
    if (!e.alive) return -1;
    const int i = v_->candOfPart[e.part];
    return i >= 0 && Free(i) ? i : -1;
  }
  bool Refused(float leftover) const { return leftover < minimalOffcut_ && LeftoverRefused(leftover, minimalOffcut_); }
  // Records a pocket; the 52nd and later pockets of one fill are not recorded.
  void AddPocket(int& n, float x, float y, float w, float h);

  float kw_ = 0;
  float minimalOffcut_ = 0;
  CandidateView own_;
  const CandidateView* v_ = &own_;
  const AreaIndex* area_ = nullptr;
  bool turned_ = false;
  std::vector<std::uint8_t> inAttempt_;    // per candidate
  std::vector<std::int32_t> attemptCand_;  // candidate index of each attempt entry
  int attemptCount_ = 0;
  int bestCount_ = 0;
  std::array<FreeRect, kPocketCount> pockets_{};
};

}  // namespace kelvara
