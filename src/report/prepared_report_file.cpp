/*
 * Converts a ReportDocument to and from the byte layout described in the header. Out and In offer
 * the same method names, so the templates Bounds, Fields and PageFields list each object's fields
 * once and run in both directions. kReading turns on the reader-only unpacking and checks. In's
 * failure flag sticks, so one check at the end is enough. Decoding builds into a local document
 * and moves it into the caller's only after a full success.
 */
#include "report/prepared_report_file.h"

#include <QBuffer>
#include <QByteArray>
#include <cmath>
#include <cstring>

namespace kelvara {
namespace {

constexpr char kMagic[8] = {'K', 'L', 'V', '3', 'F', 'R', '3', '\0'};
enum ObjectKind : std::uint8_t { kKindText = 1, kKindLine = 2, kKindPicture = 3 };

// Appends fields to a byte vector.
class Out {
 public:
  static constexpr bool kReading = false;
  explicit Out(Bytes& b) : b_(b) {}
  void U8(std::uint8_t& v) { b_.push_back(v); }
  // Little-endian: the least significant byte comes first.
  void U32(std::uint32_t& v) {
    for (int i = 0; i < 4; ++i) b_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  // The double's bits are copied through memcpy into an integer, then written as 8 little-endian
  // bytes.
  void F64(double& v) {
    std::uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i) b_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
  }
  void Str(std::string& s) {
    auto n = static_cast<std::uint32_t>(s.size());
    U32(n);
    b_.insert(b_.end(), s.begin(), s.end());
  }
  template <typename E>
  void Enum(E& e, std::uint8_t) {
    auto v = static_cast<std::uint8_t>(e);
    U8(v);
  }
  bool ok() const { return true; }

 private:
  Bytes& b_;
};

// Reads fields, every read checked against the end; after a failure everything reads as 0.
class In {
 public:
  static constexpr bool kReading = true;
  In(const Bytes& b, std::size_t at) : b_(b), at_(at) {}
  // Comparing the bytes left with n avoids overflowing at_ + n, and at_ never passes the end. A
  // failure sets ok_ and stays set.
  bool Take(std::size_t n) {
    if (!ok_ || b_.size() - at_ < n) return ok_ = false;
    return true;
  }
  void U8(std::uint8_t& v) {
    v = Take(1) ? b_[at_++] : 0;
  }
  void U32(std::uint32_t& v) {
    v = 0;
    if (!Take(4)) return;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(b_[at_++]) << (8 * i);
  }
  void F64(double& v) {
    v = 0;
    if (!Take(8)) return;
    std::uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u |= static_cast<std::uint64_t>(b_[at_++]) << (8 * i);
    std::memcpy(&v, &u, 8);
    // NaN, infinities and magnitudes above 1e9 fail the whole decode.
    if (!std::isfinite(v) || std::fabs(v) > 1e9) ok_ = false;
  }
  void Str(std::string& s) {
    std::uint32_t n = 0;
    U32(n);
    s.clear();
    // The length is checked against the bytes left before any copy, so a length past the end fails
    // without allocating.
    if (!Take(n)) return;
    s.assign(reinterpret_cast<const char*>(b_.data() + at_), n);
    at_ += n;
  }
  template <typename E>
  void Enum(E& e, std::uint8_t count) {
    std::uint8_t v = 0;
    U8(v);
    // An out-of-range value is stored as 0 and fails the read.
    if (v >= count) ok_ = false;
    e = static_cast<E>(ok_ ? v : 0);
  }
  // At least `n` bytes are left for each of `count` items still to come.
  bool Room(std::uint32_t count, std::size_t n) {
    // Dividing avoids overflowing count * n. A count the remaining bytes could not hold fails
    // before the caller reserves room for it.
    if (ok_ && (b_.size() - at_) / n < count) ok_ = false;
    return ok_;
  }
  bool ok() const { return ok_; }
  void Fail() { ok_ = false; }
  bool AtEnd() const { return at_ == b_.size(); }

 private:
  const Bytes& b_;
  std::size_t at_;
  bool ok_ = true;
};

template <typename A>
void Bounds(A& a, std::string& name, double& left, double& top, double& width, double& height) {
  a.Str(name);
  a.F64(left), a.F64(top), a.F64(width), a.F64(height);
}

// The fields of each object, for the writer and the reader alike.
template <typename A>
void Fields(A& a, TextBox& t) {
  Bounds(a, t.name, t.left, t.top, t.width, t.height);
  a.Str(t.text);
  a.Str(t.font.name);
  a.F64(t.font.size);
  // When writing, the flags are packed from the bools; when reading, U8 overwrites the byte and it
  // is unpacked below.
  std::uint8_t fontFlags = (t.font.bold ? 1 : 0) | (t.font.italic ? 2 : 0) | (t.font.underline ? 4 : 0);
  a.U8(fontFlags);
  a.U32(t.font.color);
  a.Enum(t.hAlign, 3);
  a.Enum(t.vAlign, 3);
  std::uint8_t flags = (t.rotated ? 1 : 0) | (t.wordWrap ? 2 : 0) | (t.html ? 4 : 0);
  a.U8(flags);
  a.U8(t.frameSides);
  a.Enum(t.frameStyle, 6);
  a.F64(t.frameWidth);
  a.U32(t.frameColor);
  a.U32(t.fill);
  if constexpr (A::kReading) {
    t.font.bold = fontFlags & 1, t.font.italic = fontFlags & 2, t.font.underline = fontFlags & 4;
    t.rotated = flags & 1, t.wordWrap = flags & 2, t.html = flags & 4;
    // Unknown flag bits or frame sides beyond kFrameAll fail the read.
    if (t.frameSides > kFrameAll || fontFlags > 7 || flags > 7) a.Fail();
  }
}

template <typename A>
void Fields(A& a, ReportLine& l) {
  Bounds(a, l.name, l.left, l.top, l.width, l.height);
  a.U32(l.color);
  a.Enum(l.style, 6);
  a.F64(l.lineWidth);
}

template <typename A>
void Fields(A& a, ReportPicture& p) {
  Bounds(a, p.name, p.left, p.top, p.width, p.height);
  // The writer saves the image as PNG through a QBuffer, and a null image writes an empty string.
  // On reading, an empty string gives a null image, and bytes that do not load as PNG fail the
  // read.
  std::string png;
  if constexpr (!A::kReading) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!p.image.isNull()) p.image.save(&buffer, "PNG");
    png.assign(data.constData(), static_cast<std::size_t>(data.size()));
  }
  a.Str(png);
  if constexpr (A::kReading) {
    p.image = QImage();
    if (!png.empty() && !p.image.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG"))
      a.Fail();
    if (!p.image.isNull()) p.image = p.image.convertToFormat(QImage::Format_ARGB32);
  }
}

template <typename A>
void PageFields(A& a, ReportPage& p) {
  a.Str(p.name);
  a.F64(p.width), a.F64(p.height);
  a.F64(p.marginLeft), a.F64(p.marginTop), a.F64(p.marginRight), a.F64(p.marginBottom);
  // Stored as one byte, so any value other than 0 or 1 is rejected on reading.
  std::uint8_t landscape = p.landscape;
  a.U8(landscape);
  if constexpr (A::kReading) {
    p.landscape = landscape != 0;
    if (landscape > 1 || p.width <= 0 || p.height <= 0) a.Fail();
  }
}

}  // namespace

Bytes EncodePreparedReport(const ReportDocument& doc) {
  Bytes bytes(kMagic, kMagic + 8);
  Out out(bytes);
  std::uint32_t version = kPreparedReportVersion, pages = static_cast<std::uint32_t>(doc.pages.size());
  out.U32(version);
  out.U32(pages);
  // Each page is copied because the shared field functions take non-const references and doc is
  // const.
  for (ReportPage page : doc.pages) {
    PageFields(out, page);
    auto count = static_cast<std::uint32_t>(page.objects.size());
    out.U32(count);
    for (ReportObject& o : page.objects) {
      // Any object that holds neither a TextBox nor a ReportLine is tagged as a picture.
      std::uint8_t kind = std::holds_alternative<TextBox>(o) ? kKindText : std::holds_alternative<ReportLine>(o) ? kKindLine : kKindPicture;
      out.U8(kind);
      std::visit([&](auto& x) { Fields(out, x); }, o);
    }
  }
  return bytes;
}

bool DecodePreparedReport(const Bytes& bytes, ReportDocument& doc) {
  // 16 bytes is the magic plus the version and the page count.
  if (bytes.size() < 16 || std::memcmp(bytes.data(), kMagic, 8) != 0) return false;
  In in(bytes, 8);
  std::uint32_t version = 0, pages = 0;
  in.U32(version);
  in.U32(pages);
  if (version != kPreparedReportVersion) return false;
  // The smallest page is an empty name (4), six f64 values, the landscape byte and the object
  // count, 57 bytes in all. The smallest object is the kind, an empty name and four f64 bounds, 37
  // bytes.
  constexpr std::size_t kMinPage = 4 + 6 * 8 + 1 + 4, kMinObject = 1 + 4 + 4 * 8;
  if (!in.Room(pages, kMinPage)) return false;
  ReportDocument out;
  out.pages.reserve(pages);
  // The loops stop once a read fails. The partly read page is still pushed, but out is then thrown
  // away.
  for (std::uint32_t i = 0; i < pages && in.ok(); ++i) {
    ReportPage page;
    PageFields(in, page);
    std::uint32_t count = 0;
    in.U32(count);
    if (!in.Room(count, kMinObject)) return false;
    page.objects.reserve(count);
    for (std::uint32_t k = 0; k < count && in.ok(); ++k) {
      std::uint8_t kind = 0;
      in.U8(kind);
      switch (kind) {
        case kKindText: Fields(in, std::get<TextBox>(page.objects.emplace_back(std::in_place_type<TextBox>))); break;
        case kKindLine: Fields(in, std::get<ReportLine>(page.objects.emplace_back(std::in_place_type<ReportLine>))); break;
        case kKindPicture: Fields(in, std::get<ReportPicture>(page.objects.emplace_back(std::in_place_type<ReportPicture>))); break;
        default: in.Fail();
      }
    }
    out.pages.push_back(std::move(page));
  }
  // Trailing bytes after the last page reject the file as well.
  if (!in.ok() || !in.AtEnd()) return false;
  doc = std::move(out);
  return true;
}

bool WritePreparedReport(const ReportDocument& doc, const std::string& path) {
  return WriteFileAtomic(path, EncodePreparedReport(doc));
}

// Only a missing file is NotFound. Any other read error or a decode failure counts as Destroyed,
// and doc is not changed then.
PreparedReportStatus ReadPreparedReport(const std::string& path, ReportDocument& doc) {
  const FileBytes file = ReadWholeFile(path);
  if (file.status == FileStatus::NotFound) return PreparedReportStatus::NotFound;
  if (file.status != FileStatus::Ok || !DecodePreparedReport(file.bytes, doc)) return PreparedReportStatus::Destroyed;
  return PreparedReportStatus::Ok;
}

}  // namespace kelvara
