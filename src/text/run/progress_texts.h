// The words of a progress line: how far a run or an analysis has come and how long it takes.
#pragma once

#include <string>
#include <string_view>

// The line's text for a run at t of Tmax after the elapsed seconds, e.g.
// "Расчет: 42 % (t = 168 из 400), прошло 12 с, осталось около 16 с".
std::string ProgressText(double t, double Tmax, double elapsedSeconds);

// Seconds as a person reads them: "7 с", "3 мин 05 с", "2 ч 14 мин".
std::string DurationText(double seconds);

// The line's text for an analysis that has done `done` of `total` (runs, probes, radians of
// time) after the elapsed seconds, e.g.
// "Серия расчетов: 12 из 64, прошло 3 с, осталось около 13 с".
std::string CountProgressText(std::string_view label, double done, double total,
                              double elapsedSeconds);

// What an analysis' progress line counts.
std::string StepCheckProgressLabel(int comparison); // "Проверка шага, сравнение 1, t"
inline constexpr std::string_view TrajectoryProgressLabel = "Траектория пуска, t";
inline constexpr std::string_view SelfStartProgressLabel = "Самозапуск, расчетов";
inline constexpr std::string_view SweepProgressLabel = "Серия расчетов";
inline constexpr std::string_view GroupProgressLabel = "Группа двигателей, t";
