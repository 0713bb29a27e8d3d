/*
 * Returns a file manager text in Russian, Polish or English from a static table of UTF-8 literals
 * indexed by the text's enum value.
 */
#include "ui/files/file_manager_texts.h"

#include "model/messages.h"

namespace kelvara {

QString FileManagerTextOf(FileManagerText text, int language) {
  struct Texts {
    const char* ru;
    const char* en;
    const char* pl;
  };
  // Rows follow the order of FileManagerText, since its value is the index; a new value needs its
  // row at the same place.
  static const Texts kTexts[] = {
      {"Удалить выделенные файлы/каталоги ?", "Delete selected files / folders ?", "Usun wybrane pliki / foldery ?"},
      {"Ошибка копирования файла", "Copy File Error", "Blad kopiowania pliku"},
      {"Новая папка", "New Folder", "Nowy folder"},
      {"Введите имя папки", "Input folder name", "Wprowadz nazwe katalogu"},
      {"Папка с таким именем уже существует", "Folder with such name already exists", "Taki folder juz istnieje"},
      {"Имя файла/каталога (Родительский каталог: ", "Name file/folder (Parent catalog: ",
       "Nazwa pliku / folderu (katalog nadrzędny: "},
      {"Файл уже находится в этой папке", "The file is already in this folder", "Plik jest już w tym folderze"},
      {"Не удалось удалить", "Could not delete", "Nie udało się usunąć"},
  };
  const Texts& t = kTexts[static_cast<int>(text)];
  // kRussian picks the first column, kPolish the third, and any other language the English one.
  return QString::fromUtf8(language == kRussian ? t.ru : language == kPolish ? t.pl : t.en);
}

}  // namespace kelvara
