/*
 * Exercises Table, a row store with browse, edit and insert states, sorting, filtering and
 * bookmarks, and JobTables, which builds the sheet, part, storehouse, material-name and band
 * tables on top of it. Each fixture test gets its own temporary folder with a Materials subfolder.
 * It builds JobTables over the fixture's Options, MessageTable and a recording UI, then points
 * programFolder at that folder. Tests drive tables through Append, Set, Post and Cancel, then
 * check the stored values, the row counts and the messages the recording UI captured.
 */
#include "model/job_tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "model/job_limits.h"

namespace kelvara {
namespace {

namespace fs = std::filesystem;

// Records every UI callback so tests can check messages. An error status gets " [error]" appended,
// so one string shows both text and icon, and an empty status text is not recorded.
struct RecordingUi : ModelUi {
  std::vector<std::string> status, warnings, infos;
  int switches = 0;
  // The third argument is ignored; only the text and whether the icon is kIconError are kept.
  void ShowStatus(const std::string& t, int icon, int) override {
    if (!t.empty()) status.push_back(t + (icon == kIconError ? " [error]" : ""));
  }
  void Warning(const std::string& t) override { warnings.push_back(t); }
  void Information(const std::string& t) override { infos.push_back(t); }
  void SwitchToDataPage() override { ++switches; }
};

class JobTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name includes the test's name, so each test gets its own folder within a run.
    folder = fs::temp_directory_path() / ("kelvara-jt-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                          "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything left in the folder by an earlier run before the Materials folder is made.
    fs::remove_all(folder);
    fs::create_directories(folder / "Materials");
    jobs = std::make_unique<JobTables>(options, messages, ui);
    // programFolder is set only after construction, so anything read from the folder must come
    // later, as UseMaterials does.
    jobs->programFolder = folder.string() + "/";
  }
  void TearDown() override { fs::remove_all(folder); }

  // Loads the material list from the test folder and refills the material names. Pictures must
  // already be written, as the rename test does before calling this.
  void UseMaterials() {
    jobs->materials = MaterialList::Load(jobs->programFolder);
    jobs->ResetMaterialNames();
    jobs->materialBoxesFilled = true;
  }
  // Only the file's existence and name matter to the tests; its content is a placeholder.
  void Picture(const std::string& name) { std::ofstream(folder / "Materials" / name) << "jpg"; }
  // Selects the material through options.CurrentMaterial so the new row's defaults take that
  // material, then appends and posts one sheet row. The index is narrowed to 8 bits.
  void AddSheet(const std::string& material, Value x, Value y, Value q) {
    options.CurrentMaterial = static_cast<std::uint8_t>(jobs->MaterialIndex(material));
    jobs->rxM.Append();
    jobs->rxM.Set("X", x);
    jobs->rxM.Set("Y", y);
    jobs->rxM.Set("Q", q);
    jobs->rxM.Post();
  }

  fs::path folder;
  Options options;
  MessageTable messages;
  RecordingUi ui;
  std::unique_ptr<JobTables> jobs;
};

// The string field has capacity 3, so "abcdef" is stored as "abc". The Set on an empty table
// creates the first row and calls onNewRecord once. Append then leaves a pending row that First
// posts, giving 2 rows.
TEST(TableTest, EditOnEmptyStartsNewRowAndMovingPosts) {
  Table t("t", {{"NC", FieldType::Integer}, {"S", FieldType::String, 3}});
  int defaults = 0;
  t.onNewRecord = [&](Table&) { ++defaults; };
  t.Set("S", std::string("abcdef"));  // an edit on the empty table appends a row
  EXPECT_EQ(defaults, 1);
  EXPECT_EQ(t.Count(), 1);
  EXPECT_EQ(t.AsString("S"), "abc");  // cut to the capacity
  t.Append();
  EXPECT_EQ(t.state(), TableState::Insert);
  t.First();  // moving posts the new row
  EXPECT_EQ(t.state(), TableState::Browse);
  EXPECT_EQ(t.Count(), 2);
}

// Ascending order is case-insensitive for Latin and Cyrillic alike: "Alpha" sorts before "ALPHA0"
// as its prefix, and Latin sorts before Cyrillic. The bookmark taken at position 2 still matches
// afterwards, so the same record stays current although its position moves.
TEST(TableTest, SortIsCaseInsensitiveBothWaysAndKeepsCurrentRow) {
  Table t("t", {{"S", FieldType::String, 50}});
  for (const char* s : {"beta", "Alpha", "gamma", "ALPHA0", "Дуб", "акация"}) {
    t.Append();
    t.Set("S", std::string(s));
  }
  t.Post();
  t.MoveTo(2);
  const auto mark = t.GetBookmark();
  t.Sort("S", true);
  std::vector<std::string> got;
  for (int i = 0; i < t.Count(); ++i) got.push_back(Table::ValueText(t.GetAt(i, "S")));
  EXPECT_EQ(got, (std::vector<std::string>{"Alpha", "ALPHA0", "beta", "gamma", "акация", "Дуб"}));
  EXPECT_EQ(t.GetBookmark(), mark);
  t.Sort("S", false);
  EXPECT_EQ(Table::ValueText(t.GetAt(0, "S")), "Дуб");
}

// N alternates 0,1,0,1,0,1, so the filter leaves three rows. Locate finds only visible rows, so N
// = 0 is not found. The bookmark is taken on the first visible row, which is position 1 of the
// unfiltered table.
TEST(TableTest, FilterLocateBookmarkAndCancel) {
  Table t("t", {{"N", FieldType::Integer}, {"X", FieldType::Float}});
  for (int i = 0; i < 6; ++i) {
    t.Append();
    t.Set("N", std::int64_t{i % 2});
    t.Set("X", std::string("1,5"));  // "," reads as "."
  }
  t.Post();
  EXPECT_DOUBLE_EQ(t.AsFloat("X"), 1.5);
  // Reads values[0] directly because N is the first field and was stored as int64.
  t.SetFilter([](const Row& r) { return std::get<std::int64_t>(r.values[0]) == 1; });
  EXPECT_EQ(t.Count(), 3);
  EXPECT_TRUE(t.Locate("N", std::int64_t{1}));
  EXPECT_FALSE(t.Locate("N", std::int64_t{0}));
  const auto mark = t.GetBookmark();
  t.ClearFilter();
  EXPECT_EQ(t.Count(), 6);
  EXPECT_TRUE(t.GotoBookmark(mark));
  EXPECT_EQ(t.Position(), 1);
  t.Edit();
  t.Set("X", 9.0);
  t.Cancel();  // an edit cancelled restores the row
  EXPECT_DOUBLE_EQ(t.AsFloat("X"), 1.5);
  t.Append();
  t.Cancel();  // a new row cancelled disappears
  EXPECT_EQ(t.Count(), 6);
}

// A new sheet row takes material 3's number and name, and the saw width 4.4 that was just stored
// in that material's row of rxOM.
TEST_F(JobTablesTest, NewRowDefaultsAndCancelKeepsTheRow) {
  UseMaterials();
  options.CurrentMaterial = 3;
  options.OrderNoOn = 1;
  jobs->rxOM.MoveTo(3);
  jobs->rxOM.Set("KW", 4.4);
  jobs->rxOM.Post();

  jobs->rxM.Append();
  EXPECT_EQ(jobs->rxM.AsInt("NC"), 1);
  EXPECT_EQ(jobs->rxM.AsInt("Q"), 1);
  EXPECT_EQ(jobs->rxM.AsInt("Num"), 3);
  EXPECT_EQ(jobs->rxM.AsString("Name"), "Cherrywd");
  EXPECT_EQ(jobs->rxM.AsString("Pr"), "L");
  EXPECT_DOUBLE_EQ(jobs->rxM.AsFloat("KW"), 4.4);
  EXPECT_TRUE(jobs->rxM.IsNull("X"));
  // Cancel on a new sheet row posts it instead of dropping it, so the count is 1.
  jobs->rxM.Cancel();  // Esc on a new sheet row keeps it
  EXPECT_EQ(jobs->rxM.Count(), 1);

  // The part row is given Rotation 5 but ends up with 2. The next new row reuses that 2 and the
  // last order number.
  jobs->rxD.Append();
  jobs->rxD.Set("Rotation", std::int64_t{5});
  jobs->rxD.Set("Zakaz", std::string("A-17"));
  jobs->rxD.Cancel();  // posted instead
  EXPECT_EQ(jobs->rxD.Count(), 1);
  EXPECT_EQ(jobs->rxD.AsInt("Rotation"), 2);
  jobs->rxD.Append();
  EXPECT_EQ(jobs->rxD.AsInt("Rotation"), 2);  // LastRotation
  EXPECT_EQ(jobs->rxD.AsString("Zakaz"), "A-17");  // LastOrderNo
  EXPECT_EQ(jobs->rxD.AsString("PD"), "D");
  EXPECT_TRUE(jobs->rxD.IsNull("NameEL"));  // not "-"
}

// Each table gets three rows, then a row is inserted at position 1. NC reads 1..4 at once, before
// anything is posted, and Cancel then drops the inserted row.
TEST_F(JobTablesTest, ARowInsertedBeforeOthersNumbersThemOnAtOnce) {
  UseMaterials();
  for (Table* t : {&jobs->rxM, &jobs->rxD}) {
    for (int i = 0; i < 3; ++i) {
      t->Append();
      t->Set("X", 100.0 + i);
      t->Post();
    }
    t->MoveTo(1);
    t->Insert();
    EXPECT_EQ(t->Position(), 1);
    std::vector<std::int64_t> numbers;
    for (int i = 0; i < t->Count(); ++i) numbers.push_back(t->IntAt(i, "NC"));
    EXPECT_EQ(numbers, (std::vector<std::int64_t>{1, 2, 3, 4})) << t->name();
    t->Cancel();
  }
}

// With no storehouse material chosen, Append adds nothing. Once material 2 is chosen, a new row
// takes Num 2 and QM 1. Setting Q to 3 also sets QM to 3. A QM of 5 set directly does not survive
// Post, which brings it back to 3.
TEST_F(JobTablesTest, StorehouseQuantityRules) {
  UseMaterials();
  jobs->rxMat.Append();  // no material selected: refused
  EXPECT_EQ(jobs->rxMat.Count(), 0);
  jobs->storehouseMaterial = 2;
  jobs->rxMat.Append();
  EXPECT_EQ(jobs->rxMat.AsInt("Num"), 2);
  EXPECT_EQ(jobs->rxMat.AsInt("QM"), 1);
  jobs->rxMat.Set("Q", std::int64_t{3});
  EXPECT_EQ(jobs->rxMat.AsInt("QM"), 3);
  jobs->rxMat.Set("QM", std::int64_t{5});
  jobs->rxMat.Post();
  EXPECT_EQ(jobs->rxMat.AsInt("QM"), 3);
}

// rxOM holds one row per material; Append does not add a row.
TEST_F(JobTablesTest, MaterialNamesTableNeverGrows) {
  UseMaterials();
  jobs->rxOM.Append();
  EXPECT_EQ(jobs->rxOM.Count(), jobs->MaterialCount());
}

// With CommonSawWidth 0, the Maple saw width 5.5 is copied into the Maple sheet row (row 0). With
// 3.2 set, row 0 gets the common width instead. The Teal row (row 1) keeps 0.0 both times.
TEST_F(JobTablesTest, SawWidthChangeFollowsIntoSheetsUnlessCommonIsSet) {
  UseMaterials();
  AddSheet("Maple", 2800.0, 2070.0, std::int64_t{1});
  AddSheet("Teal", 2800.0, 2070.0, std::int64_t{1});
  for (double common : {0.0, 3.2}) {
    options.CommonSawWidth = static_cast<float>(common);
    jobs->rxOM.MoveTo(jobs->MaterialIndex("Maple"));
    jobs->rxOM.Edit();
    jobs->rxOM.Set("KW", 5.5);
    jobs->rxOM.Post();
    // 3.2f widened to double is not exactly 3.2, so the expectation uses the same conversion.
    const double want = common == 0 ? 5.5 : static_cast<double>(3.2f);
    EXPECT_DOUBLE_EQ(std::get<double>(jobs->rxM.GetAt(0, "KW")), want);
    EXPECT_DOUBLE_EQ(std::get<double>(jobs->rxM.GetAt(1, "KW")), 0.0);
  }
}

// The grid shows what is kept: a posted size or trim is rounded to Decimals, a saw width to 3
// decimals; an empty size stays empty.
TEST_F(JobTablesTest, PostedSizesRoundedToDecimalsSawWidthsToThree) {
  // With Decimals 1: 1234.56 is kept as 1234.6, 0.04 as 0.0 and 99.99 as 100.0. Saw widths use 3
  // decimals, so 3.2567 becomes 3.257.
  UseMaterials();
  options.Decimals = 1;
  struct Case {
    Table* table;
    const char* field;
    Value typed;
    Value kept;
  };
  const Case cases[] = {
      {&jobs->rxM, "X", 1234.56, 1234.6}, {&jobs->rxM, "Y", Value{}, Value{}}, {&jobs->rxM, "TL", 0.04, 0.0},
      {&jobs->rxM, "TB", 12.26, 12.3},     {&jobs->rxD, "X", 600.46, 600.5},    {&jobs->rxD, "Y", 99.99, 100.0},
      {&jobs->rxMat, "X", 10.26, 10.3},    {&jobs->rxOM, "KW", 3.2567, 3.257}, {&jobs->rxOM, "KW", 3.2, 3.2},
  };
  // Choosing a storehouse material lets the rxMat case append a row.
  jobs->storehouseMaterial = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table->name()) + "." + c.field);
    Table& t = *c.table;
    // rxOM accepts no new rows, so its cases edit the first material's row instead.
    if (&t == &jobs->rxOM) {
      t.MoveTo(0);
      t.Edit();
    } else {
      t.Append();
    }
    t.Set(c.field, c.typed);
    t.Post();
    EXPECT_EQ(t.Get(c.field), c.kept);
  }
}

// Three pictures are written before the list is loaded, and the loaded list then holds 28
// materials. The sheet row added under "birch" lets the rename be followed into rxM.
TEST_F(JobTablesTest, PictureMaterialRenameMovesItsFile) {
  Picture("ash.jpg");
  Picture("birch.jpg");
  Picture("oak.light.jpg");
  UseMaterials();
  ASSERT_EQ(jobs->MaterialCount(), 28);
  AddSheet("birch", 100.0, 100.0, std::int64_t{1});

  // Material 27 takes the name of an existing picture: a number is appended, the file follows.
  jobs->rxOM.MoveTo(26);
  // Index 26 is birch. Renaming it to "ash", a name already taken by a picture, gives "ash" plus a
  // number between 0 and 998 and shows one warning. The file birch.jpg moves to the new name, and
  // the sheet row's Name follows.
  jobs->rxOM.Edit();
  jobs->rxOM.Set("Mat", std::string("ash"));
  jobs->rxOM.Post();
  const std::string renamed = jobs->rxOM.AsString("Mat");
  // rfind with start position 0 checks that "ash" is a prefix.
  ASSERT_EQ(renamed.rfind("ash", 0), 0u);
  const int suffix = std::stoi(renamed.substr(3));
  EXPECT_GE(suffix, 0);
  EXPECT_LE(suffix, 998);
  EXPECT_EQ(ui.warnings.size(), 1u);
  EXPECT_TRUE(fs::exists(folder / "Materials" / (renamed + ".jpg")));
  EXPECT_FALSE(fs::exists(folder / "Materials" / "birch.jpg"));
  EXPECT_EQ(jobs->materials.Name(26), renamed);
  EXPECT_EQ(std::get<std::string>(jobs->rxM.GetAt(0, "Name")), renamed);

  // oak.light.jpg gives the material "oak"; no oak.jpg exists, so nothing moves, the box still says so.
  jobs->rxOM.MoveTo(27);
  jobs->rxOM.Edit();
  jobs->rxOM.Set("Mat", std::string("walnut"));
  jobs->rxOM.Post();
  EXPECT_TRUE(fs::exists(folder / "Materials" / "oak.light.jpg"));
  // By this point two information messages have been shown over the two renames.
  EXPECT_EQ(ui.infos.size(), 2u);
  EXPECT_EQ(jobs->materials.Name(27), "walnut");
}

// A new band "ABS" leaves the part's band sides unchanged. Renaming the first band rewrites every
// side that named it but leaves "-" alone. SideBandItems lists "-" first, then the bands in table
// order.
TEST_F(JobTablesTest, BandRenameRewritesPartsAppendChangesNone) {
  UseMaterials();
  jobs->rxT.Append();
  jobs->rxT.Set("NameE", std::string("PVC 2"));
  jobs->rxT.Post();
  jobs->rxD.Append();
  for (auto f : {"NameE", "NameEL", "NameEB"}) jobs->rxD.Set(f, std::string("PVC 2"));
  jobs->rxD.Set("NameET", std::string("-"));
  jobs->rxD.Post();

  jobs->rxT.Append();
  jobs->rxT.Set("NameE", std::string("ABS"));
  jobs->rxT.Post();
  EXPECT_EQ(jobs->rxD.AsString("NameEL"), "PVC 2");

  jobs->rxT.First();
  jobs->rxT.Edit();
  jobs->rxT.Set("NameE", std::string("PVC 0.4"));
  jobs->rxT.Post();
  for (auto f : {"NameE", "NameEL", "NameEB"}) EXPECT_EQ(jobs->rxD.AsString(f), "PVC 0.4") << f;
  EXPECT_EQ(jobs->rxD.AsString("NameET"), "-");
  EXPECT_EQ(jobs->SideBandItems(), (std::vector<std::string>{"-", "PVC 0.4", "ABS"}));
}

// Each case rebuilds rxM and checks the result, the rows left and the last error status. Rows that
// are all empty or sized 0 x 0 are removed, while a single 0 size, an empty quantity, or a
// quantity outside 0..1000000 fails. A size outside 0.001..100000 or not finite also fails. Copies
// over all rows past 2000000 fail: 1000000 + 1000000 + 1 does.
TEST_F(JobTablesTest, Validation) {
  UseMaterials();
  options.Decimals = 3;
  struct Case {
    const char* what;
    std::vector<std::array<Value, 3>> rows;  // X, Y, Q
    bool ok;
    std::string message;
    int rowsAfter;
  };
  const Value e{};
  const Value million = std::int64_t{1000000};
  const std::string bad = "Error in Dimensioning and Quantity of Materials";
  const std::vector<Case> cases = {
      {"empty table", {}, false, "No material is Assigned", 0},
      {"0 x 0 row disappears", {{0.0, 0.0, std::int64_t{1}}, {100.0, 50.0, std::int64_t{2}}}, true, "", 1},
      {"empty row disappears", {{e, e, e}, {100.0, 50.0, std::int64_t{2}}, {e, e, e}}, true, "", 1},
      {"X 0 with Y 500 fails", {{0.0, 500.0, std::int64_t{1}}}, false, "Error in Dimensioning and Quantity of Materials", 1},
      {"empty quantity fails", {{10.0, 500.0, e}}, false, "Error in Dimensioning and Quantity of Materials", 1},
      {"quantity 0 passes", {{10.0, 500.0, std::int64_t{0}}}, true, "", 1},
      {"only empty rows", {{e, e, e}}, false, "No material is Assigned", 0},
      // A job too large to build is refused before anything runs.
      {"quantity 2147483647", {{10.0, 500.0, std::int64_t{2147483647}}}, false, bad, 1},
      {"quantity 1000000", {{10.0, 500.0, std::int64_t{1000000}}}, true, "", 1},
      {"quantity 1000001", {{10.0, 500.0, std::int64_t{1000001}}}, false, bad, 1},
      {"negative quantity", {{10.0, 500.0, std::int64_t{-1}}}, false, bad, 1},
      {"copies beyond 2000000", {{10.0, 5.0, million}, {10.0, 5.0, million}, {10.0, 5.0, std::int64_t{1}}}, false, bad, 3},
      {"size 100000", {{100000.0, 0.001, std::int64_t{1}}}, true, "", 1},
      {"size 99999999", {{99999999.0, 99999999.0, std::int64_t{1}}}, false, bad, 1},
      {"size below 0.001", {{10.0, 0.0004, std::int64_t{1}}}, false, bad, 1},
      {"size not finite", {{10.0, std::numeric_limits<double>::infinity(), std::int64_t{1}}}, false, bad, 1},
  };
  // Clears the status each time so ui.status.back() belongs to this case.
  for (const auto& c : cases) {
    jobs->rxM.Clear();
    ui.status.clear();
    for (const auto& r : c.rows) AddSheet("Maple", r[0], r[1], r[2]);
    EXPECT_EQ(jobs->ValidateSheets(), c.ok) << c.what;
    EXPECT_EQ(jobs->rxM.Count(), c.rowsAfter) << c.what;
    if (!c.ok) {
      ASSERT_FALSE(ui.status.empty()) << c.what;
      EXPECT_EQ(ui.status.back(), c.message + " [error]") << c.what;
    }
  }
  // A part row with a null quantity makes ValidateParts fail with the parts' message.
  jobs->rxD.Append();
  jobs->rxD.Set("X", 100.0);
  jobs->rxD.Set("Y", 100.0);
  jobs->rxD.SetNull("Q");
  jobs->rxD.Post();
  EXPECT_FALSE(jobs->ValidateParts());
  EXPECT_EQ(ui.status.back(), "Error in Dimensioning and Quantity of Parts [error]");
  // The sheets' copies count towards the job's bound: a million sheets and a million and one parts.
  jobs->rxM.Clear();
  AddSheet("Maple", 100.0, 100.0, million);
  jobs->rxD.Clear();
  for (int k = 0; k < 2; ++k) {
    jobs->rxD.Append();
    jobs->rxD.Set("X", 10.0);
    jobs->rxD.Set("Y", 10.0);
    jobs->rxD.Set("Q", k == 0 ? million : Value{std::int64_t{1}});
    jobs->rxD.Post();
  }
  // The sheets alone pass at 1000000 copies. The parts add 1000000 + 1, which takes the total past
  // 2000000 at part row 1.
  EXPECT_TRUE(jobs->ValidateSheets());
  EXPECT_FALSE(jobs->ValidateParts());
  EXPECT_EQ(jobs->rxD.Position(), 1);  // the row that went beyond stays current
  EXPECT_EQ(ui.status.back(), "Error in Dimensioning and Quantity of Parts [error]");
}

// A layout numbers sheet and part rows in 16 bits: a table of more rows is refused, never laid out
// with rows sharing a number.
TEST_F(JobTablesTest, TablesPastTheRowsALayoutNumbersAreRefused) {
  // The table is filled once at kMaxTableRows and once at one row more; the bulk appends are
  // bracketed by DisableControls and EnableControls. NC on the last row equals the row count, so
  // numbering reaches the bound. Only the larger table is refused, with a message containing
  // 65535.
  UseMaterials();
  for (const int rows : {kMaxTableRows, kMaxTableRows + 1}) {
    jobs->rxM.Clear();
    ui.status.clear();
    jobs->rxM.DisableControls();
    for (int i = 0; i < rows; ++i) AddSheet("Maple", 100.0, 50.0, std::int64_t{1});
    jobs->rxM.EnableControls();
    ASSERT_EQ(jobs->rxM.Count(), rows);
    EXPECT_EQ(jobs->rxM.IntAt(rows - 1, "NC"), rows);
    EXPECT_EQ(jobs->ValidateSheets(), rows == kMaxTableRows) << rows;
    if (rows > kMaxTableRows) {
      ASSERT_FALSE(ui.status.empty());
      EXPECT_NE(ui.status.back().find("65535"), std::string::npos) << ui.status.back();
    }
  }
}

// A size or quantity typed into a grid is refused with the message of bad sizes, the same bounds
// the readers of files apply; the cell keeps its value. Huge integers do not overflow.
TEST_F(JobTablesTest, TypedSizesAndQuantitiesOutsideTheBoundsAreRefused) {
  // SetTyped returns whether the value was taken. A refused value leaves the cell at "7" and shows
  // exactly one status: the parts' message for rxD, the sheets' message for rxM and rxMat. At
  // Decimals 1, "0.04" rounds to 0 and is refused, while "0.06" rounds to 0.1 and is taken. Note
  // has no bound.
  UseMaterials();
  options.Decimals = 1;
  struct Case {
    Table* table;
    const char* field;
    Value typed;
    bool taken;
  };
  const std::string sheets = "Error in Dimensioning and Quantity of Materials [error]";
  const std::string parts = "Error in Dimensioning and Quantity of Parts [error]";
  const Case cases[] = {
      {&jobs->rxD, "X", std::string("600"), true},
      {&jobs->rxD, "X", std::string("0"), true},  // an empty size, settled by the checks
      {&jobs->rxD, "X", std::monostate{}, true},
      {&jobs->rxD, "X", std::string("100000"), true},
      {&jobs->rxD, "X", std::string("100000.5"), false},
      {&jobs->rxD, "Y", std::string("3.4e38"), false},
      {&jobs->rxD, "Y", std::string("1e-30"), false},
      {&jobs->rxD, "Y", std::string("0.04"), false},  // 0 at one decimal: the size would vanish
      {&jobs->rxD, "Y", std::string("0.06"), true},
      {&jobs->rxD, "Q", std::string("1000000"), true},
      {&jobs->rxD, "Q", std::string("1000001"), false},
      {&jobs->rxD, "Q", std::string("2147483647"), false},
      {&jobs->rxD, "Q", std::string("99999999999999999999"), false},
      {&jobs->rxD, "Q", std::string("0"), true},
      {&jobs->rxD, "Note", std::string("1e40"), true},
      {&jobs->rxM, "Y", std::string("1e40"), false},
      {&jobs->rxM, "Q", std::string("5000000"), false},
      {&jobs->rxM, "PRT", std::string("99999999999"), true},  // no bound; kept in 32 bits
      {&jobs->rxMat, "QM", std::string("-1"), false},
      {&jobs->rxMat, "X", std::string("2500"), true},
  };
  jobs->storehouseMaterial = 0;
  for (const Case& c : cases) {
    Table& t = *c.table;
    t.Clear();
    t.Append();
    // Seeds a known value so a refused entry can be seen to leave the cell untouched.
    t.Set(c.field, std::string("7"));
    ui.status.clear();
    EXPECT_EQ(t.SetTyped(c.field, c.typed), c.taken) << t.name() << "." << c.field << " " << Table::ValueText(c.typed);
    if (c.taken) {
      EXPECT_TRUE(ui.status.empty()) << c.field;
    } else {
      EXPECT_EQ(t.AsString(c.field), "7") << c.field;
      EXPECT_EQ(ui.status, std::vector<std::string>{&t == &jobs->rxD ? parts : sheets}) << c.field;
    }
    // Each case's row is posted before the next case clears the table; rxM's PRT row is the last
    // rxM case, so it is still there afterwards.
    t.Post();
  }
  // PRT was typed as 99999999999 and accepted; it reads back as the largest 32-bit integer.
  EXPECT_EQ(jobs->rxM.AsInt("PRT"), std::numeric_limits<std::int32_t>::max());
}

// A part too small beside the largest sheet of its material to keep its size in the calculation's
// single precision is refused with the parts' message, that row current; a sheet of another
// material or one of quantity 0 does not count.
TEST_F(JobTablesTest, PartsTooSmallBesideTheirSheetsAreRefused) {
  // Each case adds a Maple sheet of the case's size, a 100000 Maple sheet of quantity 0 and a
  // 100000 Cherry sheet. A 1 x 1 part beside a 2800 sheet passes, so neither large sheet counts.
  // Part row 0 is always 600 x 400, so a refusal lands on row 1. For example, 1 x 1 is refused
  // beside 5000 and 2 x 2 passes, while beside 100000 even 40 x 40 is refused.
  UseMaterials();
  options.Decimals = 3;
  struct Case {
    double sheet, partX, partY;
    bool ok;
  };
  const Case cases[] = {
      {5000, 1, 1, false},      {5000, 2, 2, true},        {100000, 600, 400, true}, {100000, 40, 40, false},
      {2800, 1, 1, true},       {2800, 0.01, 100, false},  {100000, 0.4, 1e4, false},
  };
  for (const Case& c : cases) {
    jobs->rxM.Clear();
    jobs->rxD.Clear();
    AddSheet("Maple", c.sheet, c.sheet, std::int64_t{1});
    AddSheet("Maple", 100000.0, 100000.0, std::int64_t{0});
    AddSheet("Cherry", 100000.0, 100000.0, std::int64_t{1});
    // AddSheet changed the current material to Cherry last; the parts are added under Maple again.
    options.CurrentMaterial = static_cast<std::uint8_t>(jobs->MaterialIndex("Maple"));
    for (double x : {600.0, c.partX}) {
      jobs->rxD.Append();
      jobs->rxD.Set("X", x);
      jobs->rxD.Set("Y", x == 600.0 ? 400.0 : c.partY);
      jobs->rxD.Set("Q", std::int64_t{1});
      jobs->rxD.Post();
    }
    ui.status.clear();
    EXPECT_EQ(jobs->ValidateParts(), c.ok) << c.sheet << " " << c.partX;
    if (!c.ok) {
      EXPECT_EQ(jobs->rxD.Position(), 1);
      EXPECT_EQ(ui.status.back(), "Error in Dimensioning and Quantity of Parts [error]");
    }
  }
}

// A current material of 200 reads as 0, so a new part takes material 0's name. The Rotation filter
// takes '2' but refuses '5' and backspace, and sheet X refuses '-'. Once PD is "A", the part's X
// refuses even a digit.
TEST_F(JobTablesTest, KeyFiltersAndOutOfRangeCurrentMaterial) {
  UseMaterials();
  options.CurrentMaterial = 200;
  EXPECT_EQ(jobs->CurrentMaterial(), 0);
  jobs->rxD.Append();
  EXPECT_EQ(jobs->rxD.AsString("Name"), "Bkwalnut");
  EXPECT_FALSE(JobTables::KeyAllowed(jobs->FilterFor(jobs->rxD, "Rotation"), U'5'));
  EXPECT_FALSE(JobTables::KeyAllowed(jobs->FilterFor(jobs->rxD, "Rotation"), U'\b'));
  EXPECT_TRUE(JobTables::KeyAllowed(jobs->FilterFor(jobs->rxD, "Rotation"), U'2'));
  EXPECT_FALSE(JobTables::KeyAllowed(jobs->FilterFor(jobs->rxM, "X"), U'-'));
  jobs->rxD.Set("PD", std::string("A"));
  EXPECT_FALSE(JobTables::KeyAllowed(jobs->FilterFor(jobs->rxD, "X"), U'7'));
}

}  // namespace
}  // namespace kelvara
