// Kelvara 3: the desktop program.
#include <QApplication>
#include <QTimer>
#include <QFontDatabase>
#include <QScreen>
#include <QStandardPaths>

#include "app/file_hand_over.h"
#include "app/program_folder.h"
#include "app/single_instance.h"
#include "ui/shell/program_windows.h"
#include "app/qt_settings_store.h"

int main(int argc, char** argv) {
  using namespace kelvara;
  // A second copy ends at once, without a word and without a window; the files it was given
  // go to the running copy.
  const QString lockPath = SingleInstance::DefaultLockPath();
  SingleInstance instance(lockPath);
  if (!instance.TryAcquire()) {
    QCoreApplication core(argc, argv);
    const QStringList files = FileArguments(core.arguments());
    if (!files.isEmpty()) HandOverFiles(HandOverPath(lockPath), files);
    return 0;
  }

  QApplication app(argc, argv);
  QApplication::setOrganizationName("Kelvara3");
  QApplication::setApplicationName("Kelvara3");
  QApplication::setApplicationDisplayName("Kelvara 3");
  // The program's face is Arial; Liberation Sans has its metrics.
  for (const char* face : {"Arial", "Liberation Sans"})
    if (QFontDatabase::families().contains(face)) {
      QApplication::setFont(QFont(face, 9));
      break;
    }

  const ProgramFolderChoice folder =
      StartProgramFolder(app.arguments(), qEnvironmentVariable("KELVARA3_HOME"), QApplication::applicationDirPath(),
                         QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));

  QtSettingsStore settings;
  ProgramWindows windows(folder.folder, settings);
  // Maximized; where no window manager does that, the window takes the screen's free area.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) windows.main->setGeometry(screen->availableGeometry());
  windows.main->showMaximized();

  auto open = [&windows](const QStringList& files) {
    for (const QString& f : files) windows.OpenFile(f);
  };
  FileHandOverServer handOver(HandOverPath(lockPath), [&windows, open](const QStringList& files) {
    open(files);
    windows.main->raise();
    windows.main->activateWindow();
  });
  // After the first showing has loaded the data files.
  QTimer::singleShot(0, &app, [open, files = FileArguments(app.arguments())] { open(files); });
  return app.exec();
}
