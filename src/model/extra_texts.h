#pragma once
// Texts the program shows beyond the 340-entry message table (that table's layout is fixed by
// the language files), with their Russian, English and Polish wording.
#include <string_view>

namespace kelvara {

enum class ExtraText {
  LevelMaximum,          // the whole-job calculation level
  ShowMachineCommands,   // Options page check box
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
  kCount
};

// The text in `language` (1 Russian, 2 English, 3 Polish; any other reads English), UTF-8.
std::string_view ExtraTextOf(ExtraText text, int language);

}  // namespace kelvara
