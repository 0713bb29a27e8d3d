#pragma once
// "Remove Cut Out Material" and "Remove Cut Out Parts": after a layout has been sawn, the sheets
// and parts it used leave the job tables. Layout records find their rows by NC, the row
// position the tables had when the layout was made.
#include "engine/layout_model.h"
#include "model/job_tables.h"

namespace kelvara {

enum class CutOutStatus {
  NoLayout,  // no calculation or layout load has filled a slot yet: nothing done
  Mismatch,  // a record's row is missing or holds another material or size: nothing done
  Removed,
};

struct CutOutResult {
  CutOutStatus status = CutOutStatus::NoLayout;
  int changed = 0;   // rows whose quantity went down
  int deleted = 0;   // rows used up
  int badRow = 0;    // Mismatch: the row number (NC) the layout names
};

// Every sheet of the viewed layout with its own layout takes its Copies off the quantity of the
// sheet row it came from; rows used up are deleted. The table is renumbered, its first row
// current.
CutOutResult RemoveCutOutMaterial(const LayoutModel& model, JobTables& tables);

// Every placed part copy of the viewed layout takes one off its part row; rows used up go.
CutOutResult RemoveCutOutParts(const LayoutModel& model, JobTables& tables);

}  // namespace kelvara
