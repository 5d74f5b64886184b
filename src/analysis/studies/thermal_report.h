// The windings' heat and the rotor's capacity in the reports' words (thermal_texts.h), one line
// for a motor: a plain run's report, the self-start's and the group's.
#pragma once

#include "thermal_rating.h"

#include <string>

// A share of the capacity as a percentage with one decimal, "34,5 %".
std::string CapacityPercent(double share, char separator);

// A start count, "10 и более" at the most counted.
std::string StartCount(const StartsInARow &starts);

// The heat, then with the stall times the capacity each start takes, then with τ the starts in
// a row and the operating rule.
std::string ThermalLine(const ThermalVerdict &verdict, const ThermalRating &rating, char separator);
