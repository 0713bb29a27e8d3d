#pragma once
// Texts the program shows beyond the 340-entry message table (that table's layout is fixed by
// the language files), with their Russian, English and Polish wording.
#include <string>
#include <string_view>

namespace kelvara {

enum class ExtraText {
  LevelMaximum,  // the whole-job calculation level
  ShowMachineCommands,  // Options page check box
  FileDeleteQuestion,  // file manager
  FileCopyError,
  NewFolderTitle,
  NewFolderPrompt,
  FolderExists,
  ParentCatalog,
  FileAlreadyThere,
  FileDeleteError,
  CncDialogTitle,  // machine output
  ExportDialogTitle,
  WrittenFile,
  WrittenFiles,
  AndMore,  // %1: how many
  FileCreated,
  FilesCreated,
  ExportFileCreated,  // %1: the file
  FileNotWritten,  // %1: the file
  LayoutCsvCommand,
  LayoutCsvDialogTitle,
  LayoutCsvWritten,  // %1: the file
  StorehouseEditing,  // storehouse page
  CopyToClipboardLite,  // data page
  AddFromClipboardLite,
  UnplacedHeading,  // reports
  SheetsLeftHeading,
  CostHeading,
  ClipboardLineWord,  // clipboard
  LabelBarcodes,  // Options page check box, print category
  TooManyRows,  // a sheets or parts table past the rows a layout can number
  DamagedFileKept,  // %1 the damaged data file, %2 its copy
  InterruptedSaveFinished,
  InterruptedSaveFailed,
  FileNotWrittenOldKept,  // %1 the file
  FilesNotWritten,  // followed by the list of files
  ChangesLostClose,  // the question after FilesNotWritten at program end
  MaximumTimeLimit,  // the time budget of the whole-job level, in seconds
  kCount
};

// The text in `language` (1 Russian, 2 English, 3 Polish; any other reads English), UTF-8.
std::string_view ExtraTextOf(ExtraText text, int language);
// The text with "%1" replaced by `first` and "%2" by `second`.
std::string ExtraTextWith(ExtraText text, int language, std::string_view first, std::string_view second = {});

}  // namespace kelvara
