/*
 * Reads and writes the program data files in the program folder, and the grid column widths kept
 * in the user settings. Messages about missing, damaged or out-of-range files are built from the
 * message table and shown through the UI. Damaged and out-of-range file names are collected in
 * damaged_, so the next write first copies the old file aside. While SaveAll has set batch_,
 * WriteDataFile only queues each file, so the seven data files reach Commit together and go
 * through the save journal. LoadAll first finishes any interrupted save and then runs the load
 * steps in their fixed order.
 */
#include "model/data_files.h"

#include <cmath>
#include <ctime>
#include <filesystem>

#include "core/rounding.h"
#include "model/data_file_values.h"
#include "model/extra_texts.h"
#include "model/save_journal.h"

namespace kelvara {

DataFiles::DataFiles(JobTables& tables, std::vector<ShapeRecord>& shapeList, SettingsStore& settings)
    : t_(tables), shapes_(shapeList), settings_(settings) {}

// A slash is added only when the folder is non-empty and does not already end in a separator, so
// "C:\prog" and "C:\prog\" both give one separator. An empty folder gives the bare file name,
// which is then relative to the current directory.
std::string DataFiles::Path(std::string_view fileName) const {
  std::string p = t_.programFolder;
  if (!p.empty() && p.back() != '/' && p.back() != '\\') p += '/';
  return p + std::string(fileName);
}

std::string DataFiles::NotFoundMessage(std::string_view fileName) const {
  return t_.messages.Msg(Message::FileNotFound) + " \"" + std::string(fileName) + "\". " + t_.messages.Msg(Message::InputDataError);
}

std::string DataFiles::DestroyedMessage(std::string_view fileName) const {
  return t_.messages.Msg(Message::FileIsDestroyed) + " \"" + std::string(fileName) + "\". " +
         t_.messages.Msg(Message::InputDataError);
}

// A missing file is not marked damaged, because there is nothing to keep aside. The two report
// methods below record the bare name, so Commit copies that file before overwriting it.
void DataFiles::ReportNotFound(std::string_view fileName) {
  t_.ui.ShowFailure(NotFoundMessage(fileName));
}

void DataFiles::ReportDestroyed(std::string_view fileName) {
  damaged_.insert(std::string(fileName));
  t_.ui.ShowFailure(DestroyedMessage(fileName));
}

void DataFiles::ReportOutOfBounds(std::string_view fileName, Message bad) {
  damaged_.insert(std::string(fileName));
  t_.ui.ShowFailure(t_.messages.Msg(bad) + " \"" + std::string(fileName) + "\"");
}

namespace {

// Returns the local date as YYYY-MM-DD. If localtime returns null, the zeroed buffer gives an
// empty string.
std::string Today() {
  const std::time_t now = std::time(nullptr);
  char text[16] = {};
  if (const std::tm* local = std::localtime(&now)) std::strftime(text, sizeof text, "%Y-%m-%d", local);
  return text;
}

}  // namespace

// A file that no longer exists needs no copy: its mark is dropped and the write may go ahead.
// Otherwise the copy goes to "<path>.damaged-<date>", then "-2" up to "-999", using the first free
// name. For example, when the plain name and "-2" exist, it goes to "-3". Only a successful copy
// clears the mark and reports where the copy went. A copy failure, or all 999 names taken, returns
// false and keeps the mark, so a later save tries again.
bool DataFiles::KeepDamaged(const std::string& fileName) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const std::string from = Path(fileName);
  if (!fs::exists(from, ec)) {
    damaged_.erase(fileName);
    return true;
  }
  const std::string base = from + ".damaged-" + Today();
  for (int n = 1; n <= 999; ++n) {
    const std::string copy = n == 1 ? base : base + "-" + std::to_string(n);
    if (fs::exists(copy, ec)) continue;
    if (!fs::copy_file(from, copy, ec)) return false;
    damaged_.erase(fileName);
    t_.ui.ShowFailure(ExtraTextWith(ExtraText::DamagedFileKept, t_.messages.language(), "\"" + fileName + "\"", "\"" + copy + "\""));
    return true;
  }
  return false;
}

// A marked file that cannot be copied aside is left out of the write and counted as failed, so the
// damaged original stays on disk. The remaining files go through the journal when there are two or
// more, else they are written directly. Paths the writer could not write come back as bare names.
std::vector<std::string> DataFiles::Commit(std::vector<FileToWrite> files) {
  std::vector<std::string> failed;
  std::vector<FileToWrite> ready;
  for (FileToWrite& f : files) {
    // damaged_ holds bare names, so the full path is cut to its file name before the lookup.
    const std::string name = std::filesystem::path(f.path).filename().string();
    if (damaged_.count(name) && !KeepDamaged(name)) {
      failed.push_back(name);
      continue;
    }
    ready.push_back(std::move(f));
  }
  // Several files go through the save journal, so that a kill leaves them all old or all new.
  const std::vector<std::string> unwritten =
      ready.size() > 1 ? WriteFilesJournaled(t_.programFolder, ready, stopSaveForTest) : WriteFilesTogether(ready, false);
  for (const std::string& path : unwritten) failed.push_back(std::filesystem::path(path).filename().string());
  return failed;
}

// These are the same seven files that SaveAll batches; the journal helper gets their full paths.
void DataFiles::CompleteInterruptedSave() {
  std::vector<std::string> paths;
  for (std::string_view name : {kOptionsFileName, kNotesFileName, kMaterialNamesFileName, kSawWidthsFileName,
                                kJobFileName, kStorehouseFileName, kOutlinesFileName})
    paths.push_back(Path(name));
  const int language = t_.messages.language();
  // None shows nothing. Finished and Failed each show their text in the language of the message
  // table.
  switch (FinishInterruptedSave(t_.programFolder, paths)) {
    case InterruptedSave::None: break;
    case InterruptedSave::Finished:
      t_.ui.ShowSuccess(std::string(ExtraTextOf(ExtraText::InterruptedSaveFinished, language)));
      break;
    case InterruptedSave::Failed:
      t_.ui.ShowFailure(std::string(ExtraTextOf(ExtraText::InterruptedSaveFailed, language)));
      break;
  }
}

// While batch_ is set, the file is only queued and true is returned; its real result comes from
// SaveAll's Commit. Outside a batch, the file is committed alone and succeeds when no name comes
// back.
bool DataFiles::WriteDataFile(std::string_view fileName, Bytes bytes) {
  FileToWrite file{Path(fileName), std::move(bytes)};
  if (batch_) {
    batch_->push_back(std::move(file));
    return true;
  }
  return Commit({std::move(file)}).empty();
}

bool DataFiles::WriteDataFile(std::string_view fileName, std::string_view text) {
  return WriteDataFile(fileName, Bytes(text.begin(), text.end()));
}

// A NaN or infinity read from a file becomes 0. Any other single is widened to double and then
// rounded to the Decimals option.
double DataFiles::Rounded(float v) const {
  if (!std::isfinite(v)) return 0.0;
  return RoundTo(static_cast<double>(v), t_.options.Decimals);
}

float DataFiles::ForFile(double v) const {
  if (!std::isfinite(v)) return 0.0f;
  return static_cast<float>(RoundTo(v, t_.options.Decimals));
}

// The interrupted save is finished before any file is read, so loading sees one consistent set of
// files. Saw widths are read only when the material names came from their file. Grid widths are
// left to the later step 10.
void DataFiles::LoadAll() {
  CompleteInterruptedSave();
  LoadOptions();
  ClearMaterialBoxes();
  if (LoadMaterialNames()) LoadSawWidths();
  FillMaterialBoxes();
  LoadJob();
  LoadStorehouse();
  LoadOutlines();
  LoadNotes();
}

// Each Save* below only queues its file, because batch_ points at the local vector. A Save* that
// returns false is recorded under its file name. Grid widths and the settings flush run after
// Commit, outside the journal.
SaveReport DataFiles::SaveAll() {
  SaveReport report;
  auto attempt = [&](bool ok, std::string_view what) {
    if (!ok) report.failed.emplace_back(what);
  };
  std::vector<FileToWrite> files;
  // batch_ points at a local vector, so it must be cleared before files is destroyed.
  batch_ = &files;
  attempt(SaveOptions(), kOptionsFileName);
  attempt(SaveNotes(), kNotesFileName);
  attempt(SaveMaterialNames(), kMaterialNamesFileName);
  attempt(SaveSawWidths(), kSawWidthsFileName);
  attempt(SaveJob(), kJobFileName);
  attempt(SaveStorehouse(), kStorehouseFileName);
  attempt(SaveOutlines(), kOutlinesFileName);
  batch_ = nullptr;
  for (std::string& name : Commit(std::move(files))) report.failed.push_back(std::move(name));
  attempt(SaveGridWidths(), "GMW/GDW");
  if (!settings_.Flush()) report.failed.emplace_back(kSettingsRoot);
  return report;
}

namespace {

// For example, GridKey("GMW", 3) gives "GMW3".
std::string GridKey(const char* prefix, std::size_t i) { return prefix + std::to_string(i); }

}  // namespace

// Starts from all-empty widths, so a column without a value stays as the window has it. A missing
// sheets value returns before any parts value is read. For example, with GMW0 to GMW4 present and
// GMW5 missing, sheet columns 0 to 4 are set, and 5 to 7 and all parts columns stay empty.
void DataFiles::LoadGridWidths() {
  gridWidths = GridWidths{};
  // The first missing value ends the reading; only a missing "GMW7" is passed over.
  for (std::size_t i = 0; i < gridWidths.sheets.size(); ++i) {
    auto v = settings_.ReadInteger(GridKey("GMW", i));
    if (!v) {
      if (i == 7) continue;
      return;
    }
    gridWidths.sheets[i] = *v;
  }
  for (std::size_t i = 0; i < gridWidths.parts.size(); ++i) {
    auto v = settings_.ReadInteger(GridKey("GDW", i));
    if (!v) return;
    gridWidths.parts[i] = *v;
  }
}

// Only columns that hold a value are written; empty ones leave whatever the settings already hold.
// This always returns true, so a write problem shows up only in settings_.Flush in SaveAll.
bool DataFiles::SaveGridWidths() {
  for (std::size_t i = 0; i < gridWidths.sheets.size(); ++i)
    if (gridWidths.sheets[i]) settings_.WriteInteger(GridKey("GMW", i), *gridWidths.sheets[i]);
  for (std::size_t i = 0; i < gridWidths.parts.size(); ++i)
    if (gridWidths.parts[i]) settings_.WriteInteger(GridKey("GDW", i), *gridWidths.parts[i]);
  return true;
}

}  // namespace kelvara
