#pragma once
// The marks of part rows: one or two capitals that the saw program writes as letters on a part.
#include <array>
#include <string>
#include <string_view>

#include "model/table.h"

namespace kelvara {

// The 25 capitals a mark is made of, in mark order (UTF-8).
inline constexpr std::array<std::string_view, 25> kMarkAlphabet = {
    "А", "Б", "В", "Г", "Д", "Е", "Ж", "З", "И", "К", "Л", "М", "Н",
    "О", "П", "Р", "С", "Т", "У", "Ф", "Х", "Ч", "Ш", "Ю", "Я"};

// The mark of the row at 0-based position `row`: rows 0..24 the single letters, rows 25..649
// the pairs АА, АБ, … ЯЯ (first letter changing slowest), every later row "".
std::string PartMark(int row);

// "Mark Parts": NoteG of every visible row of the parts table, from the first row, gets its
// mark; the grids follow once at the end.
void MarkParts(Table& rxD);

}  // namespace kelvara
