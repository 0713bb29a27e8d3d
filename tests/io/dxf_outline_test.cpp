// The outline of an AutoCAD part read from DXF text: fixtures written by a real DXF writer
// (tests/io/dxf, R12, R2000, R2018), the forms other CAD programs write, the geometry of
// straight segments and bulge arcs, the turned copy, and refused drawings.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <fstream>
#include <sstream>

#include "core/number_text.h"
#include "io/acad_part.h"
#include "io/dxf_outline.h"
#include "io_tables_fixture.h"

namespace kelvara {
namespace {

constexpr std::int32_t kId = 4242;

DxfOutline Read(const std::string& text) {
  std::istringstream in(text);
  return ReadDxfOutline(in, kId);
}

std::string Fixture(const char* name) { return std::string(KELVARA_SOURCE_DIR) + "/tests/io/dxf/" + name; }

std::string Num(float v) { return FormatRounded(v, 3); }

// One record per line: the kind, then its points ("b": W H; lines: x1 y1 x2 y2; arcs also the
// centre and the radius), to 3 decimals.
std::string Describe(const std::vector<ShapeRecord>& records, bool upright = true) {
  std::string out;
  bool turned = false;
  for (const ShapeRecord& r : records) {
    EXPECT_EQ(r.Id, kId);
    if (r.Kind == 'R') turned = true;
    if (r.Kind == 'R' || r.Kind == 'E' || turned == upright) continue;
    out += r.Kind;
    if (r.Kind == 'b') out += " " + Num(r.W) + " " + Num(r.H);
    if (r.Kind == '1' || r.Kind == '2' || r.Kind == '3')
      out += " " + Num(r.X1) + "," + Num(r.Y1) + " " + Num(r.X2) + "," + Num(r.Y2);
    if (r.Kind == '2' || r.Kind == '3') out += " c " + Num(r.CX) + "," + Num(r.CY) + " r " + Num(r.Radius);
    out += "\n";
  }
  return out;
}

// An ENTITIES section holding `entities`, written as AutoCAD writes group codes.
std::string Drawing(const std::string& entities) {
  return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n"
         "  0\nSECTION\n  2\nENTITIES\n" +
         entities + "  0\nENDSEC\n  0\nEOF\n";
}

struct V {
  double x, y, bulge = 0;
};

// An LWPOLYLINE as AutoCAD writes it: count, flags and constant width, then the vertices.
std::string Lw(const std::vector<V>& vertices, int flags = 1) {
  std::string s = "  0\nLWPOLYLINE\n  5\n2F\n100\nAcDbEntity\n  8\n0\n100\nAcDbPolyline\n 90\n" +
                  std::to_string(vertices.size()) + "\n 70\n" + std::to_string(flags) + "\n 43\n0.0\n";
  for (const V& v : vertices) {
    s += " 10\n" + FormatShortest(v.x) + "\n 20\n" + FormatShortest(v.y) + "\n";
    if (v.bulge != 0) s += " 42\n" + FormatShortest(v.bulge) + "\n";
  }
  return s;
}

// The arched window of the fixtures: 600 wide, a half circle of radius 300 on 400.
const char* const kArch =
    "b 600 700\n"
    "1 0,0 600,0\n"
    "1 600,0 600,400\n"
    "3 600,400 0,400 c 300,400 r 300\n"
    "1 0,400 0,0\n";
const char* const kArchTurned =
    "1 0,600 0,0\n"
    "1 0,0 400,0\n"
    "3 400,0 400,600 c 400,300 r 300\n"
    "1 400,600 0,600\n";

TEST(DxfOutline, ArchFromEveryFixtureVersion) {
  for (const char* name : {"arch_r12.dxf", "arch_r2000.dxf", "arch_r2018.dxf"}) {
    SCOPED_TRACE(name);
    const DxfOutline o = ReadDxfOutlineFile(Fixture(name), kId);
    ASSERT_TRUE(o.ok);
    EXPECT_EQ(o.W, 600);
    EXPECT_EQ(o.H, 700);
    EXPECT_EQ(Describe(o.records), kArch);
    EXPECT_EQ(Describe(o.records, false), kArchTurned);
    ASSERT_EQ(o.records.size(), 11u);
    EXPECT_EQ(o.records[5].Kind, 'R');
    EXPECT_EQ(o.records.back().Kind, 'E');
  }
}

// What other writers put in a file: the same arch in every form.
TEST(DxfOutline, TheFormsOfOtherWritersGiveTheSameOutline) {
  const std::string autocad = Drawing(Lw({{0, 0}, {600, 0}, {600, 400, 1}, {0, 400}}));
  auto replaced = [](std::string s, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
    return s;
  };
  const struct {
    const char* form;
    std::string text;
  } forms[] = {
      {"AutoCAD, LF", autocad},
      {"CR LF", replaced(autocad, "\n", "\r\n")},
      {"CR", replaced(autocad, "\n", "\r")},
      {"codes without padding", replaced(replaced(replaced(autocad, " 10\n", "10\n"), " 20\n", "20\n"), "  0\n", "0\n")},
      {"codes with more padding and tabs", replaced(replaced(autocad, " 10\n", "    10  \n"), " 42\n", "\t42\n")},
      {"byte order mark", "\xEF\xBB\xBF" + autocad},
      {"flags before the count, no width",
       Drawing("  0\nLWPOLYLINE\n100\nAcDbEntity\n100\nAcDbPolyline\n 70\n     1\n 90\n4\n"
               " 10\n0.0\n 20\n0.0\n 10\n600.0\n 20\n0.0\n 10\n600.0\n 20\n400.0\n 42\n1.0\n 10\n0.0\n 20\n400.0\n")},
      {"vertex widths and ids between the vertices",
       Drawing("  0\nLWPOLYLINE\n100\nAcDbPolyline\n 90\n4\n 70\n1\n 38\n5.0\n"
               " 10\n0\n 20\n0\n 40\n2\n 41\n2\n 91\n1\n 10\n600\n 20\n0\n 91\n2\n 10\n600\n 20\n400\n 40\n0\n 42\n1\n"
               " 91\n3\n 10\n0\n 20\n400\n 91\n4\n210\n0\n220\n0\n230\n1\n")},
      {"open, last vertex repeats the first", Drawing(Lw({{0, 0}, {600, 0}, {600, 400, 1}, {0, 400}, {0, 0}}, 0))},
      {"R12 POLYLINE, VERTEX, SEQEND",
       Drawing("  0\nPOLYLINE\n  8\n0\n 66\n1\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 70\n1\n"
               "  0\nVERTEX\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
               "  0\nVERTEX\n  8\n0\n 10\n600.0\n 20\n0.0\n 30\n0.0\n"
               "  0\nVERTEX\n  8\n0\n 10\n600.0\n 20\n400.0\n 30\n0.0\n 42\n1.0\n 70\n0\n"
               "  0\nVERTEX\n  8\n0\n 10\n0.0\n 20\n400.0\n 30\n0.0\n  0\nSEQEND\n  8\n0\n")},
      {"other entities and blocks around it",
       "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\nX\n" + Lw({{0, 0}, {5, 0}, {5, 5}}) + "  0\nENDBLK\n  0\nENDSEC\n" +
           Drawing("  0\nLINE\n  8\n0\n 10\n-50\n 20\n-50\n 11\n900\n 21\n900\n  0\nTEXT\n  1\nAcDbPolyline\n" +
                   Lw({{0, 0}, {600, 0}, {600, 400, 1}, {0, 400}}) + "  0\nCIRCLE\n 10\n0\n 20\n0\n 40\n5000\n")},
  };
  for (const auto& f : forms) {
    SCOPED_TRACE(f.form);
    const DxfOutline o = Read(f.text);
    ASSERT_TRUE(o.ok);
    EXPECT_EQ(Describe(o.records), kArch);
    EXPECT_EQ(Describe(o.records, false), kArchTurned);
  }
}

TEST(DxfOutline, ClosingAddsTheFirstVertexOnce) {
  // Four vertices with the closing flag: a fifth equal to the first, four sides.
  const DxfOutline closed = Read(Drawing(Lw({{10, 20}, {510, 20}, {510, 320}, {10, 320}})));
  ASSERT_TRUE(closed.ok);
  EXPECT_EQ(Describe(closed.records),
            "b 500 300\n1 0,0 500,0\n1 500,0 500,300\n1 500,300 0,300\n1 0,300 0,0\n");
  // The last vertex repeats the first to 4 decimals: not closed a second time.
  const DxfOutline repeated =
      Read(Drawing(Lw({{10, 20}, {510, 20}, {510, 320}, {10, 320}, {10.00004, 19.99996}}, 0)));
  ASSERT_TRUE(repeated.ok);
  EXPECT_EQ(Describe(repeated.records), Describe(closed.records));
}

TEST(DxfOutline, BulgeArcsAndTheirBoxes) {
  const struct {
    const char* name;
    std::vector<V> vertices;
    const char* outline;
  } cases[] = {
      // Counter-clockwise half circle from (0, 0) to (2, 0): centre (1, 0), below the chord
      // down to Y -1, which the height includes.
      {"half circle", {{0, 0, 1}, {2, 0}}, "b 2 1\n3 0,1 2,1 c 1,1 r 1\n1 2,1 0,1\n"},
      // Clockwise quarter of the circle of radius 100 from 135 to 45 degrees (the bulge to 4
      // decimals moves the centre a little): of the extreme points only the top is on it.
      {"clockwise quarter",
       {{-70.7107, 70.7107, -0.4142}, {70.7107, 70.7107}},
       "b 141.421 29.288\n2 0,0 141.421,0 c 70.711,-70.714 r 100.002\n1 141.421,0 0,0\n"},
      // A round table top of two half circles.
      {"circle", {{0, 0, 1}, {800, 0, 1}}, "b 800 800\n3 0,400 800,400 c 400,400 r 400\n3 800,400 0,400 c 400,400 r 400\n"},
      // A zero bulge is a straight segment.
      {"zero bulge", {{0, 0, 0.00004}, {100, 0}, {100, 50}}, "b 100 50\n1 0,0 100,0\n1 100,0 100,50\n1 100,50 0,0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DxfOutline o = Read(Drawing(Lw(c.vertices)));
    ASSERT_TRUE(o.ok);
    EXPECT_EQ(Describe(o.records), c.outline);
  }
}

TEST(DxfOutline, TurnedCopyIsHByW) {
  // Every point of the turned copy is (y, W - x) of the upright one, kinds unchanged.
  const DxfOutline o = Read(Drawing(Lw({{0, 0, -0.5}, {300, 0}, {300, 120}, {0, 120, 0.25}})));
  ASSERT_TRUE(o.ok);
  const auto& r = o.records;
  const std::size_t n = (r.size() - 3) / 2;
  ASSERT_EQ(r[n + 1].Kind, 'R');
  for (std::size_t k = 1; k <= n; ++k) {
    const ShapeRecord& up = r[k];
    const ShapeRecord& t = r[n + 1 + k];
    EXPECT_EQ(t.Kind, up.Kind);
    for (auto [tx, ty, x, y] : {std::array{t.X1, t.Y1, up.X1, up.Y1}, std::array{t.X2, t.Y2, up.X2, up.Y2}}) {
      EXPECT_NEAR(tx, y, 1e-3);
      EXPECT_NEAR(ty, o.W - x, 1e-3);
    }
    if (up.Kind != '1') {
      EXPECT_NEAR(t.CX, up.CY, 1e-3);
      EXPECT_NEAR(t.CY, o.W - up.CX, 1e-3);
      EXPECT_NEAR(t.Radius, up.Radius, 1e-3);
    }
  }
  // The arch 600 x 700 turned is 700 x 600: its half circle reaches X 700, its diameter Y 600.
  const DxfOutline arch = ReadDxfOutlineFile(Fixture("arch_r2000.dxf"), kId);
  ASSERT_TRUE(arch.ok);
  const ShapeRecord& turnedArc = arch.records[8];
  EXPECT_EQ(turnedArc.CX + turnedArc.Radius, arch.H);
  EXPECT_EQ(turnedArc.Y2 - turnedArc.Y1, arch.W);
}

TEST(DxfOutline, ChainsPolylinesAndReadsLongOnes) {
  // Two polylines are one chain: the first's last vertex joins the second's first.
  const DxfOutline two = Read(Drawing(Lw({{0, 0}, {100, 0}}, 0) + Lw({{100, 50}, {0, 50}}, 0)));
  ASSERT_TRUE(two.ok);
  EXPECT_EQ(Describe(two.records), "b 100 50\n1 0,0 100,0\n1 100,0 100,50\n1 100,50 0,50\n1 0,50 0,0\n");

  // Far more than 100 vertices read whole: a 250-gon.
  std::vector<V> polygon;
  for (int k = 0; k < 250; ++k) polygon.push_back({500 * std::cos(k * 2 * std::numbers::pi / 250), 500 * std::sin(k * 2 * std::numbers::pi / 250)});
  const DxfOutline many = Read(Drawing(Lw(polygon)));
  ASSERT_TRUE(many.ok);
  EXPECT_EQ(many.records.size(), 2 * 250 + 3u);
  EXPECT_NEAR(many.W, 1000, 1e-3);

  // Beyond the reader's limit the drawing is refused, not cut.
  std::string huge = "  0\nLWPOLYLINE\n100\nAcDbPolyline\n";
  for (std::size_t k = 0; k <= kMaxDxfVertices; ++k) huge += " 10\n" + std::to_string(k % 1000) + "\n 20\n" + std::to_string(k / 1000) + "\n";
  EXPECT_FALSE(Read(Drawing(huge)).ok);
}

TEST(DxfOutline, DamagedOrEmptyDrawingsAreRefused) {
  const std::string square = Lw({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  const std::string good = Drawing(square);
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"not DXF", "Hello,\nthis is a letter.\n"},
      {"binary DXF", std::string("AutoCAD Binary DXF\r\n\x1a\0\0\x01\x02", 26)},
      {"no ENTITIES section", "  0\nSECTION\n  2\nHEADER\n  0\nENDSEC\n  0\nEOF\n"},
      {"no polyline", Drawing("  0\nLINE\n 10\n0\n 20\n0\n 11\n5\n 21\n5\n")},
      {"one vertex", Drawing(Lw({{3, 4}}))},
      {"a line: no height", Drawing(Lw({{0, 5}, {100, 5}}))},
      {"a polyface mesh", Drawing("  0\nPOLYLINE\n 70\n64\n  0\nVERTEX\n 10\n0\n 20\n0\n  0\nVERTEX\n 10\n9\n 20\n0\n"
                                  "  0\nVERTEX\n 10\n9\n 20\n9\n  0\nSEQEND\n")},
      {"cut inside ENTITIES", good.substr(0, good.find(" 20\n10")) },
      {"code without its value", good.substr(0, good.find(" 20\n10") + 4)},
      {"code that is not a number", Drawing("  x\nLWPOLYLINE\n") },
      {"X not a number", Drawing(Lw({{0, 0}, {10, 0}, {10, 10}}) + " 10\nabc\n 20\n5\n")},
      {"decimal comma", Drawing("  0\nLWPOLYLINE\n 10\n0\n 20\n0\n 10\n1,5\n 20\n9\n")},
      {"not finite", Drawing("  0\nLWPOLYLINE\n 10\n0\n 20\n0\n 10\nnan\n 20\n9\n")},
      {"beyond double", Drawing("  0\nLWPOLYLINE\n 10\n0\n 20\n0\n 10\n1e999\n 20\n9\n")},
      {"beyond single", Drawing("  0\nLWPOLYLINE\n 10\n0\n 20\n0\n 10\n1e300\n 20\n9\n")},
      {"flags not a number", Drawing("  0\nLWPOLYLINE\n 70\n1.5\n 10\n0\n 20\n0\n 10\n10\n 20\n10\n")},
  };
  ASSERT_TRUE(Read(good).ok);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DxfOutline o = Read(c.text);
    EXPECT_FALSE(o.ok);
    EXPECT_TRUE(o.records.empty());
  }
  EXPECT_FALSE(ReadDxfOutlineFile("/nonexistent/part.dxf", kId).ok);
}

class AcadPart : public test::TablesTest {};

TEST_F(AcadPart, DrawingBecomesAPartRowOnAdd) {
  // An outline 100.44 x 50.56 under a key no outline of the job has.
  const std::string path = dir / "panel.dxf";
  test::WriteText(path, Drawing(Lw({{0, 0}, {100.44, 0}, {100.44, 50.56}, {0, 50.56}})));
  std::vector<ShapeRecord> shapes(3), segments;
  shapes[0].Id = shapes[1].Id = shapes[2].Id = 9;
  ASSERT_TRUE(ReadAcadPart(path, tables, shapes, segments));
  EXPECT_EQ(ui.last().text, "Part from AutoCAD is Loaded. File: \"" + path + "\"");
  EXPECT_EQ(ui.last().icon, kIconSuccess);
  EXPECT_EQ(ui.last().seconds, 20);
  ASSERT_EQ(segments.size(), 11u);
  const std::int32_t key = segments[0].Id;
  EXPECT_TRUE(key >= 1 && key <= 777999111 && key != 9);
  EXPECT_EQ(tables.rxD.Count(), 0);  // nothing is added before "Add"

  options.Decimals = 1;
  ASSERT_TRUE(AddOutlineRow(tables, shapes, segments, path));
  const Table& d = tables.rxD;
  ASSERT_EQ(d.Count(), 1);
  EXPECT_EQ(d.AsString("PD"), "A");
  EXPECT_EQ(d.AsInt("Fold"), key);
  EXPECT_EQ(d.AsString("NF"), DrawingNameField(path));
  EXPECT_EQ(d.AsFloat("X"), 100.4);
  EXPECT_EQ(d.AsFloat("Y"), 50.6);
  EXPECT_EQ(d.AsInt("Q"), 1);
  EXPECT_EQ(shapes.size(), 3 + 11u);
  EXPECT_EQ(OutlineOf(shapes, key).size(), 11u);
  EXPECT_EQ(OutlineOf(shapes, 9).size(), 3u);

  // Without an outline nothing is added.
  EXPECT_FALSE(AddOutlineRow(tables, shapes, {}, path));
  EXPECT_EQ(d.Count(), 1);
}

TEST_F(AcadPart, RefusedDrawingSaysSoAndLeavesNothing) {
  const std::string path = dir / "broken.dxf";
  test::WriteText(path, Drawing("  0\nLWPOLYLINE\n 10\n1e\n"));
  std::vector<ShapeRecord> shapes, segments(4);
  EXPECT_FALSE(ReadAcadPart(path, tables, shapes, segments));
  EXPECT_TRUE(segments.empty());
  EXPECT_EQ(ui.last().text, "File is Destroyed \"" + path + "\"");
  EXPECT_EQ(ui.last().icon, kIconError);
  EXPECT_EQ(ui.last().seconds, 20);
}

TEST(AcadPartName, LongDrawingNameKeepsItsEnd) {
  EXPECT_EQ(DrawingNameField("/work/arch.dxf"), "/work/arch.dxf");
  const std::string longName = "/home/joiner/orders/2026/customer with a long name/arched_window_left.dxf";
  const std::string kept = DrawingNameField(longName);
  EXPECT_EQ(kept.size(), kDrawingNameCapacity);
  EXPECT_EQ(kept, longName.substr(longName.size() - kDrawingNameCapacity));
}

}  // namespace
}  // namespace kelvara
