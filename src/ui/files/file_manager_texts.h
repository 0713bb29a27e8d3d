#pragma once
// The file manager's texts that the message table does not hold, in the three languages.
#include <QString>

namespace kelvara {

enum class FileManagerText {
  DeleteQuestion,   // "Delete selected files / folders ?"
  CopyError,        // "Copy File Error"
  NewFolderTitle,   // "New Folder"
  NewFolderPrompt,  // "Input folder name"
  FolderExists,     // "Folder with such name already exists"
  ParentCatalog,    // "Name file/folder (Parent catalog: "
  AlreadyThere,     // files pasted into the folder they are in
  DeleteError,      // files and folders that could not be deleted
};

// The text in `language` (Russian 1, English 2, Polish 3; any other reads English).
QString FileManagerTextOf(FileManagerText text, int language);

}  // namespace kelvara
