// kelvara3-manual-shots OUT SHIPPED: pictures of the program for the user manual, made from the
// real windows with the sample job of SHIPPED (the shipped files): for each manual language the
// main window on its four pages, after a calculation, as OUT/<language>/img/<page>.png.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <cstdio>

#include "app/program_folder.h"
#include "ui/shell/program_windows.h"

namespace {

using namespace kelvara;

void Wait(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 50);
}

bool Shoot(const QString& out, const QString& shipped, const QString& lang, int language) {
  QTemporaryDir folder;
  SeedFolder(shipped, folder.path());
  MemorySettingsStore settings;
  ProgramWindows windows(folder.path() + "/", settings);
  MainWindow& w = *windows.main;
  w.resize(1100, 720);
  w.show();
  Wait(100);
  w.ChooseFirstLanguage(language);
  w.RunCalculation();
  QElapsedTimer t;
  t.start();
  while (w.calculation()->Running() && t.elapsed() < 120000) Wait(50);
  const char* const pages[] = {"job", "calculate", "storehouse", "options"};
  QDir().mkpath(out + "/" + lang + "/img");
  for (int page = 0; page < 4; ++page) {
    w.ShowPage(page);
    Wait(200);
    const QString file = out + "/" + lang + "/img/" + pages[page] + ".png";
    if (!w.grab().toImage().scaledToWidth(880, Qt::SmoothTransformation).save(file)) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: kelvara3-manual-shots OUT SHIPPED\n");
    return 2;
  }
  for (const char* face : {"Arial", "Liberation Sans"})
    if (QFontDatabase::families().contains(face)) {
      QApplication::setFont(QFont(face, 9));
      break;
    }
  const QString out = QString::fromLocal8Bit(argv[1]), shipped = QString::fromLocal8Bit(argv[2]);
  const bool ok = Shoot(out, shipped, "en", 2) && Shoot(out, shipped, "ru", 1) && Shoot(out, shipped, "pl", 3);
  if (!ok) std::fprintf(stderr, "kelvara3-manual-shots: could not write into %s\n", argv[1]);
  return ok ? 0 : 1;
}
