#pragma once
// The question shown when the program ends and some data files could not be written.
#include <QString>
#include <string>
#include <vector>

namespace kelvara {

// In the interface language (1 Russian, 2 English, 3 Polish): which files could not be written,
// and the question at the end of the program, whose "Yes" closes anyway.
QString UnwrittenFilesText(int language, const std::vector<std::string>& files);
QString UnwrittenFilesQuestion(int language, const std::vector<std::string>& files);

}  // namespace kelvara
