#pragma once
// What an import into the job tables did.
#include <string>

namespace kelvara {

struct ImportResult {
  bool ok = false;
  int sheetsAdded = 0;  // rows appended to rxM
  int partsAdded = 0;   // rows appended to rxD
  std::string error;    // a text import's line check message; file messages go to the status only
  int errorLine = 0;    // the line (text) or record (previous generation) in error, from 1
};

}  // namespace kelvara
