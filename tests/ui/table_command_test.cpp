// The table commands of the Data Preparing page through their menus, buttons and dialogs.
#include <QComboBox>
#include <QPainter>
#include <QTest>

#include "ui/data/cell_painting.h"
#include "ui_test_registry.h"
#include "ui_test_support.h"

using namespace kelvara;
using namespace kelvara::uitest;

// Runs each command of the Data Preparing page through its action, button or dialog, then checks
// the sheets table rxM and the parts table rxD. Every slot gets a freshly opened window with both
// tables and the shape list emptied.
class TableCommandTest : public QObject {
  Q_OBJECT

 private:
  WindowFixture f;
  DataPage* page() { return f.window->dataPage(); }
  JobTables& tables() { return f.window->tables(); }

  // The Name column's text for every row in table order, so a check can compare row order by
  // material name.
  static std::vector<std::string> Names(const Table& t) {
    std::vector<std::string> v;
    for (int i = 0; i < t.Count(); ++i) v.push_back(Table::ValueText(t.GetAt(i, "Name")));
    return v;
  }

 private slots:
  void initTestCase() { QuietPlatformWarnings(); }
  // Runs before each slot: resets the scripted prompts, opens the window, empties sheets and
  // parts, and drops every record in ShapeList, so no slot sees another's rows.
  void init() {
    f.prompts = ScriptedPrompts{};
    f.Open();
    tables().rxM.Clear();
    tables().rxD.Clear();
    f.window->layoutModel().ShapeList.clear();
  }
  void cleanup() { f.window.reset(); }

  void sortingTwiceAlternatesAndRenumbers() {
    // Added as 300, 100, 200, so the start order matches neither sort direction.
    for (double x : {300.0, 100.0, 200.0}) AddPart(tables(), x, 50, 1);
    Child<QAction>(page(), "partsSort1")->trigger();  // "Length(X)"
    QCOMPARE(Column(tables().rxD, "X"), (std::vector<double>{100, 200, 300}));
    QCOMPARE(Column(tables().rxD, "NC"), (std::vector<double>{1, 2, 3}));
    // The same command again reverses the order, and NC is renumbered 1, 2, 3 after each sort, so
    // it follows row position, not the rows.
    Child<QAction>(page(), "partsSort1")->trigger();
    QCOMPARE(Column(tables().rxD, "X"), (std::vector<double>{300, 200, 100}));
    QCOMPARE(Column(tables().rxD, "NC"), (std::vector<double>{1, 2, 3}));
    // The grid's model must still show the same three rows after both reorders.
    QCOMPARE(Child<JobGrid>(page(), "partsGrid")->tableModel().rowCount(), 3);
  }

  void mainMenuSortsByMaterialNumber() {
    // Numbers 0, 16, 24 are "Bkwalnut", "Maroon", "Blue": not alphabetical.
    for (int m : {24, 0, 16}) {
      AddSheet(tables(), 1000, 500, 1, m);
      // Each material gets one sheet and one part, added in the order 24, 0, 16.
      AddPart(tables(), 100, 50, 1, m);
    }
    f.window->menu().sortBy[0]->trigger();
    const std::vector<std::string> order{"Bkwalnut", "Maroon", "Blue"};
    // One main menu command sorts both tables the same way.
    QCOMPARE(Names(tables().rxM), order);
    QCOMPARE(Names(tables().rxD), order);
  }

  void multiplierMultipliesTheMarkedParts() {
    for (long long q : {2, 3, 5, 7}) AddPart(tables(), 100, 50, q);
    JobGrid* g = Child<JobGrid>(page(), "partsGrid");
    g->UnmarkAll();
    // Only the first three rows are marked, so the fourth shows what an unmarked row does.
    for (int r : {0, 1, 2}) g->MarkRow(r);
    Child<QAction>(page(), "partsMultiplier")->trigger();
    MultiplierDialog* d = Child<MultiplierDialog>(page(), "multiplierDialog");
    QVERIFY(d->isVisible());
    // The dialog opens with a factor of 1.
    QCOMPARE(d->field()->text(), QString("1"));
    d->field()->setText("4");
    d->okButton()->click();
    QVERIFY(!d->isVisible());
    // Marked quantities are multiplied by 4 (2 → 8, 3 → 12, 5 → 20), and the unmarked 7 stays.
    QCOMPARE(Column(tables().rxD, "Q"), (std::vector<double>{8, 12, 20, 7}));

    // The same dialog object opens again, and Cancel must leave every quantity as it was.
    Child<QAction>(page(), "partsMultiplier")->trigger();
    d->field()->setText("9");
    d->cancelButton()->click();
    QCOMPARE(Column(tables().rxD, "Q"), (std::vector<double>{8, 12, 20, 7}));
  }

  void trimsSetTheMaskAndItsDrawing() {
    AddSheet(tables(), 2800, 2070, 1);
    // With all sides off, the dialog opens with the per-side fields enabled and the common field
    // disabled.
    Child<QToolButton>(page(), "trimButton")->click();
    TrimsDialog* d = Child<TrimsDialog>(page(), "trimsDialog");
    QVERIFY(d->isVisible());
    QVERIFY(d->field(0)->isEnabled());
    QVERIFY(!d->commonField()->isEnabled());
    const double values[4] = {10, 0, 10, 0};
    // Fields 0 to 3 get 10, 0, 10, 0. Fields 0 and 2 feed TL and TR, and these two sides together
    // give the PT value 5 used for the drawing below.
    for (int i = 0; i < 4; ++i) d->field(i)->setValue(values[i]);
    d->okButton()->click();
    QCOMPARE(tables().rxM.AsInt("PT"), 5);
    QCOMPARE(tables().rxM.AsFloat("TL"), 10.0);
    QCOMPARE(tables().rxM.AsFloat("TR"), 10.0);

    // Left and right lines drawn, top and bottom not.
    QImage img(120, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
      QPainter p(&img);
      // Paints a cell for PT 5 into a 120 by 20 white image.
      PaintTrimCell(p, QRect(0, 0, 120, 20), 5);
    }
    const QRect sq = CellSquare(QRect(0, 0, 120, 20));
    // A pixel on the square's left column and one 17 pixels to its right must be line coloured for
    // the two sides set. The middle of its top row keeps the square colour because the top trim is
    // 0.
    QCOMPARE(QColor(img.pixel(sq.left(), sq.top() + 8)), kTrimLineColor);
    QCOMPARE(QColor(img.pixel(sq.left() + 17, sq.top() + 8)), kTrimLineColor);
    QCOMPARE(QColor(img.pixel(sq.left() + 8, sq.top())), kTrimSquareColor);
  }

  void allSidesTrimGoesToEveryMarkedSheet() {
    // Three sheets 1000, 1001 and 1002 wide, so each row can be told apart.
    for (int i = 0; i < 3; ++i) AddSheet(tables(), 1000 + i, 500, 1);
    JobGrid* g = Child<JobGrid>(page(), "sheetsGrid");
    g->UnmarkAll();
    g->MarkRow(0);
    g->MarkRow(2);
    Child<QToolButton>(page(), "trimButton")->click();
    TrimsDialog* d = Child<TrimsDialog>(page(), "trimsDialog");
    d->allSides()->setChecked(true);
    // Checking all sides swaps which fields are enabled: the common one on, the per-side ones off.
    QVERIFY(!d->field(0)->isEnabled());
    QVERIFY(d->commonField()->isEnabled());
    d->commonField()->setValue(15);
    d->okButton()->click();
    // Only marked rows 0 and 2 get 15 on every side, giving PT 15 and TB 15; unmarked row 1 keeps
    // PT -1 and TB 0 as added.
    QCOMPARE(Column(tables().rxM, "PT"), (std::vector<double>{15, -1, 15}));
    QCOMPARE(Column(tables().rxM, "TB"), (std::vector<double>{15, 0, 15}));
    d->allSides()->setChecked(false);
  }

  void emptyTablesGetARowFromAMaterialChoice() {
    // Choosing material 3 while rxM is empty adds one row with that number and its name but no X.
    // The row is already posted, so the table is back in Browse, and the choice also becomes the
    // options' current material.
    emit Child<QComboBox>(page(), "sheetsMaterialBox")->activated(3);
    QCOMPARE(tables().rxM.Count(), 1);
    QCOMPARE(tables().rxM.AsInt("Num"), 3);
    QCOMPARE(tables().rxM.AsString("Name"), std::string("Cherrywd"));
    QVERIFY(tables().rxM.IsNull("X"));
    QCOMPARE(tables().rxM.state(), TableState::Browse);
    QCOMPARE(int(f.window->options().CurrentMaterial), 3);
    // The parts box does the same for rxD, with material 5.
    emit Child<QComboBox>(page(), "partsMaterialBox")->activated(5);
    QCOMPARE(tables().rxD.Count(), 1);
    QCOMPARE(tables().rxD.AsString("Name"), std::string("Eichgepl"));

    // The Material menu on two empty tables: one row in each.
    tables().rxM.Clear();
    tables().rxD.Clear();
    f.window->menu().materials[7]->trigger();
    QCOMPARE(tables().rxM.Count(), 1);
    QCOMPARE(tables().rxD.Count(), 1);
    // Both material boxes follow the menu's choice.
    QCOMPARE(Child<QComboBox>(page(), "sheetsMaterialBox")->currentIndex(), 7);
    QCOMPARE(Child<QComboBox>(page(), "partsMaterialBox")->currentIndex(), 7);

    // "Ok" of the trims on an empty sheets table adds a row that carries the trims.
    tables().rxM.Clear();
    Child<QToolButton>(page(), "trimButton")->click();
    Child<TrimsDialog>(page(), "trimsDialog")->field(1)->setValue(20);
    Child<TrimsDialog>(page(), "trimsDialog")->okButton()->click();
    QCOMPARE(tables().rxM.Count(), 1);
    QCOMPARE(tables().rxM.AsFloat("TT"), 20.0);
    // Field 1 set to 20 gives TT 20 and PT 2, so field 1 is the top side.
    QCOMPARE(tables().rxM.AsInt("PT"), 2);
    // Left without sizes, such a row goes at the next validation.
    tables().ValidateSheets();
    QCOMPARE(tables().rxM.Count(), 0);
  }

  // The first part gets Fold 77, matching the Id of both records put in ShapeList. The checks show
  // which delete command keeps those records and which removes them.
  void autocadPartsKeepOrLoseTheirOutline() {
    auto& shapes = f.window->layoutModel().ShapeList;
    AddPart(tables(), 300, 200, 1, 0, "A");
    tables().rxD.Set("Fold", std::int64_t{77});
    tables().rxD.Post();
    AddPart(tables(), 100, 100, 1);
    ShapeRecord s;
    s.Id = 77;
    // Two records with Id 77; the parts menu's delete later leaves ShapeList empty, so both go.
    shapes = {s, s};
    JobGrid* g = Child<JobGrid>(page(), "partsGrid");

    // The band dialog opened from an AutoCAD part's cell does nothing.
    tables().rxD.First();
    // Moves the grid to the table's first row before the band dialog is opened for that row's
    // NameE cell.
    g->FollowTable();
    page()->OpenBandsForCell(g->tableModel().index(0, g->tableModel().ColumnOf("NameE")), QPoint(300, 300));
    // A part with an outline does not get the dialog.
    QVERIFY(!Child<BandsDialog>(page(), "bandsDialog")->isVisible());
    // "Ok" with no marked rows on such a part leaves the dialog open.
    Child<QToolButton>(page(), "bandButton")->click();
    QVERIFY(Child<BandsDialog>(page(), "bandsDialog")->isVisible());
    Child<BandsDialog>(page(), "bandsDialog")->okButton()->click();
    QVERIFY(Child<BandsDialog>(page(), "bandsDialog")->isVisible());
    Child<BandsDialog>(page(), "bandsDialog")->cancelButton()->click();

    // The main menu's delete keeps the outline.
    g->UnmarkAll();
    g->MarkRow(0);
    f.window->menu().deleteSelected->trigger();
    // Only the plain 100 by 100 part remains, and both outline records stay.
    QCOMPARE(tables().rxD.Count(), 1);
    QCOMPARE(shapes.size(), std::size_t{2});

    // The parts menu's delete removes it.
    AddPart(tables(), 300, 200, 1, 0, "A");
    tables().rxD.Set("Fold", std::int64_t{77});
    tables().rxD.Post();
    g->UnmarkAll();
    // The re-added outlined part sits at row 1, after the plain part left from the first delete.
    g->MarkRow(1);
    Child<QAction>(page(), "partsDelete")->trigger();
    QCOMPARE(tables().rxD.Count(), 1);
    QVERIFY(shapes.empty());
    QCOMPARE(tables().rxD.AsString("PD"), std::string("D"));
  }

  void bandsDialogSetsTheSidesOfOrdinaryParts() {
    AddPart(tables(), 500, 300, 1);
    JobGrid* g = Child<JobGrid>(page(), "partsGrid");
    // Opens the band dialog for the part's NameE cell at a screen point; an ordinary part has no
    // outline, so the dialog shows.
    page()->OpenBandsForCell(g->tableModel().index(0, g->tableModel().ColumnOf("NameE")), QPoint(300, 300));
    BandsDialog* d = Child<BandsDialog>(page(), "bandsDialog");
    QVERIFY(d->isVisible());
    QCOMPARE(d->box(0)->currentText(), QString("-"));  // empty side names show "-"
    d->box(0)->setCurrentIndex(d->box(0)->findText("Edge No 2"));
    d->box(2)->setCurrentIndex(d->box(2)->findText("Edge No 1"));
    // Closing a side box's list on an unmarked part gives it the toolbar's band as band type.
    emit d->box(2)->activated(d->box(2)->currentIndex());
    // NameE changes at once, before Ok is pressed.
    QCOMPARE(tables().rxD.AsString("NameE"), std::string("Edge No 1"));
    d->okButton()->click();
    QVERIFY(!d->isVisible());
    QCOMPARE(tables().rxD.AsString("NameEL"), std::string("Edge No 2"));
    QCOMPARE(tables().rxD.AsString("NameET"), std::string("-"));
    QCOMPARE(tables().rxD.AsInt("EL"), 1);
    QCOMPARE(tables().rxD.AsInt("ET"), 0);
    // Box 0 fills NameEL and EL, and box 2 fills ER. Box 1, left at "-", gives NameET "-" and ET
    // 0.
    QCOMPARE(tables().rxD.AsInt("ER"), 1);
  }

  void clearingTheBandTableLeavesOnlyTheDash() {
    AddPart(tables(), 500, 300, 1);
    tables().rxD.Set("NameE", std::string("Edge No 1"));
    tables().rxD.Post();
    Child<QAction>(f.window->optionsPage(), "bandsClear")->trigger();
    QVERIFY(tables().rxT.Empty());
    for (int side = 0; side < 4; ++side) {
      QComboBox* box = Child<BandsDialog>(page(), "bandsDialog")->box(side);
      // Each of the four side boxes keeps only the "-" entry.
      QCOMPARE(box->count(), 1);
      QCOMPARE(box->itemText(0), QString("-"));
    }
    // The part's band name is emptied as well.
    QCOMPARE(tables().rxD.AsString("NameE"), std::string());
  }

  void deletingSheetsNeedsMarkedRowsAndAYes() {
    for (int i = 0; i < 2; ++i) AddSheet(tables(), 1000, 500, 1);
    JobGrid* g = Child<JobGrid>(page(), "sheetsGrid");
    g->UnmarkAll();
    // With no marked rows the command does nothing, and the count stays at 2.
    Child<QAction>(page(), "sheetsDelete")->trigger();
    QCOMPARE(tables().rxM.Count(), 2);
    g->MarkRow(1);
    // The first question is answered no, so that delete is dropped. With the scripted answers used
    // up, the next try goes ahead.
    f.prompts.answers = {false};
    Child<QAction>(page(), "sheetsDelete")->trigger();
    QCOMPARE(tables().rxM.Count(), 2);
    // Row 1 is marked again before the second try.
    g->MarkRow(1);
    Child<QAction>(page(), "sheetsDelete")->trigger();
    QCOMPARE(tables().rxM.Count(), 1);
    QCOMPARE(f.prompts.asked.last(), QString("Delete Selected Rows"));

    // The Delete key deletes marked rows only.
    AddSheet(tables(), 700, 500, 1);
    g->UnmarkAll();
    g->setFocus();
    // With nothing marked, the Delete key leaves both rows; after row 0 is marked, it deletes one.
    QTest::keyClick(g, Qt::Key_Delete);
    QCOMPARE(tables().rxM.Count(), 2);
    g->MarkRow(0);
    QTest::keyClick(g, Qt::Key_Delete);
    QCOMPARE(tables().rxM.Count(), 1);
    // The row left is renumbered to NC 1.
    QCOMPARE(Column(tables().rxM, "NC"), std::vector<double>{1});
  }

  void commandsFollowTheRowsOfTheirTable() {
    f.window->ShowPage(kPageData);
    // True when every visible action is enabled; hidden actions are not counted.
    auto enabled = [](const std::vector<QAction*>& actions) {
      for (QAction* a : actions)
        if (a->isVisible() && !a->isEnabled()) return false;
      return true;
    };
    // True only when every action, visible or hidden, is disabled.
    auto disabled = [](const std::vector<QAction*>& actions) {
      for (QAction* a : actions)
        if (a->isEnabled()) return false;
      return true;
    };
    // The page updates its commands on this signal; here both tables are empty.
    emit page()->tablesChanged();
    QVERIFY(disabled(Commands(page(), "sheetsSort")));
    QVERIFY(disabled(Commands(page(), "partsSort")));
    QVERIFY(disabled(Commands(page(), "rotation")));
    QVERIFY(!Child<QAction>(page(), "partsMultiplier")->isEnabled());
    QVERIFY(!Child<QAction>(page(), "sheetsSelectAll")->isEnabled());
    QVERIFY(!Child<QAction>(page(), "sheetsDelete")->isEnabled());
    // Clearing stays available even on an empty sheets table.
    QVERIFY(Child<QAction>(page(), "sheetsClear")->isEnabled());
    QVERIFY(!f.window->menu().deleteSelected->isEnabled());
    QVERIFY(disabled(f.window->menu().sortBy));

    AddPart(tables(), 100, 100, 1);
    // Lets the page react to the new row before the checks.
    QApplication::processEvents();
    QVERIFY(enabled(Commands(page(), "partsSort")));
    QVERIFY(enabled(Commands(page(), "rotation")));
    QVERIFY(Child<QAction>(page(), "partsMultiplier")->isEnabled());
    // A part on its own leaves the sheet sort commands disabled.
    QVERIFY(disabled(Commands(page(), "sheetsSort")));
    QVERIFY(f.window->menu().deleteSelected->isEnabled());
    QVERIFY(enabled(f.window->menu().sortBy));
    QVERIFY(Child<QAction>(page(), "partsCopy")->isEnabled());
    // "Remove Cut Out Parts" needs a layout as well.
    QVERIFY(!Child<QAction>(page(), "N80")->isEnabled());
    // Commands whose parts of the program are not there yet stay disabled.
    QVERIFY(!Child<QAction>(page(), "acadShow")->isEnabled());

    // "Clear Tables" of the main menu asks and empties both tables.
    AddSheet(tables(), 1000, 500, 1);
    f.window->menu().clearTables->trigger();
    QVERIFY(tables().rxM.Empty() && tables().rxD.Empty());
    QCOMPARE(f.prompts.asked.last(), QString("Clear Tables"));
    // With both tables empty again, the main menu's delete goes back to disabled.
    QVERIFY(!f.window->menu().deleteSelected->isEnabled());
  }

  // Renames material row 3 through the options grid's model, then checks every place that shows
  // the name, including the Name of rows already in the tables.
  void renamingAMaterialRenamesItsBoxesMenuAndRows() {
    AddSheet(tables(), 1000, 500, 1, 3);
    AddPart(tables(), 100, 100, 1, 3);
    JobGrid* g = Child<JobGrid>(f.window->optionsPage(), "materialsGrid");
    TableModel& m = g->tableModel();
    // setData returns true when the edit is accepted.
    QVERIFY(m.setData(m.index(3, m.ColumnOf("Mat")), "Cherry 19", Qt::EditRole));
    tables().rxOM.First();  // moving on posts the row: the rename rules run
    QCOMPARE(Child<QComboBox>(page(), "sheetsMaterialBox")->itemText(3), QString("Cherry 19"));
    QCOMPARE(Child<QComboBox>(page(), "partsMaterialBox")->itemText(3), QString("Cherry 19"));
    QCOMPARE(f.window->menu().materials[3]->text(), QString("Cherry 19"));
    QCOMPARE(Child<QListWidget>(f.window->storehousePage(), "storehouseMaterials")->item(3)->text(), QString("Cherry 19"));
    QCOMPARE(Names(tables().rxM), std::vector<std::string>{"Cherry 19"});
    QCOMPARE(Names(tables().rxD), std::vector<std::string>{"Cherry 19"});
  }

  void rotationMenuSetsTheRule() {
    for (int i = 0; i < 3; ++i) AddPart(tables(), 100, 100, 1);
    JobGrid* g = Child<JobGrid>(page(), "partsGrid");
    g->UnmarkAll();
    g->MarkRow(0);
    g->MarkRow(2);
    Child<QAction>(page(), "rotation2")->trigger();
    // Marked rows 0 and 2 get rule 2, and unmarked row 1 keeps 0.
    QCOMPARE(Column(tables().rxD, "Rotation"), (std::vector<double>{2, 0, 2}));
    g->UnmarkAll();
    // With no rows marked, rotation1 acts on the current row, moved to row 1 here.
    tables().rxD.MoveTo(1);
    Child<QAction>(page(), "rotation1")->trigger();
    QCOMPARE(Column(tables().rxD, "Rotation"), (std::vector<double>{2, 1, 2}));
    // The change is posted, leaving the table in Browse.
    QCOMPARE(tables().rxD.state(), TableState::Browse);
  }
};

KELVARA_UI_TEST(TableCommandTest);
#include "table_command_test.moc"
