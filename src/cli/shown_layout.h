#pragma once
// The arguments "LAYOUT.sl3 -o OUT [--data-dir DIR] [flags]" of the machine output commands, and
// the saved layout opened as the program shows it: with the program folder's materials and
// options, the saw widths it was saved with and its cut lines built.
#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/command_registry.h"
#include "cli/folder_args.h"
#include "io/file_messages.h"
#include "io/layout_file.h"
#include "layout/cut_lines.h"
#include "model/data_files_session.h"

namespace kelvara::cli {

struct MachineArgs {
  std::string layout, output, dataDir;
  std::vector<std::string> flags;  // the flags given, of those allowed
  bool Has(const std::string& flag) const { return std::find(flags.begin(), flags.end(), flag) != flags.end(); }
};

// False after a one-line message to `err`.
inline bool ParseMachineArgs(const Args& args, const std::string& command, const std::vector<std::string>& allowed,
                             MachineArgs& out, std::ostream& err) {
  auto fail = [&](const std::string& what) {
    err << "kelvara3-cli " << command << ": " << what << "\n";
    return false;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-o" || a == "--data-dir") {
      if (i + 1 >= args.size() || args[i + 1].empty()) return fail(a + " needs a value");
      (a == "-o" ? out.output : out.dataDir) = args[++i];
    } else if (std::find(allowed.begin(), allowed.end(), a) != allowed.end()) {
      out.flags.push_back(a);
    } else if (a.rfind("-", 0) == 0 || !out.layout.empty()) {
      return fail("unknown argument '" + a + "'");
    } else {
      out.layout = a;
    }
  }
  if (out.layout.empty()) return fail("no LAYOUT.sl3 given");
  if (out.output.empty()) return fail("-o is required");
  if (out.dataDir.empty()) out.dataDir = DefaultProgramFolder();
  std::error_code ec;
  if (!std::filesystem::is_directory(out.dataDir, ec)) return fail("no program folder '" + out.dataDir + "'");
  return true;
}

struct ShownLayout {
  explicit ShownLayout(const std::string& folder) : session(folder, settings) {}
  MemorySettingsStore settings;
  FolderSession session;
  LayoutFileData file;
  std::vector<std::string> materialNames;  // by material number
  const Options& options() const { return session.options; }
  const LayoutSlot& slot() const { return file.slot; }
};

// Null after the file message ("File not Found …", "File is Destroyed …") on `err`.
inline std::unique_ptr<ShownLayout> OpenShownLayout(const MachineArgs& a, std::ostream& err) {
  auto shown = std::make_unique<ShownLayout>(a.dataDir);
  shown->session.Load();
  const int materials = shown->session.tables.MaterialCount();
  const LayoutReadStatus status = ReadLayoutFile(a.layout, materials, shown->file);
  if (status != LayoutReadStatus::Ok) {
    const MessageTable& m = shown->session.messages;
    err << (status == LayoutReadStatus::NotFound ? FileNotFoundText(m, a.layout) : FileDestroyedText(m, a.layout))
        << "\n";
    return nullptr;
  }
  for (int i = 0; i < materials; ++i) shown->materialNames.push_back(shown->session.tables.MaterialName(i));
  const auto sawWidths = OpenedSawWidths(shown->file.RecordedSawWidth, ReadSawWidths(SawWidthFileName(a.layout)),
                                         materials);
  BuildCutLines(shown->file.slot, sawWidths, shown->session.options.PartsLocation);
  return shown;
}

}  // namespace kelvara::cli
