// The user manual: the page of each main window page in each language, the fall-back to
// English, the shipped pages complete and linked, and a missing manual named in the status bar.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "io/file_messages.h"
#include "ui/shell/manual.h"
#include "ui_test_registry.h"
#include "ui_test_support.h"

using namespace kelvara;
using namespace kelvara::uitest;

namespace {

// Root of the manual shipped in the source tree; the checks below read one folder per language
// under it ("en", "ru", "pl").
const QString kManual = QString(KELVARA_SOURCE_DIR) + "/resources/manual";

// Creates an empty file and makes its parent folders first. A failed QVERIFY here only returns
// from this helper, so the caller's checks still run and show what follows from the missing file.
void Touch(const QString& path) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
}

}  // namespace

class ManualTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QuietPlatformWarnings(); }

  // ManualPage looks for the language first and only then for the folder. Russian job.html is
  // found in the second folder even though the first has an English one. Polish falls back to
  // English. Page -1 means index.html. A page found in no folder gives an empty string.
  void pageOfEachPageAndLanguage() {
    QTemporaryDir first, second;
    Touch(first.path() + "/en/job.html");
    Touch(first.path() + "/en/index.html");
    Touch(second.path() + "/ru/job.html");
    Touch(second.path() + "/en/options.html");
    // The second folder carries a trailing slash, yet its expected paths have a single one, so
    // both spellings of a folder must work.
    const QStringList folders{first.path(), second.path() + "/"};
    struct Case {
      int language, page;
      QString expected;
    };
    const Case cases[] = {
        {kEnglish, kPageData, first.path() + "/en/job.html"},
        {kRussian, kPageData, second.path() + "/ru/job.html"},  // the language before the folder
        {kPolish, kPageData, first.path() + "/en/job.html"},    // no Polish page: English
        {kRussian, -1, first.path() + "/en/index.html"},
        {kEnglish, kPageOptions, second.path() + "/en/options.html"},
        {kEnglish, kPageStorehouse, ""},
    };
    for (const Case& c : cases) QCOMPARE(ManualPage(folders, c.language, c.page), c.expected);
  }

  // The page of every main window page must come from its own language folder, with no fall-back
  // to English. Every language must have the same set of .html names as English. Every relative
  // link in every page must point to an existing file.
  void shippedManualIsCompleteAndItsLinksResolve() {
    const QStringList english = QDir(kManual + "/en").entryList({"*.html"});
    QVERIFY(english.contains("index.html"));
    const std::pair<int, const char*> languages[] = {{kEnglish, "/en/"}, {kRussian, "/ru/"}, {kPolish, "/pl/"}};
    for (int page : {kPageData, kPageDiagrams, kPageStorehouse, kPageOptions})
      for (const auto& [language, lang] : languages) QVERIFY(ManualPage({kManual}, language, page).contains(lang));
    // Values with a '#' or ':' anywhere in them do not match at all, so anchors and links with a
    // scheme are not checked here.
    const QRegularExpression link("(?:href|src)=\"([^\"#:]+)\"");
    for (const QString lang : {"en", "ru", "pl"}) {
      // QDir lists names sorted by default, so equal lists mean the same page names, not just the
      // same count.
      QCOMPARE(QDir(kManual + "/" + lang).entryList({"*.html"}), english);
      for (const QString& name : english) {
        QFile f(kManual + "/" + lang + "/" + name);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        for (auto it = link.globalMatch(text); it.hasNext();) {
          // A link is resolved against the folder of the page that holds it, not against the
          // manual root.
          const QString target = QFileInfo(f).dir().filePath(it.next().captured(1));
          QVERIFY2(QFileInfo::exists(target), qPrintable(f.fileName() + " -> " + target));
        }
      }
    }
  }

  // Skipped when a real manual lies beside the test binary, because then the menu item would find
  // it. Otherwise triggering the content item must report the folder "manual" under the program
  // folder as not found, using the same text FileNotFoundText builds.
  void missingManualIsShownInTheStatusBar() {
    WindowFixture f;
    TestWindow& w = f.Open();
    if (!ManualPage(ManualFolders(w.programFolder()), w.messages().language(), kPageData).isEmpty())
      QSKIP("an installed manual is beside the test program");
    w.menu().content->trigger();
    QVERIFY(w.HasStatus(FileNotFoundText(w.messages(), (w.programFolder() + "manual").toStdString())));
  }
};

KELVARA_UI_TEST(ManualTest);
#include "manual_test.moc"
