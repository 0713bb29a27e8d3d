/*
 * Fills the notes table and the band-type table with five numbered sample rows each, such as "Note
 * 1" to "Note 5" in the current message language. It then gives every part row a random band on
 * each of its four sides and a random numbered note. The side items are read after rxT is
 * refilled, so the bands drawn are the new sample names. All three tables end on their first row.
 */
#include "model/first_run_lists.h"

#include <algorithm>
#include <array>
#include <string>

#include "model/messages.h"

namespace kelvara {
namespace {

// Rows written to each of the notes and band-type tables.
constexpr int kSampleRows = 5;
// Of the side box ("-" then the bands) the first five items are drawn.
constexpr int kDrawnSideItems = 5;

void FillNumbered(Table& t, const char* field, const std::string& name) {
  t.Clear();
  for (int i = 1; i <= kSampleRows; ++i) {
    t.Append();
    t.Set(field, name + " " + std::to_string(i));
    t.Post();
  }
}

}  // namespace

void RewriteSampleLists(JobTables& tables, int language, std::mt19937& random) {
  FillNumbered(tables.rxN, "NameN", tables.messages.Msg(Message::Notes));
  FillNumbered(tables.rxT, "NameE", tables.messages.Msg(Message::BandType));

  const std::vector<std::string> items = tables.SideBandItems();
  // The side items are "-" followed by the sample bands, so with five bands `drawn` is 5: "-" or
  // one of the first four bands. The list always holds "-", so `drawn` is at least 1 and the
  // distribution is never empty.
  const int drawn = std::min<int>(kDrawnSideItems, static_cast<int>(items.size()));
  std::uniform_int_distribution<int> side(0, drawn - 1);
  const bool russian = language == kRussian;
  // Notes are numbered 1 to 7 in Russian and 1 to 6 otherwise.
  std::uniform_int_distribution<int> note(1, russian ? 7 : 6);
  const std::string notePrefix = russian ? "Примечание " : "Note ";
  constexpr std::array<std::pair<const char*, const char*>, 4> kSides{
      {{"NameEL", "EL"}, {"NameET", "ET"}, {"NameER", "ER"}, {"NameEB", "EB"}}};
  Table& d = tables.rxD;
  for (int i = 0; i < d.Count(); ++i) {
    for (const auto& [name, flag] : kSides) {
      const std::string& item = items[static_cast<std::size_t>(side(random))];
      d.SetAt(i, name, item);
      // A side gets its edge flag only when it drew a real band, not "-".
      d.SetAt(i, flag, std::int64_t{item != "-"});
    }
    d.SetAt(i, "Note", notePrefix + std::to_string(note(random)));
  }
  for (Table* t : {&tables.rxN, &tables.rxT, &tables.rxD}) t->First();
}

}  // namespace kelvara
