#pragma once
// The file manager's Copy, Cut, Paste, Delete and New Folder: a project or layout file goes
// along with its companion file, and nothing is lost when a step fails.
#include <functional>
#include <string>
#include <vector>

#include "io/folder_listing.h"

namespace kelvara {

// The paths taken by Copy or Cut, kept for the whole run; it holds as many as were selected.
struct FileClipboard {
  std::vector<std::string> paths;
  bool cut = false;

  // Empties the clipboard and takes the paths of the file rows of `selected`, in their order;
  // folders and the parent row are not taken.
  void Take(const std::vector<FolderEntry>& selected, bool cutMode);
};

struct PasteReport {
  int handled = 0;                   // clipboard paths taken in turn
  std::vector<std::string> failed;   // names whose copy (or, after a cut, removal) failed
  std::vector<std::string> skipped;  // names already in the destination folder
  std::vector<std::string> kept;     // names not pasted because replacing was refused
};

// Asked before a file of the destination folder is replaced; false keeps it and skips the path.
using ReplaceQuestion = std::function<bool(const std::string& destinationPath)>;

// Pastes every clipboard path into `folder` (ending in "/") under its own name: the companion
// first, when it exists, then the file; a cut then removes the source companion and file, but
// only when both copies succeeded. A path whose file is already the destination is skipped. Each
// copy goes through a temporary file of the destination folder, so a failed copy never leaves a
// damaged file in place of one that was there. Every path fails when `folder` is not a folder.
PasteReport PasteFiles(const FileClipboard& clipboard, const std::string& folder, const ReplaceQuestion& replace);

// Deletes the file and folder rows of `entries`, the last first: a file with its companion, a
// folder with its whole tree, read-only entries included. A symbolic link is removed as a link and
// never followed. The parent row is never deleted. Returns the names that could not be deleted.
std::vector<std::string> DeleteEntries(const std::vector<FolderEntry>& entries);

// Creates the folder `name` in `folder` (ending in "/"). False when it exists, the name is not one
// folder's name (empty, ".", "..", or holding "/"), `folder` is not a folder, or creation fails.
bool CreateFolder(const std::string& folder, const std::string& name);

}  // namespace kelvara
