#pragma once
// Parts that no sheet of their material can hold: a layout leaves them unplaced whatever it tries.
#include <vector>

#include "engine/layout_model.h"

namespace kelvara {

// The part numbers (NC) of unplaced parts larger than the usable area of every sheet of their
// material, in either orientation their rotation rule allows; each number once, in slot order.
std::vector<int> PartsLargerThanEverySheet(const LayoutSlot& slot);

}  // namespace kelvara
