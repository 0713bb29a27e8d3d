// The program entry: one running copy, a stale lock taken over, the program folder chosen and
// seeded, and the sample job of a first start.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include "app/program_folder.h"
#include "app/single_instance.h"
#include "app/qt_settings_store.h"
#include "ui_test_registry.h"
#include "ui_test_support.h"

using namespace kelvara;
using namespace kelvara::uitest;

namespace {

// The folder where the built program and the kelvara3-sample-job tool are run from.
const QString kBinDir = KELVARA_BIN_DIR;

// An unopenable or missing file gives an empty array, so it fails any comparison with expected
// content.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Parent folders are created first, so nested paths such as Skins/vista.skn can be written into an
// empty folder.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

}  // namespace

class AppStartTest : public QObject {
  Q_OBJECT

 private:
  // A start of the real program with its own runtime, settings and program folders.
  struct Start {
    QProcess process;
    // The offscreen platform lets the program start without a display. XDG_RUNTIME_DIR decides
    // where Kelvara3.lock is written and XDG_CONFIG_HOME isolates the settings. KELVARA3_HOME is
    // removed so that only --data-dir chooses the program folder.
    Start(const QString& runtime, const QString& config, const QString& folder) {
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert("QT_QPA_PLATFORM", "offscreen");
      env.insert("XDG_RUNTIME_DIR", runtime);
      env.insert("XDG_CONFIG_HOME", config);
      env.remove("KELVARA3_HOME");
      process.setProcessEnvironment(env);
      process.start(kBinDir + "/kelvara3", {"--data-dir", folder});
    }
    // A start still running when its scope ends is killed and given up to ten seconds to finish,
    // so no program outlives the test.
    ~Start() {
      if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(10000);
      }
    }
  };

 private slots:
  void initTestCase() { QuietPlatformWarnings(); }
  void secondStartEndsAtOnceAndACrashedLockIsTakenOver() {
    QTemporaryDir runtime, config, folder;
    // The runtime folder is limited to its owner, as an XDG runtime folder is expected to be.
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString lock = runtime.path() + "/Kelvara3.lock";
    {
      Start first(runtime.path(), config.path(), folder.path());
      QVERIFY(first.process.waitForStarted(10000));
      // The lock file appearing is taken as the sign that the first copy holds it before the
      // second starts.
      QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lock), 20000);
      Start second(runtime.path(), config.path(), folder.path());
      QVERIFY(second.process.waitForFinished(20000));
      QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
      QCOMPARE(second.process.exitCode(), 0);
      QCOMPARE(second.process.readAllStandardError(), QByteArray());  // silently
      QCOMPARE(second.process.readAllStandardOutput(), QByteArray());
      QCOMPARE(first.process.state(), QProcess::Running);
      first.process.kill();  // a crash: the lock file stays behind
      QVERIFY(first.process.waitForFinished(10000));
    }
    // The killed copy never removed its lock, so the third start has to take over a stale file.
    QVERIFY(QFile::exists(lock));
    Start third(runtime.path(), config.path(), folder.path());
    QVERIFY(third.process.waitForStarted(10000));
    QTest::qWait(3000);  // a copy that found the lock held would have ended by now
    QCOMPARE(third.process.state(), QProcess::Running);
  }

  void staleLockOfADeadProcessIsRecovered() {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Kelvara3.lock";
    // A lock written by a process that is no longer there.
    WriteFile(path, "2147480000\nkelvara3\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    SingleInstance instance(path);
    QVERIFY(instance.TryAcquire());
    SingleInstance other(path);
    // Once acquired, the same path refuses a second SingleInstance within this process.
    QVERIFY(!other.TryAcquire());  // this process holds it now
  }

  void programFolderIsChosenAndSeeded() {
    const QStringList args{"kelvara3", "--data-dir", "/data/k3"};
    // Both "--data-dir path" and "--data-dir=path" are accepted. Without the option the second
    // argument is used, and the third only when the second is empty.
    QCOMPARE(RequestedProgramFolder(args, "/home/k", "/opt/k"), QString("/data/k3"));
    QCOMPARE(RequestedProgramFolder({"kelvara3", "--data-dir=/d"}, "/home/k", "/opt/k"), QString("/d"));
    QCOMPARE(RequestedProgramFolder({"kelvara3"}, "/home/k", "/opt/k"), QString("/home/k"));
    QCOMPARE(RequestedProgramFolder({"kelvara3"}, "", "/opt/k"), QString("/opt/k"));

    QTemporaryDir shipped, user;
    WriteFile(shipped.path() + "/Skins/vista.skn", "QWidget {}");
    WriteFile(shipped.path() + "/Materials/oak.jpg", "jpeg");
    WriteFile(shipped.path() + "/Kelvara3.dat", "shipped job");
    WriteFile(shipped.path() + "/kelvara3", "program");
    WriteFile(user.path() + "/Kelvara3.dat", "the user's job");

    const ProgramFolderChoice writable = ChooseProgramFolder(shipped.path(), user.path());
    QVERIFY(!writable.perUser);
    // A writable folder is used as it is, with a trailing slash added.
    QCOMPARE(writable.folder, shipped.path() + "/");

    // A folder below a file cannot be written: the per-user folder, seeded, the user's job kept.
    const QString unwritable = shipped.path() + "/Kelvara3.dat/below";
    QVERIFY(!FolderWritable(unwritable));
    // Seeding copies the data files and folders into the user folder, but keeps its existing
    // Kelvara3.dat and leaves out the kelvara3 program file.
    SeedFolder(shipped.path(), user.path());
    const ProgramFolderChoice fallback = ChooseProgramFolder(unwritable, user.path());
    QVERIFY(fallback.perUser);
    QCOMPARE(fallback.folder, user.path() + "/");
    QCOMPARE(ReadAll(user.path() + "/Skins/vista.skn"), QByteArray("QWidget {}"));
    QCOMPARE(ReadAll(user.path() + "/Materials/oak.jpg"), QByteArray("jpeg"));
    QCOMPARE(ReadAll(user.path() + "/Kelvara3.dat"), QByteArray("the user's job"));
    QVERIFY(!QFile::exists(user.path() + "/kelvara3"));  // programs are not data
  }

  void installedProgramWorksInTheSeededUserFolder() {
    QTemporaryDir prefix, user, asked;
    const QString bin = prefix.path() + "/bin";
    QDir().mkpath(bin);
    WriteFile(prefix.path() + "/share/kelvara3/Skins/vista.skn", "QWidget {}");
    WriteFile(prefix.path() + "/share/kelvara3/Kelvara3.dat", "sample job");
    WriteFile(prefix.path() + "/share/kelvara3/manual/en/index.html", "<html>");
    WriteFile(user.path() + "/Kelvara3.dat", "the user's job");
    // The shared data is found in share/kelvara3 beside the bin folder, one level up from it.
    QCOMPARE(SharedDataFolder(bin), prefix.path() + "/share/kelvara3/");

    const ProgramFolderChoice installed = StartProgramFolder({"kelvara3"}, "", bin, user.path());
    QVERIFY(installed.perUser);
    QCOMPARE(installed.folder, user.path() + "/");
    QCOMPARE(ReadAll(user.path() + "/Skins/vista.skn"), QByteArray("QWidget {}"));
    QCOMPARE(ReadAll(user.path() + "/Kelvara3.dat"), QByteArray("the user's job"));
    // Materials is created even though the shared folder has none, while the manual stays out and
    // is read from the shared folder.
    QVERIFY(QDir(user.path() + "/Materials").exists());
    QVERIFY(!QFile::exists(user.path() + "/manual/en/index.html"));  // read where it is installed

    // A shared folder named relative to the working folder seeds as well.
    QTemporaryDir other;
    // This changes the working folder of the whole test process, which the relative path below is
    // resolved against.
    QDir::setCurrent(prefix.path());
    SeedFolder("share/kelvara3", other.path());
    QCOMPARE(ReadAll(other.path() + "/Kelvara3.dat"), QByteArray("sample job"));

    // Asked for a folder: that one, as in a build tree.
    QCOMPARE(StartProgramFolder({"kelvara3", "--data-dir", asked.path()}, "", bin, user.path()).folder,
             asked.path() + "/");
    // Without --data-dir, the second argument picks the folder ahead of the per-user one.
    QCOMPARE(StartProgramFolder({"kelvara3"}, asked.path(), bin, user.path()).folder, asked.path() + "/");
    QTemporaryDir buildTree;
    // A bin folder with no share/kelvara3 beside it yields an empty name, and the program then
    // works in the bin folder itself.
    QCOMPARE(SharedDataFolder(buildTree.path()), QString());
    QCOMPARE(StartProgramFolder({"kelvara3"}, "", buildTree.path(), user.path()).folder, buildTree.path() + "/");
  }

  void sampleJobIsInstalledOnlyWhereNoJobIs() {
    WindowFixture f;
    // Run on a fresh folder, the tool writes the sample job with two sheets and ten parts.
    QCOMPARE(QProcess::execute(kBinDir + "/kelvara3-sample-job", {f.dir.path()}), 0);
    {
      TestWindow& w = f.Open();
      QCOMPARE(w.tables().rxM.Count(), 2);
      QCOMPARE(w.tables().rxD.Count(), 10);
      QVERIFY(!w.HasStatus(w.dataFiles().NotFoundMessage(kJobFileName)));
      // Ready to calculate.
      w.RunCalculation();
      QTRY_VERIFY_WITH_TIMEOUT(!w.calculation()->Running(), 120000);
      QVERIFY(w.diagramsPage()->HasDiagrams());
      w.tables().rxD.First();
      // Deleting a row changes the job, so the saved file differs from the sample the tool would
      // write.
      w.tables().rxD.Delete();
      QVERIFY(f.Close());
    }
    const QByteArray saved = ReadAll(f.folder() + "Kelvara3.dat");
    QCOMPARE(QProcess::execute(kBinDir + "/kelvara3-sample-job", {f.dir.path()}), 0);
    // The second run finds a job already there and leaves the file byte for byte as it was.
    QCOMPARE(ReadAll(f.folder() + "Kelvara3.dat"), saved);  // the user's job stays
  }

  void settingsStoreKeepsKeysAndSubkeys() {
    QTemporaryDir dir;
    const QString ini = dir.path() + "/Options.ini";
    {
      QtSettingsStore s(ini);
      s.WriteInteger("GMW0", 61);
      s.WriteString("SkinName", "/x/vista.skn");
      SetLanguageChosen(s);
      // Flushing before the store goes out of scope puts the keys on disk, where the second store
      // reads them back.
      QVERIFY(s.Flush());
    }
    QtSettingsStore s(ini);
    QCOMPARE(s.ReadInteger("GMW0"), std::optional<int>(61));
    // An integer can be read back as its text, but text that is not a number gives no integer.
    QCOMPARE(s.ReadString("GMW0"), std::optional<std::string>("61"));
    QCOMPARE(s.ReadString("SkinName"), std::optional<std::string>("/x/vista.skn"));
    QVERIFY(!s.ReadInteger("SkinName"));
    QVERIFY(LanguageChosen(s));
    QVERIFY(!s.Contains("GMW1"));
    s.Remove("GMW0");
    QVERIFY(!s.Contains("GMW0"));
  }
};

KELVARA_UI_TEST(AppStartTest);
#include "app_start_test.moc"
