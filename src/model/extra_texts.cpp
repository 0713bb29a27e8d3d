#include "model/extra_texts.h"

#include <iterator>

#include "model/messages.h"

namespace kelvara {
namespace {

struct Texts {
  std::string_view ru, en, pl;
};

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
};
static_assert(std::size(kTexts) == static_cast<std::size_t>(ExtraText::kCount), "one row per ExtraText");

}  // namespace

std::string_view ExtraTextOf(ExtraText text, int language) {
  const auto i = static_cast<std::size_t>(text);
  if (i >= std::size(kTexts)) return {};
  const Texts& t = kTexts[i];
  return language == kRussian ? t.ru : language == kPolish ? t.pl : t.en;
}

}  // namespace kelvara
