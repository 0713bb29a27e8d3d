/*
 * Reads and writes layout files and their saw-width companions, and loads or saves a layout
 * through the model. EncodeLayout writes fixed-size records in this order: per material a material
 * header and its sheets, then per material a parts header and its parts, then all offcuts and
 * shapes. LayoutDecoder accepts records in any order and puts sheets and parts into arrays sized
 * by their headers. Its Finish checks that each promised record arrived and that each index names
 * an existing sheet. DecodeLayout picks between early and current record sizes, and LoadLayoutFile
 * swaps the decoded slot into the model's write slot.
 */
#include "io/layout_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>

#include "core/cp1251.h"
#include "core/number_text.h"
#include "core/rounding.h"
#include "io/file_messages.h"
#include "io/layout_records.h"

namespace kelvara {
namespace {

// Put into the four edge names of every part when an early-size file is read.
const char* const kNoBand = "-";

// One record written by `fields`, a call of one of the field tables on a FieldWriter.
template <class Fields>
void Put(RecordSink& sink, Fields fields) {
  // Every record is written at kLayoutRecordSize, so the records of a file all have the same
  // length.
  FieldWriter w(kLayoutRecordSize);
  fields(w);
  sink.Add(w.bytes());
}

// ---- reading ----

bool AllFinite(std::initializer_list<float> values) {
  for (float v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

class LayoutDecoder {
 public:
  LayoutDecoder(int materialCount, std::size_t recordSize, std::size_t records, LayoutFileData& out)
      : materialCount_(materialCount), records_(records), early_(recordSize == kEarlyLayoutRecordSize), out_(out) {
    // out_ is cleared first so that nothing from an earlier read remains. A negative material
    // count sizes every array at 0.
    out_ = LayoutFileData{};
    out_.recordSize = recordSize;
    const int n = materialCount_ > 0 ? materialCount_ : 0;
    out_.slot.Reset(n);
    out_.SheetCounts.assign(n, 0);
    out_.DetailCounts.assign(n, 0);
    out_.headerSeen.assign(n, 0);
  }

  // False with `reason` set when the record makes the file unusable.
  bool Take(const RecordReader& r) {
    // The kind byte at kLayoutKindOffset selects the handler for the record.
    switch (r.Char(kLayoutKindOffset)) {
      case kLayoutMaterialHeader: return MaterialHeader(r);
      case kLayoutSheet: return Sheet(r);
      case kLayoutPartsHeader: return PartsHeader(r);
      case kLayoutPart: return Part(r);
      case kLayoutOffcut: return Offcut(r);
      case kLayoutShape: return Shape(r);
      default: return true;  // another kind is skipped
    }
  }

  bool Finish() {
    bool anyHeader = false;
    for (int m = 0; m < materialCount_; ++m) {
      // A file passes only if at least one material of the list had a header.
      anyHeader = anyHeader || out_.headerSeen[m];
      const int sheets = static_cast<int>(out_.slot.LayoutSheets[m].size());
      // CopyOf -1 is allowed; any other value must be a sheet index of the same material. Part
      // Sheet is checked the same way.
      for (const List& s : out_.slot.LayoutSheets[m])
        if (s.CopyOf < -1 || s.CopyOf >= sheets) return Fail("a sheet repeats a sheet that does not exist");
      for (const Detail& d : out_.slot.LayoutDetails[m])
        if (d.Sheet < -1 || d.Sheet >= sheets) return Fail("a part lies on a sheet that does not exist");
      // A material is active only when it has both parts and sheets.
      out_.slot.MaterialActive[m] = out_.DetailCounts[m] != 0 && out_.SheetCounts[m] != 0;
    }
    // A file cut short: its headers promise records it does not hold (also for a material left
    // out, so that the file reads the same whatever the length of the material list).
    for (const auto* promised : {&sheetsPromised_, &partsPromised_})
      for (const auto& [material, filled] : *promised)
        if (std::find(filled.begin(), filled.end(), 0) != filled.end())
          return Fail("a header promises more records than the file holds");
    // A material whose sheet header promised at least one sheet must also have a parts header. A
    // sheet header with count 0 needs none.
    for (const auto& [material, filled] : sheetsPromised_)
      if (!filled.empty() && !partsPromised_.count(material)) return Fail("sheets without their parts header");
    if (!anyHeader) return Fail(leftOut_.empty() ? "no material header" : "no material of the file is in the list");
    // leftOut_ is a set, so the materials are reported once each and in ascending order.
    out_.leftOutMaterials.assign(leftOut_.begin(), leftOut_.end());
    // Offcuts are checked here rather than on reading, because their sheets may arrive after them.
    for (const RestM& o : out_.slot.OffcutLists) {
      if (o.Num < 0 || o.Num >= materialCount_) return Fail("an offcut of a material beyond the list");
      if (o.Sheet < 0 || o.Sheet >= static_cast<int>(out_.slot.LayoutSheets[o.Num].size()))
        return Fail("an offcut on a sheet that does not exist");
    }
    return true;
  }

  const std::string& reason() const { return reason_; }

 private:
  bool Fail(std::string why) {
    reason_ = std::move(why);
    return false;
  }

  // A material the file has and the list no longer has: its records are left out.
  bool InList(std::int32_t material) {
    // Materials at or beyond materialCount_ are recorded in leftOut_ and their records are
    // skipped.
    if (material < materialCount_) return true;
    leftOut_.insert(material);
    return false;
  }

  // A header's fields; its material must not be negative, its count no more than the file's
  // records. `inList` is false for a material beyond the list.
  bool Header(const RecordReader& r, const char* what, LayoutHeader& h, bool& inList) {
    FieldReader in(r);
    LayoutHeaderFields(in, h);
    if (h.material < 0) return Fail(std::string(what) + " header of a negative material");
    // A count above the file's record total can never be filled. Rejecting it before any assign
    // also keeps a damaged count from sizing a huge vector.
    if (h.count < 0 || static_cast<std::size_t>(h.count) > records_) return Fail("a header count beyond the file");
    inList = InList(h.material);
    return true;
  }

  bool MaterialHeader(const RecordReader& r) {
    LayoutHeader h;
    bool inList = false;
    if (!Header(r, "material", h, inList)) return false;
    if (!std::isfinite(h.sawWidth)) return Fail("saw width is not a number");
    // The flags are set before the inList check, so a short file fails even when its material is
    // left out.
    sheetsPromised_[h.material].assign(static_cast<std::size_t>(h.count), 0);
    if (!inList) return true;
    // A second header for the same material resets its sheets to the new count.
    out_.slot.LayoutSheets[h.material].assign(static_cast<std::size_t>(h.count), List{});  // each with empty Cuts
    out_.SheetCounts[h.material] = h.count;
    out_.headerSeen[h.material] = 1;
    // The last material header read decides RecordedSawWidth.
    out_.RecordedSawWidth = h.sawWidth;
    // Early-size files give no headline; otherwise the pieces are joined back and trimmed, undoing
    // SplitHeadline.
    if (!early_) {
      std::string headline;
      for (const std::string& piece : h.headline) headline += piece;
      out_.headline = Trim(headline);
      out_.hasHeadline = true;
    }
    return true;
  }

  bool PartsHeader(const RecordReader& r) {
    LayoutHeader h;
    bool inList = false;
    if (!Header(r, "parts", h, inList)) return false;
    partsPromised_[h.material].assign(static_cast<std::size_t>(h.count), 0);
    if (!inList) return true;
    out_.slot.LayoutDetails[h.material].assign(static_cast<std::size_t>(h.count), Detail{});
    out_.DetailCounts[h.material] = h.count;
    out_.headerSeen[h.material] = 1;
    return true;
  }

  // The element a sheet or part record fills, inside its material's sized array; nullptr without
  // a reason for a record of a material left out.
  template <typename T>
  T* Place(const LayoutPlace& at, int num, std::vector<std::vector<T>>& arrays, const char* what) {
    const std::int32_t m = at.material;
    const std::int32_t i = at.index;
    // For a left-out material, nullptr comes back with reason_ still empty, which the caller
    // treats as a skip. Every other nullptr sets reason_.
    if (m >= 0 && !InList(m)) return nullptr;
    if (m < 0 || i < 0 || i >= static_cast<std::int32_t>(arrays[m].size())) {
      Fail(std::string(what) + " record outside its material's array");
      return nullptr;
    }
    // num is the material field of the record itself, checked separately from the material of its
    // place.
    if (num >= materialCount_) {
      Fail(std::string(what) + " record of a material beyond the list");
      return nullptr;
    }
    return &arrays[m][i];
  }

  bool Sheet(const RecordReader& r) {
    List v;
    LayoutPlace at;
    FieldReader in(r);
    LayoutSheetFields(in, v, at);
    List* s = Place(at, v.Num, out_.slot.LayoutSheets, "sheet");
    // Fill runs before the null check, so a record of a left-out material still counts toward its
    // header's promise.
    Fill(sheetsPromised_, at);
    if (!s) return reason_.empty();
    // serial_ numbers the sheets in reading order across all materials.
    v.Serial = serial_++;
    // Sheets of early-size files get PRT 0 whatever their bytes hold.
    if (early_) v.PRT = 0;
    if (!AllFinite({v.X, v.Y, v.UseX, v.UseY, v.TL, v.TT, v.TR, v.TB, v.Area, v.OffcutArea, v.FreeArea, v.CutLength}))
      return Fail("a sheet size is not a number");
    *s = std::move(v);
    return true;
  }

  bool Part(const RecordReader& r) {
    Detail v;
    LayoutPlace at;
    FieldReader in(r);
    LayoutPartFields(in, v, at);
    Detail* d = Place(at, v.Num, out_.slot.LayoutDetails, "part");
    Fill(partsPromised_, at);
    if (!d) return reason_.empty();
    if (early_) v.NameEL = v.NameET = v.NameER = v.NameEB = kNoBand;
    if (!AllFinite({v.X, v.Y, v.PosX, v.PosY, v.Area})) return Fail("a part size or position is not a number");
    *d = std::move(v);
    return true;
  }

  bool Offcut(const RecordReader& r) {
    RestM o;
    FieldReader in(r);
    LayoutOffcutFields(in, o);
    if (!AllFinite({o.PosX, o.PosY, o.W, o.H, o.Area})) return Fail("an offcut size is not a number");
    // An offcut with a negative Num is kept here and rejected in Finish; one beyond the list is
    // dropped and noted.
    if (o.Num >= 0 && !InList(o.Num)) return true;
    out_.slot.OffcutLists.push_back(std::move(o));
    return true;
  }

  bool Shape(const RecordReader& r) {
    ShapeRecord s;
    FieldReader in(r);
    LayoutShapeFields(in, s);
    // Shapes are kept exactly as read, without checks.
    out_.slot.ShapeLists.push_back(s);
    return true;
  }

  int materialCount_;
  std::size_t records_;
  bool early_;
  LayoutFileData& out_;
  std::int32_t serial_ = 0;
  std::string reason_;
  std::set<std::int32_t> leftOut_;
  // Per material of a header, one flag per record it promises: set when the record came.
  using Promised = std::map<std::int32_t, std::vector<std::uint8_t>>;
  // Indexes outside the promised range are ignored here, because Place has already failed such a
  // record.
  static void Fill(Promised& promised, const LayoutPlace& at) {
    const auto it = promised.find(at.material);
    if (it != promised.end() && at.index >= 0 && static_cast<std::size_t>(at.index) < it->second.size())
      it->second[at.index] = 1;
  }
  Promised sheetsPromised_, partsPromised_;
};

}  // namespace

bool IsLayoutRecordKind(char kind) {
  switch (kind) {
    case kLayoutMaterialHeader:
    case kLayoutSheet:
    case kLayoutPartsHeader:
    case kLayoutPart:
    case kLayoutOffcut:
    case kLayoutShape: return true;
    default: return false;
  }
}

std::string LayoutFileName(const std::string& name) {
  // Only a lower-case ".sl3" counts, so "a.SL3" becomes "a.SL3.sl3".
  if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".sl3") == 0) return name;
  return name + ".sl3";
}

std::string SawWidthFileName(const std::string& layoutPath) {
  // The last four characters are replaced whatever they are: "job.sl3" gives "job.kw3".
  const std::size_t keep = layoutPath.size() >= 4 ? layoutPath.size() - 4 : 0;
  return layoutPath.substr(0, keep) + ".kw3";
}

std::array<std::string, kHeadlinePieces> SplitHeadline(const std::string& headline) {
  const std::string text = Trim(headline);
  std::array<std::string, kHeadlinePieces> pieces;
  std::string rest = text;
  for (auto& piece : pieces) {
    // Each piece takes the front of what is left, and the rest moves on by that piece's byte size.
    // Pieces after the end of the text come out empty.
    piece = Utf8Left(rest, kHeadlinePiece);
    rest.erase(0, piece.size());
  }
  return pieces;
}

Bytes EncodeLayout(const LayoutSlot& slot, int materialCount, float recordedSawWidth, const std::string& headline) {
  RecordSink sink;
  // Records are counted in advance: two headers per material, plus every sheet, part, offcut and
  // shape.
  std::size_t records = 2 * static_cast<std::size_t>(std::max(materialCount, 0)) + slot.OffcutLists.size() +
                        slot.ShapeLists.size();
  for (const auto& sheets : slot.LayoutSheets) records += sheets.size();
  for (const auto& parts : slot.LayoutDetails) records += parts.size();
  sink.Reserve(records * kLayoutRecordSize);  // one buffer for a file of many megabytes
  LayoutHeader header;
  header.kind = kLayoutMaterialHeader;
  header.sawWidth = recordedSawWidth;
  header.headline = SplitHeadline(headline);
  const int arrays = slot.MaterialCount();
  for (int m = 0; m < materialCount; ++m) {
    const std::vector<List> none;
    // Materials beyond the slot's arrays still get a material header, with count 0 and no sheets.
    const auto& sheets = m < arrays ? slot.LayoutSheets[m] : none;
    header.material = m;
    header.count = static_cast<std::int32_t>(sheets.size());
    Put(sink, [&](FieldWriter& w) { LayoutHeaderFields(w, header); });
    for (std::size_t i = 0; i < sheets.size(); ++i) {
      const LayoutPlace place{m, static_cast<std::int32_t>(i)};
      Put(sink, [&](FieldWriter& w) { LayoutSheetFields(w, sheets[i], place); });
    }
  }
  LayoutHeader partsHeader;  // no saw width, no headline
  partsHeader.kind = kLayoutPartsHeader;
  for (int m = 0; m < materialCount; ++m) {
    const std::vector<Detail> none;
    const auto& parts = m < static_cast<int>(slot.LayoutDetails.size()) ? slot.LayoutDetails[m] : none;
    partsHeader.material = m;
    partsHeader.count = static_cast<std::int32_t>(parts.size());
    Put(sink, [&](FieldWriter& w) { LayoutHeaderFields(w, partsHeader); });
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const LayoutPlace place{m, static_cast<std::int32_t>(i)};
      Put(sink, [&](FieldWriter& w) { LayoutPartFields(w, parts[i], place); });
    }
  }
  for (const RestM& o : slot.OffcutLists) Put(sink, [&](FieldWriter& w) { LayoutOffcutFields(w, o); });
  for (const ShapeRecord& s : slot.ShapeLists) Put(sink, [&](FieldWriter& w) { LayoutShapeFields(w, s); });
  return sink.Release();
}

Bytes EncodeSawWidths(const std::vector<float>& sawWidths) {
  RecordSink sink;
  for (float kw : sawWidths) {
    FieldWriter w(kSawWidthValueSize);
    SawWidthValueFields(w, kw);
    sink.Add(w.bytes());
  }
  return sink.Release();
}

float DecodeSawWidthValue(const RecordReader& r) {
  float kw = 0;
  FieldReader in(r);
  SawWidthValueFields(in, kw);
  return kw;
}

LayoutReadStatus DecodeLayout(const Bytes& bytes, int materialCount, LayoutFileData& out, std::string* reason) {
  std::size_t recordSize = kEarlyLayoutRecordSize;
  // The record size is judged from the last whole current-size record. If its kind byte is a
  // layout kind, current-size records are read; otherwise early-size ones.
  const std::size_t whole = bytes.size() / kLayoutRecordSize;
  if (whole > 0) {
    const RecordReader last(bytes.data() + (whole - 1) * kLayoutRecordSize, kLayoutRecordSize);
    if (IsLayoutRecordKind(last.Char(kLayoutKindOffset))) recordSize = kLayoutRecordSize;
  }
  // Trailing bytes that do not make a whole record are ignored.
  const std::size_t records = bytes.size() / recordSize;
  LayoutDecoder decoder(materialCount, recordSize, records, out);
  // An empty file, or one shorter than one record, is Destroyed.
  bool ok = records > 0;
  std::string why = ok ? "" : "no whole record";
  for (std::size_t i = 0; ok && i < records; ++i) {
    ok = decoder.Take(RecordReader(bytes.data() + i * recordSize, recordSize));
    // The record number in the reason counts from 0.
    if (!ok) why = decoder.reason() + " (record " + std::to_string(i) + ")";
  }
  if (ok) {
    ok = decoder.Finish();
    if (!ok) why = decoder.reason();
  }
  if (!ok) {
    if (reason) *reason = why;
    // On any failure out is reset, so a caller never receives a half-read layout.
    out = LayoutFileData{};
    return LayoutReadStatus::Destroyed;
  }
  return LayoutReadStatus::Ok;
}

LayoutReadStatus ReadLayoutFile(const std::string& path, int materialCount, LayoutFileData& out, std::string* reason) {
  FileBytes file = ReadWholeFile(path);
  if (file.status == FileStatus::NotFound) {
    if (reason) *reason = "no such file";
    return LayoutReadStatus::NotFound;
  }
  if (file.status != FileStatus::Ok) {
    // Any read status other than Ok and NotFound is reported as a damaged file.
    if (reason) *reason = "read error";
    return LayoutReadStatus::Destroyed;
  }
  return DecodeLayout(file.bytes, materialCount, out, reason);
}

std::optional<std::vector<float>> ReadSawWidths(const std::string& path) {
  const RecordFile file = ReadRecordFile(path, kSawWidthValueSize);
  if (file.status != FileStatus::Ok) return std::nullopt;
  std::vector<float> widths;
  widths.reserve(file.Count());
  for (std::size_t i = 0; i < file.Count(); ++i) {
    const float kw = DecodeSawWidthValue(file.At(i));
    // A single width that is not finite, or is negative, rejects the whole ".kw3" file, so the
    // caller falls back to the recorded width.
    if (!std::isfinite(kw) || kw < 0) return std::nullopt;
    widths.push_back(kw);
  }
  return widths;
}

std::vector<float> OpenedSawWidths(float recordedSawWidth, const std::optional<std::vector<float>>& kw3,
                                   int materialCount) {
  const std::size_t n = materialCount > 0 ? static_cast<std::size_t>(materialCount) : 0;
  std::vector<float> widths(n, recordedSawWidth);
  // A nonzero recorded width applies to every material. Only when it is zero (by IsZero3) and the
  // ".kw3" was read do its widths replace it, for as many materials as both cover; recorded 0 with
  // widths {3, 4} and three materials gives {3, 4, 0}.
  if (!IsZero3(recordedSawWidth) || !kw3) return widths;
  for (std::size_t m = 0; m < n && m < kw3->size(); ++m) widths[m] = (*kw3)[m];
  return widths;
}

std::vector<float> SavedSawWidths(const std::vector<float>& materialKW, const std::vector<float>& tableKW) {
  std::vector<float> widths = tableKW;
  // The table's widths are the base and the model's widths override them index by index, so the
  // result is as long as the table.
  for (std::size_t m = 0; m < widths.size() && m < materialKW.size(); ++m) widths[m] = materialKW[m];
  return widths;
}

std::vector<float> SavedSawWidths(const LayoutModel& model, const JobTables& tables) {
  std::vector<float> table;
  for (int i = 0; i < tables.rxOM.Count(); ++i) table.push_back(static_cast<float>(tables.rxOM.FloatAt(i, "KW")));
  return SavedSawWidths(model.MaterialKW, table);
}

std::string WriteLayoutFiles(const std::string& path, const LayoutSlot& slot, int materialCount,
                             float recordedSawWidth, const std::string& headline, const std::vector<float>& sawWidths) {
  const auto failed = WriteFilesTogether({{path, EncodeLayout(slot, materialCount, recordedSawWidth, headline)},
                                          {SawWidthFileName(path), EncodeSawWidths(sawWidths)}},
                                         true);
  // WriteFilesTogether returns the names it could not write; only the first one is reported.
  return failed.empty() ? std::string() : failed.front();
}

std::string SaveLayout(const std::string& chosenName, const LayoutModel& model, const std::string& headline,
                       const std::vector<float>& sawWidths, const MessageTable& messages, ModelUi& ui) {
  // An empty name saves nothing and returns "", the same result as a refused rewrite.
  if (chosenName.empty()) return {};
  const std::string path = LayoutFileName(chosenName);
  std::error_code ec;
  // An existing file is rewritten only after the user agrees.
  if (std::filesystem::exists(path, ec) && !ui.Ask(messages.Msg(Message::FileExistsRewrite))) return {};
  const std::string failed =
      WriteLayoutFiles(path, model.View(), model.MaterialCount, model.RecordedSawWidth, headline, sawWidths);
  if (!failed.empty()) {
    ui.ShowFailure(FileNotWrittenText(messages, failed));
    return {};
  }
  // The Saved text is lowered because it stands in the middle of the sentence.
  ui.ShowSuccess(messages.Msg(Message::Layout) + " " + Quoted(path) + " " + Utf8Lower(messages.Msg(Message::Saved)));
  return path;
}

std::string LeftOutText(const std::vector<std::int32_t>& materials) {
  if (materials.empty()) return {};
  std::string text = ". Left out, no longer in the material list: material";
  if (materials.size() > 1) text += "s";
  // Materials are shown counted from 1, so left-out index 3 appears as material 4.
  for (std::size_t i = 0; i < materials.size(); ++i)
    text += (i == 0 ? " " : ", ") + std::to_string(static_cast<long long>(materials[i]) + 1);
  return text;
}

bool LoadLayoutFile(const std::string& path, LayoutModel& model, LayoutHistory& history, std::string& headline,
                    const MessageTable& messages, ModelUi& ui) {
  if (model.CalculationRunning) return false;  // the calculation owns WriteSlot until it completes
  auto data = std::make_unique<LayoutFileData>();
  const LayoutReadStatus status = ReadLayoutFile(path, model.MaterialCount, *data);
  if (status != LayoutReadStatus::Ok) {
    ui.ShowFailure(status == LayoutReadStatus::NotFound ? FileNotFoundText(messages, path)
                                                       : FileDestroyedText(messages, path));
    return false;
  }
  // w is kept so that ViewSlot and the history entry name the slot just filled, whatever
  // AdvanceWriteSlot then does to WriteSlot.
  const int w = model.WriteSlot;
  auto filled = std::make_unique<LayoutSlot>(std::move(data->slot));
  model.SwapIn(w, filled);
  model.SheetCounts = std::move(data->SheetCounts);
  model.DetailCounts = std::move(data->DetailCounts);
  model.RecordedSawWidth = data->RecordedSawWidth;
  // The ".kw3" companion is read even when missing or damaged; OpenedSawWidths then keeps the
  // recorded width.
  model.MaterialKW = OpenedSawWidths(data->RecordedSawWidth, ReadSawWidths(SawWidthFileName(path)), model.MaterialCount);
  // An early-size file leaves the current headline unchanged.
  if (data->hasHeadline) headline = data->headline;
  model.ViewSlot = w;
  history.Add(w, HistoryEntryTextNow(true));
  model.AdvanceWriteSlot();
  ui.ShowSuccess(messages.Msg(Message::OpenLayoutTitle) + " " + Quoted(path) + LeftOutText(data->leftOutMaterials));
  return true;
}

}  // namespace kelvara
