/*
 * Helpers over prepared pages: picking out a page's text boxes, and reducing a box's text to plain
 * text by stripping tags and decoding four entities.
 */
#include "report/report_document.h"

namespace kelvara {

std::vector<const TextBox*> TextBoxes(const ReportPage& page) {
  std::vector<const TextBox*> out;
  // Lines and pictures are skipped, and the pointers keep the page's drawing order.
  for (const ReportObject& o : page.objects)
    if (const auto* t = std::get_if<TextBox>(&o)) out.push_back(t);
  return out;
}

std::string PlainText(const TextBox& box) {
  // Text not marked as HTML is returned unchanged, so any '<' or '&' in it stays literal.
  if (!box.html) return box.text;
  std::string out;
  const std::string& s = box.text;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '<') {
      const std::size_t end = s.find('>', i);
      // A '<' with no closing '>' is not a tag, so the rest of the text is copied as it stands.
      if (end == std::string::npos) {
        out.append(s, i, std::string::npos);
        break;
      }
      // Only tags starting with "<br" produce output, a newline; every other tag vanishes. For
      // example, "a<b>x</b><br/>y" gives "a", "x", a newline, then "y".
      if (s.compare(i, 3, "<br") == 0) out += '\n';
      i = end;
    } else if (s[i] == '&') {
      static const std::pair<const char*, const char*> kEntities[] = {
          {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}, {"&nbsp;", " "}};
      bool done = false;
      for (const auto& [entity, text] : kEntities) {
        const std::string e(entity);
        if (s.compare(i, e.size(), e) == 0) {
          out += text;
          // Skips the rest of the entity; the loop's own increment moves past its last character.
          i += e.size() - 1;
          done = true;
          break;
        }
      }
      // An unknown entity such as "&quot;" keeps its '&', and the characters after it are copied
      // on later passes.
      if (!done) out += '&';
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace kelvara
