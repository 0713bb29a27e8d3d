// DXF drawings under damaged input: mutated copies of the reader's fixtures (an R12 POLYLINE,
// R2000 and R2018 LWPOLYLINEs) and of a drawing that is nothing but its entities go through "Add AutoCad Part" and through `inspect`. A refused
// drawing leaves nothing and says "File is Destroyed"; an accepted one is a whole outline in
// its bounding rectangle, its turned copy in the turned rectangle, and becomes one part row.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#include "../io/io_tables_fixture.h"
#include "fuzz_support.h"
#include "io/acad_part.h"
#include "io/file_inspect.h"

namespace kelvara {
namespace {

// Where most damage lands on the polylines: a round top and a shaped panel in two polylines,
// R12 and LWPOLYLINE, CR LF.
constexpr const char* kEntitiesOnly =
    "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLWPOLYLINE\r\n90\r\n2\r\n70\r\n1\r\n"
    "10\r\n0\r\n20\r\n0\r\n42\r\n1\r\n10\r\n800\r\n20\r\n0\r\n42\r\n1\r\n"
    "0\r\nPOLYLINE\r\n66\r\n1\r\n70\r\n1\r\n"
    "0\r\nVERTEX\r\n10\r\n900\r\n20\r\n0\r\n42\r\n-0.4142\r\n70\r\n0\r\n"
    "0\r\nVERTEX\r\n10\r\n1200\r\n20\r\n300\r\n"
    "0\r\nVERTEX\r\n10\r\n900.00004\r\n20\r\n300\r\n42\r\n0.25\r\n"
    "0\r\nSEQEND\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n";

std::string FixtureText(const std::string& name) {
  if (name == "entities") return kEntitiesOnly;
  std::ifstream in(std::string(KELVARA_SOURCE_DIR) + "/tests/io/dxf/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every record of one key; the outline and its turned copy within their rectangles.
::testing::AssertionResult WholeOutline(const std::vector<ShapeRecord>& r) {
  auto fail = [] { return ::testing::AssertionFailure(); };
  if (r.size() < 5 || r.size() % 2 == 0) return fail() << r.size() << " records";
  const std::size_t n = (r.size() - 3) / 2;
  const float w = r[0].W, h = r[0].H;
  if (r[0].Kind != 'b' || r[n + 1].Kind != 'R' || r.back().Kind != 'E') return fail() << "markers out of place";
  if (!(w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h))) return fail() << "size " << w << " x " << h;
  for (std::size_t k = 0; k < r.size(); ++k) {
    const ShapeRecord& s = r[k];
    if (s.Id != r[0].Id) return fail() << "record " << k << " of another key";
    if (k == 0 || k == n + 1 || k + 1 == r.size()) continue;
    if (s.Kind != '1' && s.Kind != '2' && s.Kind != '3') return fail() << "record " << k << " of kind " << s.Kind;
    const float right = k <= n ? w : h, top = k <= n ? h : w;
    for (float x : {s.X1, s.X2})
      if (!(x >= 0 && x <= right)) return fail() << "record " << k << " x " << x << " outside 0.." << right;
    for (float y : {s.Y1, s.Y2})
      if (!(y >= 0 && y <= top)) return fail() << "record " << k << " y " << y << " outside 0.." << top;
    for (float v : {s.CX, s.CY, s.Radius})
      if (!std::isfinite(v)) return fail() << "record " << k << " not finite";
  }
  return ::testing::AssertionSuccess();
}

class DxfFuzz : public test::TablesTest {};

TEST_F(DxfFuzz, DamagedDrawingIsAWholeOutlineOrRefused) {
  std::vector<ShapeRecord> shapes, segments;
  const std::string path = dir / "part.dxf";
  fuzz::KindLog log(".dxf");
  int refused = 0, accepted = 0;
  std::uint32_t seed = 4501;
  for (const char* fixture : {"arch_r12.dxf", "arch_r2000.dxf", "arch_r2018.dxf", "entities"}) {
    const std::string text = FixtureText(fixture);
    test::WriteText(path, text);
    ASSERT_TRUE(ReadAcadPart(path, tables, shapes, segments)) << fixture;  // the seed itself reads
    fuzz::TextMutator mutator(seed++);
    for (int i = 0; i < fuzz::kInputsPerKind / 2; ++i, ++log.inputs) {
      if (tables.rxD.Count() > 300) {
        tables.rxD.Clear();
        shapes.clear();
      }
      const std::string input = mutator.Mutate(text);
      test::WriteText(path, input);
      const std::string where = fuzz::Where(fixture, i, input.size());
      const int rows = tables.rxD.Count();
      const bool ok = ReadAcadPart(path, tables, shapes, segments);
      std::ostringstream json;
      const InspectResult inspected = InspectFile(path, json);
      ASSERT_EQ(inspected.ok, ok) << where;
      if (!ok) {
        ++refused;
        ASSERT_TRUE(segments.empty()) << where;
        ASSERT_EQ(ui.last().text, "File is Destroyed \"" + path + "\"") << where;
        ASSERT_EQ(inspected.error, ui.last().text) << where;
        continue;
      }
      ++accepted;
      ASSERT_TRUE(WholeOutline(segments)) << where;
      ASSERT_TRUE(AddOutlineRow(tables, shapes, segments, path)) << where;
      ASSERT_EQ(tables.rxD.Count(), rows + 1) << where;
      ASSERT_TRUE(fuzz::AllFinite(tables.rxD)) << where;
    }
  }
  log.note = "  (" + std::to_string(accepted) + " read, " + std::to_string(refused) + " refused)";
}

}  // namespace
}  // namespace kelvara
