// libFuzzer entry points over the program's readers, one executable per kind of file
// (KELVARA_FUZZ_KIND): the layout file, the text import, the previous-generation import, the
// project file and the job data file. Built with -DKELVARA_FUZZ=ON and clang.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/byte_record.h"
#include "engine/layout_model.h"
#include "io/layout_file.h"
#include "io/previous_generation_import.h"
#include "io/project_file.h"
#include "io/text_import.h"
#include "model/data_files.h"
#include "model/data_files_session.h"
#include "model/set_aside_rows.h"
#include "model/settings_store.h"

namespace {

namespace fs = std::filesystem;
using namespace kelvara;

// A program folder of this process with the built-in material list, loaded once.
struct Folder {
  Folder() : path(fs::temp_directory_path() / ("kelvara-libfuzzer-" + std::to_string(getpid()))) {
    fs::create_directories(path);
    session = std::make_unique<FolderSession>(path.string() + "/", settings);
    session->Load();
  }
  std::string Write(const std::string& name, const std::uint8_t* data, std::size_t size) const {
    const std::string file = (path / name).string();
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
    return file;
  }
  fs::path path;
  MemorySettingsStore settings;
  std::unique_ptr<FolderSession> session;
};

Folder& TheFolder() {
  static Folder folder;
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Bytes bytes(data, data + size);
  Folder& f = TheFolder();
  JobTables& tables = f.session->tables;
  tables.rxM.Clear();
  tables.rxD.Clear();
  f.session->ui.statuses.clear();
  f.session->ui.boxes.clear();
#if KELVARA_FUZZ_KIND == 1
  LayoutFileData out;
  DecodeLayout(bytes, tables.MaterialCount(), out);
#elif KELVARA_FUZZ_KIND == 2
  ApplyTextImport(ParseTextImport(bytes), tables);
#elif KELVARA_FUZZ_KIND == 3
  ApplyPreviousGenerationImport(bytes, tables);
#elif KELVARA_FUZZ_KIND == 4
  std::vector<ShapeRecord> shapes;
  AddProject(f.Write("p.spc", data, size), tables, shapes);
#elif KELVARA_FUZZ_KIND == 5
  f.Write(std::string(kJobFileName), data, size);
  f.session->files.LoadJob();
  fs::remove(f.path / (std::string(kJobSetAsideName) + ".tc3"));  // rows of unknown materials
#else
#error "KELVARA_FUZZ_KIND: 1 layout, 2 text, 3 previous generation, 4 project, 5 job data file"
#endif
  return 0;
}
