#pragma once
// What the report builders read of a job: the layout on view and the values around it.
#include <string>
#include <vector>

#include "engine/layout_model.h"
#include "model/options.h"
#include "model/shape_record.h"
#include "report/distance_list.h"

namespace kelvara {

struct ReportInput {
  LayoutSlot* slot = nullptr;              // the slot on view; builders sort its arrays in place
  std::vector<float> materialKW;           // saw width per material
  std::vector<std::string> materialNames;  // by material number
  Options options;
  bool showCutLines = false;
  bool labelBarcodes = false;              // a Code 128 symbol under the text of every label
  std::vector<ShapeRecord> shapeList;      // outlines of AutoCAD parts of the job
  DistanceInput distance;                  // the glass units of the distance frame list

  std::string MaterialName(int m) const {
    return m >= 0 && m < static_cast<int>(materialNames.size()) ? materialNames[m] : std::string();
  }
  float KW(int m) const { return m >= 0 && m < static_cast<int>(materialKW.size()) ? materialKW[m] : 0.0f; }
};

}  // namespace kelvara
