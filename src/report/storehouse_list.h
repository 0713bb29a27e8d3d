#pragma once
// The storehouse list: the stock rows of one material as the storehouse grid shows them, 20
// units a row, with the column header on the first page only.
#include <array>
#include <string>
#include <vector>

#include "model/messages.h"
#include "model/table.h"
#include "report/report_document.h"

namespace kelvara {

struct StorehouseList {
  std::string material;                         // the caption of the chosen material
  std::vector<std::array<std::string, 4>> rows; // X, Y, Q and N as shown
};

// The visible rows of the storehouse table in their order, without moving its cursor.
StorehouseList StorehouseListOf(const Table& rxMat, const std::string& material);

// Clears `doc` and lays the list out on A4 portrait pages.
void BuildStorehouseList(ReportDocument& doc, const MessageTable& messages, const std::string& printedAt,
                         const StorehouseList& list);

}  // namespace kelvara
