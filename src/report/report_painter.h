#pragma once
// Draws report pages with QPainter at any scale: screen, printer, PDF and image.
#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "report/report_document.h"

namespace kelvara {

// Paints `page` with its paper corner at the painter's origin; `scale` is device pixels per
// report unit. The paper is not filled.
void PaintPage(QPainter& painter, const ReportPage& page, double scale);

// The page as a white picture, `zoom` pixels per report unit.
QImage RenderPage(const ReportPage& page, double zoom);

// Writes the pages (all when `pages` is empty; 1-based numbers) to a PDF file with vector text
// and embedded fonts, each page in its own size and orientation. False when the file cannot be
// written.
bool WritePdf(const ReportDocument& doc, const std::string& path, const std::vector<int>& pages = {},
              const std::string& title = {});

}  // namespace kelvara
