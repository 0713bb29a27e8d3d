// "cnc LAYOUT.sl3 -o PREFIX [--g09] [--m02]": the saw program files of a saved layout, one per
// sheet with its own layout, named PREFIX00.iso, PREFIX01.iso, …
#include "cli/shown_layout.h"
#include "io/cnc_file.h"

namespace kelvara::cli {
namespace {

int Cnc(const Args& args, std::ostream& out, std::ostream& err) {
  MachineArgs a;
  if (!ParseMachineArgs(args, "cnc", {"--g09", "--m02"}, a, err)) return 2;
  const auto shown = OpenShownLayout(a, err);
  if (!shown) return 2;
  if (CncSheets(shown->slot()).empty()) {
    err << "kelvara3-cli cnc: the layout has no laid-out sheet\n";
    return 1;
  }
  const MachineFilesResult r =
      WriteCncFiles(a.output, shown->slot(), shown->options().IndentValue, {a.Has("--g09"), a.Has("--m02")});
  for (const std::string& name : r.written) out << name << "\n";
  if (!r.ok()) {
    err << "kelvara3-cli cnc: cannot write '" << r.failed << "'\n";
    return 2;
  }
  return 0;
}

const RegisterCommand kRegister("cnc", "cnc LAYOUT.sl3 -o PREFIX [--g09] [--m02] [--data-dir DIR]", Cnc);

}  // namespace
}  // namespace kelvara::cli
