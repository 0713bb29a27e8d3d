// Start-up and end of the main window: an empty program folder, picture materials, pages and
// menus, and the job coming back after a restart.
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QMenuBar>
#include <QTest>

#include "model/data_files.h"
#include "ui_test_registry.h"
#include "ui_test_support.h"

using namespace kelvara;
using namespace kelvara::uitest;

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QuietPlatformWarnings(); }
  // With an empty folder, each data file reports not found, the last status is "Welcome" with no
  // icon, and the defaults are in place. Those defaults include 25 built-in materials, three band
  // names and three notes for parts. Both job tables start empty.
  void emptyFolderStartsWithDefaultsAndWelcome() {
    WindowFixture f;
    TestWindow& w = f.Open();
    QVERIFY(w.FirstShown());
    QCOMPARE(w.windowTitle(), QString("Kelvara 3"));
    const DataFiles& files = w.dataFiles();
    for (auto name : {kOptionsFileName, kMaterialNamesFileName, kJobFileName, kStorehouseFileName, kOutlinesFileName,
                      kNotesFileName})
      QVERIFY2(w.HasStatus(files.NotFoundMessage(name)), std::string(name).c_str());
    // The saw widths are read only after the material names were.
    QVERIFY(!w.HasStatus(files.NotFoundMessage(kSawWidthsFileName)));
    QCOMPARE(w.statuses.back(), std::string("Welcome"));
    QCOMPARE(w.status()->text(), QString("Welcome"));
    QCOMPARE(w.status()->icon(), 0);

    const Options& o = w.options();
    QCOMPARE(o.Language, 2);
    QCOMPARE(int(o.CalcLevel), 1);
    QCOMPARE(o.UnitsName, std::string("mm."));
    QCOMPARE(o.PartsAreaFactor, 1000000);
    QCOMPARE(o.SheetsLinearFactor, 1000);
    QCOMPARE(o.SheetsAreaDecimals, 3);
    QCOMPARE(w.tables().MaterialCount(), 25);
    QCOMPARE(w.tables().rxOM.Count(), 25);
    QCOMPARE(w.tables().BandNames(), (std::vector<std::string>{"Edge No 1", "Edge No 2", "Edge No 3"}));
    QCOMPARE(Child<JobGrid>(w.dataPage(), "partsGrid")->delegate().pickList(), (QStringList{"Note 0", "Note 1", "Note 2"}));
    QCOMPARE(Child<QComboBox>(w.dataPage(), "sheetsMaterialBox")->count(), 25);
    QCOMPARE(w.menu().materials.size(), std::size_t{25});
    QCOMPARE(w.pages()->currentIndex(), int(kPageData));
    QCOMPARE(w.pages()->tabText(0), QString("Data Preparing"));
    QCOMPARE(w.pages()->tabText(3), QString("Options"));
    QVERIFY(w.tables().rxM.Empty());
    QVERIFY(w.tables().rxD.Empty());
  }

  // Each readable picture in Materials adds a material after the 25 built-in ones, named by its
  // file name up to the first dot. So "oak.light.jpg" gives "oak", and maple2 comes before oak. A
  // 64 by 48 picture is cut, not scaled, to 32 and 16 pixel squares. Its 8 pixel red corner
  // therefore stays 8 pixels wide, and pixel (20,20) or, in the small one, (12,12) is already
  // blue.
  void picturesInMaterialsAreCutNotScaled() {
    WindowFixture f;
    QDir(f.folder()).mkpath("Materials");
    QImage red(64, 48, QImage::Format_RGB32);
    red.fill(QColor(30, 60, 200));
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) red.setPixel(x, y, qRgb(230, 20, 20));
    QVERIFY(red.save(f.folder() + "Materials/oak.light.jpg", "JPG", 100));
    QImage plain(40, 40, QImage::Format_RGB32);
    plain.fill(QColor(20, 180, 40));
    QVERIFY(plain.save(f.folder() + "Materials/maple2.jpg", "JPG", 100));
    QFile broken(f.folder() + "Materials/broken.jpg");
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();

    TestWindow& w = f.Open();
    QCOMPARE(w.tables().MaterialCount(), 27);  // the broken picture is skipped
    QCOMPARE(w.tables().MaterialName(25), std::string("maple2"));
    QCOMPARE(w.tables().MaterialName(26), std::string("oak"));
    QCOMPARE(Child<QComboBox>(w.dataPage(), "partsMaterialBox")->itemText(26), QString("oak"));
    const QImage large = w.textures().Large(26).toImage();
    const QImage small = w.textures().Small(26).toImage();
    QCOMPARE(large.size(), QSize(32, 32));
    QCOMPARE(small.size(), QSize(16, 16));
    // The top-left corner of the picture: red at the corner, blue beyond 8 pixels.
    QVERIFY(QColor(large.pixel(1, 1)).red() > 180);
    QVERIFY(QColor(large.pixel(20, 20)).blue() > 150);
    QVERIFY(QColor(small.pixel(12, 12)).blue() > 150);
    // A built-in material's grid texture is its small one; a picture's the large one.
    QCOMPARE(w.textures().Grid(3).size(), QSize(16, 16));
    QCOMPARE(w.textures().Grid(26).size(), QSize(32, 32));
  }

  void builtInTexturesAreDistinct() {
    std::vector<QImage> seen;
    // Every built-in texture must come in both sizes and differ from every earlier one.
    for (int m = 0; m < MaterialList::kBuiltIn; ++m) {
      const QImage img = MaterialTextures::BuiltInTexture(m, 32);
      QCOMPARE(img.size(), QSize(32, 32));
      QCOMPARE(MaterialTextures::BuiltInTexture(m, 16).size(), QSize(16, 16));
      for (const QImage& other : seen) QVERIFY(img != other);
      seen.push_back(img);
    }
    // "Navy" is plain navy blue; "Maple" a pale wood with grain.
    QCOMPARE(QColor(MaterialTextures::BuiltInTexture(19, 16).pixel(5, 5)), QColor(0, 0, 128));
    const QImage maple = MaterialTextures::BuiltInTexture(11, 32);
    QVERIFY(QColor(maple.pixel(3, 3)).lightness() > 150);
    bool grain = false;
    // Grain means at least one pixel down column 3 differs from its top pixel.
    for (int y = 1; y < 32; ++y) grain = grain || maple.pixel(3, y) != maple.pixel(3, 0);
    QVERIFY(grain);
  }

  void pagesShowAndHideTheTableMenus() {
    WindowFixture f;
    TestWindow& w = f.Open();
    // Ctrl+L, Ctrl+M, Ctrl+O and Ctrl+D switch to the diagrams, storehouse, options and data
    // pages. The material, tools, sort and import menus are hidden away from the data page and
    // come back with it. The export item stays hidden on both pages checked.
    QTest::keyClick(&w, Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(w.pages()->currentIndex(), int(kPageDiagrams));
    QVERIFY(!w.menu().material->menuAction()->isVisible());
    QVERIFY(!w.menu().tools->menuAction()->isVisible());
    QVERIFY(!w.menu().sort->menuAction()->isVisible());
    QVERIFY(!w.menu().import->menuAction()->isVisible());
    QVERIFY(!w.menu().exportItem->isVisible());
    QTest::keyClick(&w, Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(w.pages()->currentIndex(), int(kPageStorehouse));
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(w.pages()->currentIndex(), int(kPageOptions));
    QTest::keyClick(&w, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(w.pages()->currentIndex(), int(kPageData));
    QVERIFY(w.menu().material->menuAction()->isVisible());
    QVERIFY(w.menu().tools->menuAction()->isVisible());
    QVERIFY(w.menu().import->menuAction()->isVisible());
    QVERIFY(!w.menu().exportItem->isVisible());
  }

  void statusTextGoesAfterItsSeconds() {
    WindowFixture f;
    TestWindow& w = f.Open();
    // The last argument is the number of seconds the text stays. After 1 s the text and the icon
    // are cleared; the 10 s timeout only bounds the wait. With 0 the text is kept.
    w.ShowStatus("File not Found", kIconError, 1);
    QCOMPARE(w.status()->text(), QString("File not Found"));
    QCOMPARE(w.status()->icon(), int(kIconError));
    QTRY_COMPARE_WITH_TIMEOUT(w.status()->text(), QString(), 10000);
    QCOMPARE(w.status()->icon(), 0);
    w.ShowStatus("kept", kIconSuccess, 0);  // no timeout: stays
    QTest::qWait(2500);
    QCOMPARE(w.status()->text(), QString("kept"));
  }

  void languageChangeOnlyRetranslates() {
    WindowFixture f;
    TestWindow& w = f.Open();
    w.options().Language = kRussian;
    w.ApplyLanguage();
    const MessageTable& m = w.messages();
    // ru(n) is text n of the message table in Russian. Checking that text 0 differs from "Main"
    // ensures the comparisons below could fail if nothing were translated.
    auto ru = [&m](int n) { return QString::fromStdString(m.Text(n, kRussian)); };
    QVERIFY(ru(0) != "Main");
    QCOMPARE(w.menu().main->title(), ru(0));
    QCOMPARE(w.pages()->tabText(1), ru(5));
    QCOMPARE(Child<QAction>(w.dataPage(), "runCalculation")->text(), ru(21));
    TableModel& parts = Child<JobGrid>(w.dataPage(), "partsGrid")->tableModel();
    // Column headers, action texts and dialog titles are retranslated too, not only menus and
    // tabs.
    QCOMPARE(parts.headerData(parts.ColumnOf("Rotation"), Qt::Horizontal, Qt::DisplayRole).toString(), ru(54));
    QCOMPARE(Child<TrimsDialog>(w.dataPage(), "trimsDialog")->windowTitle(), ru(167));
    w.options().Language = kEnglish;
    w.ApplyLanguage();
    QCOMPARE(w.menu().main->title(), QString("Main"));
  }

  void changesReachTheJobFileWithinSecondsWithoutClosing() {
    WindowFixture f;
    TestWindow& w = f.Open();
    auto onDisk = [&f](const char* text) {
      QFile job(f.folder() + "Kelvara3.dat");
      return job.open(QIODevice::ReadOnly) && job.readAll().contains(text);
    };
    // Loading the job at start does not count as a change, so nothing is pending. A posted edit is
    // written a few seconds later, within 6 s, not at once. Starting the calculation writes
    // pending edits immediately.
    QVERIFY(!w.AutoSavePending());  // loading at start is no change
    AddSheet(w.tables(), 2800, 2070, 3);
    w.tables().rxM.Set("Note", std::string("typed 1"));
    w.tables().rxM.Post();
    QVERIFY(w.AutoSavePending());
    QVERIFY(!onDisk("typed 1"));  // not at once: typing does not wait for the disk
    QTRY_VERIFY_WITH_TIMEOUT(onDisk("typed 1"), 6000);
    // An edit through the grid, then F9: the calculation start writes at once.
    TableModel& sm = Child<JobGrid>(w.dataPage(), "sheetsGrid")->tableModel();
    QVERIFY(sm.setData(sm.index(0, sm.ColumnOf("Note")), "typed 2", Qt::EditRole));
    w.RunCalculation();
    QVERIFY(onDisk("typed 2"));
  }

  void closeWithUnwritableFileAsksBeforeLosingIt() {
    WindowFixture f;
    TestWindow& w = f.Open();
    AddSheet(w.tables(), 2800, 2070, 3);
    // A folder where the job file should be: the job cannot be written.
    QDir(f.folder()).remove("Kelvara3.dat");
    QVERIFY(QDir(f.folder()).mkpath("Kelvara3.dat/keep"));
    // prompts.answers supplies the reply to each question. "No" keeps the window open and the rows
    // in it; "Yes" closes without the job, and each close asks once.
    f.prompts.answers = {false};
    QVERIFY(!w.close());  // "No": the window stays, the rows with it
    QVERIFY(w.isVisible());
    QCOMPARE(f.prompts.asked.size(), 1);
    QVERIFY(f.prompts.asked[0].contains("\"Kelvara3.dat\""));
    QCOMPARE(w.tables().rxM.Count(), 1);
    f.prompts.answers = {true};
    QVERIFY(f.Close());  // "Yes": closes anyway
    QCOMPARE(f.prompts.asked.size(), 2);
  }

  void jobSurvivesCloseAndRestart() {
    WindowFixture f;
    {
      TestWindow& w = f.Open();
      JobTables& t = w.tables();
      // The activated signal is emitted directly, as a user's choice of material 6 would do, which
      // also sets CurrentMaterial.
      emit Child<QComboBox>(w.dataPage(), "sheetsMaterialBox")->activated(6);
      TableModel& sm = Child<JobGrid>(w.dataPage(), "sheetsGrid")->tableModel();
      QVERIFY(sm.setData(sm.index(0, sm.ColumnOf("X")), "2800", Qt::EditRole));
      QVERIFY(sm.setData(sm.index(0, sm.ColumnOf("Y")), "2070", Qt::EditRole));
      QVERIFY(sm.setData(sm.index(0, sm.ColumnOf("Note")), "Oak 18", Qt::EditRole));
      Child<QToolButton>(w.dataPage(), "trimButton")->click();
      // Trims are given in field order. The sheet's TR column shows 10 after the reopen.
      const double trims[4] = {10, 0, 10, 0};
      for (int i = 0; i < 4; ++i) Child<TrimsDialog>(w.dataPage(), "trimsDialog")->field(i)->setValue(trims[i]);
      Child<TrimsDialog>(w.dataPage(), "trimsDialog")->okButton()->click();
      AddPart(t, 600, 400, 4, 6);
      t.rxD.Set("Rotation", std::int64_t{2});
      t.rxD.Set("Note", std::string("Door"));
      t.rxD.Post();
      // Column widths of both grids are stored with the job and come back after the restart.
      Child<JobGrid>(w.dataPage(), "sheetsGrid")->SetColumnWidthOf(3, 91);
      Child<JobGrid>(w.dataPage(), "partsGrid")->SetColumnWidthOf(5, 133);
      QVERIFY(f.Close());
    }
    TestWindow& w = f.Open();
    const JobTables& t = w.tables();
    QCOMPARE(t.rxM.Count(), 1);
    QCOMPARE(Table::ValueText(t.rxM.GetAt(0, "Name")), std::string("Eurooak"));
    QCOMPARE(Column(t.rxM, "X"), std::vector<double>{2800});
    QCOMPARE(Column(t.rxM, "TR"), std::vector<double>{10});
    QCOMPARE(Column(t.rxM, "PT"), std::vector<double>{5});
    QCOMPARE(Table::ValueText(t.rxM.GetAt(0, "Note")), std::string("Oak 18"));
    QCOMPARE(t.rxD.Count(), 1);
    QCOMPARE(Column(t.rxD, "Rotation"), std::vector<double>{2});
    QCOMPARE(Table::ValueText(t.rxD.GetAt(0, "Note")), std::string("Door"));
    QCOMPARE(int(w.options().CurrentMaterial), 6);
    QCOMPARE(Child<QComboBox>(w.dataPage(), "sheetsMaterialBox")->currentIndex(), 6);
    QCOMPARE(Child<JobGrid>(w.dataPage(), "sheetsGrid")->ColumnWidth(3), 91);
    QCOMPARE(Child<JobGrid>(w.dataPage(), "partsGrid")->ColumnWidth(5), 133);
    // LastRotation comes back as 2, the rotation last set on a part.
    QCOMPARE(t.LastRotation, 2);
    // The loaded rows were seen as loaded: no not-found message for the job file.
    QVERIFY(!w.HasStatus(w.dataFiles().NotFoundMessage(kJobFileName)));
  }
};

KELVARA_UI_TEST(StartupTest);
#include "startup_test.moc"
