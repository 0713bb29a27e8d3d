#pragma once
// The texts beyond the message table as QString.
#include <QString>

#include "model/extra_texts.h"

namespace kelvara {

inline QString ExtraQText(ExtraText text, int language) {
  const std::string_view s = ExtraTextOf(text, language);
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace kelvara
