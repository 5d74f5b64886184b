// The picture of a self-start search: the speed against the time of the probes on either side
// of the critical outage over their whole span, and the level that counts as recovered.
#pragma once

#include "pictures/analysis_picture.h"

struct SelfStartResult;

// Outages in legend names with the separator.
AnalysisPicture SelfStartPicture(const SelfStartResult &result, char separator);
