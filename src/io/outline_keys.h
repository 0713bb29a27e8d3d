#pragma once
// Keys of AutoCAD part outlines: random from 1 to 777999111, none used twice in the job.
#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "model/shape_record.h"

namespace kelvara {

inline constexpr std::int32_t kLargestOutlineKey = 777999111;

class OutlineKeys {
 public:
  OutlineKeys(std::mt19937& random, const std::vector<ShapeRecord>& shapeList) : random_(random) {
    for (const ShapeRecord& s : shapeList) used_.insert(s.Id);
  }
  std::int32_t Draw() {
    std::uniform_int_distribution<std::int32_t> pick(1, kLargestOutlineKey);
    std::int32_t k = pick(random_);
    while (used_.count(k)) k = pick(random_);
    used_.insert(k);
    return k;
  }

 private:
  std::mt19937& random_;
  std::set<std::int32_t> used_;
};

}  // namespace kelvara
