/*
 * Picks the folder the program works in. The request comes from "--data-dir", then the home
 * variable, then the executable's folder. It is used if a temporary file can be created in it;
 * otherwise a per-user folder is filled with the shipped files that it lacks. An installed program
 * that was given no folder always works in the per-user folder, seeded from "../share/kelvara3".
 * Every folder returned is absolute, cleaned and ends with "/".
 */
#include "app/program_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace kelvara {
namespace {

// cleanPath removes any trailing slash, so one is added; a relative "a/b" becomes "<cwd>/a/b/".
QString WithSlash(QString folder) {
  folder = QDir::cleanPath(QDir(folder).absolutePath());
  if (!folder.endsWith('/')) folder += '/';
  return folder;
}

// What the program folder ships besides the programs themselves.
bool Shipped(const QString& relative) {
  // Everything under Materials/ or Skins/, at any depth.
  if (relative.startsWith("Materials/") || relative.startsWith("Skins/")) return true;
  // Any other subfolder is not shipped.
  if (relative.contains('/')) return false;
  // At the top level: names starting with "Kelvara3.", and .txt and .chm files. So "Kelvara3.spc"
  // is shipped and "notes/x.txt" is not.
  return relative.startsWith("Kelvara3.") || relative.endsWith(".txt") || relative.endsWith(".chm");
}

}  // namespace

QString RequestedProgramFolder(const QStringList& arguments, const QString& home, const QString& executableFolder) {
  for (int i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    // The first "--data-dir" with a value wins; a bare "--data-dir" as the last argument is passed
    // over.
    if (a == "--data-dir" && i + 1 < arguments.size()) return arguments[i + 1];
    // The rest of the argument after the 11-character prefix.
    if (a.startsWith("--data-dir=")) return a.mid(static_cast<int>(QString("--data-dir=").size()));
  }
  // An empty home counts as unset.
  if (!home.isEmpty()) return home;
  return executableFolder;
}

bool FolderWritable(const QString& folder) {
  if (!QDir().mkpath(folder)) return false;
  // The probe file is created from the template and removed when `probe` goes out of scope; if the
  // folder cannot be created, the probe is never tried.
  QTemporaryFile probe(QDir(folder).filePath("kelvara3-XXXXXX.probe"));
  return probe.open();
}

void SeedFolder(const QString& from, const QString& to) {
  const QDir source(QDir(from).absolutePath());
  // Files only, searched through every subfolder; paths are taken relative to `from` so that
  // Shipped can test them.
  QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString relative = source.relativeFilePath(path);
    if (!Shipped(relative)) continue;
    const QString target = QDir(to).filePath(relative);
    // An existing file is left alone, so anything the user has changed survives a second seeding.
    if (QFileInfo::exists(target)) continue;
    // Creates the parent folders of the target before copying.
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::copy(path, target);
  }
  // Materials and Skins always exist after seeding, even if `from` had neither.
  QDir().mkpath(QDir(to).filePath("Materials"));
  QDir().mkpath(QDir(to).filePath("Skins"));
}

// A folder that cannot be written may still be read, so it is used as the seeding source.
ProgramFolderChoice ChooseProgramFolder(const QString& requested, const QString& perUserFolder) {
  if (FolderWritable(requested)) return {WithSlash(requested), false};
  QDir().mkpath(perUserFolder);
  SeedFolder(requested, perUserFolder);
  return {WithSlash(perUserFolder), true};
}

// Resolved from the executable's folder, so "/usr/bin" leads to "/usr/share/kelvara3/".
QString SharedDataFolder(const QString& executableFolder) {
  const QString shared = QDir(executableFolder).filePath("../share/kelvara3");
  return QFileInfo(shared).isDir() ? WithSlash(shared) : QString();
}

ProgramFolderChoice StartProgramFolder(const QStringList& arguments, const QString& home,
                                       const QString& executableFolder, const QString& perUserFolder) {
  const QString requested = RequestedProgramFolder(arguments, home, executableFolder);
  const QString shared = SharedDataFolder(executableFolder);
  // An exact string comparison: the request equals executableFolder only when neither "--data-dir"
  // nor home gave a different path. So a build tree with no shared folder goes through
  // ChooseProgramFolder as well.
  if (requested != executableFolder || shared.isEmpty()) return ChooseProgramFolder(requested, perUserFolder);
  // Writability is not tested here: the per-user folder is used even if the executable's folder
  // could be written.
  QDir().mkpath(perUserFolder);
  SeedFolder(shared, perUserFolder);
  return {WithSlash(perUserFolder), true};
}

}  // namespace kelvara
