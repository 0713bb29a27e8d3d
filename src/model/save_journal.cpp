#include "model/save_journal.h"

#include <filesystem>

namespace kelvara {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kHeader = "Kelvara3 save";
constexpr std::string_view kEnd = "end";

// The file a path names once its symbolic links are followed.
fs::path FileBehind(const fs::path& path) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(path, ec);
  return ec ? path : p;
}

// A name in the journal: bare inside the folder, else the whole path.
std::string JournalName(const fs::path& folder, const fs::path& p) {
  return p.parent_path() == folder ? p.filename().string() : p.string();
}

struct Rename {
  fs::path from, to;
};

// The renames of a whole journal; empty when the journal is incomplete or not one of ours.
std::vector<Rename> ReadJournal(const fs::path& folder, const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t nl = text.find('\n', at);
    if (nl == std::string::npos) return {};  // every line ends with a line feed
    lines.push_back(text.substr(at, nl - at));
    at = nl + 1;
  }
  if (lines.size() < 2 || lines.front() != kHeader || lines.back() != kEnd) return {};
  std::vector<Rename> renames;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    const std::size_t tab = lines[i].find('\t');
    if (tab == std::string::npos || tab == 0 || tab + 1 == lines[i].size()) return {};
    renames.push_back({folder / lines[i].substr(0, tab), folder / lines[i].substr(tab + 1)});
  }
  return renames;
}

bool DoRenames(const std::vector<Rename>& renames) {
  bool ok = true;
  std::error_code ec;
  for (const Rename& r : renames) {
    if (!fs::exists(r.from, ec)) continue;  // renamed before the stop
    fs::rename(r.from, r.to, ec);
    if (ec) ok = false;
  }
  return ok;
}

}  // namespace

std::vector<std::string> WriteFilesJournaled(const std::string& folderName, const std::vector<FileToWrite>& files,
                                             const SaveStop& stop) {
  const fs::path folder = FileBehind(folderName);
  std::vector<std::string> failed;
  std::vector<Rename> renames;
  std::vector<std::size_t> renamed;  // index into files
  std::error_code ec;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const fs::path target = FileBehind(files[i].path);
    const fs::path staged = target.string() + std::string(kStagedSuffix);
    if (fs::is_directory(target, ec) || !WriteFileLike(staged.string(), files[i].bytes, target.string())) {
      failed.push_back(files[i].path);
      continue;
    }
    renames.push_back({staged, target});
    renamed.push_back(i);
  }
  if (renames.empty()) return failed;

  std::string journal(kHeader);
  journal += '\n';
  for (const Rename& r : renames) journal += JournalName(folder, r.from) + '\t' + JournalName(folder, r.to) + '\n';
  journal += kEnd;
  journal += '\n';
  const std::string journalPath = (folder / kSaveJournalName).string();
  if (!WriteFileAtomic(journalPath, journal)) {
    // Without a journal the renames are not safe from a kill: nothing is replaced.
    for (std::size_t k = 0; k < renames.size(); ++k) {
      fs::remove(renames[k].from, ec);
      failed.push_back(files[renamed[k]].path);
    }
    return failed;
  }
  const int n = static_cast<int>(renames.size());
  for (int k = 0; k < n; ++k) {
    if (stop && !stop(k)) return failed;
    fs::rename(renames[k].from, renames[k].to, ec);
    if (ec) {
      fs::remove(renames[k].from, ec);
      failed.push_back(files[renamed[k]].path);
    }
  }
  if (stop && !stop(n)) return failed;
  fs::remove(journalPath, ec);
  return failed;
}

InterruptedSave FinishInterruptedSave(const std::string& folderName, const std::vector<std::string>& paths) {
  const fs::path folder = FileBehind(folderName);
  const fs::path journalPath = folder / kSaveJournalName;
  std::error_code ec;
  auto removeStaged = [&] {
    for (const std::string& p : paths) fs::remove(FileBehind(p).string() + std::string(kStagedSuffix), ec);
  };
  const FileBytes journal = ReadWholeFile(journalPath.string());
  if (journal.status == FileStatus::NotFound) {
    removeStaged();
    return InterruptedSave::None;
  }
  const std::vector<Rename> renames =
      ReadJournal(folder, std::string(journal.bytes.begin(), journal.bytes.end()));
  // A journal is written whole before the first rename: one that is not whole never started any.
  if (renames.empty()) {
    fs::remove(journalPath, ec);
    removeStaged();
    return InterruptedSave::None;
  }
  if (!DoRenames(renames)) return InterruptedSave::Failed;  // the journal stays for the next start
  fs::remove(journalPath, ec);
  return InterruptedSave::Finished;
}

}  // namespace kelvara
