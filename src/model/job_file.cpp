// Kelvara3.dat: the job on screen, sheets ("M" records) then parts ("D" records).
#include <algorithm>

#include "core/number_text.h"
#include "model/data_file_values.h"
#include "model/data_files.h"
#include "model/data_records.h"
#include "model/job_rows.h"
#include "model/set_aside_rows.h"

namespace kelvara {
using data_values::Int32Of;

void DataFiles::LoadJob() {
  t_.rxM.Clear();
  t_.rxD.Clear();
  const RecordFile file = ReadRecordFile(Path(kJobFileName), kJobRecordSize);
  if (file.status == FileStatus::NotFound) {
    ReportNotFound(kJobFileName);
    return;
  }
  // A 0-byte file is what saving an empty table writes: nothing to load, nothing to report.
  if (file.status == FileStatus::IoError || file.Truncated()) {
    ReportDestroyed(kJobFileName);
    return;
  }
  // Rows of a material no longer in the list go to a text import file, not into the tables.
  SetAsideRows setAside;
  // A row whose sizes, trims or quantity no job can build is left out with the message of bad
  // sizes, and the file is kept beside it before the next save replaces it.
  const int decimals = t_.options.Decimals;
  bool badSheet = false, badPart = false;
  for (std::size_t i = 0; i < file.Count(); ++i) {
    const RecordReader r = file.At(i);
    if (RecordKind(r) == kSheetKind) {
      const SheetRecord s = DecodeSheetRecord(r);
      if (!SheetRecordWithinLimits(s, decimals)) {
        badSheet = true;
        continue;
      }
      const int num = t_.MaterialIndex(s.Name);
      if (num < 0) {
        setAside.AddSheet(s);
        continue;
      }
      t_.options.CurrentMaterial = static_cast<std::uint8_t>(num);
      AppendSheetRow(t_, s, num);
    } else if (RecordKind(r) == kPartKind) {
      PartRecord p = DecodePartRecord(r);
      if (!PartRecordWithinLimits(p, decimals)) {
        badPart = true;
        continue;
      }
      const int num = t_.MaterialIndex(p.Name);
      if (num < 0) {
        setAside.AddPart(p);
        continue;
      }
      t_.options.CurrentMaterial = static_cast<std::uint8_t>(num);
      if (p.PD.empty()) p.PD.assign(1, 'D');  // a 0 byte keeps the ordinary kind
      p.NameE.clear();                // the band type is not taken from the job file
      AppendPartRow(t_, p, num);
    }
  }
  setAside.Keep(t_.programFolder, kJobSetAsideName, t_.ui);
  if (badSheet) ReportOutOfBounds(kJobFileName, Message::BadSheetSizesOrQuantities);
  if (badPart) ReportOutOfBounds(kJobFileName, Message::BadPartSizesOrQuantities);
  // The default rotation of new parts: that of the last part loaded, never negative; the
  // remembered order number starts empty.
  t_.LastOrderNo.clear();
  t_.LastRotation = 0;
  if (!t_.rxD.Empty())
    t_.LastRotation = std::max<std::int32_t>(0, Int32Of(t_.rxD.GetAt(t_.rxD.Count() - 1, "Rotation")));
}

bool DataFiles::SaveJob() {
  Bytes all;
  auto add = [&all](const Bytes& b) { all.insert(all.end(), b.begin(), b.end()); };
  const int decimals = t_.options.Decimals;
  for (int i = 0; i < t_.rxM.Count(); ++i) add(EncodeSheetRecord(SheetRecordOfRow(t_.rxM, i, decimals)));
  for (int i = 0; i < t_.rxD.Count(); ++i) add(EncodePartRecord(PartRecordOfRow(t_.rxD, i, decimals)));
  return WriteDataFile(kJobFileName, std::move(all));
}

}  // namespace kelvara
