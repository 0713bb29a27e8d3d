#include "io/dxf_outline.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <numbers>
#include <optional>
#include <string_view>

#include "core/rounding.h"

namespace kelvara {
namespace {

// Characters kept of one line; the values the reader uses are short, the rest is skipped.
constexpr std::size_t kMaxLine = 4096;
constexpr int kValueDecimals = 4;
// POLYLINE flags of a polygon mesh (16) or a polyface mesh (64); VERTEX flag of a spline frame
// control point (16), which is not on the curve.
constexpr long long kMeshFlags = 16 | 64;
constexpr long long kControlPointFlag = 16;

std::string_view TrimBlanks(std::string_view s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

template <class T>
std::optional<T> ParseValue(std::string_view text) {
  text = TrimBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  T v{};
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(v)) return std::nullopt;
  return v;
}

// The group-code/value pairs of DXF text.
class PairReader {
 public:
  enum class Got { Pair, End, Bad };
  explicit PairReader(std::istream& in) : in_(in.rdbuf()) {}

  Got Next() {
    if (!Line(codeLine_)) return Got::End;
    const auto code = ParseValue<int>(codeLine_);
    if (!code || !Line(value_)) return Got::Bad;  // not a code, or a code without its value
    code_ = *code;
    return Got::Pair;
  }
  int code() const { return code_; }
  std::string_view value() const { return value_; }
  std::string_view name() const { return TrimBlanks(value_); }

 private:
  // One line without its end (LF, CR LF or CR); false at the end of the text.
  bool Line(std::string& out) {
    out.clear();
    if (!in_) return false;
    int c = in_->sbumpc();
    if (c == std::char_traits<char>::eof()) return false;
    while (c != std::char_traits<char>::eof() && c != '\n' && c != '\r') {
      if (out.size() < kMaxLine) out.push_back(static_cast<char>(c));
      c = in_->sbumpc();
    }
    if (c == '\r' && in_->sgetc() == '\n') in_->sbumpc();
    if (first_) {
      first_ = false;
      if (out.rfind("\xEF\xBB\xBF", 0) == 0) out.erase(0, 3);  // a UTF-8 byte order mark
    }
    return true;
  }

  std::streambuf* in_;
  bool first_ = true;
  std::string codeLine_, value_;
  int code_ = 0;
};

struct Vertex {
  double x = 0, y = 0, bulge = 0;
};

// The vertices of every polyline of the ENTITIES section, one chain in drawing order.
class ChainReader {
 public:
  // False when the text is not a DXF drawing with an ENTITIES section read to its end.
  bool Read(std::istream& in) {
    PairReader pairs(in);
    for (;;) {
      PairReader::Got got = pairs.Next();
      if (got != PairReader::Got::Pair) return false;
      if (pairs.code() != 0) continue;
      if (pairs.name() == "EOF") return false;
      if (pairs.name() != "SECTION") continue;
      got = pairs.Next();
      if (got != PairReader::Got::Pair) return false;
      if (pairs.code() == 2 && pairs.name() == "ENTITIES") return ReadEntities(pairs);
    }
  }

  std::vector<Vertex> chain;

 private:
  enum class Entity { Other, LwPolyline, Polyline, Vertex };

  bool ReadEntities(PairReader& pairs) {
    for (;;) {
      if (pairs.Next() != PairReader::Got::Pair) return false;  // cut before its end
      if (pairs.code() == 0) {
        EndEntity();
        if (pairs.name() == "ENDSEC") return true;
        StartEntity(pairs.name());
      } else if (!Field(pairs.code(), pairs.value())) {
        return false;
      }
      if (chain.size() > kMaxDxfVertices) return false;
    }
  }

  void StartEntity(std::string_view name) {
    if (name == "LWPOLYLINE") {
      entity_ = Entity::LwPolyline;
      lwFirst_ = chain.size();
      inPolyline_ = false;
    } else if (name == "POLYLINE") {
      entity_ = Entity::Polyline;
      inPolyline_ = true;
      mesh_ = false;
    } else if (name == "VERTEX" && inPolyline_) {
      entity_ = Entity::Vertex;
      vertex_ = {};
      vertexFlags_ = 0;
    } else {  // SEQEND ends a POLYLINE, and so does anything else
      entity_ = Entity::Other;
      inPolyline_ = false;
    }
  }

  void EndEntity() {
    if (entity_ == Entity::Vertex && !mesh_ && !(vertexFlags_ & kControlPointFlag)) chain.push_back(vertex_);
    entity_ = Entity::Other;
  }

  // One field of the entity being read; false for a value that is not a number.
  bool Field(int code, std::string_view value) {
    if (entity_ == Entity::Other) return true;
    if (code == 70) {
      const auto flags = ParseValue<long long>(value);
      if (!flags) return false;
      if (entity_ == Entity::Polyline) mesh_ = (*flags & kMeshFlags) != 0;
      if (entity_ == Entity::Vertex) vertexFlags_ = *flags;
      return true;
    }
    if (code != 10 && code != 20 && code != 42) return true;
    const auto number = ParseValue<double>(value);
    if (!number) return false;
    const double v = RoundTo(*number, kValueDecimals);
    if (entity_ == Entity::Vertex) {
      (code == 10 ? vertex_.x : code == 20 ? vertex_.y : vertex_.bulge) = v;
    } else if (entity_ == Entity::LwPolyline) {
      if (code == 10) chain.push_back({v, 0, 0});
      else if (chain.size() > lwFirst_) (code == 20 ? chain.back().y : chain.back().bulge) = v;
    }
    return true;  // the POLYLINE's own point is no vertex
  }

  Entity entity_ = Entity::Other;
  bool inPolyline_ = false, mesh_ = false;
  std::size_t lwFirst_ = 0;
  Vertex vertex_;
  long long vertexFlags_ = 0;
};

struct Segment {
  char kind = '1';  // '1' straight, '2' clockwise arc, '3' counter-clockwise arc
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, cx = -1, cy = -1;
};

struct Box {
  double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
  void Add(double x, double y) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
};

double Turn(double a) {
  const double r = std::fmod(a, 2 * std::numbers::pi);
  return r < 0 ? r + 2 * std::numbers::pi : r;
}

// The arc of bulge a.bulge from a to b (the DXF bulge rule); its box goes into `box`.
Segment Arc(const Vertex& a, const Vertex& b, double chord, Box& box) {
  const double bulge = a.bulge;
  const double theta = 4 * std::atan(std::fabs(bulge));
  const double r = (chord / 2) / std::sin(theta / 2);
  // The centre on the bisector of the chord, left of a -> b for a counter-clockwise arc of at
  // most a half turn.
  const double offset = chord * (1 - bulge * bulge) / (4 * bulge);
  const double dx = b.x - a.x, dy = b.y - a.y;
  Segment s{bulge > 0 ? '3' : '2', a.x, a.y, b.x, b.y, (a.x + b.x) / 2 - dy / chord * offset,
            (a.y + b.y) / 2 + dx / chord * offset};
  box.Add(a.x, a.y);
  box.Add(b.x, b.y);
  // The circle's extreme points at 0, 90, 180 and 270 degrees that lie on the arc.
  const double start = std::atan2(a.y - s.cy, a.x - s.cx);
  for (int q = 0; q < 4; ++q) {
    const double at = q * std::numbers::pi / 2;
    const double along = bulge > 0 ? Turn(at - start) : Turn(start - at);
    if (along > theta + 1e-9) continue;
    box.Add(s.cx + (q == 0 ? r : q == 2 ? -r : 0), s.cy + (q == 1 ? r : q == 3 ? -r : 0));
  }
  return s;
}

ShapeRecord Record(const Segment& s, std::int32_t id) {
  ShapeRecord r;
  r.X1 = static_cast<float>(s.x1);
  r.Y1 = static_cast<float>(s.y1);
  r.X2 = static_cast<float>(s.x2);
  r.Y2 = static_cast<float>(s.y2);
  if (s.kind != '1') {
    r.CX = static_cast<float>(s.cx);
    r.CY = static_cast<float>(s.cy);
    r.Radius = static_cast<float>(std::hypot(s.x1 - s.cx, s.y1 - s.cy));
  }
  r.Kind = s.kind;
  r.Id = id;
  return r;
}

ShapeRecord Marker(char kind, std::int32_t id) {
  ShapeRecord r;
  r.Kind = kind;
  r.Id = id;
  return r;
}

bool AllFinite(const ShapeRecord& r) {
  for (float v : {r.W, r.H, r.X1, r.Y1, r.X2, r.Y2, r.CX, r.CY, r.Radius})
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

DxfOutline ReadDxfOutline(std::istream& in, std::int32_t shapeId) {
  ChainReader reader;
  if (!reader.Read(in) || reader.chain.empty()) return {};
  std::vector<Vertex>& chain = reader.chain;

  // Closed back to the first vertex unless the last one repeats it.
  const Vertex first = chain.front(), last = chain.back();
  if (last.bulge != 0 || RoundTo(last.x - first.x, kValueDecimals) != 0 ||
      RoundTo(last.y - first.y, kValueDecimals) != 0)
    chain.push_back({first.x, first.y, 0});

  std::vector<Segment> segments;
  segments.reserve(chain.size());
  Box box;
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
    const Vertex& a = chain[i];
    const Vertex& b = chain[i + 1];
    const double chord = std::hypot(b.x - a.x, b.y - a.y);
    // A zero bulge, or one between two equal points, is a straight segment.
    if (a.bulge != 0 && chord > 0) {
      segments.push_back(Arc(a, b, chord, box));
    } else {
      segments.push_back({'1', a.x, a.y, b.x, b.y});
      box.Add(a.x, a.y);
      box.Add(b.x, b.y);
    }
  }
  const double w = box.maxX - box.minX, h = box.maxY - box.minY;
  if (segments.empty() || !(w > 0 && h > 0) || IsZero3(w) || IsZero3(h)) return {};

  DxfOutline out;
  out.W = w;
  out.H = h;
  out.records.reserve(2 * segments.size() + 3);
  ShapeRecord head = Marker('b', shapeId);
  head.W = static_cast<float>(w);
  head.H = static_cast<float>(h);
  out.records.push_back(head);
  for (Segment& s : segments) {
    s.x1 -= box.minX, s.x2 -= box.minX, s.y1 -= box.minY, s.y2 -= box.minY;
    if (s.kind != '1') s.cx -= box.minX, s.cy -= box.minY;
    out.records.push_back(Record(s, shapeId));
  }
  out.records.push_back(Marker('R', shapeId));
  // Turned by 90 degrees: (x, y) -> (y, W - x); the bounding rectangle becomes H x W.
  for (Segment s : segments) {
    s = {s.kind, s.y1, w - s.x1, s.y2, w - s.x2, s.cy, w - s.cx};
    out.records.push_back(Record(s, shapeId));
  }
  out.records.push_back(Marker('E', shapeId));
  if (!std::all_of(out.records.begin(), out.records.end(), AllFinite)) return {};
  out.ok = true;
  return out;
}

DxfOutline ReadDxfOutlineFile(const std::string& path, std::int32_t shapeId) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return ReadDxfOutline(in, shapeId);
}

}  // namespace kelvara
