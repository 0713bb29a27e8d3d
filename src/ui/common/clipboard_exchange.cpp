/*
 * Puts copied table rows on the system clipboard as Unicode text and as code page 1251 bytes. A
 * parts copy also goes on as an encoded outline buffer under a private type. Reading prefers what
 * the clipboard itself carries. When it has no outlines, reading falls back to a copy of the
 * outlines kept in the program.
 */
#include "ui/common/clipboard_exchange.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "core/cp1251.h"

namespace kelvara {
namespace {

// A function-local static, built on the first call and kept until the program exits.
std::vector<ShapeRecord>& ProgramOutlineBuffer() {
  static std::vector<ShapeRecord> buffer;
  return buffer;
}

}  // namespace

void PutOnClipboard(const ClipboardCopy& copy, ClipboardFormat format) {
  // setMimeData takes ownership of this object, so it is not deleted here.
  auto* data = new QMimeData;
  data->setText(QString::fromStdString(copy.text));
  const std::string cp1251 = Utf8ToCp1251(copy.text);
  data->setData(kCp1251TextMime, QByteArray(cp1251.data(), static_cast<qsizetype>(cp1251.size())));
  if (format == ClipboardFormat::Parts) {
    // Only a parts copy replaces the program's buffer; copies in other formats leave the earlier
    // outlines in place.
    ProgramOutlineBuffer() = copy.outlines;
    const std::string bytes = EncodeOutlineBuffer(copy.outlines);
    data->setData(kOutlinesMime, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  }
  QApplication::clipboard()->setMimeData(data);
}

std::string ClipboardTextNow() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  if (!data) return {};
  // Plain text takes precedence, so the 1251 bytes are read only when the clipboard has no text.
  if (data->hasText()) return data->text().toStdString();
  if (data->hasFormat(kCp1251TextMime)) {
    const QByteArray bytes = data->data(kCp1251TextMime);
    return Cp1251ToUtf8(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  }
  return {};
}

bool ClipboardHasText() { return !ClipboardTextNow().empty(); }

std::vector<ShapeRecord> OutlineBufferNow() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  if (data && data->hasFormat(kOutlinesMime)) {
    const QByteArray bytes = data->data(kOutlinesMime);
    return DecodeOutlineBuffer(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  }
  // When the clipboard lacks the private type, for example after another program copied, the last
  // outlines put on it from here are returned.
  return ProgramOutlineBuffer();
}

}  // namespace kelvara
