/*
 * Finds the file arguments on the command line and passes them from a second copy of the program
 * to the one already running, over a QLocalSocket. HandOverFiles writes the absolute paths joined
 * by newlines and then disconnects. FileHandOverServer, in the running copy, collects each
 * connection's bytes in a buffer until the disconnect, then splits them into lines and gives the
 * absolute paths to its callback. Both ends name the socket with HandOverPath from the same lock
 * path, so they have to agree on that lock path.
 */
#include "app/file_hand_over.h"

#include <QDir>
#include <QLocalSocket>

namespace kelvara {

// Index 0, the program's name, is skipped. Relative paths are resolved against the current
// directory and cleaned, so "a/../job.spc" becomes "<cwd>/job.spc".
QStringList FileArguments(const QStringList& arguments) {
  QStringList files;
  for (int i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    // Skips the option's value as well, so the data folder is never opened as a file;
    // "--data-dir=DIR" falls under the '-' test below.
    if (a == "--data-dir") {
      ++i;
      continue;
    }
    if (a.isEmpty() || a.startsWith('-')) continue;
    files << QDir::cleanPath(QDir::current().absoluteFilePath(a));
  }
  return files;
}

QString HandOverPath(const QString& lockPath) {
  QString path = lockPath;
  // "/tmp/k.lock" becomes "/tmp/k.socket"; a path without ".lock" just gets ".socket" appended.
  if (path.endsWith(".lock")) path.chop(5);
  return path + ".socket";
}

bool HandOverFiles(const QString& path, const QStringList& files) {
  QLocalSocket socket;
  socket.connectToServer(path);
  // No server within 3 seconds means no copy is running, or it is not listening.
  if (!socket.waitForConnected(3000)) return false;
  socket.write((files.join('\n') + '\n').toUtf8());
  // The write counts as done if the wait succeeded or nothing is left to send.
  const bool written = socket.waitForBytesWritten(3000) || socket.bytesToWrite() == 0;
  socket.disconnectFromServer();
  // Waits for the disconnect unless it has already happened, so the data goes out before the
  // socket is destroyed.
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(3000);
  return written;
}

FileHandOverServer::FileHandOverServer(const QString& path, std::function<void(const QStringList&)> open,
                                       QObject* parent)
    : QObject(parent), open_(std::move(open)) {
  // The caller holds the single-instance lock: a socket left by a crashed copy is stale.
  QLocalServer::removeServer(path);
  // Only the same user can connect.
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  server_.listen(path);
  connect(&server_, &QLocalServer::newConnection, this, &FileHandOverServer::Accept);
}

void FileHandOverServer::Accept() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    // Shared by the two handlers below, so it lives as long as either of them.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer] {
      buffer->append(socket->readAll());
      // More than 1 MiB (1048576 bytes) clears the buffer and drops the connection, so nothing
      // read so far gets opened.
      if (buffer->size() > (1 << 20)) {  // no path list is that long
        buffer->clear();
        socket->abort();
      }
    });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket, buffer] {
      // Picks up bytes that arrived without a readyRead before the disconnect.
      buffer->append(socket->readAll());
      // deleteLater, because this runs inside one of the socket's own signals.
      socket->deleteLater();
      QStringList files;
      // SkipEmptyParts drops the empty piece after the final newline; lines that are not absolute
      // paths are ignored.
      for (const QString& line : QString::fromUtf8(*buffer).split('\n', Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(line)) files << line;
      if (!files.isEmpty()) open_(files);
    });
  }
}

}  // namespace kelvara
