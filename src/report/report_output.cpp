/*
 * Maps report formats to and from file extensions and writes a prepared report in one of them.
 * WriteReportOutput takes the format from the path's extension and hands over to WriteReportAs.
 * WriteReportAs dispatches to the PDF, text, spreadsheet, prepared-report or PNG writer and adds
 * each file it made to `written`. Text exports go through an atomic file write, and PNG output
 * writes one picture per page.
 */
#include "report/report_output.h"

#include <QString>
#include <algorithm>
#include <cctype>

#include "core/byte_record.h"
#include "report/prepared_report_file.h"
#include "report/report_exports.h"
#include "report/report_painter.h"

namespace kelvara {
namespace {

// The order in which ReportFormatOf tries extensions; each format appears once.
constexpr ReportFormat kFormats[] = {ReportFormat::Pdf, ReportFormat::Png, ReportFormat::Html, ReportFormat::Rtf,
                                     ReportFormat::Xml, ReportFormat::Xlsx, ReportFormat::Fr3};

bool WriteText(const std::string& path, const std::string& text) {
  return WriteFileAtomic(path, Bytes(text.begin(), text.end()));
}

}  // namespace

std::string ExtensionOf(ReportFormat format) {
  switch (format) {
    case ReportFormat::Pdf: return "pdf";
    case ReportFormat::Png: return "png";
    case ReportFormat::Html: return "html";
    case ReportFormat::Rtf: return "rtf";
    case ReportFormat::Xml: return "xml";
    case ReportFormat::Xlsx: return "xlsx";
    case ReportFormat::Fr3: return "fr3";
  }
  return {};
}

std::optional<ReportFormat> ReportFormatOf(const std::string& path) {
  const auto dot = path.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  std::string ext = path.substr(dot + 1);
  // Lower-cased byte by byte, so "Report.PDF" maps to Pdf; "htm" is accepted as a second name for
  // HTML.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ext == "htm") return ReportFormat::Html;
  for (ReportFormat f : kFormats)
    if (ExtensionOf(f) == ext) return f;
  return std::nullopt;
}

bool WriteReportAs(const ReportDocument& doc, ReportFormat format, const std::string& path, double zoom,
                   std::vector<std::string>& written, std::string& error) {
  bool ok = false;
  switch (format) {
    case ReportFormat::Pdf: ok = WritePdf(doc, path); break;
    case ReportFormat::Html: ok = WriteText(path, ExportHtml(doc, "Kelvara 3")); break;
    case ReportFormat::Rtf: ok = WriteText(path, ExportRtf(doc)); break;
    case ReportFormat::Xml: ok = WriteText(path, ExportSpreadsheetXml(doc)); break;
    case ReportFormat::Fr3: ok = WritePreparedReport(doc, path); break;
    case ReportFormat::Xlsx:
      // ExportXlsx sets `error` itself, so its failure returns before the generic message below.
      if (!ExportXlsx(doc, path, error)) return false;
      ok = true;
      break;
    case ReportFormat::Png: {
      // Drops the last four characters as the extension, so "out.png" with three pages gives
      // out-1.png, out-2.png and out-3.png. A path of four characters or fewer is kept whole as
      // the base. With no pages, nothing is written and the call returns true.
      const std::string base = path.size() > 4 ? path.substr(0, path.size() - 4) : path;
      for (int i = 0; i < doc.PageCount(); ++i) {
        const std::string name = doc.PageCount() == 1 ? path : base + "-" + std::to_string(i + 1) + ".png";
        if (!RenderPage(doc.pages[i], zoom).save(QString::fromStdString(name), "PNG")) {
          error = "cannot write '" + name + "'";
          return false;
        }
        written.push_back(name);
      }
      return true;
    }
  }
  if (!ok) {
    error = "cannot write '" + path + "'";
    return false;
  }
  written.push_back(path);
  return true;
}

bool WriteReportOutput(const ReportDocument& doc, const std::string& path, double zoom,
                       std::vector<std::string>& written, std::string& error) {
  const auto format = ReportFormatOf(path);
  if (!format) {
    error = "unknown report format of '" + path + "'";
    return false;
  }
  return WriteReportAs(doc, *format, path, zoom, written, error);
}

}  // namespace kelvara
