#include "engine/quick_sort.h"

#include <bit>

namespace kelvara {

namespace {

// Bit t set when position from + t stops the left cursor (its key is not below the pivot).
template <int B>
std::uint64_t LeftStops(const KeyedValue* a, int from, float pivot) {
  std::uint64_t m = 0;
  for (int t = 0; t < B; ++t) m |= static_cast<std::uint64_t>(!(a[from + t].key < pivot)) << t;
  return m;
}

// Bit t set when position from - t stops the right cursor (its key is not above the pivot).
template <int B>
std::uint64_t RightStops(const KeyedValue* a, int from, float pivot) {
  std::uint64_t m = 0;
  for (int t = 0; t < B; ++t) m |= static_cast<std::uint64_t>(!(a[from - t].key > pivot)) << t;
  return m;
}

// The exchanges of a partition while the left cursor works in a block [lb, lb + B) and the right
// one in (rb - B, rb], the blocks apart: the n-th stop of one cursor meets the n-th of the other,
// exactly as the scanning loops would pair them, since neither block holds an exchanged key yet.
// Leaves i and j on the next stops not yet taken (or past the blocks scanned).
template <int B>
void ExchangeByBlocks(KeyedValue* a, int lo, int hi, float pivot, int& i, int& j) {
  int lb = lo, rb = hi;
  std::uint64_t lm = LeftStops<B>(a, lb, pivot);
  std::uint64_t rm = RightStops<B>(a, rb, pivot);
  for (;;) {
    if (lm == 0) {
      // The blocks keep a position between them, so that a pair never meets the other cursor.
      if (lb + 2 * B >= rb - (B - 1)) break;
      lb += B;
      lm = LeftStops<B>(a, lb, pivot);
    } else if (rm == 0) {
      if (lb + B >= rb - (2 * B - 1)) break;
      rb -= B;
      rm = RightStops<B>(a, rb, pivot);
    } else {
      std::swap(a[lb + std::countr_zero(lm)], a[rb - std::countr_zero(rm)]);
      lm &= lm - 1;
      rm &= rm - 1;
    }
  }
  i = lm ? lb + std::countr_zero(lm) : lb + B;
  j = rm ? rb - std::countr_zero(rm) : rb - B;
}

}  // namespace

void HoareQuickSortKeyed(KeyedValue* a, int lo, int hi) {
  // The right half is the loop's next round, as it is the second call of the recursive sort.
  while (lo < hi) {
    int i = lo;
    int j = hi;
    const float pivot = a[(lo + hi) / 2].key;
    if (hi - lo >= 200) ExchangeByBlocks<64>(a, lo, hi, pivot, i, j);
    else if (hi - lo >= 40) ExchangeByBlocks<16>(a, lo, hi, pivot, i, j);
    // The rest of the partition as the cursors do it.
    do {
      while (a[i].key < pivot) ++i;
      while (a[j].key > pivot) --j;
      if (i <= j) {
        if (i != j) std::swap(a[i], a[j]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (lo < j) HoareQuickSortKeyed(a, lo, j);
    if (!(i < hi)) return;
    lo = i;
  }
}

}  // namespace kelvara
