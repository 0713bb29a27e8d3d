#pragma once
// Files named on the command line ("kelvara3 job.spc") and their hand-over to the copy that
// already runs: a local socket beside the single-instance lock takes absolute paths, one per
// line, and the running copy opens them.
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace kelvara {

// The file arguments, made absolute: every argument after the program's name that is not an
// option ("-x", "--x") or the folder of "--data-dir DIR".
QStringList FileArguments(const QStringList& arguments);

// The socket of the running copy: the lock's path with ".socket" for ".lock".
QString HandOverPath(const QString& lockPath);

// Gives `files` to the copy listening on `path`; false when none answers.
bool HandOverFiles(const QString& path, const QStringList& files);

// The running copy's end: `open` gets the files of every hand-over.
class FileHandOverServer : public QObject {
  Q_OBJECT
 public:
  FileHandOverServer(const QString& path, std::function<void(const QStringList&)> open, QObject* parent = nullptr);

 private:
  void Accept();

  QLocalServer server_;
  std::function<void(const QStringList&)> open_;
};

}  // namespace kelvara
