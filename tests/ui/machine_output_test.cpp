// The machine output commands: the hidden CNC buttons and export item, the settings box, the
// saw programs, the export file, "Layout as CSV" and "Mark Parts".
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include "ui/diagrams/cnc_settings_box.h"
#include "ui/diagrams/machine_output.h"
#include "ui_test_registry.h"
#include "ui_test_support.h"

using namespace kelvara;
using namespace kelvara::uitest;

// Each case starts a window with no sheets or parts; cases that need a result run Calculate first.
class MachineOutputTest : public QObject {
  Q_OBJECT

 private:
  WindowFixture f;
  TestWindow& w() { return *f.window; }
  JobTables& tables() { return w().tables(); }
  // Machine commands are found by object name among the diagrams page's actions.
  QAction* Command(const char* name) { return Child<QAction>(w().diagramsPage(), name); }

  // 3 sheets of 2800 × 2070 and 28 parts in two sizes. The calculation runs in the background and
  // is polled for up to 120 s, then must have produced diagrams.
  void Calculate() {
    AddSheet(tables(), 2800, 2070, 3);
    AddPart(tables(), 600, 400, 20);
    AddPart(tables(), 450, 300, 8);
    w().RunCalculation();
    QTRY_VERIFY_WITH_TIMEOUT(!w().calculation()->Running(), 120000);
    QVERIFY(w().diagramsPage()->HasDiagrams());
  }
  // Names are sorted, so programs come out in number order, and directories are left out.
  QStringList Files(const QString& pattern) { return QDir(f.folder()).entryList({pattern}, QDir::Files, QDir::Name); }

 private slots:
  void initTestCase() { QuietPlatformWarnings(); }
  void init() {
    // The scripted prompts are reset, so no answers or file names carry over from an earlier case.
    f.prompts = ScriptedPrompts{};
    f.Open();
    tables().rxM.Clear();
    tables().rxD.Clear();
  }
  void cleanup() { f.window.reset(); }

  void machineCommandsStartHiddenAndCsvIsThere() {
    for (const char* name : {"bFINI", "bFFA", "exportFile"}) QVERIFY2(!Command(name)->isVisible(), name);
    QVERIFY(Command("layoutCsv")->isVisible());
    QVERIFY(!Child<QAction>(w().dataPage(), "markParts")->isVisible());
    // "Layout as CSV" is shown from the start but stays disabled until there is a result.
    QVERIFY(!Command("layoutCsv")->isEnabled());  // no result yet
    // Each page has its own switch; the export commands and "Mark Parts" need both.
    w().diagramsPage()->SetMachineCommandsVisible(true);
    w().dataPage()->SetMachineCommandsVisible(true);
    QVERIFY(w().diagramsPage()->MachineCommandsVisible());
    for (const char* name : {"bFINI", "bFFA", "exportFile"}) QVERIFY2(Command(name)->isVisible(), name);
    QVERIFY(Child<QAction>(w().dataPage(), "markParts")->isVisible());
  }

  void settingsBoxStoresG09AndM02() {
    Calculate();
    Command("bFINI")->trigger();
    CncSettingsBox* box = w().machineOutput()->settingsBox();
    QVERIFY(box->isVisible());
    // Both boxes start unchecked.
    QVERIFY(!box->G09->isChecked() && !box->M02->isChecked());
    box->G09->setChecked(true);
    box->okButton()->click();
    QVERIFY(!box->isVisible());
    // The flags are stored as 1 and 0 in byte-sized option fields.
    QCOMPARE(w().options().GenerateG09, std::uint8_t{1});
    QCOMPARE(w().options().GenerateM02, std::uint8_t{0});

    // The file dialog answers with the base name "cut"; the programs are numbered from it as
    // cut00.iso, cut01.iso, …
    f.prompts.files = {f.folder() + "cut"};
    Command("bFFA")->trigger();
    const QStringList programs = Files("cut*.iso");
    QVERIFY(programs.size() >= 2);
    QCOMPARE(programs.first(), QString("cut00.iso"));
    QFile first(f.folder() + "cut00.iso");
    QVERIFY(first.open(QIODevice::ReadOnly));
    const QByteArray text = first.readAll();
    // With G09 on, G01 lines carry G09; with M02 off, no M02 appears; each program ends with M04
    // and CRLF.
    QVERIFY(text.contains("G01 G09 "));
    QVERIFY(!text.contains("M02"));
    QVERIFY(text.endsWith("M04\r\n"));
    QString expected = "Files";
    for (const QString& p : programs) expected += "\n" + f.folder() + p;
    // The message lists every written program on its own line, in name order.
    QCOMPARE(f.prompts.infos.last(), expected + "\nare successfully create");
  }

  void cncFilesInRussianAndAFileThatCannotBeWritten() {
    Calculate();
    w().options().Language = kRussian;
    w().ApplyLanguage();
    // A directory named p01.iso blocks the second program, so only p00.iso can be written.
    QDir(f.folder()).mkdir("p01.iso");  // in the way of the second program
    f.prompts.files = {f.folder() + "p"};
    Command("bFFA")->trigger();
    // One error names the file that failed and the file already written, in Russian.
    QCOMPARE(f.prompts.errors.size(), 1);
    QCOMPARE(f.prompts.errors.last(), QString::fromUtf8("Не удалось записать файл \"%1p01.iso\".\n\nФайл\n%1p00.iso\n"
                                                        "успешно сформирован")
                                          .arg(f.folder()));
    // The directory is not a file, so p00.iso is the only program found.
    QCOMPARE(Files("p*.iso"), QStringList{"p00.iso"});
    // A cancelled dialog writes nothing and says nothing.
    Command("bFFA")->trigger();
    // The error count is still 1 and no info message was added.
    QCOMPARE(f.prompts.errors.size(), 1);
    QVERIFY(f.prompts.infos.isEmpty());
  }

  void exportFileAndLayoutAsCsv() {
    Calculate();
    f.prompts.files = {f.folder() + "job.cex"};
    Command("exportFile")->trigger();
    QVERIFY(QFile::exists(f.folder() + "job.cex"));
    // The message gives the written path between "Export File" and "is successfully create".
    QCOMPARE(f.prompts.infos.last(), "Export File\n" + f.folder() + "job.cex\nis successfully create");

    // The name "plan" gets ".csv" appended.
    f.prompts.files = {f.folder() + "plan"};
    Command("layoutCsv")->trigger();
    QFile csv(f.folder() + "plan.csv");
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // The CSV starts with the UTF-8 byte order mark, followed by the header.
    QVERIFY(csv.readAll().startsWith("\xEF\xBB\xBFKind,Material,Sheet,"));
    csv.close();
    QVERIFY(w().HasStatus(("Layout saved as CSV: \"" + f.folder() + "plan.csv\"").toStdString()));
    // Over an existing file it asks first; "No" leaves it.
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write("mine");
    csv.close();
    f.prompts.files = {f.folder() + "plan.csv"};
    // The answer false is "No" to the overwrite question.
    f.prompts.answers = {false};
    Command("layoutCsv")->trigger();
    QCOMPARE(f.prompts.asked.last(), QString("Such File Exists. To Rewrite"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // The file still holds what the test wrote.
    QCOMPARE(csv.readAll(), QByteArray("mine"));
  }

  void markPartsGivesEveryRowItsMark() {
    // 27 rows: more than the single letters that run from "А" at row 0 to "Я" at row 24.
    for (int i = 0; i < 27; ++i) AddPart(tables(), 100 + i, 100, 1);
    w().dataPage()->SetMachineCommandsVisible(true);
    w().dataPage()->UpdateCommandStates(false);
    Child<QAction>(w().dataPage(), "markParts")->trigger();
    QCOMPARE(tables().rxD.TextAt(0, "NoteG"), std::string("А"));
    QCOMPARE(tables().rxD.TextAt(24, "NoteG"), std::string("Я"));
    // By row 26 the marks use two letters, "АБ".
    QCOMPARE(tables().rxD.TextAt(26, "NoteG"), std::string("АБ"));
  }
};

KELVARA_UI_TEST(MachineOutputTest);
#include "machine_output_test.moc"
