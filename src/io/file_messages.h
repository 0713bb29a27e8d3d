#pragma once
// The status texts of file commands, built from the message table.
#include <string>

#include "model/messages.h"

namespace kelvara {

// "File not Found "name". Input Data Error"
std::string FileNotFoundText(const MessageTable& messages, const std::string& name);
// "File is Destroyed "name". Input Data Error"
std::string FileDestroyedText(const MessageTable& messages, const std::string& name);
// A save that could not write "name": the files that were there are kept as they were.
std::string FileNotWrittenText(const MessageTable& messages, const std::string& name);
// "name" between double quotation marks.
std::string Quoted(const std::string& name);
// Lower case of a UTF-8 text: ASCII, Latin-1, Latin Extended-A and Cyrillic letters.
std::string Utf8Lower(const std::string& text);

}  // namespace kelvara
