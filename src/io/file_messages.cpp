/*
 * Builds the status texts of file commands from the message table, and lower-cases UTF-8 text.
 * FileText joins a message, the quoted name and the input-data-error message. Utf8Lower decodes
 * each UTF-8 sequence, maps its code point through LowerCodePoint and re-encodes it with
 * AppendUtf8. Bytes that do not form a well-formed sequence are copied unchanged.
 */
#include "io/file_messages.h"

#include "model/extra_texts.h"

namespace kelvara {
namespace {

std::string FileText(const MessageTable& messages, Message what, const std::string& name) {
  return messages.Msg(what) + " " + Quoted(name) + ". " + messages.Msg(Message::InputDataError);
}

}  // namespace

std::string FileNotWrittenText(const MessageTable& messages, const std::string& name) {
  return ExtraTextWith(ExtraText::FileNotWrittenOldKept, messages.language(), Quoted(name));
}

namespace {

char32_t LowerCodePoint(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  // Latin-1 capitals 0xC0 to 0xDE lie 32 below their small letters; 0xD7 is the multiplication
  // sign, which has no case.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  // Cyrillic 0x400 to 0x40F have their small letters at 0x450 to 0x45F, 80 higher.
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  // In these Latin Extended-A ranges a capital sits at an even code point and its small letter
  // follows it: 0x100 becomes 0x101, and 0x101 stays.
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c % 2 == 0) ? c + 1 : c;
  // Here the capital is odd instead: 0x139 becomes 0x13A.
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
  return c;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

std::string FileNotFoundText(const MessageTable& messages, const std::string& name) {
  return FileText(messages, Message::FileNotFound, name);
}

std::string FileDestroyedText(const MessageTable& messages, const std::string& name) {
  return FileText(messages, Message::FileIsDestroyed, name);
}

std::string Utf8Lower(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    // extra is the number of continuation bytes the lead byte announces: 110xxxxx gives 1,
    // 1110xxxx gives 2 and 11110xxx gives 3. A stray continuation byte or any other value gives
    // -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    // A sequence that would run past the end of the text is also copied byte by byte.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {  // not UTF-8: kept
      out += text[i++];
      continue;
    }
    // The lead byte keeps only its payload bits, because 0x3F >> extra masks 5, 4 or 3 bits; for
    // example 0xD0 with extra 1 gives 0x10.
    char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cb = static_cast<unsigned char>(text[i + k]);
      if ((cb & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      c = (c << 6) | (cb & 0x3F);
    }
    if (!valid) {
      // Only the lead byte is copied, and the next pass examines the following byte afresh.
      out += text[i++];
      continue;
    }
    AppendUtf8(out, LowerCodePoint(c));
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace kelvara
