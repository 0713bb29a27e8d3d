// The three interface languages: switching on the Options page, the Polish files, the skin and
// Qt texts of message boxes and dialogs, the language at start, and the first-run choice.
#include <QDialogButtonBox>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <set>

#include "model/data_files.h"
#include "ui/common/qt_translations.h"
#include "ui/common/skin.h"
#include "ui/shell/language_panel.h"
#include "ui/widgets/radio_group.h"
#include "ui_test_registry.h"
#include "ui_test_support.h"

using namespace kelvara;
using namespace kelvara::uitest;

namespace {

// The resources folder in the source tree; the Polish language files are copied from here into a
// fixture's folder.
const QString kShipped = QString(KELVARA_SOURCE_DIR) + "/resources/";

void CopyShipped(const WindowFixture& f, const char* name) {
  QVERIFY(QFile::copy(kShipped + name, f.folder() + name));
}

// Chooses a language on the Options page (item 0 English, 1 Russian, 2 Polish) and presses "Ok".
void SwitchTo(TestWindow& w, int item) {
  // Radio item and stored Language value differ: item 2 (Polish) stores 3, item 0 (English) stores
  // 2, and item 1 (Russian) stores 1.
  Child<RadioGroup>(w.optionsPage(), "languageGroup")->setIndex(item);
  QTest::mouseClick(Child<QPushButton>(w.optionsPage(), "optionsOk"), Qt::LeftButton);
}

// The texts of the next message box, which is then answered with its last button.
struct BoxReader {
  QString title;
  QStringList buttons;
  void Arm() {
    // Zero delay: the lambda runs once the modal box's own event loop is running, because Ask
    // blocks until the box is answered.
    QTimer::singleShot(0, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // If the active modal widget is not a message box, nothing is read and title and buttons
      // stay empty.
      if (!box) return;
      title = box->windowTitle();
      for (QAbstractButton* b : box->buttons()) buttons << b->text();
      // Clicking the last button answers "No" on a Yes/No box, so Ask returns false.
      box->buttons().last()->click();
    });
  }
};

}  // namespace

class LanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QuietPlatformWarnings(); }
  void cleanup() {
    // Skin texts and Qt translations are process-wide, so each test sets them back to English for
    // the next one.
    CurrentSkinTexts().Clear();
    InstallQtTranslations(kEnglish, QString());
  }

  void polishWithoutFilesSaysSoAndStaysEmpty() {
    WindowFixture f;
    TestWindow& w = f.Open();
    SwitchTo(w, 2);
    // Without TermsP.txt and MesP.txt, Polish is still stored, but both files are reported missing
    // and no texts are loaded.
    QCOMPARE(w.options().Language, 3);
    QVERIFY(f.prompts.errors.contains("Error Messages file "));
    QVERIFY(f.prompts.errors.contains("Error Terms file "));
    QCOMPARE(w.pages()->tabText(0), QString());
    QVERIFY(CurrentSkinTexts().Empty());
  }

  void polishFilesReachEveryWindowAndDialog() {
    WindowFixture f;
    CopyShipped(f, "TermsP.txt");
    CopyShipped(f, "MesP.txt");
    TestWindow& w = f.Open();
    SwitchTo(w, 2);
    // On failure, the collected errors are printed, joined by '|'.
    QVERIFY2(f.prompts.errors.isEmpty(), qPrintable(f.prompts.errors.join("|")));
    QCOMPARE(w.pages()->tabText(0), QString::fromUtf8("Przygotowanie danych"));
    QCOMPARE(w.pages()->tabText(3), QString::fromUtf8("Ustawienia"));
    QCOMPARE(w.status()->text(), QString::fromUtf8("Parametry zapisane"));
    QCOMPARE(Child<RadioGroup>(w.optionsPage(), "languageGroup")->title(), QString("Jezyk"));
    QCOMPARE(Child<RadioGroup>(w.optionsPage(), "languageGroup")->button(2)->text(), QString("Polski"));
    // Every entry that has an English text has a Polish one.
    for (int n = 0; n < MessageTable::kFirstUnused; ++n)
      if (!w.messages().Text(n, kEnglish).empty())
        QVERIFY2(!w.messages().Text(n, kPolish).empty(), qPrintable(QString::number(n)));
    // Qt's own buttons and the program's message boxes.
    QDialogButtonBox qtButtons(QDialogButtonBox::Cancel);
    // '&' marks a keyboard mnemonic and is stripped before comparing.
    QCOMPARE(qtButtons.button(QDialogButtonBox::Cancel)->text().remove('&'), QString("Anuluj"));
    DialogPrompts dialogs;
    BoxReader box;
    box.Arm();
    // The box is answered with its last button, "Nie", so Ask gives false.
    QVERIFY(!dialogs.Ask(&w, "?"));
    QCOMPARE(box.title, QString("Potwierdzenie"));
    QCOMPARE(box.buttons, (QStringList{"Tak", "Nie"}));
    // Back to English: the skin and Qt speak English again.
    SwitchTo(w, 0);
    // Switching back replaces the Polish skin texts with English ones.
    QCOMPARE(w.pages()->tabText(0), QString("Data Preparing"));
    QDialogButtonBox english(QDialogButtonBox::Cancel);
    QCOMPARE(english.button(QDialogButtonBox::Cancel)->text().remove('&'), QString("Cancel"));
    BoxReader englishBox;
    englishBox.Arm();
    dialogs.Ask(&w, "?");
    QCOMPARE(englishBox.title, QString("Confirmation"));
    // The English buttons may carry mnemonics, so they are joined and '&' is stripped.
    QCOMPARE(englishBox.buttons.join(',').remove('&'), QString("Yes,No"));
  }

  void russianSkinTextsAndStartInTheStoredLanguage() {
    WindowFixture f;
    {
      TestWindow& w = f.Open();
      SwitchTo(w, 1);
      QCOMPARE(w.pages()->tabText(0), QString::fromUtf8("Подготовка данных"));
      DialogPrompts dialogs;
      BoxReader box;
      box.Arm();
      dialogs.Ask(&w, "?");
      QCOMPARE(box.title, QString::fromUtf8("Подтверждение"));
      QCOMPARE(box.buttons, (QStringList{QString::fromUtf8("Да"), QString::fromUtf8("Нет")}));
      // Closing stores the options, so the next Open starts in the chosen language.
      QVERIFY(f.Close());
    }
    // The next start speaks Russian from its first message: a data file that is missing and
    // "Welcome" come in Russian.
    QFile::remove(f.folder() + QString::fromStdString(std::string(kNotesFileName)));
    // The notes file was removed, so this start reports it missing, in Russian.
    TestWindow& again = f.Open();
    QCOMPARE(again.options().Language, 1);
    // The last status shown at start is the Russian welcome.
    QCOMPARE(again.statuses.back(), std::string("Добро пожаловать"));
    QVERIFY(again.HasStatus(again.dataFiles().NotFoundMessage(kNotesFileName)));
    // The not-found message begins with entry 78 of the message table in Russian.
    QVERIFY(again.dataFiles().NotFoundMessage(kNotesFileName).starts_with(again.messages().Text(78, kRussian)));
    QCOMPARE(Child<RadioGroup>(again.optionsPage(), "languageGroup")->index(), 1);
  }

  void firstRunPanelEnglish() {
    WindowFixture f;
    TestWindow& w = f.Open();
    // The parts exist before a language is chosen, so the choice below has to rewrite their band
    // and note names.
    AddPart(w.tables(), 500, 400, 2);
    AddPart(w.tables(), 300, 200, 1);
    QVERIFY(w.languagePanel()->isVisible());
    QTest::mouseClick(Child<QPushButton>(w.languagePanel(), "selectEnglish"), Qt::LeftButton);
    QVERIFY(!w.languagePanel()->isVisible());
    QVERIFY(LanguageChosen(f.settings));
    // English is stored as Language 2, and its radio button is item 0.
    QCOMPARE(w.options().Language, 2);
    QCOMPARE(Child<RadioGroup>(w.optionsPage(), "languageGroup")->index(), 0);
    const JobTables& t = w.tables();
    QCOMPARE(t.BandNames(), (std::vector<std::string>{"Band Type 1", "Band Type 2", "Band Type 3", "Band Type 4",
                                                      "Band Type 5"}));
    QCOMPARE(t.rxN.TextAt(4, "NameN"), std::string("Notes 5"));
    const std::set<std::string> allowed{"-", "Band Type 1", "Band Type 2", "Band Type 3", "Band Type 4"};
    for (int i = 0; i < t.rxD.Count(); ++i) {
      for (auto [name, flag] : {std::pair{"NameEL", "EL"}, {"NameET", "ET"}, {"NameER", "ER"}, {"NameEB", "EB"}}) {
        const std::string band = t.rxD.TextAt(i, name);
        // Each band cell holds "-" or one of band types 1 to 4.
        QVERIFY2(allowed.count(band), band.c_str());
        // get_if gives null when the flag cell is not an integer, which counts as off; a band
        // other than "-" needs a nonzero flag.
        const auto* on = std::get_if<std::int64_t>(&t.rxD.GetAt(i, flag));
        QCOMPARE(on && *on != 0, band != "-");
      }
      const std::string note = t.rxD.TextAt(i, "Note");
      // Each note is "Note N" with N from 1 to 6, so it is exactly six characters long.
      QVERIFY2(note.starts_with("Note ") && note.size() == 6 && note[5] >= '1' && note[5] <= '6', note.c_str());
    }
    // The next program end keeps English, and the panel does not come back.
    QVERIFY(f.Close());
    TestWindow& again = f.Open();
    QCOMPARE(again.options().Language, 2);
    // Once a language is chosen, the panel stays hidden on later starts.
    QVERIFY(!again.languagePanel()->isVisible());
  }

  void firstRunPanelRussian() {
    WindowFixture f;
    TestWindow& w = f.Open();
    AddPart(w.tables(), 500, 400, 2);
    QTest::mouseClick(Child<QPushButton>(w.languagePanel(), "selectRussian"), Qt::LeftButton);
    QCOMPARE(w.options().Language, 1);
    QCOMPARE(w.pages()->tabText(0), QString::fromUtf8("Подготовка данных"));
    // Russian note names are message 53 followed by a space and a number from 1 to 5.
    const std::string notes = w.messages().Text(53, kRussian);
    for (int i = 0; i < 5; ++i)
      QCOMPARE(w.tables().rxN.TextAt(i, "NameN"), notes + " " + std::to_string(i + 1));
    // Part notes also take the Russian word, followed by a space.
    QVERIFY(w.tables().rxD.TextAt(0, "Note").starts_with("Примечание "));
    QCOMPARE(Child<RadioGroup>(w.optionsPage(), "languageGroup")->index(), 1);
  }
};

KELVARA_UI_TEST(LanguageTest);
#include "language_test.moc"
