#pragma once
// The system clipboard of the table commands: the text of the rows as code page 1251 text and as
// UTF-8 plain text, and the outline buffer of AutoCAD parts beside it under a private type, so a
// second running copy of the program gets the outlines as well. The buffer itself lives as long
// as the program runs.
#include <QString>
#include <string>
#include <vector>

#include "io/clipboard_text.h"

namespace kelvara {

inline constexpr const char* kCp1251TextMime = "text/plain;charset=windows-1251";
inline constexpr const char* kOutlinesMime = "application/x-kelvara3-outlines";

// Puts the copied rows on the clipboard; a parts full copy also replaces the outline buffer.
void PutOnClipboard(const ClipboardCopy& copy, ClipboardFormat format);
// The clipboard's text as UTF-8 ("" when it holds none): its plain text, else its code page
// 1251 text.
std::string ClipboardTextNow();
bool ClipboardHasText();
// The outline buffer: the clipboard's own when it carries one, else the program's.
std::vector<ShapeRecord> OutlineBufferNow();

}  // namespace kelvara
