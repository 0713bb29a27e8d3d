#pragma once
// The three print setup buttons of the Options page: the printer, the page (size and margins)
// and the print font, each through the platform's standard dialog.
#include <QWidget>

#include "model/options.h"

namespace kelvara {

// The printer reports go to; chosen in the printer dialog, kept for the run.
void OpenPrinterSetup(QWidget* parent);
// Page size and margins into `PageWidth`, `PageHeight` and the margins (hundredths of a mm).
// True when the dialog was accepted.
bool OpenPageSetup(QWidget* parent, Options& o);
// The print font into `PrintFontName`. True when a font was chosen.
bool OpenFontSetup(QWidget* parent, Options& o);

}  // namespace kelvara
