#pragma once
// Exports of a prepared report into files other programs open: HTML, RTF, Excel XML
// (SpreadsheetML 2003) and Excel .xlsx.
#include <string>

#include "report/report_document.h"

namespace kelvara {

// Every page as a fixed-width block of absolutely placed boxes, lines and pictures (CSS pixels
// are report units), one after the other, not centred.
std::string ExportHtml(const ReportDocument& doc, const std::string& title);

// The texts of every page, a paragraph per row of boxes with tab stops at their left edges; a
// section per page in its own size and orientation.
std::string ExportRtf(const ReportDocument& doc);

// A worksheet per page: the texts on the grid of their rows and columns; numbers as numbers.
std::string ExportSpreadsheetXml(const ReportDocument& doc);

// The same worksheets as an .xlsx workbook. False with `error` set when it cannot be written.
bool ExportXlsx(const ReportDocument& doc, const std::string& path, std::string& error);

}  // namespace kelvara
