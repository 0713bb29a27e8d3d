// Kelvara3.mat: the material storehouse, every material.
#include "model/data_file_values.h"
#include "model/data_files.h"
#include "model/data_records.h"
#include "model/job_rows.h"
#include "model/set_aside_rows.h"

namespace kelvara {

// Resets the chosen material and filter, empties rxMat, then appends one row per record that
// decodes within limits.
void DataFiles::LoadStorehouse() {
  // Material 0 is selected in the storehouse, the view is filtered by the window afterwards.
  t_.storehouseMaterial = 0;
  t_.FilterStorehouse(false);
  t_.rxMat.Clear();
  const RecordFile file = ReadRecordFile(Path(kStorehouseFileName), kStoreRecordSize);
  if (file.status == FileStatus::NotFound) {
    ReportNotFound(kStorehouseFileName);
    return;
  }
  // A read error keeps the whole records read before it.
  // A 0-byte file is what saving an empty storehouse writes: nothing to report.
  if (file.status == FileStatus::IoError || file.Truncated()) ReportDestroyed(kStorehouseFileName);
  if (file.Count() == 0) return;
  const auto many = settings_.ReadString(kKeyManyMaterial);
  // SaveStorehouse always writes "1", so once saved, rows of materials missing from the list are
  // set aside instead of loaded.
  const bool dropUnknown = many && *many == "1";
  SetAsideRows setAside;
  bool outOfBounds = false;
  for (std::size_t i = 0; i < file.Count(); ++i) {
    const StoreRecord s = DecodeStoreRecord(file.At(i));
    // Out-of-limit rows are skipped and reported once, after the loop.
    if (!StoreRecordWithinLimits(s, t_.options.Decimals)) {
      outOfBounds = true;
      continue;
    }
    const int num = t_.MaterialIndex(s.Material);
    if (num < 0 && dropUnknown) {
      setAside.AddStoreRow(s);
      continue;
    }
    Table& m = t_.rxMat;
    m.Append();
    m.Set("X", Rounded(s.X));
    m.Set("Y", Rounded(s.Y));
    m.Set("Q", std::int64_t{s.Q});
    m.Set("QM", std::int64_t{s.QM});
    // Without the "1" setting, a material not in the list loads under material 0.
    m.Set("Num", std::int64_t{num < 0 ? 0 : num});
    m.Set("N", s.N);
    m.Post();
  }
  // Keep writes and reports nothing when no row was set aside.
  setAside.Keep(t_.programFolder, kStorehouseSetAsideName, t_.ui);
  if (outOfBounds) ReportOutOfBounds(kStorehouseFileName, Message::BadSheetSizesOrQuantities);
}

bool DataFiles::SaveStorehouse() {
  settings_.WriteString(kKeyManyMaterial, "1");
  const bool wasFiltered = t_.rxMat.Filtered();
  // The filter goes off so rows of every material are written; it is switched back on after the
  // write, whether or not the write succeeded.
  t_.FilterStorehouse(false);
  Bytes all;
  const Table& m = t_.rxMat;
  for (int i = 0; i < m.Count(); ++i) {
    StoreRecord s;
    s.X = ForFile(data_values::FloatOf(m.GetAt(i, "X")));
    s.Y = ForFile(data_values::FloatOf(m.GetAt(i, "Y")));
    s.Q = data_values::Int32Of(m.GetAt(i, "Q"));
    s.QM = data_values::Int32Of(m.GetAt(i, "QM"));
    s.Num = data_values::Int32Of(m.GetAt(i, "Num"));
    // The material name written is looked up from Num, not kept from the file.
    s.Material = t_.MaterialName(s.Num);
    s.N = data_values::TextOf(m.GetAt(i, "N"));
    const Bytes b = EncodeStoreRecord(s);
    all.insert(all.end(), b.begin(), b.end());
  }
  const bool ok = WriteDataFile(kStorehouseFileName, all);
  if (wasFiltered) t_.FilterStorehouse(true);
  return ok;
}

}  // namespace kelvara
