// The parts table's "AutoCad Parts" menu and the AutoCAD part viewer: a part from a DXF
// drawing through "Add", the viewer on a part row, the picture's size and drawing.
#include <QFile>
#include <QTest>
#include <set>

#include "io/acad_part.h"
#include "ui/acad/acad_window.h"
#include "ui/acad/outline_picture.h"
#include "ui/diagrams/part_picture.h"
#include "ui_test_registry.h"
#include "ui_test_support.h"

using namespace kelvara;
using namespace kelvara::uitest;

namespace {

// The drawing the scripted open dialog hands back; its file name shows up in the viewer title and
// in the status text, and its outline gives eleven shape records.
const QString kArch = QString(KELVARA_SOURCE_DIR) + "/tests/io/dxf/arch_r2000.dxf";

// A record of kind 'b' that carries the outline's width and height, which set the picture's size
// in pictureFitsTheOutline. Its Id of 5 matches the Segment records, as the shapes of one part all
// share one Id.
ShapeRecord Header(float w, float h) {
  ShapeRecord r;
  r.W = w;
  r.H = h;
  r.Kind = 'b';
  r.Id = 5;
  return r;
}

// In these tests kind '1' is a straight line from (x1, y1) to (x2, y2), and kind '3' is an arc
// that also uses the centre and radius. A line leaves those three at -1.
ShapeRecord Segment(char kind, float x1, float y1, float x2, float y2, float cx = -1, float cy = -1, float radius = -1) {
  ShapeRecord r;
  r.X1 = x1, r.Y1 = y1, r.X2 = x2, r.Y2 = y2, r.CX = cx, r.CY = cy, r.Radius = radius;
  r.Kind = kind;
  r.Id = 5;
  return r;
}

// Only the kind counts here, since every coordinate is -1. In halfCircleBelowTheChordIsDrawnBelow,
// the records between 'R' and 'E' describe the turned copy, which the picture must not show.
ShapeRecord Marker(char kind) { return Segment(kind, -1, -1, -1, -1); }

// Counts pixels with a gray value below 160. QRect's right() and bottom() are inclusive, so
// QRect(0, h - 2, 2, 2) covers exactly the four pixels of rows h - 2 and h - 1.
int DarkPixels(const QImage& image, QRect area) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += qGray(image.pixel(x, y)) < 160;
  return n;
}

}  // namespace

// Each test starts from a freshly opened window with a new viewer handed to it. The viewer is
// built on the window's messages, so cleanup releases it before the window.
class AcadPartTest : public QObject {
  Q_OBJECT

 private:
  WindowFixture f;
  // Owned here and handed to the window only as a raw pointer, so it must outlive every use the
  // window makes of it.
  std::unique_ptr<AcadWindow> viewer;
  TestWindow& w() { return *f.window; }
  JobTables& tables() { return w().tables(); }
  // Outlines that "Add" brings into the job land in this list, so it shows whether the job holds a
  // drawing.
  std::vector<ShapeRecord>& shapes() { return w().layoutModel().ShapeList; }
  QAction* addCommand() { return Child<QAction>(w().dataPage(), "acadAdd"); }
  QAction* showCommand() { return Child<QAction>(w().dataPage(), "acadShow"); }
  // Converts the shown pixmap so the pixel checks can read it.
  QImage Picture() const { return viewer->picture()->pixmap().toImage(); }

 private slots:
  void initTestCase() { QuietPlatformWarnings(); }
  // The prompts are reset so the files of an earlier test are not offered again. Tables and shapes
  // are emptied so the row counts and shape counts start at zero.
  void init() {
    f.prompts = ScriptedPrompts{};
    f.Open();
    viewer = std::make_unique<AcadWindow>(w().messages());
    w().SetAcadWindow(viewer.get());
    tables().rxM.Clear();
    tables().rxD.Clear();
    shapes().clear();
  }
  void cleanup() {
    viewer.reset();
    f.window.reset();
  }

  // The ordinary part goes in first. That makes the drawn part the second row (Count 2, Position
  // 1), and its X and Y take the drawing's 600 x 700.
  void partFromDrawingIsAddedThroughTheViewer() {
    AddPart(tables(), 300, 200, 2);
    f.prompts.files = {kArch};
    addCommand()->trigger();
    QCOMPARE(w().status()->text(), "Part from AutoCAD is Loaded. File: \"" + kArch + "\"");
    QVERIFY(viewer->isVisible());
    QVERIFY(viewer->isModal());
    QCOMPARE(viewer->windowTitle(), QString("AutoCad Part \"arch_r2000.dxf\""));
    QVERIFY(Child<QPushButton>(viewer.get(), "bAAdd")->isVisible());
    QVERIFY(shapes().empty());  // nothing joins the job before "Add"

    QTest::mouseClick(Child<QPushButton>(viewer.get(), "bAAdd"), Qt::LeftButton);
    QVERIFY(!viewer->isVisible());
    Table& d = tables().rxD;
    QCOMPARE(d.Count(), 2);
    QCOMPARE(d.Position(), 1);
    QCOMPARE(d.AsString("PD"), std::string("A"));
    QCOMPARE(d.AsFloat("X"), 600.0);
    QCOMPARE(d.AsFloat("Y"), 700.0);
    QCOMPARE(d.AsInt("Q"), std::int64_t{1});
    QCOMPARE(d.AsString("NF"), DrawingNameField(kArch.toStdString()));
    QCOMPARE(shapes().size(), 11u);
    // Every shape carries the row's Fold, which is what ties the outline to this part row.
    for (const ShapeRecord& s : shapes()) QCOMPARE(s.Id, static_cast<std::int32_t>(d.AsInt("Fold")));

    // The row's outline shows again, without "Add"; only the outline as drawn, not turned.
    QVERIFY(showCommand()->isEnabled());
    showCommand()->trigger();
    QVERIFY(viewer->isVisible());
    QVERIFY(!Child<QPushButton>(viewer.get(), "bAAdd")->isVisible());
    QCOMPARE(viewer->windowTitle(), QString("AutoCad Part \"arch_r2000.dxf\""));
    QCOMPARE(viewer->outline().size(), 11u);
    QCOMPARE(viewer->picture()->size(), QSize(189, 221));  // 600 x 700: R(600 x 221 / 700) wide
    QTest::mouseClick(Child<QPushButton>(viewer.get(), "bAC"), Qt::LeftButton);
    QVERIFY(!viewer->isVisible());
    QCOMPARE(d.Count(), 2);

    // Not on an ordinary part.
    d.First();
    // The commands follow the current row only once their states are refreshed after the cursor
    // moves.
    w().dataPage()->UpdateCommandStates(false);
    QVERIFY(!showCommand()->isEnabled());
    QVERIFY(addCommand()->isEnabled());
  }

  void archedPartIsLaidOutAndDrawnOnItsSheet() {
    const int silver = tables().MaterialIndex("Silver");
    AddSheet(tables(), 2800, 2070, 1, silver);
    AddPart(tables(), 500, 400, 4, silver);
    f.prompts.files = {kArch};
    addCommand()->trigger();
    QTest::mouseClick(Child<QPushButton>(viewer.get(), "bAAdd"), Qt::LeftButton);
    Table& d = tables().rxD;
    // Three copies of the drawn part, so three of them are expected on the sheet.
    d.Set("Q", std::int64_t{3});
    d.Post();
    const std::int64_t fold = d.AsInt("Fold");
    // The drawn part ends up with the Silver material that the sheet and the first part use.
    QCOMPARE(d.AsInt("Num"), std::int64_t{silver});

    w().RunCalculation();
    QTRY_VERIFY_WITH_TIMEOUT(!w().calculation()->Running(), 60000);
    QTRY_VERIFY(w().LayoutExists());
    QCOMPARE(w().pages()->currentIndex(), static_cast<int>(kPageDiagrams));
    // Three arched parts on the sheet, each its bounding rectangle with the outline's key.
    int drawn = 0;
    for (const PartPicture* p : w().diagramsPage()->findChildren<PartPicture*>()) {
      if (!p->DrawnPart() || !p->copy().onSheet) continue;
      ++drawn;
      QCOMPARE(p->copy().Fold, static_cast<std::int32_t>(fold));
      // The coordinates are compared as a set, so either orientation of the 600 x 700 rectangle on
      // the sheet passes.
      QCOMPARE(std::set<float>({p->copy().X, p->copy().Y}), std::set<float>({600.0f, 700.0f}));
    }
    QCOMPARE(drawn, 3);
  }

  void damagedOrCancelledDrawingAddsNothing() {
    const QString bad = f.folder() + "broken.dxf";
    QFile out(bad);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // The second X coordinate is the word "ten" rather than a number, which makes the file
    // unreadable as a drawing.
    out.write("  0\nSECTION\n  2\nENTITIES\n  0\nLWPOLYLINE\n 10\n0\n 20\n0\n 10\nten\n 20\n5\n  0\nENDSEC\n");
    out.close();
    f.prompts.files = {bad};
    addCommand()->trigger();
    QCOMPARE(w().status()->text(), "File is Destroyed \"" + bad + "\"");
    QVERIFY(!viewer->isVisible());
    f.prompts.files = {};  // the dialog cancelled
    addCommand()->trigger();
    QVERIFY(!viewer->isVisible());
    QCOMPARE(tables().rxD.Count(), 0);
    QVERIFY(shapes().empty());
  }

  void ordinaryRowShowsAnEmptyPicture() {
    AddPart(tables(), 300, 200, 1);
    // The current row holds no drawing, so the viewer shows an empty square picture under the bare
    // title.
    w().ShowAcadPartCommand();
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->windowTitle(), QString("AutoCad Part"));
    QCOMPARE(viewer->picture()->size(), QSize(221, 221));
    QCOMPARE(DarkPixels(Picture(), Picture().rect()), 0);
    viewer->close();
  }

  // The picture's longer side is 221, and it sits at x 10 inside a 241-wide area. A tall picture
  // is centred: (241 - 55) / 2 = 93. In each row, clientHeight is 12 + picture height + 10 + 33,
  // e.g. 12 + 55 + 10 + 33 = 110.
  void pictureFitsTheOutline_data() {
    QTest::addColumn<float>("width");
    QTest::addColumn<float>("height");
    QTest::addColumn<QRect>("picture");
    QTest::addColumn<int>("clientHeight");
    QTest::newRow("400 x 100: full width") << 400.0f << 100.0f << QRect(10, 12, 221, 55) << 110;
    QTest::newRow("100 x 400: full height") << 100.0f << 400.0f << QRect(93, 12, 55, 221) << 276;
    QTest::newRow("square") << 250.0f << 250.0f << QRect(10, 12, 221, 221) << 276;
  }
  void pictureFitsTheOutline() {
    QFETCH(float, width);
    QFETCH(float, height);
    QFETCH(QRect, picture);
    QFETCH(int, clientHeight);
    viewer->ShowOutline({Header(width, height), Segment('1', 0, 0, width, height), Marker('R'), Marker('E')}, "p.dxf",
                        true);
    QCOMPARE(viewer->picture()->geometry(), picture);
    QCOMPARE(viewer->height(), clientHeight);
    // The close button sits 10 below the picture.
    QCOMPARE(Child<QPushButton>(viewer.get(), "bAC")->y(), 12 + picture.height() + 10);
    // The diagonal from the bottom left corner to the top right one.
    const QImage image = Picture();
    // The segment runs from (0, 0) to (width, height) yet lands bottom left to top right, so the
    // drawing's y axis points up.
    QVERIFY(DarkPixels(image, QRect(0, image.height() - 2, 2, 2)) > 0);
    QVERIFY(DarkPixels(image, QRect(image.width() - 2, 0, 2, 2)) > 0);
    viewer->close();
  }

  void halfCircleBelowTheChordIsDrawnBelow() {
    // The 2 x 1 outline of a counter-clockwise half circle from (0, 1) to (2, 1) around (1, 1)
    // and its chord, the outline's top edge; the turned copy would be a right half circle.
    viewer->ShowOutline({Header(2, 1), Segment('3', 0, 1, 2, 1, 1, 1, 1), Segment('1', 2, 1, 0, 1), Marker('R'),
                         Segment('3', 1, 2, 1, 0, 1, 1, 1), Segment('1', 1, 0, 1, 2), Marker('E')},
                        "half.dxf", false);
    const QImage image = Picture();
    // The 2 x 1 outline is scaled to 221 wide, which gives 110.5, rounded to 111 high.
    QCOMPARE(image.size(), QSize(221, 111));
    QVERIFY(DarkPixels(image, QRect(0, 0, 221, 2)) > 200);                 // the chord along the top
    QVERIFY(DarkPixels(image, QRect(20, 60, 181, 51)) > 60);              // the arc in the lower half
    // The arc is drawn as a line, not filled, so the area between the chord and the arc stays
    // white.
    QCOMPARE(DarkPixels(image, QRect(100, 20, 21, 60)), 0);              // its inside stays white
    viewer->close();
  }

  void textsFollowTheLanguage() {
    w().messages().SetLanguage(kRussian);
    viewer->Retranslate();
    QCOMPARE(Child<QPushButton>(viewer.get(), "bAC")->text(),
             QString::fromStdString(w().messages().Msg(Message::AcadClose)));
    QVERIFY(Child<QPushButton>(viewer.get(), "bAC")->text() != QString("Close"));
    // English is restored so the tests that follow see the English texts they compare against.
    w().messages().SetLanguage(kEnglish);
  }
};

KELVARA_UI_TEST(AcadPartTest);
#include "acad_part_test.moc"
