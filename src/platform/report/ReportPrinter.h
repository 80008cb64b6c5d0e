#pragma once
#include "platform/report/PreparedDocument.h"

class QPrinter;

namespace ReportPrinter {

// Prints pages fromPage to toPage (1-based, inclusive; 0 and 0 for all) on printer, each
// page scaled to fit the printer's paper and centred on it (at its own size when the paper is
// the report's). Answers false when the printer cannot be started.
bool print(const PreparedDocument& document, QPrinter& printer, int fromPage = 0, int toPage = 0);

}  // namespace ReportPrinter
