// Files given to the program: "kelvara3 job.spc" opens the project, a second start hands its
// file to the running copy, and each kind of file goes where it belongs.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "app/file_hand_over.h"
#include "io/project_file.h"
#include "model/data_files_session.h"
#include "ui/shell/program_windows.h"
#include "ui_test_registry.h"
#include "ui_test_support.h"

using namespace kelvara;
using namespace kelvara::uitest;

namespace {

// KELVARA_BIN_DIR comes from the build; Start launches the kelvara3 binary from this folder.
const QString kBinDir = KELVARA_BIN_DIR;

// A project of one sheet and `parts` rows of parts.
QString WriteProject(const QString& path, int parts) {
  // Settings are kept in memory, so writing a test project leaves the stored settings alone.
  MemorySettingsStore settings;
  FolderSession s((QFileInfo(path).absolutePath() + "/").toStdString(), settings);
  JobTables& t = s.tables;
  t.ResetMaterialNames();
  AddSheet(t, 2800, 2070, 1);
  // Each part row gets its own width (600, 601, …) and a quantity of 2, so the rows are not
  // identical.
  for (int i = 0; i < parts; ++i) AddPart(t, 600 + i, 400, 2);
  // SaveProject's returned path is handed back; the test treats an empty result as a failed save.
  return QString::fromStdString(SaveProject(path.toStdString(), t, {}));
}

// The rows of parts the job file of a program folder holds.
int PartRowsSaved(const QString& folder) {
  // A fresh session loads the job file from disk, so the count shows only what a running copy has
  // saved, not what it holds in memory.
  MemorySettingsStore settings;
  FolderSession s((folder + "/").toStdString(), settings);
  s.files.LoadJob();
  return s.tables.rxD.Count();
}

// Each copy gets its own runtime and config folders under the test's directory, so its hand-over
// lock and socket stay there. The offscreen platform lets it run without a display.
struct Start {
  QProcess process;
  Start(const QString& runtime, const QString& folder, const QString& file) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("XDG_CONFIG_HOME", runtime + "/config");
    env.remove("KELVARA3_HOME");
    process.setProcessEnvironment(env);
    process.start(kBinDir + "/kelvara3", {"--data-dir", folder, file});
  }
  // A copy still running when the test ends is killed, with up to 10 s to finish, so it does not
  // outlive the test.
  ~Start() {
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished(10000);
    }
  }
};

}  // namespace

class FileOpenTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QuietPlatformWarnings(); }

  void fileArgumentsAreTheNonOptions() {
    // Relative file arguments are resolved against the current directory, which is pinned here so
    // the expected absolute path is known: "job.spc" becomes "<temp>/job.spc".
    QDir::setCurrent(QDir::tempPath());
    const QString here = QDir::cleanPath(QDir::tempPath());
    // "--data-dir" drops its value "/d" with it, and "--data-dir=/e" and "-x" are options too, so
    // only the two file names are left.
    QCOMPARE(FileArguments({"kelvara3", "--data-dir", "/d", "job.spc", "--data-dir=/e", "-x", "/a/b.sl3"}),
             QStringList({here + "/job.spc", "/a/b.sl3"}));
    QCOMPARE(FileArguments({"kelvara3"}), QStringList());
    // The hand-over socket sits beside the lock file, with ".lock" replaced by ".socket".
    QCOMPARE(HandOverPath("/run/user/1/Kelvara3.lock"), QString("/run/user/1/Kelvara3.socket"));
  }

  void commandLineOpensTheProjectAndASecondStartHandsItsFileOver() {
    QTemporaryDir runtime, folder, jobs;
    // The runtime folder is limited to its owner, as XDG runtime directories are expected to be.
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString first = WriteProject(jobs.path() + "/first.spc", 1);
    const QString second = WriteProject(jobs.path() + "/second.spc", 2);
    QVERIFY(!first.isEmpty() && !second.isEmpty());

    Start running(runtime.path(), folder.path(), first);
    QVERIFY(running.process.waitForStarted(10000));
    // Polls the saved job until the first copy's autosave holds the one part row of first.spc.
    QTRY_COMPARE_WITH_TIMEOUT(PartRowsSaved(folder.path()), 1, 30000);  // autosaved after the open

    // Same runtime and data folders as the running copy, so this start finds that copy instead of
    // opening a window of its own.
    Start other(runtime.path(), folder.path(), second);
    QVERIFY(other.process.waitForFinished(20000));
    // Exit code 0 means the second start handed its file over and ended.
    QCOMPARE(other.process.exitCode(), 0);
    // 1 + 2 = 3 rows: the second project's parts are added to the running job; they do not replace
    // it.
    QTRY_COMPARE_WITH_TIMEOUT(PartRowsSaved(folder.path()), 3, 30000);  // added to the running copy
    QCOMPARE(running.process.state(), QProcess::Running);
  }

  void eachKindGoesWhereItBelongs() {
    QTemporaryDir dir;
    MemorySettingsStore settings;
    SetLanguageChosen(settings);
    // The settings already mark a language as chosen, which is the state the first-run panel
    // leaves behind.
    ProgramWindows windows(dir.path() + "/", settings);
    windows.main->show();
    QApplication::processEvents();
    const QString project = WriteProject(dir.path() + "/job.spc", 2);
    QVERIFY(windows.OpenFile(project));
    // Opening the project loads its 2 part rows and switches to the data page.
    QCOMPARE(windows.main->tables().rxD.Count(), 2);
    QCOMPARE(windows.main->pages()->currentIndex(), int(kPageData));

    // A damaged report: the report window shows and says so.
    QFile bad(dir.path() + "/broken.fr3");
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("not a report");
    bad.close();
    // A damaged report still counts as opened; the report window takes it.
    QVERIFY(windows.OpenFile(bad.fileName()));
    QVERIFY(windows.report->isVisible());

    // A ".txt" file is refused: OpenFile gives false and the part rows stay at 2.
    QVERIFY(!windows.OpenFile(dir.path() + "/notes.txt"));
    QCOMPARE(windows.main->tables().rxD.Count(), 2);
  }
};

KELVARA_UI_TEST(FileOpenTest);
#include "file_open_test.moc"
