// The Options page: its controls, "Ok" (ApplyOptionsPage) and what it changes elsewhere, the
// number fields, the results panel, bad input, the program end and the skins.
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "ui/common/skin.h"
#include "ui/options/options_page.h"
#include "ui/widgets/bounded_number_edit.h"
#include "ui/widgets/radio_group.h"
#include "ui_test_registry.h"
#include "ui_test_support.h"

using namespace kelvara;
using namespace kelvara::uitest;

namespace {

OptionsPage* OptionsOf(TestWindow& w) { return w.optionsPage(); }

// Clicks "optionsOk", the button whose handler applies every field of the page to the options.
void PressOk(TestWindow& w) { QTest::mouseClick(Child<QPushButton>(OptionsOf(w), "optionsOk"), Qt::LeftButton); }

// Selecting all first makes the typed text replace the old value instead of being appended. Typing
// key by key, unlike setText, sends each key through the field's validator, which the clamping
// test relies on.
void SetField(TestWindow& w, const char* name, const QString& text) {
  auto* e = Child<QLineEdit>(OptionsOf(w), name);
  e->selectAll();
  QTest::keyClicks(e, text);
}

// Changing the list row is what switches the page to that category and sets its title.
void ChooseCategory(TestWindow& w, int category) { Child<QListWidget>(OptionsOf(w), "optionCategories")->setCurrentRow(category); }

// Writes raw bytes, so the skin test can build files that are not valid text.
void WriteText(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

}  // namespace

class OptionsPageTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QuietPlatformWarnings(); }

  // The list item texts differ from the page titles for most categories, so both are checked per
  // row.
  void sevenCategoriesWithTheirTitles() {
    WindowFixture f;
    TestWindow& w = f.Open();
    auto* list = Child<QListWidget>(OptionsOf(w), "optionCategories");
    QCOMPARE(list->count(), 7);
    const QStringList items{"General", "Style", "Name of Material", "Name of Edge Band", "Layout Diagrams", "Print Setup",
                            "List of frequently used notes for parts"};
    const QStringList titles{"Main Parameters", "Exterior of Program", "Change Name of Material", "Name Band Type",
                             "Results Viewing Parameters", "Print Setup", "List of frequently used notes for parts"};
    auto* title = Child<QLabel>(OptionsOf(w), "optionsTitle");
    for (int i = 0; i < 7; ++i) {
      QCOMPARE(list->item(i)->text(), items[i]);
      ChooseCategory(w, i);
      QCOMPARE(OptionsOf(w)->CurrentCategory(), i);
      QCOMPARE(title->text(), titles[i]);
    }
    // The level group: the three levels of the message table, then "Maximum".
    auto* level = Child<RadioGroup>(OptionsOf(w), "calcLevel");
    QCOMPARE(level->count(), 4);
    QCOMPARE(level->button(0)->text(), QString("Fast (Technological)"));
    QCOMPARE(level->button(3)->text(), QString("Maximum"));
    // The default level is index 1. The time limit field is only enabled while "Maximum" (index 3)
    // is chosen.
    QCOMPARE(level->index(), 1);
    QVERIFY(!Child<QLineEdit>(OptionsOf(w), "maximumTimeLimit")->isEnabled());
  }

  // A non-zero common saw width overwrites KW of every sheet row. Setting 0 sends each sheet back
  // to its material's width. Here the first material was edited to 4, so the rows become 4 and 0.
  void commonSawWidthSetsEverySheetThenBackToMaterials() {
    WindowFixture f;
    TestWindow& w = f.Open();
    JobTables& t = w.tables();
    t.rxOM.First();
    t.rxOM.Edit();
    t.rxOM.Set("KW", 4.0);
    t.rxOM.Post();
    AddSheet(t, 2800, 2070, 1, 0);
    AddSheet(t, 2800, 2070, 1, 1);
    SetField(w, "commonSawWidth", "3.2");
    PressOk(w);
    QCOMPARE(Column(t.rxM, "KW"), (std::vector<double>{3.2, 3.2}));
    // The option is a float, so it is compared with 3.2f; a double 3.2 would not compare equal.
    QCOMPARE(w.options().CommonSawWidth, 3.2f);
    QVERIFY(w.HasStatus("Parameters are Saved"));
    QCOMPARE(w.status()->icon(), int(kIconSuccess));
    // 0 is stored like any other value; the check at the next comparison shows the sheets taking
    // their material widths again.
    SetField(w, "commonSawWidth", "0");
    PressOk(w);
    QCOMPARE(Column(t.rxM, "KW"), (std::vector<double>{4.0, 0.0}));
  }

  // An indent of 0.004 leaves the SetZ column hidden and 0.02 shows it, whatever the edge band box
  // says. The band column, the band button and EdgeBandOn follow the box alone.
  void columnsFollowIndentAndEdgeBand() {
    struct Case {
      const char* indent;
      bool edgeBand;
      bool useIndentShown;
    };
    for (const Case c : {Case{"0.004", true, false}, Case{"0.02", true, true}, Case{"0.02", false, true}}) {
      WindowFixture f;
      TestWindow& w = f.Open();
      SetField(w, "indentValue", c.indent);
      Child<QCheckBox>(OptionsOf(w), "edgeBandOn")->setChecked(c.edgeBand);
      PressOk(w);
      auto* parts = Child<JobGrid>(w.dataPage(), "partsGrid");
      QCOMPARE(parts->ColumnVisible("SetZ"), c.useIndentShown);
      QCOMPARE(parts->ColumnVisible("NameE"), c.edgeBand);
      // isVisibleTo is used because the data page itself need not be the current tab; plain
      // isVisible would be false for that reason alone.
      QCOMPARE(Child<QToolButton>(w.dataPage(), "bandButton")->isVisibleTo(w.dataPage()), c.edgeBand);
      QCOMPARE(int(w.options().EdgeBandOn), int(c.edgeBand));
    }
  }

  // The 14-character units name is cut to its first 10 characters, "inch.long.". Radio index 0 of
  // nameOffcuts is stored as 1, so the stored value is not the button index there. Turning on the
  // order number shows the parts grid's Zakaz column.
  void everyGeneralControlReachesItsOption() {
    WindowFixture f;
    TestWindow& w = f.Open();
    SetField(w, "unitsName", "inch.long.name");  // at most 10 characters
    SetField(w, "decimals", "2");
    SetField(w, "minimalOffcut", "150");
    Child<RadioGroup>(OptionsOf(w), "calcLevel")->setIndex(2);
    Child<RadioGroup>(OptionsOf(w), "firstCutDirection")->setIndex(1);
    Child<RadioGroup>(OptionsOf(w), "nameOffcuts")->setIndex(0);
    Child<QCheckBox>(OptionsOf(w), "orderNoOn")->setChecked(true);
    PressOk(w);
    const Options& o = w.options();
    QCOMPARE(o.UnitsName, std::string("inch.long."));
    QCOMPARE(int(o.Decimals), 2);
    QCOMPARE(o.MinimalOffcut, 150.0f);
    QCOMPARE(int(o.CalcLevel), 2);
    QCOMPARE(int(o.FirstCutDirection), 1);
    QCOMPARE(int(o.NameOffcuts), 1);
    QCOMPARE(int(o.OrderNoOn), 1);
    QVERIFY(Child<JobGrid>(w.dataPage(), "partsGrid")->ColumnVisible("Zakaz"));
  }

  // Each row shows what a field holds after typing. A minus key is refused and the digits kept:
  // "-5" gives "5". Values past a bound are clamped: 2000 to 1000, 7 decimals to 3, factor 0 up to
  // 1, 99999999 down to 1000000, 9 area decimals to 6. All rows type into one window in turn.
  void numberFieldsRefuseMinusAndClamp() {
    WindowFixture f;
    TestWindow& w = f.Open();
    struct Case {
      const char* field;
      const char* typed;
      const char* shown;
    };
    for (const Case c : {Case{"commonSawWidth", "-5", "5"}, Case{"commonSawWidth", "2000", "1000"},
                         Case{"decimals", "7", "3"}, Case{"partsLinearFactor", "0", "1"},
                         Case{"sheetsAreaFactor", "99999999", "1000000"}, Case{"partsAreaDecimals", "9", "6"}}) {
      SetField(w, c.field, c.typed);
      QCOMPARE(Child<QLineEdit>(OptionsOf(w), c.field)->text(), QString(c.shown));
    }
  }

  // Showing the diagrams category again reloads the stored values and drops typed ones that were
  // not applied: "25" returns to "1". The focus goes to the parts linear factor.
  void resultsPanelShowsStoredValuesAgain() {
    WindowFixture f;
    TestWindow& w = f.Open();
    w.ShowPage(kPageOptions);
    ChooseCategory(w, OptionsPage::kDiagrams);
    auto* factor = Child<QLineEdit>(OptionsOf(w), "partsLinearFactor");
    QCOMPARE(factor->text(), QString("1"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(factor));
    SetField(w, "partsLinearFactor", "25");
    ChooseCategory(w, OptionsPage::kGeneral);
    ChooseCategory(w, OptionsPage::kDiagrams);
    QCOMPARE(factor->text(), QString("1"));
    // The linear captions carry the unit of the tables; the examples stand as they are.
    SetField(w, "unitsName", " cm ");
    PressOk(w);
    ChooseCategory(w, OptionsPage::kDiagrams);
    QStringList texts;
    for (QLabel* l : Child<QWidget>(OptionsOf(w), "resultsPanel")->findChildren<QLabel*>()) texts << l->text();
    QCOMPARE(texts.count("Line Dimension (cm)"), 2);
    QVERIFY(texts.contains("7534000 sq.mm./1000000=7.534 sq.m."));
    SetField(w, "sheetsLinearFactor", "100");
    SetField(w, "sheetsLinearUnit", "dm.");
    Child<RadioGroup>(OptionsOf(w), "partsLocation")->setIndex(1);
    PressOk(w);
    QCOMPARE(w.options().SheetsLinearFactor, 100);
    QCOMPARE(w.options().SheetsLinearUnit, std::string("dm."));
    QCOMPARE(int(w.options().PartsLocation), 1);
  }

  // Ok applies fields one by one and stops at the first that holds no integer. The empty sheets
  // area factor stops it: the saw width and parts factor before it are applied, and the factor
  // itself, decimals and the order number box after it keep their old values. A single error
  // prompt names the field.
  void fieldWithoutIntegerStopsOkThere() {
    WindowFixture f;
    TestWindow& w = f.Open();
    SetField(w, "commonSawWidth", "4.5");
    SetField(w, "partsLinearFactor", "10");
    Child<QLineEdit>(OptionsOf(w), "sheetsAreaFactor")->clear();
    SetField(w, "decimals", "2");
    Child<QCheckBox>(OptionsOf(w), "orderNoOn")->setChecked(true);
    f.prompts.errors.clear();
    PressOk(w);
    QCOMPARE(f.prompts.errors.size(), 1);
    QCOMPARE(f.prompts.errors[0], QString("Input Data Error: Sheets, Area Dimension, Factor \"\""));
    QVERIFY(!w.HasStatus("Parameters are Saved"));
    // Before the field: applied; the field and after it: kept.
    QCOMPARE(w.options().CommonSawWidth, 4.5f);
    QCOMPARE(w.options().PartsLinearFactor, 10);
    QCOMPARE(w.options().SheetsAreaFactor, 1000000);
    QCOMPARE(int(w.options().Decimals), 0);
    QCOMPARE(int(w.options().OrderNoOn), 0);
    // The page shows the field, ready to be corrected.
    QCOMPARE(OptionsOf(w)->CurrentCategory(), int(OptionsPage::kDiagrams));
    // The focus is checked only when the application reports a focus widget at all.
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString("sheetsAreaFactor"),
             QString("sheetsAreaFactor"));
    // An empty decimals field stops after the scaling.
    SetField(w, "sheetsAreaFactor", "500");
    Child<QLineEdit>(OptionsOf(w), "decimals")->clear();
    PressOk(w);
    QCOMPARE(w.options().SheetsAreaFactor, 500);
    QCOMPARE(int(w.options().OrderNoOn), 1);
    QCOMPARE(int(w.options().Decimals), 0);
    QCOMPARE(OptionsOf(w)->CurrentCategory(), int(OptionsPage::kGeneral));
  }

  // Closing the program applies the page without Ok, so the level and area unit survive a reopen.
  // The folder button takes its answer from prompts.files. The data files' dialog folder gets a
  // trailing slash that the field text does not show.
  void programEndAppliesThePageAndKeepsIt() {
    WindowFixture f;
    TestWindow& w = f.Open();
    Child<RadioGroup>(OptionsOf(w), "calcLevel")->setIndex(0);
    SetField(w, "partsAreaUnit", "m2");
    f.prompts.files << "/srv/cutting/jobs";
    QTest::mouseClick(Child<QToolButton>(OptionsOf(w), "programFolderButton"), Qt::LeftButton);
    QCOMPARE(Child<QLineEdit>(OptionsOf(w), "programFolder")->text(), QString("/srv/cutting/jobs"));
    QCOMPARE(w.dataFiles().dialogFolder, std::string("/srv/cutting/jobs/"));
    QVERIFY(f.Close());
    TestWindow& again = f.Open();
    QCOMPARE(int(again.options().CalcLevel), 0);
    QCOMPARE(again.options().PartsAreaUnit, std::string("m2"));
    QCOMPARE(again.options().ProgramFolder, std::string("/srv/cutting/jobs"));
    QCOMPARE(Child<RadioGroup>(OptionsOf(again), "calcLevel")->index(), 0);
  }

  // "Maximum" and its time budget live in the per-user settings; the options file keeps
  // "Perfect", so that its layout and every reader of it stay as they are.
  void maximumLevelIsKeptPerUserWithItsTimeLimit() {
    WindowFixture f;
    TestWindow& w = f.Open();
    auto* level = Child<RadioGroup>(OptionsOf(w), "calcLevel");
    level->setIndex(3);
    auto* limit = Child<QLineEdit>(OptionsOf(w), "maximumTimeLimit");
    QVERIFY(limit->isEnabled());
    SetField(w, "maximumTimeLimit", "2.5");
    PressOk(w);
    // The options file holds level 2 ("Perfect"). The per-user key holding 1 and the stored time
    // limit are what bring back the "Maximum" button, which stays chosen on the page.
    QCOMPARE(int(w.options().CalcLevel), 2);
    QCOMPARE(f.settings.ReadInteger(kKeyLevelMaximum), std::optional<int>(1));
    QCOMPARE(ReadSearchChoice(f.settings).timeLimit, 2.5);
    QCOMPARE(level->index(), 3);
    QVERIFY(f.Close());
    TestWindow& again = f.Open();
    QCOMPARE(Child<RadioGroup>(OptionsOf(again), "calcLevel")->index(), 3);
    QCOMPARE(Child<QLineEdit>(OptionsOf(again), "maximumTimeLimit")->text(), QString("2.5"));
    // Another level clears it; "Perfect" of the options no longer means "Maximum".
    Child<RadioGroup>(OptionsOf(again), "calcLevel")->setIndex(2);
    PressOk(again);
    // Choosing level 2 writes 0 to the key, so the same stored level 2 now reopens as "Perfect".
    QCOMPARE(f.settings.ReadInteger(kKeyLevelMaximum), std::optional<int>(0));
    QCOMPARE(Child<RadioGroup>(OptionsOf(again), "calcLevel")->index(), 2);
  }

  // Each shipped skin becomes the application style sheet byte for byte, and its full path is
  // stored under kKeySkinName. For a bad skin, the previous style sheet stays, the status shows an
  // error naming the file, and the path is still stored.
  void skinsLoadAtOnceAndBadOnesKeepTheLook() {
    WindowFixture f;
    TestWindow& w = f.Open();
    const QString shipped = QString(KELVARA_SOURCE_DIR) + "/resources/Skins/";
    for (const char* skin : {"vista.skn", "graphite.skn", "contrast.skn"}) {
      f.prompts.files << shipped + skin;
      QTest::mouseClick(Child<QPushButton>(OptionsOf(w), "changeThemes"), Qt::LeftButton);
      QFile file(shipped + skin);
      QVERIFY(file.open(QIODevice::ReadOnly));
      QCOMPARE(qApp->styleSheet(), QString::fromUtf8(file.readAll()));
      QCOMPARE(f.settings.ReadString(kKeySkinName).value_or(""), (shipped + skin).toStdString());
    }
    const QString good = qApp->styleSheet();
    struct Case {
      const char* name;
      QByteArray bytes;
    };
    // The binary case passes the length 4 so that the bytes after the zero byte are kept; a plain
    // char pointer would end at the zero.
    for (const Case& c : {Case{"cut.skn", "QPushButton { color: red; "}, Case{"binary.skn", QByteArray("\xFF\xFE\x00{", 4)},
                          Case{"garbage.skn", "QPushButton { color: red; } }}} {{"},
                          Case{"selector.skn", "QPushButton[ { color: red; }"}}) {
      const QString path = f.folder() + c.name;
      WriteText(path, c.bytes);
      f.prompts.files << path;
      QTest::mouseClick(Child<QPushButton>(OptionsOf(w), "changeThemes"), Qt::LeftButton);
      QCOMPARE(qApp->styleSheet(), good);
      QCOMPARE(w.status()->icon(), int(kIconError));
      QVERIFY2(w.status()->text().contains(c.name), qPrintable(w.status()->text()));
      QCOMPARE(f.settings.ReadString(kKeySkinName).value_or(""), path.toStdString());
    }
    // The style sheet belongs to the whole application, so it is cleared to leave the default look
    // for the tests that run after this one.
    qApp->setStyleSheet(QString());
  }
};

KELVARA_UI_TEST(OptionsPageTest);
#include "options_page_test.moc"
