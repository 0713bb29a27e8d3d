#pragma once
// A save of several data files that a kill cannot leave half done. Every new file is first
// written whole beside its target as "<target>.new"; then the journal "Kelvara3.saving" in the
// program folder lists the renames; the renames run; the journal goes. A start that finds the
// journal finishes its renames before anything is read, so the files are all old or all new.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/byte_record.h"

namespace kelvara {

inline constexpr std::string_view kSaveJournalName = "Kelvara3.saving";
inline constexpr std::string_view kStagedSuffix = ".new";

// Asked before rename k of n (k = 0 .. n - 1) and before the journal is removed (k = n); false
// stops the save right there, as a kill would. For tests.
using SaveStop = std::function<bool(int step)>;

// Writes the files of `folder` together; a target that is a symbolic link is written at the file
// it names, an existing file keeps its permissions. Returns the paths not written; a file that
// could not be written whole leaves its old file, the others are still replaced.
std::vector<std::string> WriteFilesJournaled(const std::string& folder, const std::vector<FileToWrite>& files,
                                             const SaveStop& stop = {});

enum class InterruptedSave { None, Finished, Failed };

// At start: finishes the renames a journal of `folder` lists and removes it; without a journal,
// removes the "<target>.new" files of `paths` that a save stopped before its journal left.
InterruptedSave FinishInterruptedSave(const std::string& folder, const std::vector<std::string>& paths);

}  // namespace kelvara
