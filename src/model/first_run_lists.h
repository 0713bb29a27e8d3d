#pragma once
// The sample lists rewritten in the language chosen on the first start: five notes, five edge
// bands, and random edge bands and notes on every part row.
#include <random>

#include "model/job_tables.h"

namespace kelvara {

// `language` is 1 Russian or 2 English (the choices of the first start); texts come from
// `tables.messages` in its current language.
void RewriteSampleLists(JobTables& tables, int language, std::mt19937& random);

}  // namespace kelvara
