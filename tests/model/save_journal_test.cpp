// Saving the data files under a journal: a kill at any step of the renames leaves, after the next
// start, every data file all old or all new.
#include "model/save_journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "data_files_folder.h"

namespace kelvara {
namespace {

using testing_folder::DataFolderTest;
namespace fs = std::filesystem;

const std::vector<std::string> kDataFiles = {"Kelvara3.opt", "Kelvara3.nte", "Kelvara3.mtn", "Kelvara3.mkw",
                                             "Kelvara3.dat", "Kelvara3.mat", "Kelvara3.dac"};

class SaveJournalTest : public DataFolderTest {
 protected:
  using Files = std::map<std::string, fixture::Bytes>;
  Files ReadAll() const {
    Files f;
    for (const auto& name : kDataFiles) f[name] = Read(name);
    return f;
  }
  void WriteAll(const Files& files) const {
    for (const auto& [name, bytes] : files) Write(name, bytes);
  }
  // Something new in every data file.
  static void ChangeEverything(FolderSession& s) {
    s.options.CompanyName = "Second";
    s.tables.rxN.Append();
    s.tables.rxN.Set("NameN", std::string("new note"));
    s.tables.rxN.Post();
    s.tables.rxOM.SetAt(0, "Mat", std::string("Renamed"));
    s.tables.rxOM.SetAt(1, "KW", 3.2);
    s.tables.rxM.Append();
    s.tables.rxM.Set("X", 2800.0);
    s.tables.rxM.Set("Y", 2070.0);
    s.tables.rxM.Post();
    s.tables.rxMat.Append();
    s.tables.rxMat.Set("X", 500.0);
    s.tables.rxMat.Set("Y", 400.0);
    s.tables.rxMat.Post();
    s.shapeList.push_back(ShapeRecord{10, 20, 0, 0, 10, 20, 0, 0, 0, 'b', 7});
  }
  // "o" for each file equal to `a`, "n" equal to `b`, "?" for neither.
  static std::string Which(const Files& now, const Files& a, const Files& b) {
    std::string w;
    for (const auto& name : kDataFiles) w += now.at(name) == a.at(name) ? 'o' : now.at(name) == b.at(name) ? 'n' : '?';
    return w;
  }
  // A session of its own, beside the ones Load() makes for each start.
  std::unique_ptr<FolderSession> Writer() {
    auto w = std::make_unique<FolderSession>(Folder(), settings);
    w->Load();
    return w;
  }
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(Folder())) {
      const std::string n = e.path().filename().string();
      if (n == std::string(kSaveJournalName) || n.find(".new") != std::string::npos || n.find(".tmp") != std::string::npos)
        left.push_back(n);
    }
    return left;
  }
};

TEST_F(SaveJournalTest, AKillAtEveryStepLeavesAllOldOrAllNewAfterTheNextStart) {
  Load().files.SaveAll();
  const Files oldFiles = ReadAll();
  const auto writer = Writer();
  FolderSession& s = *writer;
  ChangeEverything(s);
  ASSERT_TRUE(s.files.SaveAll().ok());
  const Files newFiles = ReadAll();
  for (const auto& name : kDataFiles) ASSERT_NE(oldFiles.at(name), newFiles.at(name)) << name;
  EXPECT_TRUE(Leftovers().empty());

  // Steps 0..6 stop before a rename, step 7 before the journal is removed.
  for (int kill = 0; kill <= 7; ++kill) {
    WriteAll(oldFiles);
    s.files.stopSaveForTest = [kill](int step) { return step < kill; };
    s.files.SaveAll();
    const std::string killed = Which(ReadAll(), oldFiles, newFiles);
    EXPECT_EQ(killed, std::string(kill, 'n') + std::string(7 - kill, 'o')) << "the stop fell where it was asked";
    EXPECT_TRUE(fs::exists(Path(std::string(kSaveJournalName)))) << kill;

    FolderSession& restarted = Load();
    EXPECT_EQ(Which(ReadAll(), oldFiles, newFiles), "nnnnnnn") << "stopped at step " << kill;
    EXPECT_TRUE(Leftovers().empty()) << kill;
    EXPECT_TRUE(HasStatus("The save stopped last time has been completed: all data files are new")) << kill;
    EXPECT_EQ(restarted.options.CompanyName, "Second");
  }
}

// A kill before the journal was whole: the new files written so far are dropped, the old stay.
TEST_F(SaveJournalTest, AKillBeforeTheJournalLeavesTheOldFiles) {
  Load().files.SaveAll();
  const Files oldFiles = ReadAll();
  Write("Kelvara3.dat.new", fixture::Bytes(840, 'M'));
  Write("Kelvara3.opt.new", fixture::Bytes(10, 'G'));
  for (const std::string& journal : {std::string(), std::string("Kelvara3 save\nKelvara3.dat.new\tKelvara3.dat\n")}) {
    if (!journal.empty()) WriteText(std::string(kSaveJournalName), journal);  // cut off before its end line
    Load();
    EXPECT_EQ(Which(ReadAll(), oldFiles, oldFiles), "ooooooo");
    EXPECT_TRUE(Leftovers().empty());
    EXPECT_FALSE(HasStatus("The save stopped last time has been completed: all data files are new"));
  }
}

// The journal works through a data file that is a symbolic link, and keeps permissions.
TEST_F(SaveJournalTest, ALinkedDataFileIsFinishedAtTheFileItNames) {
  Load().files.SaveAll();
  fs::rename(Path("Kelvara3.dat"), Path("job-elsewhere.dat"));
  fs::permissions(Path("job-elsewhere.dat"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("job-elsewhere.dat", Path("Kelvara3.dat"));
  const auto writer = Writer();
  ChangeEverything(*writer);
  writer->files.stopSaveForTest = [](int step) { return step < 2; };
  writer->files.SaveAll();
  EXPECT_TRUE(fs::is_symlink(Path("Kelvara3.dat")));
  EXPECT_EQ(Read("job-elsewhere.dat").size(), 0u);
  Load();
  EXPECT_EQ(Read("job-elsewhere.dat").size(), 840u);  // the new sheet row
  EXPECT_EQ(fs::status(Path("job-elsewhere.dat")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(Leftovers().empty());
}

}  // namespace
}  // namespace kelvara
