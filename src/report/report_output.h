#pragma once
// A prepared report written to a file in one of the formats the window and the command line
// offer.
#include <optional>
#include <string>
#include <vector>

#include "report/report_document.h"

namespace kelvara {

enum class ReportFormat { Pdf, Png, Html, Rtf, Xml, Xlsx, Fr3 };

// By the extension, in any case; empty optional for others.
std::optional<ReportFormat> ReportFormatOf(const std::string& path);
// "pdf", "png", "html", "rtf", "xml", "xlsx", "fr3".
std::string ExtensionOf(ReportFormat format);

// Writes the report. PNG: one picture per page at `zoom` pixels per report unit, named OUT.png
// for a single page and OUT-1.png, OUT-2.png, ... otherwise. `written` gets the files made;
// false with `error` set when a file cannot be written.
bool WriteReportAs(const ReportDocument& doc, ReportFormat format, const std::string& path, double zoom,
                   std::vector<std::string>& written, std::string& error);
// The same with the format of the extension.
bool WriteReportOutput(const ReportDocument& doc, const std::string& path, double zoom,
                       std::vector<std::string>& written, std::string& error);

}  // namespace kelvara
