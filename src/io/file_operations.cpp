#include "io/file_operations.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace kelvara {
namespace {

// A hidden name beside `target` that is not taken yet; the listing never shows it.
fs::path TemporaryBeside(const fs::path& target) {
  std::error_code ec;
  for (int n = 0;; ++n) {
    fs::path tmp = target.parent_path() / ("." + target.filename().string() + ".paste" + std::to_string(n));
    if (!fs::exists(fs::symlink_status(tmp, ec))) return tmp;
  }
}

// Copies `from` over `to` through a temporary file renamed into place; the copy keeps the
// source's modification time. On failure `to` is as it was.
bool CopyFileSafely(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  const fs::path tmp = TemporaryBeside(to);
  if (!fs::copy_file(from, tmp, fs::copy_options::overwrite_existing, ec) || ec) {
    fs::remove(tmp, ec);
    return false;
  }
  const fs::file_time_type time = fs::last_write_time(from, ec);
  if (!ec) fs::last_write_time(tmp, time, ec);  // a date that cannot be kept is no failure
  fs::rename(tmp, to, ec);
  if (ec) {
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

bool Remove(const fs::path& p) {
  std::error_code ec;
  return fs::remove(p, ec) && !ec;
}

// Removes `p` and, when it is a real directory, everything in it first. Links are removed, never
// followed; a folder without write permission for its owner gets it, so that its entries go too.
bool RemoveTree(const fs::path& p) {
  std::error_code ec;
  const fs::file_status s = fs::symlink_status(p, ec);
  if (ec) return false;
  if (fs::is_directory(s)) {
    constexpr fs::perms kOpen = fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec;
    if ((s.permissions() & kOpen) != kOpen) fs::permissions(p, kOpen, fs::perm_options::add, ec);
    std::vector<fs::path> children;
    fs::directory_iterator it(p, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) children.push_back(it->path());
    if (ec) return false;
    bool all = true;
    for (const fs::path& child : children) all = RemoveTree(child) && all;
    if (!all) return false;
  }
  return Remove(p);
}

}  // namespace

void FileClipboard::Take(const std::vector<FolderEntry>& selected, bool cutMode) {
  paths.clear();
  for (const FolderEntry& e : selected)
    if (e.kind == EntryKind::File) paths.push_back(e.path);
  cut = cutMode;
}

PasteReport PasteFiles(const FileClipboard& clipboard, const std::string& folder, const ReplaceQuestion& replace) {
  PasteReport report;
  std::error_code ec;
  const bool folderThere = !folder.empty() && fs::is_directory(folder, ec);
  for (const std::string& path : clipboard.paths) {
    ++report.handled;
    const fs::path from(path);
    const std::string name = from.filename().string();
    const fs::path to = fs::path(folder) / name;
    if (!folderThere || !fs::is_regular_file(from, ec)) {
      report.failed.push_back(name);
      continue;
    }
    // Pasted where it already is: a copy onto itself would destroy it, a cut would delete it.
    if (Exists(to) && fs::equivalent(from, to, ec)) {
      report.skipped.push_back(name);
      continue;
    }
    const std::string companion = CompanionFile(path);
    const bool withCompanion = !companion.empty() && Exists(companion);
    const fs::path companionTo = withCompanion ? fs::path(folder) / fs::path(companion).filename() : fs::path();
    if ((Exists(to) || (withCompanion && Exists(companionTo))) && replace && !replace(to.string())) {
      report.kept.push_back(name);
      continue;
    }
    bool ok = (!withCompanion || CopyFileSafely(companion, companionTo)) && CopyFileSafely(from, to);
    // A cut removes the sources only once both copies are in place.
    if (ok && clipboard.cut) ok = (!withCompanion || Remove(companion)) && Remove(from);
    if (!ok) report.failed.push_back(name);
  }
  return report;
}

std::vector<std::string> DeleteEntries(const std::vector<FolderEntry>& entries) {
  std::vector<std::string> failed;
  for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
    bool ok = true;
    if (e->kind == EntryKind::File) {
      ok = Remove(e->path);
      const std::string companion = CompanionFile(e->path);
      if (!companion.empty() && Exists(companion)) ok = Remove(companion) && ok;
    } else if (e->kind == EntryKind::Folder) {
      ok = RemoveTree(e->path);
    }
    if (!ok) failed.push_back(e->name);
  }
  return failed;
}

bool CreateFolder(const std::string& folder, const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return false;
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return false;  // never relative to the working folder
  return fs::create_directory(fs::path(folder) / name, ec) && !ec;
}

}  // namespace kelvara
