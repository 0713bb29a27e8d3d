#pragma once
// A command that changes tables in code runs inside a GridEdit: the grids' own edits are
// finished first, and the grids follow their tables again when the guard goes out of scope.
#include <array>
#include <cstddef>

#include "ui/data/job_grid.h"

namespace kelvara {

class GridEdit {
 public:
  static constexpr std::size_t kMost = 6;

  explicit GridEdit(std::initializer_list<JobGrid*> grids) {
    for (JobGrid* g : grids)
      if (g && count_ < kMost) grids_[count_++] = g;
    for (std::size_t i = 0; i < count_; ++i) grids_[i]->FinishEditing();
  }
  ~GridEdit() {
    for (std::size_t i = 0; i < count_; ++i) grids_[i]->FollowTable();
  }
  GridEdit(const GridEdit&) = delete;
  GridEdit& operator=(const GridEdit&) = delete;

 private:
  std::array<JobGrid*, kMost> grids_{};
  std::size_t count_ = 0;
};

}  // namespace kelvara
