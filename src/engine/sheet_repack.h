#pragma once
// Repacking a few sheets of one material's layout: their parts are taken off and laid out again
// on the same sheets by the driver. A move is kept when it needs fewer of those sheets or leaves
// their free area more concentrated (a larger sum of squared fills), so that repeated moves
// empty the least filled sheet. Sheets that repeat a layout, or are repeated, stay as they are.
#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/calculation_driver.h"
#include "engine/guillotine_fill.h"
#include "engine/layout_model.h"
#include "engine/random_source.h"

namespace kelvara {

// The sheets and parts of one material.
struct MaterialLayout {
  std::vector<List> sheets;
  std::vector<Detail> details;
};

class SheetRepack {
 public:
  // `input` holds the job as it came in (sheets and parts not laid out) for material m.
  SheetRepack(const LayoutSlot& input, int m, const CalculationSettings& settings);

  void Start(MaterialLayout layout);
  const MaterialLayout& Current() const { return current_; }
  // One move seeded by `seed`; false when `halt` ended it. The sheets cut never grow.
  bool Move(std::uint32_t seed, const std::atomic<bool>* halt);
  long Sheets() const { return sheets_; }
  // The current layout with each sheet row's layouts moved to the row's first copies in visiting
  // order, as the sheet-by-sheet levels leave them.
  MaterialLayout Compacted() const;

 private:
  double FillOf(const List& sheet) const;
  int PickFirst(RandomSource& random) const;
  // Lays the work parts out sheet by sheet, each sheet filled by GuillotineFill.
  void FillWork(RandomSource& random);
  // Lays the work parts out with the driver, part rows weighted at random.
  bool DriveWork(RandomSource& random, const std::atomic<bool>* halt);

  const LayoutSlot& input_;
  const int m_;
  CalculationSettings settings_;
  std::vector<std::int32_t> inputOfSerial_;  // by part Serial - serialBase_
  std::int32_t serialBase_ = 0;
  std::vector<float> realArea_;  // by part Serial - serialBase_

  MaterialLayout current_;
  std::vector<std::int32_t> currentOfSerial_;
  std::vector<std::int32_t> movable_;  // sheets with a layout of their own, not repeated
  long sheets_ = 0;
  LayoutSlot work_;
  std::vector<std::int32_t> chosen_;
  std::vector<std::int32_t> slotOfSheet_;  // chosen index of a sheet, or -1
  GuillotineFill fill_;
  std::vector<FillItem> items_;
  std::vector<std::int32_t> itemDetail_;
  std::vector<FillPlace> places_;
};

}  // namespace kelvara
