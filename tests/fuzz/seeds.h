#pragma once
// What the seed files of the fuzz tests hold: a job of sheets and parts of every sort, one of
// them an AutoCAD part with a two-record outline.
#include <cstdint>
#include <vector>

#include "model/job_tables.h"
#include "model/shape_record.h"

namespace kelvara::fuzz {

// As a ".tc3" text; the job's rows come from importing it.
inline constexpr const char* kJobText =
    "[Material]\r\n"
    "2800 2070 1 5 any 10 10 10 10 board A\r\n"
    "1830.5 2750 2 1 - 0 5 0 5\r\n"
    "[Detail]\r\n"
    "600.5 400 2 1 1 door left\r\n"
    "300 200 10 2 0 shelf\r\n"
    "450 450 1 1 2 round top\r\n";

inline constexpr std::int32_t kOutlineKey = 77;

// The imported job's last part made the AutoCAD part of the outline.
inline void MakeOutlinePart(JobTables& tables) {
  const int last = tables.rxD.Count() - 1;
  tables.rxD.SetAt(last, "PD", std::string("A"));
  tables.rxD.SetAt(last, "Fold", std::int64_t{kOutlineKey});
}

inline std::vector<ShapeRecord> SeedOutline() {
  ShapeRecord head;
  head.W = head.H = 450;
  head.Kind = 'b';
  head.Id = kOutlineKey;
  ShapeRecord arc;
  arc.X1 = 0;
  arc.Y1 = arc.Y2 = arc.CX = arc.CY = arc.Radius = 225;
  arc.X2 = 450;
  arc.Kind = '2';
  arc.Id = kOutlineKey;
  return {head, arc};
}

}  // namespace kelvara::fuzz
