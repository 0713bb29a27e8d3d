/*
 * Holds the extra interface texts in Russian, English and Polish, one row per ExtraText value in
 * enumeration order, and returns the text for a language. ExtraTextWith fills the placeholders %1
 * and %2 of a text with two given strings. The static_assert ties the table's length to
 * ExtraText::kCount, so a new enumerator without a row, or a row without an enumerator, fails to
 * compile.
 */
#include "model/extra_texts.h"

#include <iterator>

#include "model/messages.h"

namespace kelvara {
namespace {

// The views refer to string literals with static storage, so the views that ExtraTextOf returns
// stay valid for the whole run.
struct Texts {
  std::string_view ru, en, pl;
};

// The row index is the ExtraText value, so the rows must stay in enumerator order. Several rows
// repeat the English text in the Polish column, so those texts appear in English under Polish.
constexpr Texts kTexts[] = {
    {"Максимальный", "Maximum", "Maksymalny"},
    {"Показывать команды для стекла и станков", "Show glass and machine commands",
     "Pokazuj polecenia dla szkła i maszyn"},
    {"Удалить выделенные файлы/каталоги ?", "Delete selected files / folders ?", "Usun wybrane pliki / foldery ?"},
    {"Ошибка копирования файла", "Copy File Error", "Blad kopiowania pliku"},
    {"Новая папка", "New Folder", "Nowy folder"},
    {"Введите имя папки", "Input folder name", "Wprowadz nazwe katalogu"},
    {"Папка с таким именем уже существует", "Folder with such name already exists", "Taki folder juz istnieje"},
    {"Имя файла/каталога (Родительский каталог: ", "Name file/folder (Parent catalog: ", "Nazwa pliku / folderu (katalog nadrzędny: "},
    {"Файл уже находится в этой папке", "The file is already in this folder", "Plik jest już w tym folderze"},
    {"Не удалось удалить", "Could not delete", "Nie udało się usunąć"},
    {"Формирование файлов для автомата раскроя", "Output file", "Output file"},
    {"Формирование файла экспорта", "Create Export File", "Create Export File"},
    {"Файл", "File", "File"},
    {"Файлы", "Files", "Files"},
    {"… и ещё %1", "… and %1 more", "… and %1 more"},
    {"успешно сформирован", "is successfully create", "is successfully create"},
    {"успешно сформированы", "are successfully create", "are successfully create"},
    {"Файл экспорта\n%1\nуспешно сформирован", "Export File\n%1\nis successfully create", "Export File\n%1\nis successfully create"},
    {"Не удалось записать файл \"%1\".", "The file \"%1\" could not be written.", "Nie udało się zapisać pliku \"%1\"."},
    {"Раскрой в CSV", "Layout as CSV", "Rozkrój jako CSV"},
    {"Сохранить раскрой в CSV", "Save Layout as CSV", "Zapisz rozkrój jako CSV"},
    {"Раскрой сохранён в CSV: \"%1\"", "Layout saved as CSV: \"%1\"", "Rozkrój zapisany jako CSV: \"%1\""},
    {"Редактирование", "Editing", "Edycja"},
    {"Копировать в буфер обмена (Lite)", "Copy to Clipboard (Lite)", "Kopiuj do schowka (lite)"},
    {"Добавить из буфера обмена (Lite)", "Add from Clipboard (Lite)", "Dodaj ze schowka (lite)"},
    {"Неразмещенные", "Unplaced", "Nieumieszczone"},
    {"Листы/Остат.", "List/Rest", "Lista/Pozostalo"},
    {"Стоимость", "Cost", "Koszt"},
    {"строка", "line", "wiersz"},
    {"Штрихкоды на этикетках (Code 128)", "Barcodes on labels (Code 128)", "Kody kreskowe na etykietach (Code 128)"},
    {"В таблице больше 65535 строк: раскрой нумерует не более 65535 строк листов и деталей",
     "The table has more than 65535 rows: a layout numbers at most 65535 sheet rows and part rows",
     "Tabela ma więcej niż 65535 wierszy: rozkrój numeruje najwyżej 65535 wierszy arkuszy i elementów"},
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
    {"Время расчёта, с", "Time limit, s", "Limit czasu, s"},
};
// This checks only the count: a row moved out of order still compiles and then shows the wrong
// text.
static_assert(std::size(kTexts) == static_cast<std::size_t>(ExtraText::kCount), "one row per ExtraText");

}  // namespace

std::string_view ExtraTextOf(ExtraText text, int language) {
  const auto i = static_cast<std::size_t>(text);
  // A value outside the table, such as one cast from an int, gives an empty view.
  if (i >= std::size(kTexts)) return {};
  const Texts& t = kTexts[i];
  // Any language number other than kRussian or kPolish, including an unknown one, gets English.
  return language == kRussian ? t.ru : language == kPolish ? t.pl : t.en;
}

// Works in a single pass, so substituted text is not scanned again: a "%2" inside first stays
// literal. Any other "%", such as "%3" or a final "%", is copied as it is. For example, "The
// damaged file %1 is kept as %2" with "\"a\"" and "\"b\"" gives: The damaged file "a" is kept as
// "b".
std::string ExtraTextWith(ExtraText text, int language, std::string_view first, std::string_view second) {
  const std::string_view pattern = ExtraTextOf(text, language);
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
      // The pre-increment moves past the digit, so only the substituted text reaches the output.
      out += pattern[++i] == '1' ? first : second;
      continue;
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace kelvara
