// "report LAYOUT.sl3 --kind KIND [--style 1|2|3] -o OUT": builds the layout diagrams, the
// summary or the labels (with --barcodes, a Code 128 symbol on each) of a saved layout, the
// storehouse list of a material or the distance frame list of the folder's glass units, without
// a window, and writes it as PDF, PNG pages, a prepared report or an export, by the extension of
// OUT.
#include <QDate>
#include <QGuiApplication>
#include <filesystem>
#include <memory>

#include "cli/command_registry.h"
#include "cli/folder_args.h"
#include "core/number_text.h"
#include "io/layout_file.h"
#include "layout/cut_lines.h"
#include "model/data_files_session.h"
#include "model/settings_store.h"
#include "report/report_builder.h"
#include "report/report_output.h"
#include "report/report_session.h"
#include "report/storehouse_list.h"

namespace kelvara::cli {
namespace {

// One list of kinds, reused in both the --kind error and the "required" message.
constexpr const char* kKinds = "diagrams|summary|labels|storehouse|distance";
constexpr const char* kUsage =
    "report LAYOUT.sl3 --kind diagrams|summary|labels|storehouse|distance [--style 1|2|3] [--material N] "
    "[--cut-lines] [--barcodes] [--zoom Z] -o OUT.pdf|.png|.html|.rtf|.xml|.xlsx|.fr3 [--data-dir DIR]";

// The report command line after parsing. `kindGiven` makes --kind required, because `kind` already
// has a default value.
struct ReportArgs {
  std::string layout, output, dataDir;
  ReportKind kind = ReportKind::Diagrams;
  bool kindGiven = false;
  int style = 0;  // 0: the options' print style
  int material = 0;  // of the storehouse list
  bool cutLines = false;
  bool barcodes = false;  // on the labels
  // The scale passed to WriteReportOutput. Parse limits it to 0.25–8.
  double zoom = 2;
};

// Each argument is a flag, the one LAYOUT, or an option that takes the next word as its value.
// After the loop, LAYOUT, --kind and an OUT with a known extension are required, and the program
// folder must exist.
bool Parse(const Args& args, ReportArgs& a, std::ostream& err) {
  auto fail = [&](const std::string& what) {
    err << "kelvara3-cli report: " << what << "\n";
    return false;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--cut-lines" || arg == "--barcodes") {
      (arg == "--cut-lines" ? a.cutLines : a.barcodes) = true;
      continue;
    }
    if (arg.rfind("-", 0) != 0) {
      // Only one positional argument is allowed.
      if (!a.layout.empty()) return fail("more than one LAYOUT given");
      a.layout = arg;
      continue;
    }
    if (arg != "-o" && arg != "--kind" && arg != "--style" && arg != "--data-dir" && arg != "--zoom" &&
        arg != "--material")
      return fail("unknown argument '" + arg + "'");
    if (i + 1 >= args.size()) return fail(arg + " needs a value");
    const std::string& v = args[++i];
    if (arg == "-o") {
      a.output = v;
    } else if (arg == "--data-dir") {
      a.dataDir = v;
    } else if (arg == "--kind") {
      if (v == "diagrams") a.kind = ReportKind::Diagrams;
      else if (v == "summary") a.kind = ReportKind::Summary;
      else if (v == "labels") a.kind = ReportKind::Labels;
      else if (v == "storehouse") a.kind = ReportKind::Storehouse;
      else if (v == "distance") a.kind = ReportKind::Distance;
      else return fail("--kind takes " + std::string(kKinds));
      a.kindGiven = true;
    } else if (arg == "--style") {
      const auto n = ParseInteger(v);
      if (!n || *n < 1 || *n > 3) return fail("--style takes 1, 2 or 3");
      a.style = static_cast<int>(*n);
    } else if (arg == "--material") {
      const auto n = ParseInteger(v);
      // Only the lower bound is checked here. Report compares the number with the folder's
      // material count once the tables are loaded.
      if (!n || *n < 0) return fail("--material takes a material number from 0");
      a.material = static_cast<int>(*n);
    } else {
      const auto z = ParseNumber(v);
      if (!z || *z < 0.25 || *z > 8) return fail("--zoom takes a number from 0.25 to 8");
      a.zoom = *z;
    }
  }
  if (a.layout.empty()) return fail("no LAYOUT given");
  if (!a.kindGiven) return fail("--kind " + std::string(kKinds) + " is required");
  if (a.output.empty()) return fail("-o OUT is required");
  // The extension of OUT picks the output format. An unknown extension fails here, before anything
  // is loaded.
  if (!ReportFormatOf(a.output)) return fail("OUT must end in .pdf, .png, .html, .rtf, .xml, .xlsx or .fr3");
  if (a.dataDir.empty()) a.dataDir = DefaultProgramFolder();
  std::error_code ec;
  if (!std::filesystem::is_directory(a.dataDir, ec)) return fail("no program folder '" + a.dataDir + "'");
  return true;
}

int Report(const Args& args, std::ostream& out, std::ostream& err) {
  ReportArgs a;
  if (!Parse(args, a, err)) return 2;

  MemorySettingsStore settings;
  FolderSession session(a.dataDir, settings);
  session.Load();
  const int materials = session.tables.MaterialCount();
  LayoutFileData data;
  std::string reason;
  const LayoutReadStatus status = ReadLayoutFile(a.layout, materials, data, &reason);
  if (status != LayoutReadStatus::Ok) {
    // The folder's message table gives the text, which is chosen by whether the file was missing
    // or unreadable.
    err << session.messages.Msg(status == LayoutReadStatus::NotFound ? Message::FileNotFound : Message::FileIsDestroyed)
        << " \"" << a.layout << "\". " << session.messages.Msg(Message::InputDataError) << "\n";
    return 2;
  }

  // Text is measured and painted through Qt's font system, offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // QGuiApplication keeps references to argc and argv, so both must outlive `app`.
  int argc = 1;
  char name[] = "kelvara3-cli";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);

  if (a.kind == ReportKind::Storehouse) {
    // For example, with 4 materials, --material 4 is rejected here.
    if (a.material >= materials) {
      err << "kelvara3-cli report: no material " << a.material << "\n";
      return 2;
    }
    // Limits the storehouse records to the chosen material before StorehouseListOf reads them.
    session.tables.storehouseMaterial = a.material;
    session.tables.FilterStorehouse(true);
  }

  ReportInput in;
  in.slot = &data.slot;
  // Saw widths come from the width recorded in the layout and the saw width file beside LAYOUT.
  in.materialKW = OpenedSawWidths(data.RecordedSawWidth, ReadSawWidths(SawWidthFileName(a.layout)), materials);
  for (int m = 0; m < materials; ++m) in.materialNames.push_back(session.tables.MaterialName(m));
  in.options = session.options;
  in.showCutLines = a.cutLines;
  in.labelBarcodes = a.barcodes;
  in.shapeList = data.slot.ShapeLists;
  in.distance = DistanceInputOf(session.tables);
  in.distance.today = QDate::currentDate().toString("dd.MM.yyyy").toStdString();
  // Builds the cut lines into data.slot, which in.slot points to, so the report sees them.
  BuildCutLines(data.slot, in.materialKW, in.options.PartsLocation);

  ReportDocument doc;
  ReportFramework f(doc, session.messages);
  ApplyPrintOptions(f, in.options);
  f.kind = a.kind;
  // Kinds other than diagrams always print in style 1. Diagrams use --style when it is given, and
  // otherwise the style ApplyPrintOptions took from the options. For example, labels with --style
  // 3 still print in style 1.
  f.printStyle = a.kind != ReportKind::Diagrams ? 1 : a.style ? a.style : f.printStyle;
  f.headline = data.headline;
  f.printedAt = PrintedAtNow();
  // The storehouse list is built on its own and does not use the ReportInput.
  if (a.kind == ReportKind::Storehouse)
    BuildStorehouseList(doc, session.messages, f.printedAt,
                        StorehouseListOf(session.tables.rxMat, session.tables.MaterialName(a.material)));
  else
    BuildReport(f, in);

  std::vector<std::string> written;
  std::string error;
  // `written` collects every file produced, which may be several, such as one per PNG page.
  if (!WriteReportOutput(doc, a.output, a.zoom, written, error)) {
    err << "kelvara3-cli report: " << error << "\n";
    return 2;
  }
  out << "pages " << doc.PageCount() << "\n";
  for (const std::string& w : written) out << "wrote " << w << "\n";
  return 0;
}

const RegisterCommand kRegister("report", kUsage, Report);

}  // namespace
}  // namespace kelvara::cli
