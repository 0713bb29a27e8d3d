/*
 * Lists a folder for the file manager and classifies files by extension. ListFolder reads the
 * directory once and drops hidden names, links, read-only files, files of other kinds and entries
 * failing the mask or date filter. It then sorts the subfolders and each of three file groups with
 * ListOrder and concatenates them after an optional parent row. GroupOf maps the ASCII-lowercased
 * extension to a group number that both indexes the file buckets and equals the matching
 * FileKindFilter value. CompanionFile relies on the same groups.
 */
#include "io/folder_listing.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>

#include "core/number_text.h"
#include "io/layout_file.h"
#include "io/project_file.h"

namespace fs = std::filesystem;

namespace kelvara {
namespace {

// The extension after the last ".", in ASCII lower case ("" when there is none).
std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  // Only A to Z change; the bytes of multibyte UTF-8 characters are above 0x7F and stay as they
  // are.
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}
std::string LowerExtension(std::string_view name) {
  // rfind takes the last dot, so "a.b.SPC" gives "spc", and a name ending in "." gives "".
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string() : AsciiLower(name.substr(dot + 1));
}

// The kind group of a listed file: 0 projects, 1 layouts, 2 reports, -1 none of the program's.
int GroupOf(std::string_view name) {
  const std::string ext = LowerExtension(name);
  if (ext == "spc") return 0;
  if (ext == "sl3") return 1;
  if (ext == "fr3") return 2;
  return -1;
}

bool GroupShown(int group, FileKindFilter kind) {
  // Group numbers equal the FileKindFilter values, so Layouts (1) shows only group 1. Group -1 is
  // never shown, not even under All.
  return group >= 0 && (kind == FileKindFilter::All || group == static_cast<int>(kind));
}

// The UTF-8 characters of a text, each as its bytes.
std::vector<std::string_view> Characters(std::string_view text) {
  std::vector<std::string_view> out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

// Local midnight at the start of `date`, in seconds since 1970.
std::int64_t StartOfDay(const CalendarDate& date) {
  std::tm t{};
  t.tm_year = date.year - 1900;
  t.tm_mon = date.month - 1;
  t.tm_mday = date.day;
  // tm_isdst -1 lets mktime decide whether daylight saving applies on that date.
  t.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&t));
}

std::int64_t ModifiedSeconds(const fs::directory_entry& e, std::error_code& ec) {
  const fs::file_time_type t = e.last_write_time(ec);
  if (ec) return 0;
  // file_clock has its own epoch, so the time is converted to system_clock before it is counted in
  // seconds since 1970.
  const auto sys = std::chrono::file_clock::to_sys(t);
  return std::chrono::duration_cast<std::chrono::seconds>(sys.time_since_epoch()).count();
}

bool Hidden(std::string_view name) { return !name.empty() && name.front() == '.'; }

bool OwnerMayWrite(const fs::file_status& s) { return (s.permissions() & fs::perms::owner_write) != fs::perms::none; }

// Names in the order of the list: letters ignoring ASCII case, then byte order.
bool ListOrder(const FolderEntry& a, const FolderEntry& b) {
  const std::string ka = AsciiLower(a.name), kb = AsciiLower(b.name);
  // Names that differ only in case keep a fixed order by bytes: "Abc" comes before "abc".
  return ka != kb ? ka < kb : a.name < b.name;
}

}  // namespace

ProgramFile ProgramFileOf(std::string_view name) {
  const std::string ext = LowerExtension(name);
  if (ext == "sl3") return ProgramFile::Layout;
  if (ext == "fr3") return ProgramFile::Report;
  return ProgramFile::Project;
}

bool MaskMatches(std::string_view name, std::string_view mask) {
  if (mask.empty()) return false;
  const std::vector<std::string_view> n = Characters(name), m = Characters(mask);
  // A mask with more characters than the name cannot occur in it.
  if (m.size() > n.size()) return false;
  // Every start position is tried; mask "a?c" matches "xabcx" at start 1.
  for (std::size_t start = 0; start + m.size() <= n.size(); ++start) {
    bool all = true;
    for (std::size_t k = 0; k < m.size() && all; ++k) all = m[k] == "?" || m[k] == n[start + k];
    if (all) return true;
  }
  return false;
}

std::string FolderPath(std::string_view text) {
  std::string folder = Trim(text);
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string ParentFolder(const std::string& folder) {
  fs::path p = fs::path(folder).lexically_normal();
  // lexically_normal keeps a trailing separator, which leaves an empty filename. Stepping back
  // first makes the next parent_path go up one folder instead of only removing the "/".
  if (p.has_filename() == false && p.has_relative_path()) p = p.parent_path();  // "a/b/" -> "a/b"
  if (!p.has_relative_path()) return {};  // the root has none
  const fs::path parent = p.parent_path();
  std::error_code ec;
  // A parent that is missing or not a directory gives "", so no row points at something that
  // cannot be opened.
  if (parent.empty() || !fs::is_directory(parent, ec)) return {};
  return FolderPath(parent.string());
}

std::string CompanionFile(const std::string& path) {
  switch (GroupOf(fs::path(path).filename().string())) {
    case 0: return OutlineFileName(path);
    case 1: return SawWidthFileName(path);
    default: return {};
  }
}

std::vector<FolderEntry> ListFolder(const std::string& folder, const FolderFilter& filter) {
  std::vector<FolderEntry> folders;
  // One bucket per group 0 to 2, indexed by GroupOf, so the files come out as projects, then
  // layouts, then reports.
  std::vector<FolderEntry> files[3];
  auto maskPasses = [&](std::string_view name) { return !filter.maskOn || MaskMatches(name, filter.mask); };
  const std::int64_t from = StartOfDay(filter.from);
  const std::int64_t to = StartOfDay(filter.to) + 24 * 60 * 60;  // "to" + 1 day; a DST day is near enough

  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  // A folder that cannot be opened gives no rows at all, not even the parent row.
  if (ec) return {};
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    // An error while advancing ends the listing; the entries read so far are still listed.
    if (ec) break;
    const fs::directory_entry& e = *it;
    const std::string name = e.path().filename().string();
    std::error_code sec;
    // symlink_status describes the link itself, so a link to a folder is neither a directory nor a
    // regular file here and is left out.
    const fs::file_status s = e.symlink_status(sec);
    if (sec || Hidden(name) || !maskPasses(name)) continue;
    // Folders pass through the mask but not through the date filter, and they carry size and time
    // 0.
    if (fs::is_directory(s)) {
      folders.push_back({EntryKind::Folder, name, folder + name, 0, 0});
      continue;
    }
    const int group = GroupOf(name);
    // GroupShown rejects group -1 before it is used as an index, so files[group] always gets 0 to
    // 2.
    if (!fs::is_regular_file(s) || !OwnerMayWrite(s) || !GroupShown(group, filter.kind)) continue;
    FolderEntry f{EntryKind::File, name, folder + name, 0, 0};
    f.size = e.file_size(sec);
    // A file whose size or modification time cannot be read is left out.
    if (sec) continue;
    f.modified = ModifiedSeconds(e, sec);
    if (sec) continue;
    // Both ends are inclusive. With to at the following midnight, a file modified exactly then
    // still passes.
    if (filter.dateOn && (f.modified < from || f.modified > to)) continue;
    files[group].push_back(std::move(f));
  }

  std::vector<FolderEntry> rows;
  // The root has no parent row, as it has no ".." entry.
  if (fs::path(folder).lexically_normal().has_relative_path() && maskPasses(".."))
    rows.push_back({EntryKind::Parent, "..", ParentFolder(folder), 0, 0});
  std::sort(folders.begin(), folders.end(), ListOrder);
  rows.insert(rows.end(), folders.begin(), folders.end());
  for (auto& group : files) {
    std::sort(group.begin(), group.end(), ListOrder);
    rows.insert(rows.end(), group.begin(), group.end());
  }
  return rows;
}

}  // namespace kelvara
