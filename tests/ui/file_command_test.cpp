// The file commands of the main window: projects, the two imports and layout files with the
// history list, each through its toolbar button or menu item.
#include <QFile>
#include <QTest>
#include <cstring>

#include "ui_test_registry.h"
#include "ui_test_support.h"

using namespace kelvara;
using namespace kelvara::uitest;

namespace {

// QVERIFY inside a void helper only returns from the helper. A failed open marks the test failed,
// but the caller goes on.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// One 156-byte record of a previous-generation project.
QByteArray Kelvara2Record(const char* text, float x, float y, quint16 q, quint8 rotation, const char* note) {
  // The record starts as 156 zero bytes. Each string is stored as one length byte followed by its
  // characters, at offsets 0 and 104. The x and y floats sit at 52 and 56, q at 60 as two bytes
  // and the rotation at 65, all copied in host byte order; every other byte stays zero.
  QByteArray r(156, '\0');
  auto putString = [&r](int at, const char* s) {
    const int n = static_cast<int>(std::strlen(s));
    r[at] = static_cast<char>(n);
    std::memcpy(r.data() + at + 1, s, static_cast<std::size_t>(n));
  };
  putString(0, text);
  std::memcpy(r.data() + 52, &x, 4);
  std::memcpy(r.data() + 56, &y, 4);
  std::memcpy(r.data() + 60, &q, 2);
  r[65] = static_cast<char>(rotation);
  putString(104, note);
  return r;
}

}  // namespace

// Each test gets a freshly opened window with empty sheet and part tables. Each file dialog takes
// the next path from f.prompts.files, and yes/no questions take the next value from
// f.prompts.answers.
class FileCommandTest : public QObject {
  Q_OBJECT

 private:
  WindowFixture f;
  TestWindow& w() { return *f.window; }
  JobTables& tables() { return w().tables(); }
  bool StatusStartsWith(const QString& text) { return w().status()->text().startsWith(text); }

 private slots:
  void initTestCase() { QuietPlatformWarnings(); }
  void init() {
    // The prompts are reset before Open, so no files, answers or recorded questions carry over
    // from the previous test.
    f.prompts = ScriptedPrompts{};
    f.Open();
    tables().rxM.Clear();
    tables().rxD.Clear();
  }
  void cleanup() { f.window.reset(); }

  void projectIsSavedAndAddedAgain() {
    // The third argument is the quantity: the parts come back with Q 3 and 5. Saving under
    // "kitchen" with no extension writes both kitchen.spc and its companion kitchen.spca.
    AddSheet(tables(), 2800, 2070, 2, 4);
    AddPart(tables(), 600, 400, 3, 4);
    AddPart(tables(), 300, 200, 5, 4);
    f.prompts.files = {f.folder() + "kitchen"};
    Child<QAction>(w().dataPage(), "saveProject")->trigger();
    QVERIFY(QFile::exists(f.folder() + "kitchen.spc"));
    QVERIFY(QFile::exists(f.folder() + "kitchen.spca"));
    QCOMPARE(w().status()->text(), "Project \"" + f.folder() + "kitchen.spc\"  is saved");

    // Saving over it asks first; "No" writes nothing.
    f.prompts.files = {f.folder() + "kitchen.spc"};
    // This answers "No" to the overwrite question. The unchanged modification time shows the file
    // was not rewritten.
    f.prompts.answers = {false};
    const QDateTime before = QFileInfo(f.folder() + "kitchen.spc").lastModified();
    Child<QAction>(w().dataPage(), "saveProject")->trigger();
    QCOMPARE(f.prompts.asked.last(), QString("Such File Exists. To Rewrite"));
    QCOMPARE(QFileInfo(f.folder() + "kitchen.spc").lastModified(), before);

    // Only the part table is emptied, so the sheet table keeps its one row. Adding the project
    // therefore gives two sheets and exactly the two saved parts.
    tables().rxD.Clear();
    f.prompts.files = {f.folder() + "kitchen.spc"};
    Child<QAction>(w().dataPage(), "addProject")->trigger();
    QCOMPARE(tables().rxM.Count(), 2);  // added after the rows on screen
    QCOMPARE(tables().rxD.Count(), 2);
    QCOMPARE(Column(tables().rxD, "Q"), (std::vector<double>{3, 5}));
    QVERIFY(StatusStartsWith("Project is Added"));
    // Row 1 is the marked row in each grid, and marked rows make Delete Selected available.
    QCOMPARE(Child<JobGrid>(w().dataPage(), "sheetsGrid")->MarkedRows(), std::vector<int>{1});
    QCOMPARE(Child<JobGrid>(w().dataPage(), "partsGrid")->MarkedRows(), std::vector<int>{1});
    QVERIFY(w().menu().deleteSelected->isEnabled());

    // A file that is not there adds nothing.
    f.prompts.files = {f.folder() + "missing.spc"};
    Child<QAction>(w().dataPage(), "addProject")->trigger();
    QCOMPARE(tables().rxM.Count(), 2);
    QVERIFY(StatusStartsWith("File not Found"));
    // The error icon is checked along with the text, since the status line can show either.
    QCOMPARE(w().status()->icon(), int(kIconError));
  }

  void textFileRowsAreAppended() {
    AddPart(tables(), 100, 100, 1);
    // The text before [Material] is skipped, and the last part line has only three numbers. The
    // material's Name and PT are not written in the line, yet the import still fills them. Its
    // trailing words become the Note, with a trailing space kept.
    WriteBytes(f.folder() + "job.tc3",
               "ignored line\r\n[Material]\r\n2800  2070 2 3 x 10 10 10 10 oak board 18\r\n[Detail]\r\n"
               "600 400 2 4 1 door left\r\n500 300 1\r\n");
    f.prompts.files = {f.folder() + "job.tc3"};
    w().menu().importText->trigger();
    QCOMPARE(tables().rxM.Count(), 1);
    // One part existed before the import, and the file adds two, giving three rows that the grid
    // model also shows.
    QCOMPARE(tables().rxD.Count(), 3);
    QCOMPARE(Table::ValueText(tables().rxM.GetAt(0, "Name")), std::string("Brett"));
    QCOMPARE(Column(tables().rxM, "PT"), std::vector<double>{15});
    QCOMPARE(Table::ValueText(tables().rxM.GetAt(0, "Note")), std::string("oak board 18 "));
    QCOMPARE(Column(tables().rxD, "Q"), (std::vector<double>{1, 4, 1}));
    QCOMPARE(Child<JobGrid>(w().dataPage(), "partsGrid")->tableModel().rowCount(), 3);
  }

  void previousGenerationProjectRowsAreAppended() {
    // Records whose text is KelvaraMaterial or KelvaraDetail open the sheet and part sections. The
    // empty-text records after them become rows.
    QByteArray file = Kelvara2Record("KelvaraMaterial", 0, 0, 1, 0, "");
    // The padded note "  stock  " comes back trimmed. The width 2750.26 is expected as 2750.3 at
    // one decimal.
    file += Kelvara2Record("", 2750.26f, 1830, 4, 0, "  stock  ");
    file += Kelvara2Record("KelvaraDetail", 0, 0, 0, 0, "");
    file += Kelvara2Record("", 500, 300, 6, 7, "shelf");
    file += QByteArray(40, 'x');  // an incomplete last record is ignored
    WriteBytes(f.folder() + "old.kelvara2", file);
    f.prompts.files = {f.folder() + "old.kelvara2"};
    w().options().Decimals = 1;  // the program keeps what the file's one decimal gives
    w().menu().importKelvara2->trigger();
    QCOMPARE(tables().rxM.Count(), 1);
    QCOMPARE(Column(tables().rxM, "X"), std::vector<double>{2750.3});
    QCOMPARE(Table::ValueText(tables().rxM.GetAt(0, "Note")), std::string("stock"));
    QCOMPARE(tables().rxD.Count(), 1);
    QCOMPARE(Column(tables().rxD, "Rotation"), std::vector<double>{2});  // 7 is stored as 2
    QVERIFY(StatusStartsWith("Project is Added"));
  }

  void layoutIsSavedAndOpenedIntoTheHistory() {
    AddSheet(tables(), 2800, 2070, 1);
    AddPart(tables(), 600, 400, 5);
    w().RunCalculation();
    // A layout can only be saved after a finished calculation. The wait allows up to 120 seconds
    // before the save action is checked.
    QTRY_VERIFY_WITH_TIMEOUT(!w().calculation()->Running(), 120000);
    QVERIFY(Child<QAction>(w().diagramsPage(), "saveLayout")->isEnabled());
    // The header is set with surrounding spaces and reads "Kitchen 12" after reopening, so it is
    // trimmed somewhere along the save or load.
    Child<QLineEdit>(w().diagramsPage(), "RHeader")->setText("  Kitchen 12  ");
    f.prompts.files = {f.folder() + "result"};
    Child<QAction>(w().diagramsPage(), "saveLayout")->trigger();
    QVERIFY(QFile::exists(f.folder() + "result.sl3"));
    QVERIFY(QFile::exists(f.folder() + "result.kw3"));
    QVERIFY(StatusStartsWith("Layout \"" + f.folder() + "result.sl3\""));

    // The header is changed before opening so the check below proves it comes back from the file.
    // Opening appends a second history entry ending in " R", selects view slot 1 and fills the
    // combo box.
    Child<QLineEdit>(w().diagramsPage(), "RHeader")->setText("other");
    f.prompts.files = {f.folder() + "result.sl3"};
    Child<QAction>(w().diagramsPage(), "openLayout")->trigger();
    QCOMPARE(w().history().entries().size(), std::size_t{2});
    QVERIFY(QString::fromStdString(w().history().entries()[1]).endsWith(" R"));
    QCOMPARE(Child<QComboBox>(w().diagramsPage(), "bsSkinHistory")->count(), 2);
    QCOMPARE(w().layoutModel().ViewSlot, 1);
    QCOMPARE(Child<QLineEdit>(w().diagramsPage(), "RHeader")->text(), QString("Kitchen 12"));
    QVERIFY(w().diagramsPage()->HasDiagrams());
    QVERIFY(StatusStartsWith("Open Layout \""));

    // A damaged file changes nothing.
    WriteBytes(f.folder() + "bad.sl3", QByteArray(556, '\x7f'));
    f.prompts.files = {f.folder() + "bad.sl3"};
    Child<QAction>(w().diagramsPage(), "openLayout")->trigger();
    QCOMPARE(w().history().entries().size(), std::size_t{2});
    QVERIFY(StatusStartsWith("File is Destroyed"));

    // Choosing the first entry shows its slot.
    emit w().diagramsPage()->historyChosen(0);
    QCOMPARE(w().layoutModel().ViewSlot, 0);
  }
};

KELVARA_UI_TEST(FileCommandTest);
#include "file_command_test.moc"
