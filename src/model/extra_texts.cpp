#include "model/extra_texts.h"

#include <array>

#include "model/messages.h"

namespace kelvara {
namespace {

struct Texts {
  std::string_view ru, en, pl;
};

constexpr std::array<Texts, static_cast<int>(ExtraText::kCount)> kTexts = {{
    {"Максимальный", "Maximum", "Maksymalny"},
    {"Показывать команды для стекла и станков", "Show glass and machine commands",
     "Pokazuj polecenia dla szkła i maszyn"},
    {"Время расчёта, с", "Time limit, s", "Limit czasu, s"},
}};

}  // namespace

std::string_view ExtraTextOf(ExtraText text, int language) {
  const int i = static_cast<int>(text);
  if (i < 0 || i >= static_cast<int>(kTexts.size())) return {};
  const Texts& t = kTexts[i];
  return language == kRussian ? t.ru : language == kPolish ? t.pl : t.en;
}

}  // namespace kelvara
