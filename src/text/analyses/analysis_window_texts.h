// The analysis windows' words beyond their reports: the bar that says a window's answer is no
// longer that of the main window's inputs, the units the windows switch between, and the
// readouts. Patterns take their numbers, already written with the user's separator, for %1, %2.
#pragma once

#include <string_view>

namespace analysis_window_texts {

// At the top of an analysis window whose inputs the main window no longer holds.
inline constexpr std::string_view StaleInputs = "Входные данные изменились после расчета.";
inline constexpr std::string_view Recompute = "Пересчитать";

// The step verdict's largest difference after its number: its unit and, %1, the share of the
// quantity's range it is, in percent ("отклонение момента 0,73 о.е., 15,9 % размаха").
inline constexpr std::string_view VerdictUnit = " о.е.";
inline constexpr std::string_view VerdictShare = ", %1 % размаха";

// The load torque's symbol, as the characteristic's readout names its curve.
inline constexpr std::string_view SymbolLoadTorque = "M";

// "Единицы: о.е. / физические": the choice above every analysis window's chart, and why it is
// not offered when the inputs do not give the motor's bases.
inline constexpr std::string_view UnitsCaption = "Единицы:";
inline constexpr std::string_view UnitsPerUnit = "о.е.";
inline constexpr std::string_view UnitsPhysical = "физические";
inline constexpr std::string_view UnitsNeedBases =
    "Для физических единиц нужны базисные величины двигателя: в исходных данных должны быть "
    "заданы Pн, Uн, n, f, η и cos φ.";

// The physical units of the charts' axes; the speed's symbol in rpm.
inline constexpr std::string_view UnitSeconds = "с";
inline constexpr std::string_view UnitVolts = "В";
inline constexpr std::string_view SymbolSpeedRpm = "n";

// The graph window's readout: a value in physical units after the per-unit one, %1 the number
// with its unit.
inline constexpr std::string_view ReadoutPhysical = " (%1)";

} // namespace analysis_window_texts
