#pragma once
// Prepared report files (".fr3"): the built pages, so that a report reopens exactly as it was.
//
// Layout, little-endian, version 1:
//   header   8 bytes "KLV3FR3\0", u32 version, u32 page count
//   page     str name, f64 width, height, marginLeft, marginTop, marginRight, marginBottom,
//            u8 landscape, u32 object count, then the objects in drawing order
//   object   u8 kind (1 text box, 2 line, 3 picture), then its fields:
//   text box str name, f64 left, top, width, height, str text, str font name, f64 font size,
//            u8 font flags (1 bold, 2 italic, 4 underline), u32 font colour, u8 horizontal and
//            vertical alignment, u8 flags (1 rotated, 2 word wrap, 4 HTML), u8 frame sides,
//            u8 frame style, f64 frame width, u32 frame colour, u32 fill
//   line     str name, f64 left, top, width, height, u32 colour, u8 style, f64 width
//   picture  str name, f64 left, top, width, height, str PNG bytes
//   str      u32 byte count, then the bytes (UTF-8 for texts)
// Colours are 0xAARRGGBB. Every object's fields are listed once, in Fields() of the .cpp, for
// the writer and the reader.
#include <string>

#include "core/byte_record.h"
#include "report/report_document.h"

namespace kelvara {

inline constexpr std::uint32_t kPreparedReportVersion = 1;

Bytes EncodePreparedReport(const ReportDocument& doc);
// False on anything that is not a whole version 1 file: wrong magic or version, a count or
// length past the end, an unknown kind or style, a number that is not finite, a bad picture,
// bytes after the last page. `doc` is left unchanged then.
bool DecodePreparedReport(const Bytes& bytes, ReportDocument& doc);

enum class PreparedReportStatus { Ok, NotFound, Destroyed };
bool WritePreparedReport(const ReportDocument& doc, const std::string& path);
PreparedReportStatus ReadPreparedReport(const std::string& path, ReportDocument& doc);

}  // namespace kelvara
