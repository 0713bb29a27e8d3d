// The file manager window: its list and filters, the activation resets, the clipboard buttons,
// Delete and New Folder with their questions, opening files into the main window, and its texts
// in the three languages.
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QTest>

#include "ui/files/file_manager_window.h"
#include "ui/shell/program_windows.h"
#include "ui_test_registry.h"
#include "ui_test_support.h"

using namespace kelvara;
using namespace kelvara::uitest;

namespace {

// Each dialog's title is recorded, joined with " / " and the label for text input, and the queued
// answers are handed out in order. An empty queue yields an empty QString, which the tests treat
// as a cancelled dialog.
struct ScriptedFolderPrompts : FolderPrompts {
  QStringList folders, names, titles;
  QString ChooseFolder(QWidget*, const QString& title, const QString&) override {
    titles << title;
    return folders.isEmpty() ? QString() : folders.takeFirst();
  }
  QString InputText(QWidget*, const QString& title, const QString& label) override {
    titles << title + " / " + label;
    return names.isEmpty() ? QString() : names.takeFirst();
  }
};

// Parent folders are created first. In init each file holds its own name as content, so a.spc is 5
// bytes, which the size column and the paste check rely on.
void Write(const QString& path, const QByteArray& bytes = "x") {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// The names in the list, in order.
QStringList Names(const FileManagerWindow& fm) {
  auto* list = Child<QTreeWidget>(&fm, "fileList");
  QStringList names;
  for (int i = 0; i < list->topLevelItemCount(); ++i) names << list->topLevelItem(i)->text(0);
  return names;
}

// The first matching item becomes the current item before any are selected, so commands acting on
// the current item see a match. An empty name list just clears the selection.
void Select(FileManagerWindow& fm, const QStringList& names) {
  auto* list = Child<QTreeWidget>(&fm, "fileList");
  list->clearSelection();
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    if (names.contains(list->topLevelItem(i)->text(0))) {
      if (list->selectedItems().isEmpty()) list->setCurrentItem(list->topLevelItem(i));
      list->topLevelItem(i)->setSelected(true);
    }
}

// The list with the keyboard focus in the window shown, as keys need it.
QTreeWidget* FocusList(FileManagerWindow& fm) {
  fm.show();
  QApplication::setActiveWindow(&fm);
  auto* list = Child<QTreeWidget>(&fm, "fileList");
  list->setFocus();
  return list;
}

// click() fires the button's signal without needing the window to be shown.
void Click(FileManagerWindow& fm, const char* button) { Child<QAbstractButton>(&fm, button)->click(); }

}  // namespace

// Every test gets the temporary folder refilled with six files and an empty orders folder, English
// texts, and fresh prompts. The host callbacks record "project", "layout" or "report" plus the
// path in opened instead of opening anything.
class FileManagerTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir;
  MessageTable messages;
  ScriptedPrompts prompts;
  ScriptedFolderPrompts folderPrompts;
  QStringList opened;
  std::unique_ptr<FileManagerWindow> fm;

  // The path always ends in a slash, matching the form fm->Folder() returns.
  QString Folder(const QString& sub = "") const { return dir.path() + "/" + (sub.isEmpty() ? "" : sub + "/"); }

 private slots:
  void initTestCase() { QuietPlatformWarnings(); }
  void init() {
    QVERIFY(dir.isValid());
    // The same temporary folder serves every test, so it is emptied and remade to drop anything an
    // earlier test created or deleted.
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
    for (const char* name : {"a.spc", "a.spca", "b.sl3", "b.kw3", "c.fr3", "d.txt"}) Write(Folder() + name, name);
    QDir().mkpath(Folder("orders"));
    prompts = ScriptedPrompts{};
    folderPrompts = ScriptedFolderPrompts{};
    opened.clear();
    messages.SetLanguage(kEnglish);
    FileManagerWindow::Host host;
    // The start folder is given padded with spaces. The first check in the next test expects it
    // trimmed and ending in a slash.
    host.startFolder = [this] { return "  " + dir.path() + "  "; };
    host.openProject = [this](const QString& p) { opened << "project " + p; };
    host.openLayout = [this](const QString& p) { opened << "layout " + p; };
    host.openReport = [this](const QString& p) { opened << "report " + p; };
    fm = std::make_unique<FileManagerWindow>(messages, host);
    fm->SetPrompts(&prompts, &folderPrompts);
    fm->Activate();
  }
  void cleanup() { fm.reset(); }

  void listsTheProgramsFilesThroughTheFilters() {
    QCOMPARE(fm->Folder(), Folder());
    // The list shows ".." first, then folders, then files. The companions a.spca and b.kw3 and the
    // unrelated d.txt are not listed. Only files have a size in column 1, five bytes for a.spc.
    QCOMPARE(Names(*fm), (QStringList{"..", "orders", "a.spc", "b.sl3", "c.fr3"}));
    auto* list = Child<QTreeWidget>(fm.get(), "fileList");
    QCOMPARE(list->topLevelItem(2)->text(1), QString("5"));
    QVERIFY(!list->topLevelItem(2)->text(2).isEmpty());
    QVERIFY(list->topLevelItem(1)->text(1).isEmpty());

    auto* kind = Child<QComboBox>(fm.get(), "kindBox");
    QCOMPARE(kind->itemText(3), QString("All FiLes Kelvara 3"));
    kind->setCurrentIndex(0);  // choosing an item lists again
    QCOMPARE(Names(*fm), (QStringList{"..", "orders", "a.spc"}));

    // Date fields follow their check box; both dates yesterday leave today's files out.
    auto* dateOn = Child<QCheckBox>(fm.get(), "dateOn");
    QVERIFY(!Child<QDateEdit>(fm.get(), "fromDate")->isEnabled());
    dateOn->setChecked(true);
    QVERIFY(Child<QDateEdit>(fm.get(), "fromDate")->isEnabled());
    Child<QDateEdit>(fm.get(), "fromDate")->setDate(QDate::currentDate().addDays(-1));
    Child<QDateEdit>(fm.get(), "toDate")->setDate(QDate::currentDate().addDays(-1));
    Click(*fm, "setFilterButton");
    QCOMPARE(Names(*fm), (QStringList{"..", "orders"}));
    dateOn->setChecked(false);

    auto* maskOn = Child<QCheckBox>(fm.get(), "maskOn");
    maskOn->setChecked(true);
    // With the mask switched on but empty, nothing is listed, not even ".." or the folder. Under
    // kind 3 the mask "?.s" lists a.spc and b.sl3 but not c.fr3.
    Click(*fm, "setFilterButton");  // on with an empty mask: nothing
    QCOMPARE(Names(*fm), QStringList{});
    kind->setCurrentIndex(3);
    Child<QLineEdit>(fm.get(), "mask")->setText("?.s");
    Click(*fm, "setFilterButton");
    QCOMPARE(Names(*fm), (QStringList{"a.spc", "b.sl3"}));

    // Every activation starts afresh, but the check boxes keep their state.
    kind->setCurrentIndex(1);
    fm->SetFolder(Folder("orders"));
    fm->Activate();
    QCOMPARE(fm->Folder(), Folder());
    QCOMPARE(kind->currentIndex(), 3);
    QVERIFY(Child<QLineEdit>(fm.get(), "mask")->text().isEmpty());
    QCOMPARE(Child<QDateEdit>(fm.get(), "fromDate")->date(), QDate::currentDate());
    QVERIFY(maskOn->isChecked());
    QCOMPARE(Names(*fm), QStringList{});
  }

  void foldersOpenAndTheFirstColumnNamesTheFolder() {
    // The header shows the parent folder only while an item is selected.
    auto* list = FocusList(*fm);
    QCOMPARE(list->headerItem()->text(0), QString("Name"));
    Select(*fm, {"orders"});
    QCOMPARE(list->headerItem()->text(0), "Name file/folder (Parent catalog: " + Folder() + ")");
    Click(*fm, "openButton");
    QCOMPARE(fm->Folder(), Folder("orders"));
    QCOMPARE(Names(*fm), QStringList{".."});
    Select(*fm, {".."});
    // Return on ".." goes up one level, like the Open button does for a folder.
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(fm->Folder(), Folder());

    // The chosen folder comes back with trailing spaces, which must be trimmed.
    folderPrompts.folders = {Folder("orders") + "  "};
    Click(*fm, "folderButton");
    QCOMPARE(folderPrompts.titles, QStringList{"Select Folder"});
    QCOMPARE(fm->Folder(), Folder("orders"));
  }

  void filesOpenIntoTheProgram() {
    fm->show();
    // Each open hides the window, so it is shown again before the next file. The extension picks
    // which host callback receives the path.
    for (const char* name : {"a.spc", "b.sl3", "c.fr3"}) {
      Select(*fm, {name});
      fm->OpenSelected();
      QVERIFY(!fm->isVisible());
      fm->show();
    }
    QCOMPARE(opened, (QStringList{"project " + Folder() + "a.spc", "layout " + Folder() + "b.sl3",
                                  "report " + Folder() + "c.fr3"}));
    Select(*fm, {});
    fm->OpenSelected();  // nothing selected: nothing happens
    QCOMPARE(opened.size(), 3);
  }

  void clipboardButtonsCopyCutAndPaste() {
    // Only files go to the clipboard; the selected orders folder is left out.
    Select(*fm, {"orders", "a.spc", "b.sl3"});
    Click(*fm, "copyButton");
    QCOMPARE(fm->Clipboard().paths, (std::vector<std::string>{(Folder() + "a.spc").toStdString(),
                                                              (Folder() + "b.sl3").toStdString()}));
    // Pasted where they are: kept, and the user is told.
    Click(*fm, "pasteButton");
    // The existing files are left alone, as the unchanged 5-byte size shows.
    QCOMPARE(prompts.infos, QStringList{"The file is already in this folder\n\na.spc\nb.sl3"});
    QCOMPARE(QFile(Folder() + "a.spc").size(), 5);

    fm->SetFolder(Folder("orders"));
    // Only a.spc and b.sl3 were copied, yet pasting into orders also brings a.spca and b.kw3. The
    // companion files travel with their main files.
    Click(*fm, "pasteButton");
    QCOMPARE(Names(*fm), (QStringList{"..", "a.spc", "b.sl3"}));
    QVERIFY(QFile::exists(Folder("orders") + "a.spca"));
    QVERIFY(QFile::exists(Folder("orders") + "b.kw3"));

    // Cut c.fr3 and paste it where a folder of its name is in the way: reported, nothing lost.
    QTreeWidget* list = FocusList(*fm);  // showing lists the start folder
    Select(*fm, {"c.fr3"});
    // The Cut shortcut needs keyboard focus, hence FocusList. Cut sets the cut flag rather than
    // starting a copy.
    QTest::keySequence(list, QKeySequence::Cut);
    QVERIFY(fm->Clipboard().cut);
    QCOMPARE(fm->Clipboard().paths.size(), std::size_t{1});
    // A folder named c.fr3 blocks the paste. The rewrite question is asked, a copy error follows,
    // and the cut source stays in place.
    QDir().mkpath(Folder("orders") + "c.fr3");
    fm->SetFolder(Folder("orders"));
    Click(*fm, "pasteButton");
    QCOMPARE(prompts.asked, QStringList{"Such File Exists. To Rewrite \"c.fr3\""});
    QCOMPARE(prompts.errors, QStringList{"Copy File Error\n\nc.fr3"});
    QVERIFY(QFile::exists(Folder() + "c.fr3"));
  }

  void deleteAsksFirstAndNewFolderNeedsAFreeName() {
    Select(*fm, {"orders", "a.spc", "b.sl3"});
    // The first Delete is answered No and lists everything unchanged. The second has no queued
    // answer and goes ahead, removing the folder and the companions of the deleted files while
    // leaving the unlisted d.txt.
    prompts.answers = {false};
    Click(*fm, "deleteButton");
    QCOMPARE(prompts.asked, QStringList{"Delete selected files / folders ?"});
    QCOMPARE(Names(*fm), (QStringList{"..", "orders", "a.spc", "b.sl3", "c.fr3"}));
    Click(*fm, "deleteButton");
    QCOMPARE(Names(*fm), (QStringList{"..", "c.fr3"}));
    for (const char* gone : {"a.spca", "b.kw3", "orders"}) QVERIFY(!QFileInfo::exists(Folder() + gone));
    QVERIFY(QFile::exists(Folder() + "d.txt"));

    // The second "2026" collides with the folder just made and gives one warning. The third dialog
    // gets an empty name, treated as cancel.
    folderPrompts.names = {"2026", "2026"};
    Click(*fm, "newFolderButton");
    QCOMPARE(folderPrompts.titles, QStringList{"New Folder / Input folder name"});
    QCOMPARE(Names(*fm), (QStringList{"..", "2026", "c.fr3"}));
    Click(*fm, "newFolderButton");
    QCOMPARE(prompts.warnings, QStringList{"Folder with such name already exists"});
    Click(*fm, "newFolderButton");  // cancelled: nothing
    QCOMPARE(prompts.warnings.size(), 1);
  }

  void comingFromAnotherWindowResetsButItsOwnDialogsDoNot() {
    QWidget other;
    other.show();
    fm->show();
    // Activation reaches the window through the event loop.
    auto activate = [](QWidget* w) {
      w->activateWindow();
      return QTest::qWaitFor([w] { return QGuiApplication::focusWindow() == w->windowHandle(); });
    };
    QVERIFY(activate(fm.get()));
    fm->SetFolder(Folder("orders"));
    QMessageBox box(fm.get());  // a dialog of the window itself
    box.show();
    QVERIFY(activate(&box));
    box.close();
    QVERIFY(activate(fm.get()));
    QCOMPARE(fm->Folder(), Folder("orders"));
    QVERIFY(activate(&other));
    QVERIFY(activate(fm.get()));
    QCOMPARE(fm->Folder(), Folder());
  }

  void textsFollowTheLanguage() {
    messages.SetLanguage(kRussian);
    // Retranslate is needed after SetLanguage for the widgets to change. The header text with a
    // selection and the Delete question both follow the language.
    fm->Retranslate();
    QCOMPARE(fm->windowTitle(), QString::fromStdString(messages.Msg(Message::FileManager)));
    QCOMPARE(Child<QComboBox>(fm.get(), "kindBox")->itemText(0), QString::fromUtf8("Только файлы проектов"));
    QCOMPARE(Child<QPushButton>(fm.get(), "openButton")->text(), QString::fromUtf8("Открыть / Выполнить"));
    QCOMPARE(Child<QToolButton>(fm.get(), "copyButton")->toolTip(), QString::fromUtf8("Копировать"));
    Select(*fm, {"a.spc"});
    QCOMPARE(Child<QTreeWidget>(fm.get(), "fileList")->headerItem()->text(0),
             QString::fromUtf8("Имя файла/каталога (Родительский каталог: ") + Folder() + ")");
    // Each Delete is answered No, so only the question texts in both languages are recorded and
    // nothing is removed.
    prompts.answers = {false};
    Click(*fm, "deleteButton");
    messages.SetLanguage(kPolish);
    fm->Retranslate();
    prompts.answers = {false};
    Click(*fm, "deleteButton");
    QCOMPARE(prompts.asked, (QStringList{QString::fromUtf8("Удалить выделенные файлы/каталоги ?"),
                                         "Usun wybrane pliki / foldery ?"}));
    QCOMPARE(Child<QTreeWidget>(fm.get(), "fileList")->headerItem()->text(0),
             QString::fromUtf8("Nazwa pliku / folderu (katalog nadrzędny: ") + Folder() + ")");
  }
};

// The file manager on the main window's commands.
class FileManagerOpenTest : public QObject {
  Q_OBJECT

 private:
  WindowFixture f;
  TestWindow& w() { return *f.window; }

 private slots:
  void initTestCase() { QuietPlatformWarnings(); }
  // This does the same setup as FileCommandTest::init: fresh prompts, a newly opened window and
  // empty tables.
  void init() {
    f.prompts = ScriptedPrompts{};
    f.Open();
    w().tables().rxM.Clear();
    w().tables().rxD.Clear();
  }
  void cleanup() { f.window.reset(); }

  void projectsAndLayoutsOpenInTheMainWindow() {
    // A calculated layout, a saved project and an empty report file give the manager one file of
    // each kind. Moving to the data page lets the later page check show that opening a layout
    // switches pages.
    AddSheet(w().tables(), 2800, 2070, 1);
    AddPart(w().tables(), 600, 400, 5);
    w().RunCalculation();
    QTRY_VERIFY_WITH_TIMEOUT(!w().calculation()->Running(), 120000);
    f.prompts.files = {f.folder() + "kitchen.sl3"};
    w().SaveLayoutCommand();
    f.prompts.files = {f.folder() + "kitchen.spc"};
    w().SaveProjectCommand();
    Write(f.folder() + "kitchen.fr3");
    w().ShowPage(kPageData);

    // FileManagerHost ties the open callbacks to the main window's own commands. No folder prompts
    // are given, as no folder dialog is used here.
    FileManagerWindow fm(w().messages(), FileManagerHost(w()));
    fm.SetPrompts(&f.prompts, nullptr);
    fm.show();
    QCOMPARE(fm.Folder(), f.folder());  // the program folder when no working folder is set
    // The companions kitchen.spca and kitchen.kw3 are expected not to be listed.
    QCOMPARE(Names(fm).filter("kitchen"), (QStringList{"kitchen.spc", "kitchen.sl3", "kitchen.fr3"}));
    Select(fm, {"kitchen.spc"});
    fm.OpenSelected();
    // The table had one sheet row, and opening the project through the manager adds the saved one,
    // giving two.
    QCOMPARE(w().tables().rxM.Count(), 2);
    QVERIFY(w().status()->text().startsWith("Project is Added"));
    QVERIFY(!fm.isVisible());

    fm.show();
    Select(fm, {"kitchen.sl3"});
    fm.OpenSelected();
    // Opening the layout switches to the diagrams page and adds a second history entry shown in
    // view slot 1.
    QCOMPARE(w().pages()->currentIndex(), int(kPageDiagrams));
    QCOMPARE(w().history().entries().size(), std::size_t{2});
    QCOMPARE(w().layoutModel().ViewSlot, 1);
  }
};

KELVARA_UI_TEST(FileManagerTest);
KELVARA_UI_TEST(FileManagerOpenTest);
#include "file_manager_test.moc"
