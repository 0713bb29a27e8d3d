#pragma once
// Rows read at start whose material is no longer in the material list: kept in a ".tc3" text
// import file beside the job, so the user can import them again instead of losing them.
#include <string>
#include <string_view>
#include <vector>

#include "model/data_records.h"
#include "model/model_ui.h"

namespace kelvara {

inline constexpr std::string_view kJobSetAsideName = "Kelvara3-job-set-aside";
inline constexpr std::string_view kStorehouseSetAsideName = "Kelvara3-storehouse-set-aside";

// The text of a ".tc3" file: a header the import ignores (one line per row naming its section,
// its row there and its lost material), then a "[Material]" section for sheets and a "[Detail]" section for parts. A row
// keeps its stored material number + 1; a note keeps the words the import reads.
class SetAsideRows {
 public:
  void AddSheet(const SheetRecord& s);
  void AddPart(const PartRecord& p);
  // A storehouse row goes into the sheets section: X, Y, material, Q and its name as the note.
  void AddStoreRow(const StoreRecord& s);

  int Count() const { return static_cast<int>(sheetLines_.size() + partLines_.size()); }
  std::string Text() const;

  // Writes the text to "<folder><baseName>.tc3", or "<baseName>-2.tc3" … when that name is
  // taken by another content (a file with the same content is used as it is). Then tells the
  // user through `ui` how many rows were set aside and where they are. Nothing when empty.
  // Returns the path written, "" when nothing was written.
  std::string Keep(const std::string& folder, std::string_view baseName, ModelUi& ui) const;

 private:
  void Note(std::string_view section, std::size_t row, const std::string& material);
  std::vector<std::string> header_, sheetLines_, partLines_;
};

}  // namespace kelvara
