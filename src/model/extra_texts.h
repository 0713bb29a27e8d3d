#pragma once
// Texts the program shows beyond the 340-entry message table (that table's layout is fixed by
// the language files), with their Russian, English and Polish wording.
#include <string_view>

namespace kelvara {

enum class ExtraText {
  LevelMaximum,          // the whole-job calculation level
  ShowMachineCommands,   // Options page check box
  MaximumTimeLimit,      // the time budget of the whole-job level, in seconds
  kCount
};

// The text in `language` (1 Russian, 2 English, 3 Polish; any other reads English), UTF-8.
std::string_view ExtraTextOf(ExtraText text, int language);

}  // namespace kelvara
