#pragma once
// Parts that no sheet of their material can hold: a layout leaves them unplaced whatever it tries.
#include <vector>

#include "engine/layout_model.h"

namespace kelvara {

// The part numbers (NC) of unplaced parts larger than the usable area of every sheet of their
// material, in either orientation their rotation rule allows; each number once, in slot order.
// A material without sheets names none: its parts are unplaced for want of sheets.
std::vector<int> PartsLargerThanEverySheet(const LayoutSlot& slot);

// The unplaced part copies of every material, those of materials without sheets included.
int UnplacedPartCount(const LayoutSlot& slot);

}  // namespace kelvara
