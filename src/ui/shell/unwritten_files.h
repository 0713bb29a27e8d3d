#pragma once
// The question shown when the program ends and some data files could not be written.
#include <QString>
#include <string>
#include <vector>

namespace kelvara {

// In the interface language (1 Russian, 2 English, 3 Polish); "Yes" closes anyway.
QString UnwrittenFilesQuestion(int language, const std::vector<std::string>& files);

}  // namespace kelvara
