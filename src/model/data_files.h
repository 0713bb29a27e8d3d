#pragma once
// The program data files in the program folder and the per-user values: loading at start in a
// fixed order and writing everything back at program end.
#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/byte_record.h"
#include "model/job_tables.h"
#include "model/settings_store.h"
#include "model/shape_record.h"

namespace kelvara {

inline constexpr std::string_view kOptionsFileName = "Kelvara3.opt";
inline constexpr std::string_view kMaterialNamesFileName = "Kelvara3.mtn";
inline constexpr std::string_view kSawWidthsFileName = "Kelvara3.mkw";
inline constexpr std::string_view kJobFileName = "Kelvara3.dat";
inline constexpr std::string_view kStorehouseFileName = "Kelvara3.mat";
inline constexpr std::string_view kOutlinesFileName = "Kelvara3.dac";
inline constexpr std::string_view kNotesFileName = "Kelvara3.nte";


// Column widths of the sheets grid ("GMW0".."GMW7") and the parts grid ("GDW0".."GDW11");
// an entry without a value leaves the column as it is. The window applies them.
struct GridWidths {
  std::array<std::optional<int>, 8> sheets;
  std::array<std::optional<int>, 12> parts;
};

// What SaveAll could not write: file names, or a settings key.
struct SaveReport {
  std::vector<std::string> failed;
  bool ok() const { return failed.empty(); }
};

// Loads and saves the data files of tables.programFolder. Status messages go through
// tables.ui.ShowStatus with the error icon for 20 seconds; they name the bare file name, e.g.
// "File not Found "Kelvara3.opt". Input Data Error". Loading never throws.
class DataFiles {
 public:
  DataFiles(JobTables& tables, std::vector<ShapeRecord>& shapeList, SettingsStore& settings);

  // The load steps, in the order the start-up runs them. Each one empties the table it fills.
  void LoadOptions();          // 1: options and edge band names (rxT); ApplyOptions is the window's
  void ClearMaterialBoxes();   // 2: the rename rules of rxOM stay off until step 5
  bool LoadMaterialNames();    // 3: rxOM; true when the names came from the file
  void LoadSawWidths();        // 4: KW of rxOM; run only when step 3 returned true
  void FillMaterialBoxes();    // 5: material list names from rxOM; CurrentMaterial brought in range
  void LoadJob();              // 6: rxM and rxD
  void LoadStorehouse();       // 7: rxMat
  void LoadOutlines();         // 8: ShapeList
  void LoadNotes();            // 9: rxN
  void LoadGridWidths();       // 10: gridWidths, after the rest of the start-up
  // Before step 1: finishes a save of the data files that a kill stopped between its renames
  // (the journal "Kelvara3.saving"), and says so in the status bar.
  void CompleteInterruptedSave();
  // That, then steps 1 to 9.
  void LoadAll();

  // Writes Kelvara3.opt, .nte, .mtn, .mkw, .dat, sets "ManyMaterial" to "1", writes .mat and
  // .dac, then the grid widths. A failure does not stop the rest. The files are first written
  // whole under temporary names and then renamed under a journal: a kill while saving leaves
  // them all old, or the next start finishes the renames.
  //
  // A data file that loading reported as damaged is first copied beside it as
  // "<name>.damaged-YYYY-MM-DD" (then "-2", "-3" … when that name is taken), and the status bar
  // says where; when that copy cannot be made, the damaged file is not replaced.
  SaveReport SaveAll();
  bool SaveOptions();
  bool SaveNotes();
  bool SaveMaterialNames();
  bool SaveSawWidths();
  bool SaveJob();
  bool SaveStorehouse();  // also sets "ManyMaterial" = "1"
  bool SaveOutlines();
  bool SaveGridWidths();

  std::string Path(std::string_view fileName) const;
  std::string NotFoundMessage(std::string_view fileName) const;
  std::string DestroyedMessage(std::string_view fileName) const;
  // The file names that loading reported as damaged and that no save has kept aside yet.
  const std::set<std::string>& DamagedFiles() const { return damaged_; }

  GridWidths gridWidths;
  // Stops SaveAll before a step of its renames, as a kill would (see SaveStop). For tests.
  std::function<bool(int step)> stopSaveForTest;
  // Initial folder of every file dialog: the trimmed ProgramFolder option, else the program folder.
  std::string dialogFolder;

 private:
  void ReportNotFound(std::string_view fileName);
  void ReportDestroyed(std::string_view fileName);
  // Rows of the file left out for sizes or quantities beyond a job's bounds: `bad` with the
  // file name; the file is kept aside before the next save, like a damaged one.
  void ReportOutOfBounds(std::string_view fileName, Message bad);
  double Rounded(float v) const;  // to Decimals; a value that is no finite number reads as 0
  float ForFile(double v) const;  // rounded to Decimals, as a single
  void AppendDefaultBands();
  // Writes a data file now, or adds it to the set SaveAll writes together.
  bool WriteDataFile(std::string_view fileName, Bytes bytes);
  bool WriteDataFile(std::string_view fileName, std::string_view text);
  // Writes the files together; returns the bare names of those not written.
  std::vector<std::string> Commit(std::vector<FileToWrite> files);
  // A copy of a file reported damaged, beside it; false when the copy could not be made.
  bool KeepDamaged(const std::string& fileName);

  JobTables& t_;
  std::vector<ShapeRecord>& shapes_;
  SettingsStore& settings_;
  std::set<std::string> damaged_;
  std::vector<FileToWrite>* batch_ = nullptr;
};

}  // namespace kelvara
