#pragma once
// What the file manager lists of a folder: its subfolders and the program's project (".spc"),
// layout (".sl3") and report (".fr3") files, through the kind, date and mask filters.
//
// Folder and file rules of the listing on this system: a folder is listed when it is a real
// directory (not a symbolic link) whose name does not start with "."; a file when it is a
// regular file (not a symbolic link) whose name does not start with "." and that its owner may
// write (a read-only file is left out).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvara {

// The kind box, in its order.
enum class FileKindFilter { Projects = 0, Layouts = 1, Reports = 2, All = 3 };

// What a file opens as: by its extension, anything but a layout or a report is a project.
enum class ProgramFile { Project, Layout, Report };
ProgramFile ProgramFileOf(std::string_view name);

// A day of the local calendar.
struct CalendarDate {
  int year = 1970;
  int month = 1;
  int day = 1;
};

struct FolderFilter {
  FileKindFilter kind = FileKindFilter::All;
  bool dateOn = false;
  CalendarDate from, to;  // a file passes when modified from the start of `from` to the end of `to`
  bool maskOn = false;
  std::string mask;
};

enum class EntryKind : char { File = 'F', Folder = 'C', Parent = 'P' };

struct FolderEntry {
  EntryKind kind = EntryKind::File;
  std::string name;
  // A file's or folder's full path; for the parent row the folder above, ending in "/".
  std::string path;
  std::uintmax_t size = 0;    // files only: bytes
  std::int64_t modified = 0;  // files only: seconds since 1970-01-01 UTC
};

// The rows of `folder` (ending in "/"): the parent row "..", the folders by name, then the files
// of the chosen kinds in the order projects, layouts, reports, each group by name. The mask
// filter applies to folders and files, the date filter to files. A folder that cannot be read
// gives no rows.
std::vector<FolderEntry> ListFolder(const std::string& folder, const FolderFilter& filter);

// The mask occurs in the name as one contiguous piece; "?" stands for any one character; letters
// are compared case-sensitively. An empty mask matches nothing.
bool MaskMatches(std::string_view name, std::string_view mask);

// The text trimmed, ending in "/" ("" stays "").
std::string FolderPath(std::string_view text);
// The folder above `folder`, ending in "/"; "" for the root or when it does not exist.
std::string ParentFolder(const std::string& folder);

// The companion a file carries along: the ".spca" outline file of a project, the ".kw3" saw width
// file of a layout; "" for a report or any other file.
std::string CompanionFile(const std::string& path);

}  // namespace kelvara
