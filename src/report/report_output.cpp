#include "report/report_output.h"

#include <QString>
#include <algorithm>
#include <cctype>

#include "report/report_painter.h"

namespace kelvara {

std::optional<ReportFormat> ReportFormatOf(const std::string& path) {
  const auto dot = path.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  std::string ext = path.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ext == "pdf") return ReportFormat::Pdf;
  if (ext == "png") return ReportFormat::Png;
  return std::nullopt;
}

bool WriteReportOutput(const ReportDocument& doc, const std::string& path, double zoom,
                       std::vector<std::string>& written, std::string& error) {
  const auto format = ReportFormatOf(path);
  if (!format) {
    error = "unknown report format of '" + path + "'";
    return false;
  }
  switch (*format) {
    case ReportFormat::Pdf:
      if (!WritePdf(doc, path)) break;
      written.push_back(path);
      return true;
    case ReportFormat::Png: {
      const std::string base = path.substr(0, path.size() - 4);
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
  error = "cannot write '" + path + "'";
  return false;
}

}  // namespace kelvara
