// The storehouse loop through the window: stock in the storehouse, into the table of sheets, a
// calculation, an offcut marked and saved, what was cut out taken from the tables, a restart,
// and the offcut back from the storehouse into the table of sheets. Also the system clipboard
// and the totals windows.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

#include "model/storehouse_moves.h"
#include "ui/common/clipboard_exchange.h"
#include "ui/diagrams/diagram_view.h"
#include "ui/report/report_window.h"
#include "ui/shell/program_windows.h"
#include "ui/totals/allocation_window.h"
#include "ui/totals/total_areas_window.h"
#include "ui_test_registry.h"
#include "ui_test_support.h"

using namespace kelvara;
using namespace kelvara::uitest;

namespace {

// Upper bound on each wait for a calculation, in milliseconds (120 seconds).
// QTRY_VERIFY_WITH_TIMEOUT polls until then, so a slow machine waits longer instead of failing
// early.
constexpr int kRunTimeoutMs = 120000;

// Counts rxMat rows while an AllStorehouseRows object built on the same tables is alive; that
// object goes out of scope when the function returns.
int AllStock(JobTables& t) {
  AllStorehouseRows all(t);
  return t.rxMat.Count();
}

}  // namespace

// Drives the storehouse the way a user would: clipboard pastes, buttons, key presses and mouse
// clicks. It then checks the job tables behind the pages, and each slot starts from a window it
// opens itself, since cleanup drops the window.
class StorehouseLoopTest : public QObject {
  Q_OBJECT

 private:
  // One fixture serves every slot: each slot opens the window, cleanup resets it, and its scripted
  // prompts record every question the window asks.
  WindowFixture f;
  TestWindow& w() { return *f.window; }
  JobTables& tables() { return w().tables(); }
  StorehousePage* store() { return w().storehousePage(); }

  // Opens the window and empties the sheets, parts and storehouse tables so every count starts at
  // zero; rxMat is cleared while AllStorehouseRows is alive, as in AllStock.
  void OpenEmpty() {
    f.Open();
    tables().rxM.Clear();
    tables().rxD.Clear();
    AllStorehouseRows all(tables());
    tables().rxMat.Clear();
  }
  static void PutText(const QString& text) { QApplication::clipboard()->setText(text); }

 private slots:
  void initTestCase() { QuietPlatformWarnings(); }
  // Fresh prompts for each slot, so questions recorded or answers queued in one slot never reach
  // the next.
  void init() { f.prompts = ScriptedPrompts{}; }
  void cleanup() { f.window.reset(); }

  void wholeLoopSurvivesARestart() {
    OpenEmpty();
    w().ShowPage(kPageStorehouse);
    // The page opens with material 0 chosen; the empty-place slot below shows it becomes -1 when
    // no material is chosen.
    QCOMPARE(tables().storehouseMaterial, 0);
    auto* bMP = Child<QPushButton>(store(), "bMP");
    // The storehouse holds nothing yet, so the move button is disabled; the paste below must
    // enable it.
    QVERIFY(!bMP->isEnabled());

    // Stock comes in through the clipboard: 3 sheets, 2 of them to load.
    PutText("0\t2800\t2070\t3\t2\tStock A\r\n");
    Child<QAction>(store(), "storehousePaste")->trigger();
    QCOMPARE(tables().rxMat.Count(), 1);
    QVERIFY(bMP->isEnabled());
    bMP->click();
    // Before moving, the click asks a question through the scripted prompts, and the last question
    // recorded must carry this title.
    QCOMPARE(f.prompts.asked.back(), QString("Move Marked Material to the Table of Sheets"));
    QCOMPARE(tables().rxM.Count(), 1);
    // Two of the three sheets move: the new sheets row gets Q 2 and Pr "R", and the storehouse row
    // keeps 3 - 2 = 1.
    QCOMPARE(tables().rxM.IntAt(0, "Q"), std::int64_t{2});
    QCOMPARE(tables().rxM.TextAt(0, "Pr"), std::string("R"));
    QCOMPARE(tables().rxMat.IntAt(0, "Q"), std::int64_t{1});

    // The calculation.
    AddPart(tables(), 1200, 1000, 3, 0);
    w().ShowPage(kPageData);
    QTest::keyClick(&w(), Qt::Key_F9);
    // Both conditions are needed before the diagrams are read: the layout must exist and the run
    // must be over, checked for at most kRunTimeoutMs.
    QTRY_VERIFY_WITH_TIMEOUT(w().LayoutExists() && !w().calculation()->Running(), kRunTimeoutMs);
    const LayoutSlot& slot = w().layoutModel().View();
    int sheetsUsed = 0;
    // Adds up the copies of every sheet in the first layout slot that is used and holds placed
    // parts. The calculation decides whether the three 1200 by 1000 parts need one or two of the
    // loaded sheets, so later checks branch on this sum.
    for (const List& s : slot.LayoutSheets[0])
      if (s.Used == 1 && s.PlacedCount != 0) sheetsUsed += s.Copies;
    QVERIFY(sheetsUsed >= 1);

    // Mark an offcut on the first sheet and save it to the storehouse.
    DiagramView* view = w().findChild<DiagramView*>();
    QVERIFY(view);
    SheetPicture* sheet = view->SheetPictures().at(0);
    const double scale = view->DiagramScale();
    // Points are sheet coordinates multiplied by the diagram scale to get widget pixels. The loop
    // tries three corners and then the middle of the far edge, and stops at the first click that
    // marks an offcut, since where free space lies depends on the layout.
    for (auto [x, y] : {std::pair{2790.0, 2060.0}, {2790.0, 10.0}, {10.0, 2060.0}, {1400.0, 2060.0}}) {
      QTest::mouseClick(sheet, Qt::LeftButton, Qt::NoModifier, QPoint(int(x * scale), int(y * scale)));
      if (!w().layoutModel().View().OffcutLists.empty()) break;
    }
    QCOMPARE(w().layoutModel().View().OffcutLists.size(), std::size_t(1));
    // Copied before saving, because saving empties OffcutLists, as the check after the save shows.
    // The restart checks compare against this copy.
    const RestM offcut = w().layoutModel().View().OffcutLists[0];
    view->SaveMarkedOffcuts();
    // The stock row with its one remaining sheet, plus the saved offcut, make 2 rows.
    QCOMPARE(AllStock(tables()), 2);
    QVERIFY(w().layoutModel().View().OffcutLists.empty());

    // What was sawn leaves the job tables.
    w().ShowPage(kPageData);
    auto* removeMaterial = Child<QAction>(w().dataPage(), "N45");
    auto* removeParts = Child<QAction>(w().dataPage(), "N80");
    QVERIFY(removeMaterial->isEnabled());
    // N45 and N80 are triggered as they stand; afterwards the parts table must be empty.
    removeMaterial->trigger();
    removeParts->trigger();
    QCOMPARE(tables().rxD.Count(), 0);
    // Two used sheets take the whole row of 2; one used sheet leaves 2 - 1 = 1 in it.
    if (sheetsUsed >= 2) QCOMPARE(tables().rxM.Count(), 0);
    else QCOMPARE(tables().rxM.IntAt(0, "Q"), std::int64_t{2 - sheetsUsed});

    // A restart: the storehouse comes back from its file.
    QVERIFY(f.Close());
    // Closing and reopening the fixture's window reloads the storehouse from its file; both rows
    // saved before must come back.
    f.Open();
    w().ShowPage(kPageStorehouse);
    QCOMPARE(tables().rxMat.Count(), 2);
    int offcutRow = -1;
    for (int i = 0; i < tables().rxMat.Count(); ++i)
      if (tables().rxMat.TextAt(i, "N") == offcut.Name) offcutRow = i;
    QVERIFY(offcutRow >= 0);
    // The stored X is the offcut's W rounded to a whole number; for example, 1399.6 would be
    // stored as 1400.
    QCOMPARE(tables().rxMat.FloatAt(offcutRow, "X"), std::round(double(offcut.W)));
    QCOMPARE(tables().rxMat.IntAt(offcutRow, "Q"), std::int64_t{offcut.Copies});

    // The offcut loads back into the table of sheets.
    const int sheetsBefore = tables().rxM.Count();
    // Only the offcut row is marked, so only it loads and the stock row stays behind.
    store()->grid()->UnmarkAll();
    store()->grid()->MarkRow(offcutRow);
    Child<QPushButton>(store(), "bMP")->click();
    QCOMPARE(tables().rxM.Count(), sheetsBefore + 1);
    // The loaded row is expected at the top of the sheets table, with the offcut's name as its
    // Note and all its copies.
    QCOMPARE(tables().rxM.TextAt(0, "Note"), offcut.Name);
    QCOMPARE(tables().rxM.IntAt(0, "Q"), std::int64_t{offcut.Copies});
    // All the offcut's copies moved, so its storehouse row is gone and only the stock row remains.
    QCOMPARE(tables().rxMat.Count(), 1);
  }

  // A click below the last material in the list leaves no material chosen, and rows entered then
  // must be refused with a status message. Choosing material 3 lets new rows in again.
  void anEmptyPlaceOfTheMaterialListRefusesNewRows() {
    OpenEmpty();
    w().ShowPage(kPageStorehouse);
    auto* list = Child<QListWidget>(store(), "storehouseMaterials");
    // Two pixels above the viewport's bottom edge. After scrolling to the bottom no item may sit
    // there, so the click lands on empty space.
    const QPoint below(5, list->viewport()->height() - 2);
    list->scrollToBottom();
    QVERIFY(!list->itemAt(below));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, below);
    QCOMPARE(tables().storehouseMaterial, -1);
    JobGrid* grid = store()->grid();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Insert);
    QTest::keyClick(grid, Qt::Key_Return);
    // Neither Insert nor Return may add a storehouse row while the chosen material is -1.
    QCOMPARE(AllStock(tables()), 0);
    QVERIFY(w().HasStatus("Material Storehouse: No material is Assigned"));
    // Choosing a material again takes new rows.
    store()->SelectMaterial(3);
    QCOMPARE(tables().storehouseMaterial, 3);
    QTest::keyClick(grid, Qt::Key_Insert);
    // Lets queued events run before counting, so any work posted by the insert has finished.
    QApplication::processEvents();
    QCOMPARE(AllStock(tables()), 1);
  }

  // Two sheets go out to the system clipboard and come back, checked both as UTF-8 text and in its
  // code page 1251 form. Then spreadsheet text is pasted into the parts table.
  void sheetsTravelThroughTheSystemClipboardInBothCodes() {
    OpenEmpty();
    AddSheet(tables(), 2800, 2070, 2, 1);
    tables().rxM.Set("Note", std::string("Дуб"));
    // Post writes the note into the current row, the one AddSheet just added, before anything is
    // copied.
    tables().rxM.Post();
    AddSheet(tables(), 1830, 1220, 1, 4);
    JobGrid* sheets = Child<JobGrid>(w().dataPage(), "sheetsGrid");
    Child<QAction>(w().dataPage(), "sheetsSelectAll")->trigger();
    Child<QAction>(w().dataPage(), "sheetsCopy")->trigger();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // The first copied line must carry that sheet's sizes and its note as UTF-8 text ending in
    // CRLF.
    QVERIFY(data->text().startsWith(QString::fromUtf8("1\t2800\t2070\t0\t0\t0\t0\t2\tДуб\r\n")));
    const QByteArray cp1251 = data->data(kCp1251TextMime);
    QVERIFY(cp1251.contains("\t\xC4\xF3\xE1\r\n"));  // "Дуб" in code page 1251
    sheets->UnmarkAll();
    Child<QAction>(w().dataPage(), "sheetsPaste")->trigger();
    // With no row marked, the two pasted rows follow the two existing ones: 2 + 2 = 4, with row 2
    // copying the first sheet and row 3 the second.
    QCOMPARE(tables().rxM.Count(), 4);
    QCOMPARE(tables().rxM.TextAt(2, "Note"), std::string("Дуб"));
    // Row 3 keeps the material number 4 that the second sheet was added with.
    QCOMPARE(tables().rxM.IntAt(3, "Num"), std::int64_t{4});

    // A spreadsheet's text: LF line ends and decimal commas; a bad line adds nothing.
    PutText("0\t600,5\t400\t2\tdoor\n0\t300\t200\t1\tshelf\n");
    Child<QAction>(w().dataPage(), "partsPasteLite")->trigger();
    // Both lines are taken: 600,5 is read with a decimal comma, and LF ends a line as CRLF does.
    QCOMPARE(tables().rxD.Count(), 2);
    QCOMPARE(tables().rxD.TextAt(1, "Note"), std::string("shelf"));
    PutText("0\t100\t100\t1\nx\t1\t1\t1\n");
    Child<QAction>(w().dataPage(), "partsPasteLite")->trigger();
    QCOMPARE(tables().rxD.Count(), 2);
    QVERIFY(w().HasStatus("Clipboard format is corrupted: line 2"));
  }

  // Builds totals straight from the tables, without a calculation, in windows created here from
  // the main window's messages and textures.
  void totalAreasAndAllocationWindows() {
    OpenEmpty();
    // Areas are divided by these factors before they are shown, as the worked figure below
    // confirms.
    w().options().SheetsAreaFactor = w().options().PartsAreaFactor = 1000000;
    AddPart(tables(), 1000, 1000, 12, 2);
    AddSheet(tables(), 2800, 2070, 2, 2);
    // The trims go on the row AddSheet just left current, the 2800 by 2070 sheet, and Post stores
    // them.
    for (const char* trim : {"TL", "TT", "TR", "TB"}) tables().rxM.Set(trim, 10.0);
    tables().rxM.Post();
    AddSheet(tables(), 500, 500, 1, 1);
    TotalAreasWindow totals(w().messages(), w().textures());
    QVERIFY(totals.ShowTotals(tables()));
    QVERIFY(totals.isVisible());
    // One row for each of the two materials used.
    QCOMPARE(totals.LIS->topLevelItemCount(), 2);
    // Row 1 is material 2. Its two 2800 by 2070 sheets, less 10 on each side, give 2 × 2780 × 2050
    // = 11398000, which divided by 1000000 is 11.398; its twelve 1000 by 1000 parts give 12.
    QCOMPARE(totals.LIS->topLevelItem(1)->text(1), QString("11.398"));
    QCOMPARE(totals.LIS->topLevelItem(1)->text(2), QString("12"));
    QCOMPARE(totals.LIS->headerItem()->text(1), QString("Total Area of Sheets"));
    // The parts' 12 exceeds the sheets' 11.398, hence the warning.
    QVERIFY(w().HasStatus("Attention! Initial material can not suffice"));
    totals.okButton->click();
    QVERIFY(!totals.isVisible());

    AllocationWindow allocation(w().messages(), w().textures());
    allocation.ShowAllocation(w().layoutModel(), tables());
    // With no calculation run there is nothing to list, but the header is still built.
    QCOMPARE(allocation.LID->topLevelItemCount(), 0);  // no layout yet
    QCOMPARE(allocation.LID->headerItem()->text(4), QString("Placed"));
  }

  // ProgramWindows builds its own main window, together with the totals, allocation and report
  // windows, from the fixture's folder and settings, apart from f.window. The buttons must open
  // those shared windows.
  void theProgramOpensTheTotalsFromItsButtons() {
    ProgramWindows windows(f.folder(), f.settings);
    MainWindow& main = *windows.main;
    // Routes the main window's questions to the fixture's scripted prompts.
    main.SetPrompts(&f.prompts);
    main.show();
    QApplication::processEvents();
    main.tables().rxM.Clear();
    main.tables().rxD.Clear();
    AddSheet(main.tables(), 2800, 2070, 1, 5);
    AddPart(main.tables(), 600, 400, 8, 5);
    Child<QAction>(main.dataPage(), "totalAreas")->trigger();
    QVERIFY(windows.totalAreas->isVisible());
    // One sheet material and one parts material, both 5, give a single row.
    QCOMPARE(windows.totalAreas->LIS->topLevelItemCount(), 1);
    windows.totalAreas->okButton->click();
    auto* allocation = Child<QAction>(main.diagramsPage(), "bSDET");
    // bSDET stays disabled until a layout exists; the F9 run below must enable it.
    QVERIFY(!allocation->isEnabled());
    QTest::keyClick(&main, Qt::Key_F9);
    QTRY_VERIFY_WITH_TIMEOUT(main.LayoutExists() && !main.calculation()->Running(), kRunTimeoutMs);
    QVERIFY(allocation->isEnabled());
    allocation->trigger();
    QVERIFY(windows.allocation->isVisible());
    // All 8 parts are placed: column 4, headed Placed as the previous slot checks, shows 8, and so
    // does column 3.
    QCOMPARE(windows.allocation->LID->topLevelItem(0)->text(3), QString("8"));
    QCOMPARE(windows.allocation->LID->topLevelItem(0)->text(4), QString("8"));
    windows.allocation->okButton->click();
    main.close();
  }

  // "Print" shows the chosen material's rows in the report window.
  void printShowsTheStorehouseList() {
    ProgramWindows windows(f.folder(), f.settings);
    MainWindow& main = *windows.main;
    main.SetPrompts(&f.prompts);
    main.show();
    // Material 0 is chosen before the paste, and the count of 2 confirms that both pasted lines
    // were taken.
    main.tables().rxMat.Clear();
    main.ShowPage(kPageStorehouse);
    main.storehousePage()->SelectMaterial(0);
    PutText("0\t2800\t2070\t3\t0\tStock A\r\n0\t1200\t600\t1\t0\tOffcut 7\r\n");
    Child<QAction>(main.storehousePage(), "storehousePaste")->trigger();
    QCOMPARE(main.tables().rxMat.Count(), 2);
    Child<QPushButton>(main.storehousePage(), "bMp1")->click();
    QVERIFY(windows.report->isVisible());
    QCOMPARE(windows.report->kind(), ReportKind::Storehouse);
    const ReportDocument& doc = windows.report->document();
    QCOMPARE(doc.PageCount(), 1);
    std::vector<std::string> texts;
    for (const TextBox* t : TextBoxes(doc.pages[0])) texts.push_back(t->text);
    for (const char* want : {"Stock A", "Offcut 7", "2800", "1200", "2"})
      QVERIFY2(std::find(texts.begin(), texts.end(), want) != texts.end(), want);
    const std::string caption = main.storehousePage()->MaterialCaption();
    QVERIFY(!caption.empty());
    // The chosen material's caption must also stand as a box of its own on the page.
    QVERIFY(std::find(texts.begin(), texts.end(), caption) != texts.end());
    windows.report->close();
    main.close();
  }
};

KELVARA_UI_TEST(StorehouseLoopTest);
#include "storehouse_loop_test.moc"
