// What a user sees after a calculation and while editing by hand: parts that are laid out
// nowhere stay in sight, turns that cannot fit are refused, pictures and grids stay readable.
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QSplitter>
#include <QTest>

#include "diagram_test_support.h"
#include "ui/common/prompts.h"
#include "ui/widgets/floating_dialog.h"
#include "ui/diagrams/diagram_geometry.h"
#include "ui/diagrams/diagram_view.h"
#include "ui_test_registry.h"
#include "ui_test_support.h"

using namespace kelvara;
using namespace kelvara::uitest;

class UserViewTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QuietPlatformWarnings(); }

  void partsOfAMaterialWithoutSheetsStayInSight() {
    WindowFixture f;
    TestWindow& w = f.Open();
    w.tables().rxM.Clear();
    w.tables().rxD.Clear();
    AddSheet(w.tables(), 1000, 1000, 1, 0);
    AddPart(w.tables(), 400, 400, 2, 0);
    AddPart(w.tables(), 300, 200, 3, 2);  // material 2 has no sheet
    w.RunCalculation();
    QTRY_VERIFY_WITH_TIMEOUT(!w.calculation()->Running() && w.LayoutExists(), 60000);
    QVERIFY(QString::fromStdString(w.statuses.back()).endsWith(". Unplaced Parts: 3"));
    QCOMPARE(w.status()->icon(), int(kIconError));
    auto* view = w.findChild<DiagramView*>();
    QVERIFY(view);
    int shown = 0;
    for (PartPicture* p : view->UnplacedPictures()) shown += p->copy().material == 2 ? 1 : 0;
    QCOMPARE(shown, 3);
  }

  void aTurnThatDoesNotFitIsRefused() {
    DiagramFixture f;
    const int k = f.AddSheet(SheetRecord(1000, 500, 1));
    f.Place(PartRecord(0, 1, 300, 100, 1), k, 0, 0);
    f.Place(PartRecord(1, 2, 300, 100, 1), k, 0, 104);  // right below: no room to turn the first
    f.Place(PartRecord(2, 3, 300, 100, 1), k, 600, 0);  // room below
    f.Open();
    f.Build();
    PartPicture* blocked = f.PartPic(0);
    const QSize before = blocked->size();
    f.view->PartTurnPressed(blocked);
    QCOMPARE(f.parts()[0].Rotated, std::uint8_t(0));
    QCOMPARE(f.PartPic(0)->size(), before);
    QCOMPARE(QString::fromStdString(f.ui.statuses.back()), QString("Part No 1: Not Rotated"));
    QVERIFY(!f.view->undo().CanUndo());
    f.view->PartTurnPressed(f.PartPic(2));
    QCOMPARE(f.parts()[2].Rotated, std::uint8_t(1));
    QCOMPARE(f.PartPic(2)->size(), before.transposed());
  }

  void textsAndFramesReadOnLightAndDarkMaterials() {
    // Maple, Brett, Eurooak, Ashsen and Eichgepl are light woods; Bkwalnut, Navy dark.
    const struct {
      int material;
      bool light;
    } cases[] = {{11, true}, {1, true}, {6, true}, {15, true}, {5, true}, {0, false}, {19, false}};
    for (const auto& c : cases) {
      DiagramFixture f;
      QCOMPARE(f.textures.Light(c.material), c.light);
      const int k = f.AddSheet(SheetRecord(1000, 500, 1), c.material);
      f.Place(PartRecord(0, 1, 600, 400), k, 0, 0, false, c.material);
      f.Open();
      f.Build();
      const QImage image = f.PartPic(0)->grab().toImage();
      QCOMPARE(image.pixelColor(0, 0), c.light ? QColor(Qt::black) : QColor(Qt::white));
    }
  }

  void unplacedSplitterColumnsAndFit() {
    DiagramFixture f;
    for (int i = 0; i < 8; ++i) {
      const int k = f.AddSheet(SheetRecord(2000, 1000, static_cast<std::uint16_t>(i + 1)));
      f.Place(PartRecord(i, static_cast<std::uint16_t>(i + 1), 500, 500), k, 0, 0);
    }
    f.Unplaced(PartRecord(8, 9, 300, 300));
    DiagramView& v = f.Open(1040, 700);
    f.Build();

    QWidget* port = v.SBR->viewport();
    // The unplaced parts panel: its height follows the splitter and comes back after folding.
    auto* splitter = Child<QSplitter>(&v, "unplacedSplitter");
    QSplitterHandle* handle = splitter->handle(1);
    const QPoint middle = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, middle);
    QTest::mouseMove(handle, middle - QPoint(0, 80));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, middle - QPoint(0, 80));
    const int raised = v.PUD->height();
    QVERIFY2(raised >= 160, qPrintable(QString::number(raised)));
    QCOMPARE(v.UnplacedPanelHeight(), raised);
    v.PUD->SetExpanded(false);
    QApplication::processEvents();
    v.PUD->SetExpanded(true);
    QApplication::processEvents();
    QCOMPARE(v.PUD->height(), raised);

    // At a quarter of the scale four pictures stand side by side, not two.
    f.Build(0.25f);
    int firstRow = 0;
    for (SheetPicture* s : v.SheetPictures()) firstRow += s->y() == 10 ? 1 : 0;
    QVERIFY2(firstRow >= 4, qPrintable(QString::number(firstRow)));

    // "Fit to Window": every picture in view, and the scale edit says the scale.
    v.bFit->click();
    QApplication::processEvents();
    QVERIFY(v.sheetsBox()->width() <= port->width());
    QVERIFY(v.sheetsBox()->height() <= port->height());
    QCOMPARE(v.bS->value(), static_cast<int>(std::lround(v.ZoomFactor * 100)));
    QVERIFY(v.ZoomFactor < 1.0f);
  }

  void aClearedSheetKeepsItsPictureWhenTheBoxChangesWidth() {
    DiagramFixture f;
    const int a = f.AddSheet(SheetRecord(2000, 1000, 1));
    const int b = f.AddSheet(SheetRecord(2000, 1000, 2));
    f.Place(PartRecord(0, 1, 500, 500), a, 0, 0);
    f.Place(PartRecord(1, 2, 500, 500), b, 600, 0);
    DiagramView& v = f.Open(1040, 600);
    f.Build();
    // The sheet's context menu offers what Alt + right button does.
    SheetPicture* first = f.SheetPic(a);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), first->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(first, &menu);
    QTRY_VERIFY(v.sheetMenu->isVisible());
    QCOMPARE(v.clearSheetAction->text(), QString("Clear Sheet"));
    v.clearSheetAction->trigger();
    v.sheetMenu->hide();
    QCOMPARE(f.parts()[0].Placed, std::uint8_t(0));
    QVERIFY(v.PartPictures(first).empty());

    // The information panel opens: the box narrows, the pictures follow, the empty one stays.
    v.PSD->SetExpanded(true);
    QTRY_VERIFY(v.SBR->viewport()->width() < 1040);
    QTRY_COMPARE(v.DiagramScale(), (v.SBR->viewport()->width() - 40.0f) / 4000.0f);
    QCOMPARE(f.SheetPic(a), first);
    QVERIFY(v.PartPictures(first).empty());
    QCOMPARE(v.PartPictures(f.SheetPic(b)).size(), std::size_t(1));
    QCOMPARE(f.PartPic(1)->geometry(), PartPictureRect(f.parts()[1], v.DiagramScale()));
    QVERIFY(v.UnplacedPictures().empty());  // until "Refresh"
    v.bRefresh->trigger();
    QCOMPARE(v.UnplacedPictures().size(), std::size_t(1));
  }

  void gridsShowTheirNumbersAndPostWhatWasLeftInEdit() {
    WindowFixture f;
    TestWindow& w = f.Open();
    w.tables().rxM.Clear();
    w.tables().rxD.Clear();
    auto* sheets = Child<JobGrid>(w.dataPage(), "sheetsGrid");
    auto* parts = Child<JobGrid>(w.dataPage(), "partsGrid");
    // Titles ("Saw Width", "Edge Trim") and numbers (4-digit rows, 5-digit sizes) fit whole,
    // also after a stored width that is too small.
    for (JobGrid* g : {sheets, parts})
      for (int c = 0; c < g->model()->columnCount(); ++c) {
        if (g->isColumnHidden(c)) continue;
        g->SetColumnWidthOf(c, 5);
        const QString title = g->model()->headerData(c, Qt::Horizontal).toString();
        QVERIFY2(g->columnWidth(c) >= g->horizontalHeader()->fontMetrics().horizontalAdvance(title) + 8,
                 qPrintable(title));
      }
    QVERIFY(sheets->columnWidth(0) >= sheets->fontMetrics().horizontalAdvance("9999") + 6);
    QVERIFY(sheets->columnWidth(2) >= sheets->fontMetrics().horizontalAdvance("99999") + 6);

    // Insert before the second of three rows: the numbers move on at once.
    for (int i = 0; i < 3; ++i) AddSheet(w.tables(), 1000 + i, 500, 1);
    sheets->setFocus();
    w.tables().rxM.MoveTo(1);
    sheets->FollowTable();
    QTest::keyClick(sheets, Qt::Key_Insert);
    QStringList shown;
    for (int r = 0; r < sheets->model()->rowCount(); ++r) shown << sheets->model()->index(r, 0).data().toString();
    QCOMPARE(shown, QStringList({"1", "2", "3", "4"}));

    // A row left in edit state is posted when the focus goes to another control.
    TypeInto(sheets, "700");
    PressKey(sheets, Qt::Key_Return);
    QCOMPARE(w.tables().rxM.state(), TableState::Insert);
    parts->setFocus();
    QApplication::processEvents();
    QCOMPARE(w.tables().rxM.state(), TableState::Browse);
    QCOMPARE(w.tables().rxM.Count(), 4);

    // ... and when the page changes: a material renamed on the Options page applies.
    w.ShowPage(kPageOptions);
    Table& names = w.tables().rxOM;
    names.MoveTo(3);
    names.Edit();
    names.Set("Mat", std::string("Oak Hall"));
    w.ShowPage(kPageData);
    QCOMPARE(names.state(), TableState::Browse);
    QCOMPARE(w.tables().MaterialName(3), std::string("Oak Hall"));
  }

  void aValidationMessageFocusesTheBadCell() {
    WindowFixture f;
    TestWindow& w = f.Open();
    w.tables().rxM.Clear();
    w.tables().rxD.Clear();
    AddSheet(w.tables(), 2800, 2070, 1);
    AddSheet(w.tables(), 2800, 0, 1);  // height missing
    AddSheet(w.tables(), 1000, 1000, 1);
    AddPart(w.tables(), 100, 100, 1);
    w.ShowPage(kPageOptions);
    w.RunCalculation();
    QCOMPARE(w.statuses.back(), std::string("Error in Dimensioning and Quantity of Materials"));
    auto* sheets = Child<JobGrid>(w.dataPage(), "sheetsGrid");
    QTRY_COMPARE(sheets->currentIndex().column(), sheets->tableModel().ColumnOf("Y"));
    QCOMPARE(sheets->currentIndex().row(), 1);
    QVERIFY(sheets->hasFocus());
  }

  void questionsTitlesAndFolders() {
    const struct {
      const char* text;
      const char* asked;
    } questions[] = {{"Clear Tables", "Clear Tables?"},
                     {"Such File Exists. To Rewrite", "Such File Exists. To Rewrite?"},
                     {"Delete Selected Rows ", "Delete Selected Rows?"},
                     {"Unmark All Offcuts?", "Unmark All Offcuts?"}};
    for (const auto& q : questions) QCOMPARE(QuestionText(q.text), QString(q.asked));

    DialogFolders folders;
    QCOMPARE(folders.StartFolder("*.spc", "/home"), QString("/home"));
    folders.Used("*.spc", "/jobs/kitchen/a.spc");
    folders.Used("sl3 (*.sl3)", "/layouts/b.sl3");
    folders.Used("*.tc3", "");  // a cancelled dialog changes nothing
    QCOMPARE(folders.StartFolder("*.spc", "/home"), QString("/jobs/kitchen"));
    QCOMPARE(folders.StartFolder("sl3 (*.sl3)", "/home"), QString("/layouts"));
    QCOMPARE(folders.StartFolder("*.tc3", "/home"), QString("/home"));

    MessageTable messages;
    FloatingDialog dialog(messages, nullptr);
    dialog.setWindowTitle("Trims of the Sheet Selected in the Table of Sheets");
    dialog.FitContentsAndTitle();
    QVERIFY(dialog.width() >= dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()));
  }
};

KELVARA_UI_TEST(UserViewTest);
#include "user_view_test.moc"
