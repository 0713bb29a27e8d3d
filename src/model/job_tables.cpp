/*
 * Holds the job's tables, with their field layouts, and installs the hooks that number, fill,
 * round and check rows as the grids edit them. ValidateSheets and ValidateParts run before a
 * calculation. They delete rows whose sizes are both empty or both zero, and refuse sizes and
 * quantities outside the job bounds. They also add up the copies of sheets and parts against
 * kMaxJobCopies and check each part against the largest sheet of its material. Renaming a material
 * or a band carries the new name into every sheet and part row that used the old one. A material's
 * picture file is renamed with it.
 */
#include "model/job_tables.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "core/number_text.h"
#include "core/rounding.h"
#include "model/extra_texts.h"
#include "model/job_limits.h"

namespace kelvara {
namespace {

using F = FieldType;

// The third member of a string field is its capacity. A value longer than that is cut, which
// PostMaterialName relies on when it reads a name back.
std::vector<FieldDef> SheetFields() {
  return {{"Num", F::Integer}, {"NC", F::Integer},  {"Name", F::String, 50}, {"X", F::Float},
          {"Y", F::Float},     {"Q", F::Integer},   {"PRT", F::Integer},     {"Note", F::String, 50},
          {"PT", F::Integer},  {"TL", F::Float},    {"TT", F::Float},        {"TR", F::Float},
          {"TB", F::Float},    {"KW", F::Float},    {"Pr", F::String, 20}};
}

std::vector<FieldDef> PartFields() {
  return {{"NC", F::Integer},       {"Q", F::Integer},        {"X", F::Float},
          {"Y", F::Float},          {"Num", F::Integer},      {"Rotation", F::Integer},
          {"NameE", F::String, 50}, {"EL", F::Boolean},       {"ET", F::Boolean},
          {"ER", F::Boolean},       {"EB", F::Boolean},       {"Name", F::String, 50},
          {"PD", F::String, 1},     {"Note", F::String, 50},  {"Fold", F::Integer},
          {"NF", F::String, 50},    {"SetZ", F::Boolean},     {"Zakaz", F::String, 50},
          {"DateO", F::Date},       {"Q1", F::Integer},       {"NoteG", F::String, 30},
          {"NameEL", F::String, 50}, {"NameET", F::String, 50}, {"NameER", F::String, 50},
          {"NameEB", F::String, 50}, {"Dist1", F::String, 100}, {"Dist2", F::String, 100}};
}

// Looks at the current row only.
bool BothEmpty(const Table& t) { return t.IsNull("X") && t.IsNull("Y"); }

// Rounds the given fields of the current row; an empty field stays empty.
void RoundFields(Table& t, std::initializer_list<const char*> fields, int decimals) {
  // A value is written back only when rounding changes it. With 2 decimals, 12.3456 becomes 12.35,
  // while 12.35 is left as it is.
  for (const char* f : fields) {
    if (t.IsNull(f)) continue;
    const double v = t.AsFloat(f);
    const double r = RoundTo(v, decimals);
    if (r != v) t.Set(f, r);
  }
}

// A size or quantity typed into a grid: empty, 0 or within the bounds of a job once rounded to
// `decimals`, as the readers of files take them. Other fields pass.
bool TypedWithinLimits(std::string_view field, const Value& v, int decimals) {
  // Typing 0 passes as an empty size. With 3 decimals, 0.0004 is refused because it rounds to 0.
  if (const double* d = std::get_if<double>(&v); d && (field == "X" || field == "Y"))
    return SizeAcceptableAt(*d, decimals);
  // A value of any other type, such as a null, passes for every field.
  if (const std::int64_t* q = std::get_if<std::int64_t>(&v); q && (field == "Q" || field == "QM"))
    return RowQuantityWithinLimits(*q);
  return true;
}

}  // namespace

JobTables::JobTables(Options& opt, const MessageTable& msg, ModelUi& u)
    : rxM("rxM", SheetFields()),
      rxD("rxD", PartFields()),
      rxOM("rxOM", {{"NC", F::Integer}, {"Mat", F::String, 50}, {"KW", F::Float}}),
      rxT("rxT", {{"NC", F::Integer}, {"NameE", F::String, 50}}),
      rxN("rxN", {{"NC", F::Integer}, {"NameN", F::String, 50}}),
      RxDist("RxDist", {{"NC", F::Integer}, {"NDist", F::String, 100}, {"PD", F::Money}, {"PU", F::Money}}),
      rxMat("rxMat", {{"X", F::Float}, {"Y", F::Float}, {"Q", F::Integer}, {"QM", F::Integer},
                      {"N", F::String, 50}, {"NC", F::Integer}, {"Num", F::Integer}}),
      rxSR("rxSR", {{"NC", F::Integer}, {"X", F::Float}, {"Y", F::Float}, {"Q", F::Integer},
                    {"Num", F::Integer}, {"Note", F::String, 100}, {"Name", F::String, 50}}),
      options(opt),
      messages(msg),
      ui(u) {
  // The hooks capture `this`, so they act on this object's options, messages and tables.
  InstallRules();
}

int JobTables::CurrentMaterial() const {
  const int n = MaterialCount();
  const int c = options.CurrentMaterial;
  // A current material out of range falls back to 0. With 3 materials, 5 becomes 0.
  return (c < 0 || c >= n) ? 0 : c;
}

std::string JobTables::MaterialName(int num) const {
  return (num >= 0 && num < MaterialCount()) ? materials.Name(num) : std::string();
}

int JobTables::MaterialIndex(const std::string& name) const { return materials.IndexOf(name); }

// Writes NC as 1 to Count in row order with controls disabled, then returns to the remembered row
// if there was one.
void JobTables::Renumber(Table& t) {
  const auto keep = t.GetBookmark();
  t.DisableControls();
  for (int i = 0; i < t.Count(); ++i) t.SetAt(i, "NC", static_cast<std::int64_t>(i + 1));
  t.EnableControls();
  if (keep) t.GotoBookmark(keep);
}

double JobTables::SawWidthOf(const std::string& material) const {
  // A nonzero common saw width overrides every per-material width. Otherwise the first rxOM row
  // whose Mat matches exactly gives the width, and no match gives 0.
  if (!IsZero3(options.CommonSawWidth)) return options.CommonSawWidth;
  for (int i = 0; i < rxOM.Count(); ++i)
    if (rxOM.TextAt(i, "Mat") == material) return rxOM.FloatAt(i, "KW");
  return 0.0;
}

// Walks `t` from its first row and adds each row's quantity to the caller's running `copies`.
// ValidateParts uses this to count the sheets' copies before the parts'.
bool JobTables::Validate(Table& t, Message emptyMsg, Message badMsg, Grid grid, std::int64_t& copies) {
  ui.ShowStatus("", kIconNone, 0);
  // The message names the fault; the bad row stays current with its bad cell focused.
  auto failWith = [&](const std::string& text, const char* field = nullptr) {
    ui.SwitchToDataPage();
    ui.ShowFailure(text);
    if (field) ui.FocusCell(grid, field);
    else ui.FocusGrid(grid);
    return false;
  };
  auto fail = [&](Message msg, const char* field = nullptr) { return failWith(messages.Msg(msg), field); };
  if (t.Empty()) return fail(emptyMsg);
  t.First();
  // The Count check stops the loop once deletions have emptied the table.
  while (t.Count() > 0 && !t.Eof()) {
    // Only rows with both sizes empty or both zero are deleted. A row with one size empty and the
    // other 0 stays and fails the size check below.
    const bool zeros = !t.IsNull("X") && !t.IsNull("Y") && t.AsFloat("X") == 0 && t.AsFloat("Y") == 0;
    if (BothEmpty(t) || zeros) {
      t.Delete();  // the next row becomes current
      // After a delete, a position outside the rows means the last row was removed, so the walk
      // ends.
      if (t.Position() < 0 || t.Position() >= t.Count()) break;
      continue;
    }
    // Sizes and quantities within the bounds a calculation can build; copies summed in 64 bits.
    const bool goodX = !t.IsNull("X") && SizeWithinLimits(t.AsFloat("X"));
    const bool goodY = !t.IsNull("Y") && SizeWithinLimits(t.AsFloat("Y"));
    const bool goodQ = !t.IsNull("Q") && RowQuantityWithinLimits(t.AsInt("Q"));
    // The first bad field is focused, tested in the order X, Y, Q.
    if (!goodX || !goodY || !goodQ) return fail(badMsg, !goodX ? "X" : !goodY ? "Y" : "Q");
    copies += t.AsInt("Q");
    // The total is tested after each row, so the row whose quantity crosses the bound is the one
    // left current and focused.
    if (copies > kMaxJobCopies) return fail(badMsg, "Q");
    if (!t.Next()) break;
  }
  // Deleting the last rows may leave the table empty.
  if (t.Empty()) return fail(emptyMsg);
  // The text of this failure comes from the extra texts, in the language of the message table.
  if (t.Count() > kMaxTableRows) return failWith(std::string(ExtraTextOf(ExtraText::TooManyRows, messages.language())));
  return true;
}

bool JobTables::ValidateSheets() {
  std::int64_t copies = 0;
  return Validate(rxM, Message::NoMaterialAssigned, Message::BadSheetSizesOrQuantities, Grid::Sheets, copies);
}

// The copies of the sheets count towards the job's bound too.
bool JobTables::ValidateParts() {
  std::int64_t copies = 0;
  // Sheet quantities outside the row bounds are not added, so a bad sheet row adds nothing to the
  // parts' total.
  for (int i = 0; i < rxM.Count(); ++i) {
    const std::int64_t q = rxM.IntAt(i, "Q");
    if (RowQuantityWithinLimits(q)) copies += q;
  }
  // The proportion check runs only after every part row has passed Validate.
  return Validate(rxD, Message::NoPartsAssigned, Message::BadPartSizesOrQuantities, Grid::Parts, copies) &&
         PartsKeptBesideTheirSheets();
}

bool JobTables::PartsKeptBesideTheirSheets() {
  // For each material Num, the largest sheet area and the longest sheet side. These two may come
  // from different sheets.
  std::map<std::int64_t, std::pair<double, double>> largest;  // material -> sheet area, side
  for (int i = 0; i < rxM.Count(); ++i) {
    // Sheets with quantity 0 or less give no size to their material.
    if (rxM.IntAt(i, "Q") <= 0) continue;
    const double x = rxM.FloatAt(i, "X"), y = rxM.FloatAt(i, "Y");
    // The first sheet of a material starts its entry at 0 area and 0 side.
    auto& [area, side] = largest[rxM.IntAt(i, "Num")];
    area = std::max(area, x * y);
    side = std::max({side, x, y});
  }
  for (int i = 0; i < rxD.Count(); ++i) {
    const auto sheet = largest.find(rxD.IntAt(i, "Num"));
    // A part is not checked when its material has no sheet with a positive quantity, or when its
    // own quantity is 0 or less.
    if (sheet == largest.end() || rxD.IntAt(i, "Q") <= 0) continue;
    if (PartKeptBesideSheet(rxD.FloatAt(i, "X"), rxD.FloatAt(i, "Y"), sheet->second.first, sheet->second.second))
      continue;
    // The failing part becomes the current row before its failure is shown.
    rxD.MoveTo(i);
    ui.SwitchToDataPage();
    ui.ShowFailure(messages.Msg(Message::BadPartSizesOrQuantities));
    ui.FocusGrid(Grid::Parts);
    return false;
  }
  return true;
}

std::vector<std::string> JobTables::BandNames() const {
  std::vector<std::string> names;
  for (int i = 0; i < rxT.Count(); ++i) names.push_back(Table::ValueText(rxT.GetAt(i, "NameE")));
  return names;
}

// "-" always comes first, so index 0 is the no-band item and the bands follow in rxT row order.
std::vector<std::string> JobTables::SideBandItems() const {
  std::vector<std::string> items{"-"};
  for (auto& n : BandNames()) items.push_back(n);
  return items;
}

void JobTables::FilterStorehouse(bool on) {
  if (!on) {
    rxMat.ClearFilter();
    return;
  }
  // The material is copied into the filter. If storehouseMaterial changes later, this must be
  // called again.
  const int m = storehouseMaterial;
  const int numField = rxMat.FieldIndex("Num");
  rxMat.SetFilter([m, numField](const Row& r) {
    // A row whose Num is not an integer, such as a null, is hidden.
    const auto* v = std::get_if<std::int64_t>(&r.values[numField]);
    return v && *v == m;
  });
}

void JobTables::RenumberStorehouse() { Renumber(rxMat); }

KeyFilter JobTables::FilterFor(const Table& t, std::string_view f) const {
  auto in = [&](std::initializer_list<std::string_view> names) {
    for (auto n : names)
      if (n == f) return true;
    return false;
  };
  // Tables are told apart by address, so only these exact member tables get filters.
  if (&t == &rxM && in({"X", "Y", "Q", "PRT"})) return KeyFilter::RefuseMinus;
  if (&t == &rxD) {
    // On a part row of kind "A", X and Y accept no typed key at all.
    if (in({"X", "Y"}) && t.AsString("PD") == "A") return KeyFilter::RefuseAll;
    if (in({"Q", "X", "Y"})) return KeyFilter::RefuseMinus;
    // Rotation takes only the digits 0, 1 and 2. Typing "12" is still possible, and beforePost
    // caps it to 2.
    if (f == "Rotation") return KeyFilter::OnlyDigits012;
    if (f == "NameE") return KeyFilter::RefuseAll;
  }
  if (&t == &rxOM && f == "KW") return KeyFilter::RefuseMinus;
  if (&t == &RxDist && in({"PD", "PU"})) return KeyFilter::RefuseMinus;
  if (&t == &rxMat && in({"X", "Y", "Q", "QM"})) return KeyFilter::RefuseMinus;
  return KeyFilter::None;
}

bool JobTables::KeyAllowed(KeyFilter f, char32_t ch) {
  switch (f) {
    case KeyFilter::None: return true;
    case KeyFilter::RefuseMinus: return ch != U'-';
    case KeyFilter::OnlyDigits012: return ch == U'0' || ch == U'1' || ch == U'2';
    case KeyFilter::RefuseAll: return false;
  }
  // Reached only by a value outside the named cases.
  return true;
}

// Rebuilds one row per material, numbered from 1, with its saw width reset to 0.
void JobTables::ResetMaterialNames() {
  rxOM.Clear();
  for (int i = 0; i < MaterialCount(); ++i) {
    rxOM.Append();
    rxOM.Set("NC", static_cast<std::int64_t>(i + 1));
    rxOM.Set("Mat", materials.Name(i));
    rxOM.Set("KW", 0.0);
    rxOM.Post();
  }
}

void JobTables::InstallRules() {
  // NC is the current position plus 1, or 1 when the table is empty.
  auto positionNC = [](Table& t) { t.Set("NC", static_cast<std::int64_t>(t.Count() == 0 ? 1 : t.Position() + 1)); };
  auto postInstead = [](Table&) { return true; };
  // A row inserted before others moves their numbers on at once: no number shows twice.
  auto numberFrom = [](Table& t) {
    // Renumbers every row from the current position to the end as its index plus 1.
    for (int i = std::max(t.Position(), 0); i < t.Count(); ++i) t.SetAt(i, "NC", static_cast<std::int64_t>(i + 1));
  };

  // A new sheet row starts with quantity 1, zero trims, the current material and that material's
  // saw width.
  rxM.onNewRecord = [this, numberFrom](Table& t) {
    numberFrom(t);
    const int m = CurrentMaterial();
    t.Set("Q", std::int64_t{1});
    t.Set("Num", static_cast<std::int64_t>(m));
    for (auto f : {"TL", "TT", "TR", "TB"}) t.Set(f, 0.0);
    t.Set("PRT", std::int64_t{0});
    t.Set("Pr", std::string("L"));
    const std::string name = MaterialName(m);
    t.Set("Name", name);
    t.Set("KW", SawWidthOf(name));
  };
  rxM.onCancel = postInstead;
  // What the grid shows is what is kept: sizes and trims to Decimals, saw widths to 3 decimals.
  rxM.beforePost = [this](Table& t) {
    RoundFields(t, {"X", "Y", "TL", "TT", "TR", "TB"}, options.Decimals);
    RoundFields(t, {"KW"}, kSawWidthDecimals);
  };

  rxD.onNewRecord = [this, numberFrom](Table& t) {
    numberFrom(t);
    const int m = CurrentMaterial();
    t.Set("Q", std::int64_t{1});
    // A new part starts with the rotation of the last part posted or loaded.
    t.Set("Rotation", static_cast<std::int64_t>(LastRotation));
    t.Set("Num", static_cast<std::int64_t>(m));
    // The order number is carried into new parts only while OrderNoOn is set.
    if (options.OrderNoOn) t.Set("Zakaz", LastOrderNo);
    t.Set("Name", MaterialName(m));
    t.Set("SetZ", std::int64_t{0});
    t.Set("PD", std::string("D"));
  };
  rxD.onCancel = postInstead;
  rxD.beforePost = [this](Table& t) {
    // A rotation above 2 is stored as 2.
    if (t.AsInt("Rotation") > 2) t.Set("Rotation", std::int64_t{2});
    RoundFields(t, {"X", "Y"}, options.Decimals);
  };
  // Remembers the posted part's rotation, and its order number while OrderNoOn is set, as the
  // starting values of the next new part.
  rxD.afterPost = [this](Table& t) {
    LastRotation = static_cast<int>(t.AsInt("Rotation"));
    if (options.OrderNoOn) LastOrderNo = t.AsString("Zakaz");
  };

  // rxOM never grows past one row per material.
  rxOM.beforeInsert = [this](Table& t) { return t.Count() < MaterialCount(); };
  // The name before the edit is kept so that PostMaterialName can find the rows that still use it.
  rxOM.beforeEdit = [this](Table& t) { OldMaterialName = t.AsString("Mat"); };
  rxOM.beforePost = [](Table& t) { RoundFields(t, {"KW"}, kSawWidthDecimals); };
  rxOM.afterPost = [this](Table&) { PostMaterialName(); };

  for (Table* t : {&rxT, &rxN, &rxSR}) t->onNewRecord = positionNC;
  RxDist.onNewRecord = [positionNC](Table& t) {
    positionNC(t);
    t.Set("PD", 0.0);
    t.Set("PU", 0.0);
  };

  rxT.beforeEdit = [this](Table& t) { OldBandName = t.AsString("NameE"); };
  // The state is read before posting, while it still shows Insert. afterPost then tells
  // PostBandName whether the row was new.
  rxT.beforePost = [this](Table& t) { bandRowAppended_ = t.state() == TableState::Insert; };
  rxT.afterPost = [this](Table&) { PostBandName(bandRowAppended_); };

  // No storehouse row can be inserted until a storehouse material is chosen. The existing rows are
  // renumbered first.
  rxMat.beforeInsert = [this](Table&) {
    if (storehouseMaterial < 0) return false;
    RenumberStorehouse();
    return true;
  };
  rxMat.onNewRecord = [this](Table& t) {
    t.Set("NC", static_cast<std::int64_t>(t.Count()));
    t.Set("Q", std::int64_t{1});
    t.Set("QM", std::int64_t{1});
    t.Set("Num", static_cast<std::int64_t>(storehouseMaterial));
  };
  // Each change of Q copies it into QM.
  rxMat.onFieldChanged = [](Table& t, int field) {
    if (t.Field(field).name == "Q") t.Set("QM", t.Get("Q"));
  };
  rxMat.beforePost = [this](Table& t) {
    // QM never exceeds Q. With Q 3 and QM 5, QM becomes 3.
    if (t.AsInt("Q") < t.AsInt("QM")) t.Set("QM", t.Get("Q"));
    RoundFields(t, {"X", "Y"}, options.Decimals);
  };

  // A typed size or quantity beyond the bounds of a job is refused with the message of bad
  // sizes; the cell keeps its value.
  auto typedLimits = [this](Message bad) {
    // Returning false refuses the typed value and shows the given message.
    return [this, bad](Table&, std::string_view field, const Value& v) {
      if (TypedWithinLimits(field, v, options.Decimals)) return true;
      ui.ShowFailure(messages.Msg(bad));
      return false;
    };
  };
  rxM.acceptTyped = typedLimits(Message::BadSheetSizesOrQuantities);
  rxMat.acceptTyped = typedLimits(Message::BadSheetSizesOrQuantities);
  rxD.acceptTyped = typedLimits(Message::BadPartSizesOrQuantities);
}

void JobTables::PostMaterialName() {
  // Nothing is carried over until the material boxes have been filled.
  if (!materialBoxesFilled) return;
  namespace fs = std::filesystem;
  const int position = rxOM.Position() + 1;
  // `position` is the 1-based grid row, and `num` is the material index taken from the row's NC.
  const int num = static_cast<int>(rxOM.AsInt("NC")) - 1;
  std::string newName = rxOM.AsString("Mat");
  const std::string oldName = OldMaterialName;

  // Only materials after the built-in ones have their picture renamed, and only when the names
  // differ once trimmed.
  if (position > MaterialList::kBuiltIn && Trim(oldName) != Trim(newName)) {
    const fs::path dir = fs::path(programFolder) / "Materials";
    std::error_code ec;
    if (fs::exists(dir / (newName + ".jpg"), ec)) {
      ui.Warning(messages.Msg(Message::FileExists) + "  \"" + (dir / (newName + ".jpg")).string() + "\"");
      // A taken picture name gets a random number from 0 to 998 added, such as "Oak" becoming
      // "Oak417". The name is then read back, since the field may cut it to its capacity.
      newName += std::to_string(std::uniform_int_distribution<int>(0, 998)(random));
      rxOM.SetAt(rxOM.Position(), "Mat", newName);
      newName = rxOM.AsString("Mat");  // as the field's capacity keeps it
    }
    const fs::path from = dir / (oldName + ".jpg");
    const fs::path to = dir / (newName + ".jpg");
    // The error_code form reports a failed rename without throwing. The picture file is recorded
    // only when the rename succeeded.
    fs::rename(from, to, ec);  // a missing file is no error for the user
    if (!ec && num >= 0 && num < MaterialCount()) materials.SetPictureFile(num, newName + ".jpg");
    ui.Information("\"" + from.string() + "\" -> \"" + to.string() + "\"");
  }

  // The entry in the material list is found by its old name.
  const int boxItem = materials.IndexOf(oldName);
  if (boxItem >= 0) materials.SetName(boxItem, newName);
  ui.MaterialRenamed(num, oldName, newName);

  // The common saw width, when nonzero, replaces the row's KW in the renamed sheets.
  const double kw = IsZero3(options.CommonSawWidth) ? rxOM.AsFloat("KW") : options.CommonSawWidth;
  const auto keepM = rxM.GetBookmark();
  const auto keepD = rxD.GetBookmark();
  for (int i = 0; i < rxM.Count(); ++i) {
    // Only rows whose name equals the old name exactly are changed.
    if (Table::ValueText(rxM.GetAt(i, "Name")) != oldName) continue;
    rxM.SetAt(i, "Name", newName);
    rxM.SetAt(i, "KW", kw);
  }
  for (int i = 0; i < rxD.Count(); ++i)
    if (Table::ValueText(rxD.GetAt(i, "Name")) == oldName) rxD.SetAt(i, "Name", newName);
  // The old name now holds the new one, so a repeated post without a fresh beforeEdit compares
  // against the current name.
  OldMaterialName = newName;
  if (keepM) rxM.GotoBookmark(keepM);
  if (keepD) rxD.GotoBookmark(keepD);
}

void JobTables::PostBandName(bool appended) {
  // A new band row had no earlier name, so only an edit is carried into the part rows. The type
  // field and all four side fields are compared.
  if (!appended) {
    const std::string newName = rxT.AsString("NameE");
    for (int i = 0; i < rxD.Count(); ++i)
      for (auto f : {"NameE", "NameEL", "NameET", "NameER", "NameEB"})
        if (Table::ValueText(rxD.GetAt(i, f)) == OldBandName) rxD.SetAt(i, f, newName);
  }
  ui.BandsChanged();
  // The parts table is left on its first row.
  rxD.First();
}

}  // namespace kelvara
