// The report window: building, page navigation and its status, zoom, the print pages dialog,
// printing chosen pages, and prepared report files saved, reopened and refused when damaged.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>
#include <QTimer>

#include <QAction>
#include <QMenu>
#include <QProcess>

#include "model/settings_store.h"
#include "ui/shell/program_windows.h"
#include "ui/report/print_pages_dialog.h"
#include "ui/report/print_settings.h"
#include "ui/report/report_preview.h"
#include "ui/report/report_window.h"
#include "ui_test_registry.h"
#include "ui_test_support.h"

using namespace kelvara;

// init builds a fresh settings object, dialog and window before each test. cleanup destroys the
// window before the dialog, because the window was given the dialog by reference. The slot is
// reused by ThreeSheets, and ReportInput points at it, so the slot must outlive every report built
// from it.
class ReportWindowTest : public QObject {
  Q_OBJECT

 private:
  MessageTable messages;
  MemorySettingsStore store;
  Options options;
  LayoutSlot slot;
  std::unique_ptr<PrintSettings> settings;
  std::unique_ptr<PrintPagesDialog> dialog;
  std::unique_ptr<ReportWindow> window;
  QTemporaryDir dir;

  // Three sheets of one material, a part on each.
  ReportInput ThreeSheets() {
    // One material, marked active, so the report has one material with three sheets.
    slot.Reset(1);
    slot.MaterialActive[0] = 1;
    for (int k = 0; k < 3; ++k) {
      List s;
      // Each 2000 by 1000 sheet has area 2e6. Its single 1000 by 1000 part covers half, leaving
      // 1e6 free.
      s.X = 2000, s.Y = 1000, s.NC = 1, s.Used = 1, s.Copies = 1, s.PlacedCount = 1, s.Area = 2e6f, s.FreeArea = 1e6f;
      slot.LayoutSheets[0].push_back(s);
      Detail d;
      // Parts are numbered 1 to 3, and Sheet = k places each on its own sheet at the origin.
      d.X = 1000, d.Y = 1000, d.NC = static_cast<std::uint16_t>(k + 1), d.Placed = 1, d.Sheet = k, d.PosX = d.PosY = 0;
      slot.LayoutDetails[0].push_back(d);
    }
    ReportInput in;
    in.slot = &slot;
    in.materialKW = {4};
    in.materialNames = {"Silver"};
    return in;
  }

  QString Status() const { return window->statusLabel()->text(); }

 private slots:
  void initTestCase() { uitest::QuietPlatformWarnings(); }
  void init() {
    settings = std::make_unique<PrintSettings>(options, store, messages);
    dialog = std::make_unique<PrintPagesDialog>(messages);
    window = std::make_unique<ReportWindow>(messages, *settings, *dialog, options);
    // Three sheets give three pages in the diagrams report, which the navigation test counts.
    window->Open(ReportKind::Diagrams, 1, ThreeSheets(), "Job 7");
  }
  void cleanup() {
    window.reset();
    dialog.reset();
  }

  void pagesAreNavigatedWithTheirStatus() {
    QCOMPARE(window->document().PageCount(), 3);
    QCOMPARE(Status(), QString("Page 1 of 3"));
    QCOMPARE(window->pageSpin()->maximum(), 3);
    // Moving the preview updates both the status text and the page spin. Setting the spin moves
    // the preview, so they stay in step in both directions.
    window->preview()->Next();
    QCOMPARE(Status(), QString("Page 2 of 3"));
    QCOMPARE(window->pageSpin()->value(), 2);
    window->pageSpin()->setValue(3);
    QCOMPARE(window->preview()->Page(), 3);
    QCOMPARE(Status(), QString("Page 3 of 3"));
    window->preview()->Next();  // stays on the last page
    QCOMPARE(window->preview()->Page(), 3);
    window->preview()->First();
    QCOMPARE(Status(), QString("Page 1 of 3"));
  }

  // The zoom spin holds percent: 150 gives 1.5. The whole-page mode writes its computed zoom back
  // to the spin, rounded. Typing a value into the spin returns the mode to Fixed.
  void zoomSpinAndZoomModesAgree() {
    window->zoomSpin()->setValue(150);
    QCOMPARE(window->preview()->zoom(), 1.5);
    window->preview()->SetZoomMode(ReportPreview::ZoomMode::WholePage);
    QCOMPARE(window->zoomSpin()->value(), static_cast<int>(std::lround(window->preview()->zoom() * 100)));
    window->zoomSpin()->setValue(80);
    QCOMPARE(window->preview()->zoomMode(), ReportPreview::ZoomMode::Fixed);
  }

  // Run twice, so the second opening must again start at "All" with an empty field although "2-3"
  // was typed the first time. The zero-time timer runs inside the event loop of exec, and reject
  // ends that loop.
  void printPagesDialogStartsAtAllAndTypingChoosesPages() {
    for (int round = 0; round < 2; ++round) {
      QTimer::singleShot(0, this, [this] {
        QVERIFY(dialog->item(PrintPagesDialog::kAll)->isChecked());
        QVERIFY(dialog->Ep->text().isEmpty());
        QTest::keyClicks(dialog->Ep, "2-3");
        QCOMPARE(dialog->choice(), PrintPagesDialog::kPages);
        dialog->reject();
      });
      dialog->exec();
    }
  }

  void chosenPagesArePrinted() {
    const QString pdf = dir.filePath("printed.pdf");
    settings->SetOutputFile(pdf);
    QVERIFY(window->PrintPages({2, 3}));
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    // Each page object is counted by the character that follows "/Type /Page". Requiring a
    // newline, a return, ">>" or a space keeps "/Type /Pages" out of the count; two pages are
    // expected for pages 2 and 3.
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page>>") +
                 bytes.count("/Type /Page "),
             2);
  }

  // A saved file reopens to a document equal to the one saved, even after another report was built
  // in between. Cutting 3 bytes off the end makes OpenFile fail with the "File is Destroyed"
  // status, and the shown document stays as it was.
  void preparedReportReopensAndADamagedOneIsRefused() {
    const QString path = dir.filePath("report.fr3");
    QVERIFY(window->SaveTo(path));
    const ReportDocument built = window->document();
    window->Open(ReportKind::Summary, 1, ThreeSheets(), "Other");
    QVERIFY(!(window->document() == built));
    QVERIFY(window->OpenFile(path));
    QVERIFY(window->document() == built);
    QCOMPARE(Status(), QString("Page 1 of 3"));

    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    f.resize(f.size() - 3);
    f.close();
    QVERIFY(!window->OpenFile(path));
    QCOMPARE(Status(), "File is Destroyed \"" + path + "\". Input Data Error");
    QVERIFY(window->document() == built);
  }

  // The commands of the layout diagrams page open the window on the calculated sample job.
  void diagramsPageCommandsOpenTheReportWindow() {
    QTemporaryDir folder;
    // The sample job is written into a temporary folder by a separate program, which must exit
    // with 0. The calculation then gets up to 120 s to finish.
    QCOMPARE(QProcess::execute(QString(KELVARA_BIN_DIR) + "/kelvara3-sample-job", {folder.path()}), 0);
    MemorySettingsStore settingsStore;
    ProgramWindows windows(folder.path() + "/", settingsStore);
    windows.main->show();
    QApplication::processEvents();
    windows.main->RunCalculation();
    QTRY_VERIFY_WITH_TIMEOUT(!windows.main->calculation()->Running(), 120000);
    DiagramsPage* page = windows.main->diagramsPage();
    QVERIFY(page->HasDiagrams());
    auto* print = page->findChild<QAction*>("bPrint");
    QVERIFY(print && print->isEnabled());

    // Choosing style 2 is stored in PrintStyle. Triggering bPrint itself later uses that stored
    // style, so it gives the same page count again.
    print->menu()->actions().at(1)->trigger();  // "2 Layout Diagrams per Page"
    ReportWindow& report = *windows.report;
    QVERIFY(report.isVisible());
    QCOMPARE(report.kind(), ReportKind::Diagrams);
    QCOMPARE(windows.main->options().PrintStyle, 2);
    const int pages = report.document().PageCount();
    QVERIFY(pages >= 2);
    QCOMPARE(report.statusLabel()->text(), QString("Page 1 of %1").arg(pages));
    report.close();

    page->findChild<QAction*>("bReport")->trigger();
    // The summary starts in landscape and the labels in portrait.
    QCOMPARE(report.kind(), ReportKind::Summary);
    QVERIFY(report.document().pages.at(0).landscape);
    report.close();

    print->trigger();  // the last chosen style again
    QCOMPARE(report.kind(), ReportKind::Diagrams);
    QCOMPARE(report.document().PageCount(), pages);
    report.close();

    page->findChild<QAction*>("bPrintLabels")->trigger();
    QCOMPARE(report.kind(), ReportKind::Labels);
    QVERIFY(!report.document().pages.at(0).landscape);
    const ReportDocument labels = report.document();
    report.close();
    // The glass unit label commands wait hidden behind the machine commands and build the same.
    auto* glass = page->findChild<QToolButton*>("bGlassLabels");
    auto* glassAction = page->findChild<QAction*>("glassLabels");
    QVERIFY(glass && glassAction && !glassAction->isVisible());
    // The glass label command stays hidden until the machine commands are shown. Once shown, its
    // labels have as many pages as the ordinary labels.
    page->SetMachineCommandsVisible(true);
    QVERIFY(glassAction->isVisible());
    glass->menu()->actions().at(1)->trigger();  // "Print Labels on Glass Units"
    QCOMPARE(report.kind(), ReportKind::Labels);
    QCOMPARE(report.document().PageCount(), labels.PageCount());
    report.close();
    page->findChild<QAction*>("bPrintDistance")->trigger();
    QCOMPARE(report.kind(), ReportKind::Distance);
    QVERIFY(report.document().PageCount() >= 1);
    QCOMPARE(report.statusLabel()->text().left(7), QString("Page 1 "));
    report.close();
  }

  // The Options page's box shows the hidden glass and machine commands, kept per user.
  void machineCommandsFollowTheOptionsBox() {
    QTemporaryDir folder;
    MemorySettingsStore settingsStore;
    {
      ProgramWindows windows(folder.path() + "/", settingsStore);
      auto* glass = windows.main->diagramsPage()->findChild<QAction*>("glassLabels");
      auto* box = windows.main->optionsPage()->findChild<QCheckBox*>("machineCommands");
      QVERIFY(glass && box);
      QVERIFY(!glass->isVisible() && !box->isChecked());
      box->setChecked(true);
      QVERIFY(glass->isVisible());
      QCOMPARE(settingsStore.ReadInteger("ShowMachineCommands"), std::optional<int>(1));
    }
    ProgramWindows again(folder.path() + "/", settingsStore);
    QVERIFY(again.main->diagramsPage()->findChild<QAction*>("glassLabels")->isVisible());
    QVERIFY(again.main->optionsPage()->findChild<QCheckBox*>("machineCommands")->isChecked());
  }

  // "Barcodes on labels": kept per user, and the labels built afterwards carry the bars.
  void labelBarcodesFollowTheOptionsBox() {
    QTemporaryDir folder;
    MemorySettingsStore settingsStore;
    // Bars are counted as black-filled text boxes without text on the first page.
    auto bars = [](const ReportDocument& doc) {
      int n = 0;
      for (const TextBox* t : TextBoxes(doc.pages.at(0))) n += t->fill == kBlack && t->text.empty();
      return n;
    };
    {
      ProgramWindows windows(folder.path() + "/", settingsStore);
      auto* box = windows.main->optionsPage()->findChild<QCheckBox*>("labelBarcodes");
      QVERIFY(box && !box->isChecked());
      QCOMPARE(box->text(), QString("Barcodes on labels (Code 128)"));
      windows.report->Open(ReportKind::Labels, 1, ThreeSheets(), "");
      QCOMPARE(bars(windows.report->document()), 0);
      box->setChecked(true);
      QCOMPARE(settingsStore.ReadInteger("LabelBarcodes"), std::optional<int>(1));
      windows.report->Open(ReportKind::Labels, 1, ThreeSheets(), "");
      // At least 20 bars per label, for the three labels of ThreeSheets.
      QVERIFY(bars(windows.report->document()) >= 3 * 20);  // three labels
      windows.report->close();
    }
    ProgramWindows again(folder.path() + "/", settingsStore);
    QVERIFY(again.main->optionsPage()->findChild<QCheckBox*>("labelBarcodes")->isChecked());
  }

  void exportsAreWritten() {
    // Each format is written under the extension ExtensionOf gives it. Over 100 bytes shows more
    // than an empty file was produced.
    for (ReportFormat f : {ReportFormat::Pdf, ReportFormat::Html, ReportFormat::Rtf, ReportFormat::Xml, ReportFormat::Xlsx}) {
      const QString path = dir.filePath("export." + QString::fromStdString(ExtensionOf(f)));
      QVERIFY(window->ExportTo(f, path));
      QVERIFY(QFile(path).size() > 100);
    }
  }
};

KELVARA_UI_TEST(ReportWindowTest);
#include "report_window_test.moc"
