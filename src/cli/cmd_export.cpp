// "export LAYOUT.sl3 -o FILE.cex [--csv]": the export file of a saved layout, or with --csv the
// layout as CSV.
#include "cli/shown_layout.h"
#include "io/cnc_file.h"
#include "io/export_file.h"
#include "io/layout_csv.h"

namespace kelvara::cli {
namespace {

// Exits with 1 when no sheet is laid out. Exits with 2 on argument, read or write failure. On
// success it prints the output path.
int Export(const Args& args, std::ostream& out, std::ostream& err) {
  MachineArgs a;
  if (!ParseMachineArgs(args, "export", {"--csv"}, a, err)) return 2;
  const auto shown = OpenShownLayout(a, err);
  if (!shown) return 2;
  if (CncSheets(shown->slot()).empty()) {
    err << "kelvara3-cli export: the layout has no laid-out sheet\n";
    return 1;
  }
  const Options& o = shown->options();
  // The export file takes its linear factor and decimals from the program folder's options. The
  // CSV uses only the layout and the material names.
  const bool written = a.Has("--csv")
                           ? WriteLayoutCsv(a.output, shown->slot(), shown->materialNames)
                           : WriteExportFile(a.output, shown->slot(), shown->materialNames,
                                             {o.PartsLinearFactor, o.PartsLinearDecimals});
  if (!written) {
    err << "kelvara3-cli export: cannot write '" << a.output << "'\n";
    return 2;
  }
  out << a.output << "\n";
  return 0;
}

const RegisterCommand kRegister("export", "export LAYOUT.sl3 -o FILE.cex [--csv] [--data-dir DIR]", Export);

}  // namespace
}  // namespace kelvara::cli
