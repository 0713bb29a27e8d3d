/*
 * Maps a 0-based row position to its mark, and writes every parts row's mark into NoteG, posting
 * any pending edit first.
 */
#include "model/part_marks.h"

namespace kelvara {

std::string PartMark(int row) {
  constexpr int n = static_cast<int>(kMarkAlphabet.size());
  if (row < 0) return {};
  if (row < n) return std::string(kMarkAlphabet[static_cast<std::size_t>(row)]);
  // Row 26 becomes 1 here, which gives "АБ".
  row -= n;
  if (row >= n * n) return {};
  return std::string(kMarkAlphabet[static_cast<std::size_t>(row / n)]) +
         std::string(kMarkAlphabet[static_cast<std::size_t>(row % n)]);
}

void MarkParts(Table& rxD) {
  if (rxD.state() != TableState::Browse) rxD.Post();
  rxD.DisableControls();
  for (int row = 0; row < rxD.Count(); ++row) rxD.SetAt(row, "NoteG", PartMark(row));
  rxD.EnableControls();
}

}  // namespace kelvara
