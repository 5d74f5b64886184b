// What the windows say of a run beside its designed outputs: the step verdict in the status
// bar, a run beyond the stored samples, the graph window's comparison with the previous run and
// its readout.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace window_texts {

// The step verdict the status bar gives after a run: sufficient, or too coarse with the largest
// difference of the quantity that differs most for its range, named in the genitive, and the N
// to use.
inline constexpr std::string_view VerdictChecking = "Проверка шага…";
inline constexpr std::string_view VerdictSufficient = "Шаг достаточен";
inline constexpr std::string_view VerdictTooCoarse = "Шаг слишком велик: отклонение ";
inline constexpr std::string_view VerdictRecommended = "рекомендуется N = ";
inline constexpr std::string_view VerdictNoneFound = "достаточного N не найдено";
inline constexpr std::string_view VerdictNotChecked = "Шаг не проверен: ";
inline constexpr std::string_view VerdictTooLong = "расчет длиннее 2 миллионов шагов";
inline constexpr std::string_view VerdictHint = "Щелкните, чтобы открыть окно проверки шага";
// The quantities in the genitive: "отклонение момента".
inline constexpr std::string_view OfSpeed = "скорости";
inline constexpr std::string_view OfSlip = "скольжения";
inline constexpr std::string_view OfTorque = "момента";
inline constexpr std::string_view OfCurrent = "тока";
// A run beyond the stored samples, as the status line says it before the results file.
inline constexpr std::string_view OnlyFirstStored = "Сохранены первые 30000 шагов из ";
inline constexpr std::string_view StoredUpTo = " (до t = ";
inline constexpr std::string_view StoredUpToEnd = " рад). ";

// The graph window's comparison with the previous run, and its key.
inline constexpr std::string_view CompareWithPrevious = "Сравнить с предыдущим расчетом";
inline constexpr std::string_view KeyCurrentRun = "текущий расчет";
inline constexpr std::string_view KeyPreviousRun = "предыдущий расчет";

// The readout's first line: the time of the nearest stored sample, in radians.
inline constexpr std::string_view ReadoutTime = "t = ";
inline constexpr std::string_view ReadoutTimeUnit = " рад.";

} // namespace window_texts
