/*
 * Saves and adds projects made of two files: a job file of sheet and part records, and an outline
 * file of shape records whose name is the job file's name with "a" appended. Saving encodes all
 * sheet rows of rxM and then all part rows of rxD, with sizes rounded to Decimals, and hands both
 * buffers to WriteFilesTogether. It asks before replacing an existing file and reports either
 * success or the first file that failed. Adding reads the outline file and then the project file,
 * checks every record against the limits before any table changes, and only then appends rows,
 * giving each matched AutoCAD part a freshly drawn outline key.
 */
#include "io/project_file.h"

#include <filesystem>
#include <map>

#include "core/number_text.h"
#include "core/rounding.h"
#include "io/file_messages.h"
#include "io/outline_keys.h"
#include "model/data_records.h"
#include "model/job_rows.h"

namespace kelvara {
namespace {

void Append(Bytes& out, const Bytes& record) { out.insert(out.end(), record.begin(), record.end()); }

}  // namespace

std::string ProjectFileName(const std::string& name) {
  // The comparison is case-sensitive, so "plan.SPC" becomes "plan.SPC.spc", and a name that is
  // exactly ".spc" is returned unchanged.
  if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".spc") == 0) return name;
  return name + ".spc";
}

std::string OutlineFileName(const std::string& projectPath) { return projectPath + "a"; }

Bytes EncodeProject(const JobTables& tables) {
  Bytes out;
  const int decimals = tables.options.Decimals;
  for (int i = 0; i < tables.rxM.Count(); ++i) Append(out, EncodeSheetRecord(SheetRecordOfRow(tables.rxM, i, decimals)));
  for (int i = 0; i < tables.rxD.Count(); ++i) Append(out, EncodePartRecord(PartRecordOfRow(tables.rxD, i, decimals)));
  return out;
}

Bytes EncodeOutlines(const std::vector<ShapeRecord>& shapeList) {
  Bytes out;
  for (const ShapeRecord& s : shapeList) Append(out, EncodeShapeRecord(s));
  return out;
}

std::string SaveProject(const std::string& chosenName, const JobTables& tables,
                        const std::vector<ShapeRecord>& shapeList) {
  // Both checks run before the existence question, so an empty job or an empty name returns ""
  // without a prompt or a write.
  if (tables.rxM.Empty() && tables.rxD.Empty()) return {};
  if (chosenName.empty()) return {};
  const std::string path = ProjectFileName(chosenName);
  std::error_code ec;
  // An error from exists is held in ec and reads as "not there", so no question is asked;
  // declining the question returns "" with nothing written.
  if (std::filesystem::exists(path, ec) && !tables.ui.Ask(tables.messages.Msg(Message::FileExistsRewrite))) return {};
  // The outline file is passed along even when shapeList is empty, as empty bytes.
  const auto failed = WriteFilesTogether(
      {{path, EncodeProject(tables)}, {OutlineFileName(path), EncodeOutlines(shapeList)}}, true);
  if (!failed.empty()) {
    tables.ui.ShowFailure(FileNotWrittenText(tables.messages, failed.front()));
    return {};
  }
  tables.ui.ShowSuccess(tables.messages.Msg(Message::Project) + " " + Quoted(path) + " " + tables.messages.Msg(Message::IsSaved));
  return path;
}

ImportResult AddProject(const std::string& path, JobTables& tables, std::vector<ShapeRecord>& shapeList) {
  ImportResult result;
  auto fail = [&](const std::string& message) {
    tables.ui.ShowFailure(message);
    return result;
  };

  const std::string outlinePath = OutlineFileName(path);
  // Only an IoError on the outline file aborts. Any other non-Ok status, such as a missing file,
  // leaves stored empty, so every "A" part later gets key 0.
  const RecordFile outlines = ReadRecordFile(outlinePath, kShapeRecordSize);
  if (outlines.status == FileStatus::IoError) return fail(FileDestroyedText(tables.messages, outlinePath));
  std::vector<ShapeRecord> stored;
  if (outlines.status == FileStatus::Ok) {
    stored.reserve(outlines.Count());
    for (std::size_t i = 0; i < outlines.Count(); ++i) stored.push_back(DecodeShapeRecord(outlines.At(i)));
  }

  const RecordFile project = ReadRecordFile(path, kJobRecordSize);
  if (project.status == FileStatus::NotFound) return fail(FileNotFoundText(tables.messages, path));
  // A project file with zero records counts as destroyed, not as an empty project.
  if (project.status != FileStatus::Ok || project.Count() == 0) return fail(FileDestroyedText(tables.messages, path));

  // Nothing is added when a row holds a size or quantity no job can build.
  const int decimals = tables.options.Decimals;
  // This pass decodes and checks every record before any row is added, so one bad record anywhere
  // leaves both tables untouched. Records of other kinds pass unchecked and are skipped in the
  // second loop.
  for (std::size_t i = 0; i < project.Count(); ++i) {
    const RecordReader r = project.At(i);
    if (RecordKind(r) == kSheetKind && !SheetRecordWithinLimits(DecodeSheetRecord(r), decimals))
      return fail(tables.messages.Msg(Message::BadSheetSizesOrQuantities) + " " + Quoted(path));
    if (RecordKind(r) == kPartKind && !PartRecordWithinLimits(DecodePartRecord(r), decimals))
      return fail(tables.messages.Msg(Message::BadPartSizesOrQuantities) + " " + Quoted(path));
  }

  // Outline keys of this addition: stored key -> fresh key. Rows of one project that shared an
  // outline keep sharing it.
  OutlineKeys keys(tables.random, shapeList);
  // Maps a stored Fold to the key drawn for it, so later parts with the same stored key reuse that
  // key without drawing again.
  std::map<std::int32_t, std::int32_t> fresh;
  std::vector<ShapeRecord> taken;
  tables.rxM.DisableControls();
  tables.rxD.DisableControls();
  for (std::size_t i = 0; i < project.Count(); ++i) {
    const RecordReader r = project.At(i);
    const char kind = RecordKind(r);
    if (kind == kSheetKind) {
      const SheetRecord sheet = DecodeSheetRecord(r);
      AppendSheetRow(tables, sheet, sheet.Num);  // a material not in the list is kept as stored
      ++result.sheetsAdded;
    } else if (kind == kPartKind) {
      PartRecord p = DecodePartRecord(r);
      std::int32_t fold = p.Fold;
      // Only "A" parts are remapped; every other part keeps its stored Fold.
      if (p.PD == "A") {
        auto known = fresh.find(p.Fold);
        if (known != fresh.end()) {
          fold = known->second;
        } else {
          // The key is drawn before the search. When no stored record matches, the part gets 0 and
          // nothing enters fresh, so each later part with that stored key searches and draws
          // again.
          const std::int32_t k = keys.Draw();
          bool matched = false;
          // Every stored record with this Id is copied under the new key; stored records that no
          // part claims are never copied and are discarded on return.
          for (ShapeRecord& s : stored) {
            if (s.Id != p.Fold) continue;
            ShapeRecord moved = s;
            moved.Id = k;
            taken.push_back(moved);
            matched = true;
          }
          fold = matched ? k : 0;
          if (matched) fresh[p.Fold] = k;
        }
      }
      p.Fold = fold;
      AppendPartRow(tables, p, p.Num);
      ++result.partsAdded;
    }
  }
  tables.rxM.EnableControls();
  tables.rxD.EnableControls();
  // shapeList grows only after all rows are in, so the OutlineKeys built from it at the start saw
  // only the outlines already present.
  shapeList.insert(shapeList.end(), taken.begin(), taken.end());
  tables.rxM.Last();
  tables.rxD.Last();
  result.ok = true;
  tables.ui.ShowSuccess(tables.messages.Msg(Message::ProjectAdded) + " " + Quoted(path) + " .");
  return result;
}

}  // namespace kelvara
