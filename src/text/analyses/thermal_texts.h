// The words of the windings' heat and the rotor's thermal capacity, the same in a plain run's
// report, the analyses' reports and the windows. Patterns take their numbers, already written
// with the user's separator, for %1, %2, … (FillIn).
#pragma once

#include <array>
#include <string_view>

namespace thermal_texts {

inline constexpr std::string_view Heat =
    "Нагрев обмоток: ротор E_r = %1 о.е.·рад, статор E_s = %2 о.е.·рад.";
inline constexpr std::string_view HeatJoules =
    "Нагрев обмоток: ротор E_r = %1 о.е.·рад (%2 кДж), статор E_s = %3 о.е.·рад (%4 кДж).";
inline constexpr std::string_view Capacity =
    " Тепловая емкость ротора: из холодного состояния %1 (%2), из горячего %3 (%4).";
inline constexpr std::string_view Permitted = "допустимо";
inline constexpr std::string_view NotPermitted = "недопустимо";
inline constexpr std::string_view Starts =
    " Пусков подряд при паузе %1 с (τ = %2 с%3): из холодного состояния %4, из горячего %5; "
    "отдых перед следующим %6; правило «два пуска из холодного, один из горячего» %7.";
inline constexpr std::string_view TauDerived = ", по tLR_cold";
inline constexpr std::string_view AtLeast = "%1 и более";
inline constexpr std::string_view Never = "не поможет (пуск больше всей емкости)";
inline constexpr std::string_view Seconds = "%1 с";
inline constexpr std::string_view RuleHolds = "выполняется";
inline constexpr std::string_view RuleBroken = "не выполняется";
inline constexpr std::string_view Percent = "%1 %";
// The group report's section: each group's rotor heat and the capacity its run took.
inline constexpr std::string_view GroupHeading =
    "Нагрев роторов за расчет (одного двигателя группы):";
inline constexpr std::array<std::string_view, 5> GroupColumns = {
    "Группа", "E_r, о.е.·рад", "Из холодного", "Из горячего", "Пусков подряд (хол./гор.)"};
inline constexpr std::string_view NoTimes = "нет tLR";
inline constexpr std::string_view StartsPair = "%1 / %2";
inline constexpr std::string_view Limiting =
    "Ограничивает группа «%1»: ее ротор берет %2 емкости из горячего состояния.";
inline constexpr std::string_view LimitingOver =
    "Ограничивает группа «%1»: ее ротор берет %2 емкости из горячего состояния — пуск из "
    "горячего состояния недопустим.";
// A probe of a self-start that recovers but takes more than the rotor's capacity.
inline constexpr std::string_view Overheats = "перегрев ротора";

} // namespace thermal_texts
