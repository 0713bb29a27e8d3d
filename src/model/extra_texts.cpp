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
    {"Повреждённый файл %1 сохранён как %2", "The damaged file %1 is kept as %2",
     "Uszkodzony plik %1 zachowano jako %2"},
    {"Прерванное в прошлый раз сохранение завершено: все файлы данных новые",
     "The save stopped last time has been completed: all data files are new",
     "Przerwany ostatnio zapis został dokończony: wszystkie pliki danych są nowe"},
    {"Прерванное в прошлый раз сохранение не удалось завершить: файлы данных могут быть частью старыми",
     "The save stopped last time could not be completed: some data files may be old",
     "Nie udało się dokończyć przerwanego ostatnio zapisu: część plików danych może być stara"},
    {"Не удалось записать файл %1. Прежние файлы не изменены", "Could not write the file %1. The files as they were are kept",
     "Nie udało się zapisać pliku %1. Poprzednie pliki pozostały bez zmian"},
    {"Не удалось записать файлы:", "These files could not be written:", "Nie udało się zapisać plików:"},
    {"Изменения в них будут потеряны. Закрыть программу?", "Their changes will be lost. Close the program?",
     "Zmiany w nich zostaną utracone. Zamknąć program?"},
}};

}  // namespace

std::string_view ExtraTextOf(ExtraText text, int language) {
  const int i = static_cast<int>(text);
  if (i < 0 || i >= static_cast<int>(kTexts.size())) return {};
  const Texts& t = kTexts[i];
  return language == kRussian ? t.ru : language == kPolish ? t.pl : t.en;
}

std::string ExtraTextWith(ExtraText text, int language, std::string_view first, std::string_view second) {
  const std::string_view pattern = ExtraTextOf(text, language);
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
      out += pattern[++i] == '1' ? first : second;
      continue;
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace kelvara
