#pragma once
// Texts the program shows beyond the 340-entry message table (that table's layout is fixed by
// the language files), with their Russian, English and Polish wording.
#include <string>
#include <string_view>

namespace kelvara {

enum class ExtraText {
  LevelMaximum,          // the whole-job calculation level
  ShowMachineCommands,   // Options page check box
  DamagedFileKept,       // %1 the damaged data file, %2 its copy
  InterruptedSaveFinished,
  InterruptedSaveFailed,
  FileNotWritten,        // %1 the file
  FilesNotWritten,       // followed by the list of files
  ChangesLostClose,      // the question after FilesNotWritten at program end
  kCount
};

// The text in `language` (1 Russian, 2 English, 3 Polish; any other reads English), UTF-8.
std::string_view ExtraTextOf(ExtraText text, int language);
// The text with "%1" replaced by `first` and "%2" by `second`.
std::string ExtraTextWith(ExtraText text, int language, std::string_view first, std::string_view second = {});

}  // namespace kelvara
