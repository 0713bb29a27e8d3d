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
};

KELVARA_UI_TEST(UserViewTest);
#include "user_view_test.moc"
