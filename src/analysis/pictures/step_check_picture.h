// The picture of a step check: the quantity that differs most against the time in the first
// comparison's two runs, N and 2N, overlaid.
#pragma once

#include "pictures/analysis_picture.h"

#include <string_view>

struct StepCheckResult;
enum class ComparedQuantity;

// The quantity's symbol: the speed's (the slip's in U,V axes), the torque's, the current's.
std::string_view QuantitySymbol(ComparedQuantity q, bool slip);

AnalysisPicture StepCheckPicture(const StepCheckResult &result);
