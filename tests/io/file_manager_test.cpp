// The file manager's rules: what a folder lists under each kind and filter, and Copy, Cut,
// Paste, Delete and New Folder with the companion files.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "io/file_operations.h"
#include "io/folder_listing.h"
#include "io_test_support.h"

namespace fs = std::filesystem;
using namespace kelvara;
using kelvara::test::TempDir;

namespace {

// Creates the parent folders first; binary mode keeps sizes exact, so "a.spc" is 5 bytes.
void Write(const fs::path& p, const std::string& text = "x") {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// FolderPath form of the temporary folder or a subfolder, with one trailing slash.
std::string Folder(const TempDir& dir, const std::string& sub = "") { return FolderPath((dir.path() / sub).string()); }

// "C:name" per row: its kind letter and name.
std::vector<std::string> Rows(const std::vector<FolderEntry>& rows) {
  std::vector<std::string> out;
  // The kind's value cast to char gives the letter: P for the parent row, C for folders and F for
  // files in these tests.
  for (const FolderEntry& r : rows) out.push_back(std::string(1, static_cast<char>(r.kind)) + ":" + r.name);
  return out;
}

// Drops the parent and folder rows.
std::vector<FolderEntry> Files(const std::vector<FolderEntry>& rows) {
  std::vector<FolderEntry> files;
  for (const FolderEntry& r : rows)
    if (r.kind == EntryKind::File) files.push_back(r);
  return files;
}

std::tm Today() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return t;
}

CalendarDate DateOf(const std::tm& t) { return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday}; }

// Local time `days` after today at `hour`:00.
fs::file_time_type LocalTime(int days, int hour) {
  // With tm_isdst = -1, mktime picks daylight saving itself. mktime also normalizes an
  // out-of-range tm_mday, so day 1 minus one day becomes the last day of the month before.
  std::tm t = Today();
  t.tm_mday += days;
  t.tm_hour = hour;
  t.tm_min = t.tm_sec = 0;
  t.tm_isdst = -1;
  return std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(std::mktime(&t)));
}

// The folder of the edge cases: a.spc, a.spca, b.sl3, b.kw3, c.fr3, d.txt.
void WriteSixFiles(const fs::path& dir) {
  // Each file holds its own name, so Read shows which file ended up where.
  for (const char* name : {"a.spc", "a.spca", "b.sl3", "b.kw3", "c.fr3", "d.txt"}) Write(dir / name, name);
}

}  // namespace

// Companion files (.spca, .kw3), d.txt and the program's data files are never listed; the kind box
// narrows the list to one extension. The parent row comes first in every case.
TEST(FolderListing, KindBoxChoosesTheProgramsFiles) {
  TempDir dir;
  WriteSixFiles(dir.path());
  // A program folder in the middle of saving its data files lists none of them.
  for (const char* name : {"Kelvara3.dat", "Kelvara3.dat.new", "Kelvara3.saving"}) Write(dir.path() / name, name);
  const std::string folder = Folder(dir);
  struct Case {
    FileKindFilter kind;
    std::vector<std::string> rows;
  };
  for (const Case& c : {Case{FileKindFilter::All, {"P:..", "F:a.spc", "F:b.sl3", "F:c.fr3"}},
                        Case{FileKindFilter::Projects, {"P:..", "F:a.spc"}},
                        Case{FileKindFilter::Layouts, {"P:..", "F:b.sl3"}},
                        Case{FileKindFilter::Reports, {"P:..", "F:c.fr3"}}}) {
    FolderFilter filter;
    filter.kind = c.kind;
    EXPECT_EQ(Rows(ListFolder(folder, filter)), c.rows) << static_cast<int>(c.kind);
  }
  const std::vector<FolderEntry> rows = ListFolder(folder, {});
  // The parent row's path is the parent folder in FolderPath form; a.spc's size is its 5 bytes.
  EXPECT_EQ(rows[0].path, FolderPath(dir.path().parent_path().string()));
  EXPECT_EQ(rows[1].path, folder + "a.spc");
  EXPECT_EQ(rows[1].size, 5u);
}

// Folders sort ignoring case (alpha before Zeta) and come before files. Names starting with a dot,
// read-only files, and links to folders or files are not listed.
TEST(FolderListing, OnlyPlainFoldersAndWritableRegularFiles) {
  TempDir dir;
  TempDir outside;
  Write(dir.path() / "Zeta" / "x.spc");
  Write(dir.path() / "alpha" / "x.spc");
  Write(dir.path() / ".hidden" / "x.spc");
  Write(dir.path() / "ok.spc");
  Write(dir.path() / ".dot.spc");
  Write(dir.path() / "B.SL3");  // extensions in any case
  Write(dir.path() / "read-only.spc");
  fs::permissions(dir.path() / "read-only.spc", fs::perms::owner_write, fs::perm_options::remove);
  fs::create_directory_symlink(outside.path(), dir.path() / "linked folder");
  fs::create_symlink(dir.path() / "ok.spc", dir.path() / "linked.spc");
  EXPECT_EQ(Rows(ListFolder(Folder(dir), {})),
            (std::vector<std::string>{"P:..", "C:alpha", "C:Zeta", "F:ok.spc", "F:B.SL3"}));
}

// From and to take whole local days, both ends included. The 15:00 times stay clear of midnight,
// so the date does not depend on the hour the test runs.
TEST(FolderListing, DateFilterTakesWholeDays) {
  TempDir dir;
  Write(dir.path() / "today.spc");
  Write(dir.path() / "yesterday.spc");
  fs::last_write_time(dir.path() / "today.spc", LocalTime(0, 15));
  fs::last_write_time(dir.path() / "yesterday.spc", LocalTime(-1, 15));
  std::tm yesterday = Today();
  yesterday.tm_mday -= 1;
  yesterday.tm_isdst = -1;
  // mktime normalizes the day, for example day 0 to the last day of the month before, before
  // DateOf reads the fields.
  std::mktime(&yesterday);

  FolderFilter filter;
  filter.kind = FileKindFilter::Projects;
  filter.dateOn = true;
  filter.from = filter.to = DateOf(Today());
  EXPECT_EQ(Rows(Files(ListFolder(Folder(dir), filter))), std::vector<std::string>{"F:today.spc"});
  filter.from = DateOf(yesterday);
  EXPECT_EQ(Rows(Files(ListFolder(Folder(dir), filter))), (std::vector<std::string>{"F:today.spc", "F:yesterday.spc"}));
  filter.to = DateOf(yesterday);
  EXPECT_EQ(Rows(Files(ListFolder(Folder(dir), filter))), std::vector<std::string>{"F:yesterday.spc"});
  filter.dateOn = false;
  // With dateOn false, from and to are ignored, even though this range excludes both files.
  filter.from = filter.to = CalendarDate{2001, 1, 1};
  EXPECT_EQ(Files(ListFolder(Folder(dir), filter)).size(), 2u);
}

TEST(FolderListing, MaskMatchesOnePieceCaseSensitively) {
  struct Case {
    const char* name;
    const char* mask;
    bool matches;
  };
  for (const Case& c : {Case{"layout1.sl3", "lay?ut", true}, Case{"my_layout.sl3", "lay?ut", true},
                        Case{"Layout1.sl3", "lay?ut", false}, Case{"layout1.sl3", "", false},
                        Case{"ab", "abc", false}, Case{"ab", "??", true}, Case{"ab", "???", false},
                        Case{"a.sl3", "a?sl", true}, Case{"kitchen", "tch", true}, Case{"kitchen", "t?e", false},
                        Case{"шкаф.spc", "ш??ф", true}, Case{"шкаф.spc", "Ш", false},
                        Case{"\xff\x80" "ab", "?ab", true}, Case{"ab\xc3", "b?", true}})
    EXPECT_EQ(MaskMatches(c.name, c.mask), c.matches) << c.name << " / " << c.mask;

  TempDir dir;
  for (const char* name : {"layout1.sl3", "my_layout.sl3", "Layout1.sl3", "other.sl3"}) Write(dir.path() / name);
  Write(dir.path() / "old layouts" / "x.sl3");
  FolderFilter filter;
  filter.maskOn = true;
  filter.mask = "lay?ut";
  // Folders are listed whatever the mask; files only when the mask matches.
  EXPECT_EQ(Rows(ListFolder(Folder(dir), filter)),
            (std::vector<std::string>{"C:old layouts", "F:layout1.sl3", "F:my_layout.sl3"}));
  filter.mask = "";  // the filter on with an empty mask lists nothing
  EXPECT_TRUE(ListFolder(Folder(dir), filter).empty());
}

TEST(FolderListing, FolderPathsAndCompanions) {
  TempDir dir;
  fs::create_directories(dir.path() / "a" / "b");
  // Spaces are trimmed and one slash is added; an empty path stays empty.
  EXPECT_EQ(FolderPath("  /tmp/x  "), "/tmp/x/");
  EXPECT_EQ(FolderPath("/tmp/x/"), "/tmp/x/");
  EXPECT_EQ(FolderPath(""), "");
  EXPECT_EQ(ParentFolder(Folder(dir, "a/b")), Folder(dir, "a"));
  EXPECT_EQ(ParentFolder(Folder(dir, "a")), Folder(dir));
  // The root and a missing folder have no parent, and the root lists no parent row.
  EXPECT_EQ(ParentFolder("/"), "");
  EXPECT_EQ(ParentFolder(Folder(dir, "gone/x")), "");
  for (const FolderEntry& r : ListFolder("/", {})) EXPECT_NE(r.kind, EntryKind::Parent);
  EXPECT_TRUE(ListFolder(Folder(dir, "missing"), {}).empty());

  // Only project and layout files have companions; ProgramFileOf ignores the case of the
  // extension.
  EXPECT_EQ(CompanionFile("/p/a.spc"), "/p/a.spca");
  EXPECT_EQ(CompanionFile("/p/b.sl3"), "/p/b.kw3");
  EXPECT_EQ(CompanionFile("/p/c.fr3"), "");
  EXPECT_EQ(ProgramFileOf("b.SL3"), ProgramFile::Layout);
  EXPECT_EQ(ProgramFileOf("c.fr3"), ProgramFile::Report);
  EXPECT_EQ(ProgramFileOf("a.spc"), ProgramFile::Project);
}

TEST(FileOperations, CopyTakesTheCompanionAndCutMovesIt) {
  TempDir dir;
  WriteSixFiles(dir.path() / "from");
  fs::create_directory(dir.path() / "to");
  // An older time, so the copy can be shown to keep the modification time.
  fs::last_write_time(dir.path() / "from" / "a.spc", LocalTime(-3, 9));
  const std::vector<FolderEntry> rows = Files(ListFolder(Folder(dir, "from"), {}));

  FileClipboard clip;
  // rows[0] is a.spc in listing order; false copies, true cuts. A null callback means no question
  // about overwriting.
  clip.Take({rows[0]}, false);  // a.spc
  PasteReport r = PasteFiles(clip, Folder(dir, "to"), nullptr);
  EXPECT_EQ(r.handled, 1);
  EXPECT_TRUE(r.failed.empty());
  EXPECT_EQ(Read(dir.path() / "to" / "a.spc"), "a.spc");
  EXPECT_EQ(Read(dir.path() / "to" / "a.spca"), "a.spca");
  // A copy leaves the source and its companion in place.
  EXPECT_TRUE(fs::exists(dir.path() / "from" / "a.spca"));
  EXPECT_EQ(fs::last_write_time(dir.path() / "to" / "a.spc"), LocalTime(-3, 9));

  clip.Take({rows[1]}, true);  // b.sl3
  r = PasteFiles(clip, Folder(dir, "to"), nullptr);
  EXPECT_TRUE(r.failed.empty());
  EXPECT_EQ(Read(dir.path() / "to" / "b.sl3"), "b.sl3");
  EXPECT_EQ(Read(dir.path() / "to" / "b.kw3"), "b.kw3");
  EXPECT_FALSE(fs::exists(dir.path() / "from" / "b.sl3"));
  EXPECT_FALSE(fs::exists(dir.path() / "from" / "b.kw3"));
  // No temporary file is left behind.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path() / "to")) ++entries;
  // a.spc, a.spca, b.sl3 and b.kw3, and nothing else.
  EXPECT_EQ(entries, 4);

  // The clipboard keeps its paths: a second paste of the moved file fails and says so.
  r = PasteFiles(clip, Folder(dir, "to"), nullptr);
  EXPECT_EQ(r.failed, std::vector<std::string>{"b.sl3"});

  // Into no folder (a parent row of a folder that went away): nothing is copied anywhere.
  clip.Take({rows[0]}, true);
  // An empty target and a missing folder both fail the file by name.
  for (const std::string& nowhere : {std::string(), Folder(dir, "gone")})
    EXPECT_EQ(PasteFiles(clip, nowhere, nullptr).failed, std::vector<std::string>{"a.spc"});
  // The failed cut leaves the source where it was.
  EXPECT_TRUE(fs::exists(dir.path() / "from" / "a.spc"));
}

TEST(FileOperations, PasteIntoTheSourceFolderKeepsTheFile) {
  TempDir dir;
  WriteSixFiles(dir.path());
  fs::create_directory_symlink(dir.path(), dir.path().string() + "-link");
  const std::vector<FolderEntry> rows = Files(ListFolder(Folder(dir), {}));
  for (bool cut : {false, true}) {
    FileClipboard clip;
    clip.Take(rows, cut);
    // The same folder, and the same folder reached through a link.
    for (const std::string& target : {Folder(dir), FolderPath(dir.path().string() + "-link")}) {
      // Even with every overwrite allowed, each main file is reported skipped and all contents
      // stay unchanged. Companions are not named in the report.
      const PasteReport r = PasteFiles(clip, target, [](const std::string&) { return true; });
      EXPECT_EQ(r.skipped, (std::vector<std::string>{"a.spc", "b.sl3", "c.fr3"}));
      EXPECT_TRUE(r.failed.empty());
    }
  }
  fs::remove(dir.path().string() + "-link");
  for (const char* name : {"a.spc", "a.spca", "b.sl3", "b.kw3", "c.fr3"}) EXPECT_EQ(Read(dir.path() / name), name);
}

TEST(FileOperations, FailedCopyInCutNeverDeletesTheSource) {
  TempDir dir;
  WriteSixFiles(dir.path() / "from");
  // In the way: a folder with the companion's name, and one with the report's name.
  fs::create_directories(dir.path() / "to" / "b.kw3");
  fs::create_directories(dir.path() / "to" / "c.fr3");
  Write(dir.path() / "to" / "a.spc", "old");
  FileClipboard clip;
  clip.Take(Files(ListFolder(Folder(dir, "from"), {})), true);
  std::vector<std::string> asked;
  // The question comes once per main file in order, and also for b.sl3, whose only clash is its
  // companion's name. A false answer keeps the target (kept); a true answer blocked by a folder of
  // the same name fails.
  const PasteReport r = PasteFiles(clip, Folder(dir, "to"), [&](const std::string& p) {
    asked.push_back(fs::path(p).filename().string());
    return p.ends_with("b.sl3") || p.ends_with("c.fr3");  // a.spc is kept as it is
  });
  EXPECT_EQ(asked, (std::vector<std::string>{"a.spc", "b.sl3", "c.fr3"}));
  EXPECT_EQ(r.kept, std::vector<std::string>{"a.spc"});
  EXPECT_EQ(r.failed, (std::vector<std::string>{"b.sl3", "c.fr3"}));
  // handled counts the three main files, whatever their outcome.
  EXPECT_EQ(r.handled, 3);
  EXPECT_EQ(Read(dir.path() / "to" / "a.spc"), "old");
  // Every source survives, even though the paste was a cut.
  for (const char* name : {"a.spc", "a.spca", "b.sl3", "b.kw3", "c.fr3"}) EXPECT_EQ(Read(dir.path() / "from" / name), name);
  EXPECT_FALSE(fs::exists(dir.path() / "to" / "b.sl3"));
}

TEST(FileOperations, ClipboardHoldsMoreThan501Files) {
  TempDir dir;
  std::vector<FolderEntry> selected;
  for (int i = 0; i < 600; ++i) {
    const std::string name = "p" + std::to_string(1000 + i) + ".spc";
    Write(dir.path() / "from" / name, name);
    selected.push_back({EntryKind::File, name, (dir.path() / "from" / name).string()});
    // One folder row every 100 files; Take keeps only the 600 file rows, in selection order.
    if (i % 100 == 0) selected.push_back({EntryKind::Folder, "f", (dir.path() / "from").string()});
  }
  fs::create_directory(dir.path() / "to");
  FileClipboard clip;
  clip.Take(selected, false);
  ASSERT_EQ(clip.paths.size(), 600u);
  EXPECT_EQ(fs::path(clip.paths.back()).filename(), "p1599.spc");
  const PasteReport r = PasteFiles(clip, Folder(dir, "to"), nullptr);
  EXPECT_EQ(r.handled, 600);
  EXPECT_EQ(Files(ListFolder(Folder(dir, "to"), {})).size(), 600u);
  EXPECT_EQ(Read(dir.path() / "to" / "p1599.spc"), "p1599.spc");
}

TEST(FileOperations, DeleteRemovesTreesAndCompanionsButNeverFollowsLinks) {
  TempDir dir;
  TempDir outside;
  Write(outside.path() / "keep.spc", "keep");
  WriteSixFiles(dir.path());
  Write(dir.path() / "old" / "deep" / "x.sl3");
  Write(dir.path() / "old" / "read-only" / "y.spc");
  // Taking write permission from the folder as well as the file does not stop the delete.
  fs::permissions(dir.path() / "old" / "read-only" / "y.spc", fs::perms::owner_write, fs::perm_options::remove);
  fs::permissions(dir.path() / "old" / "read-only", fs::perms::owner_write, fs::perm_options::remove);
  // Links inside the tree are removed as links; the files outside them stay, as checked below.
  fs::create_directory_symlink(outside.path(), dir.path() / "old" / "deep" / "out");
  fs::create_symlink(outside.path() / "keep.spc", dir.path() / "old" / "keep.spc");

  // The parent row, the folder and two files are selected; the parent row is never deleted.
  std::vector<FolderEntry> selected;
  for (const FolderEntry& r : ListFolder(Folder(dir), {}))
    if (r.name != "c.fr3") selected.push_back(r);
  ASSERT_EQ(Rows(selected), (std::vector<std::string>{"P:..", "C:old", "F:a.spc", "F:b.sl3"}));
  // An empty result means nothing failed. The parent row is skipped, deleting a.spc and b.sl3
  // takes their companions, and d.txt stays.
  EXPECT_TRUE(DeleteEntries(selected).empty());
  EXPECT_EQ(Rows(ListFolder(Folder(dir), {})), (std::vector<std::string>{"P:..", "F:c.fr3"}));
  for (const char* gone : {"a.spca", "b.kw3", "old"}) EXPECT_FALSE(fs::exists(dir.path() / gone)) << gone;
  EXPECT_TRUE(fs::exists(dir.path() / "d.txt"));
  EXPECT_EQ(Read(outside.path() / "keep.spc"), "keep");
  EXPECT_TRUE(fs::exists(dir.path().parent_path()));

  // A missing folder comes back by name as a failure.
  EXPECT_EQ(DeleteEntries({{EntryKind::Folder, "missing", (dir.path() / "missing").string()}}),
            std::vector<std::string>{"missing"});
}

TEST(FileOperations, NewFolderOnlyByAFreeName) {
  TempDir dir;
  // An existing name, an empty name, "." and "..", and names with a slash are refused.
  EXPECT_TRUE(CreateFolder(Folder(dir), "orders 2026"));
  EXPECT_TRUE(fs::is_directory(dir.path() / "orders 2026"));
  for (const char* name : {"orders 2026", "", ".", "..", "a/b"}) EXPECT_FALSE(CreateFolder(Folder(dir), name)) << name;
  // An empty parent is refused, so nothing is created relative to the working directory.
  EXPECT_FALSE(CreateFolder("", "kelvara-relative"));
  EXPECT_FALSE(fs::exists("kelvara-relative"));
  EXPECT_FALSE(fs::exists(dir.path() / "a"));
}
