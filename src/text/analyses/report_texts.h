// The words of the analyses' reports, the same on the terminal and in the windows. Patterns
// take their numbers, already written with the user's separator, for %1, %2, … (FillIn).
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace report_texts {

// Проверка шага.
inline constexpr std::string_view StepCheckRuns =
    "Проверка шага: расчет с N = %1 (h = %2 рад) против N = %3 (h/2), шаг k против шага 2k, "
    "весь расчет.";
// %1 and %2 are the times where the grid actually cuts and restores supply, and %3 and %4 are the
// T1 and T2 the user gave. FillIn replaces only the first %1, so %2 to %4 are left for other
// filling.
inline constexpr std::string_view InterruptionLanded =
    "Перерыв питания на сетке расчета: с t = %1 по t = %2 рад (задано Т1 = %3, Т2 = %4); более "
    "мелкие шаги отключают питание на том же отрезке.";
// Used when no step starts inside T1 to T2, so the run keeps supply throughout and the comparison
// covers an uninterrupted run.
inline constexpr std::string_view InterruptionMissed =
    "Перерыв питания на сетке расчета: ни один шаг не начинается между Т1 = %1 и Т2 = %2, "
    "питание не отключается.";
// %1 is the N of the run whose ranges the shares are divided by.
inline constexpr std::string_view LargestDifferences =
    "Наибольшие расхождения (доля размаха величины в расчете с N = %1):";
// Five headings, one for each cell of a difference row, in this order.
inline constexpr std::array<std::string_view, 5> DifferenceColumns = {
    "Величина", "Наибольшая разность", "При t, рад", "Размах", "Доля размаха"};
// The four compared quantities, one table row each: speed, slip, torque and stator current
// magnitude.
inline constexpr std::string_view RowSpeed = "скорость ω";
inline constexpr std::string_view RowSlip = "скольжение s";
inline constexpr std::string_view RowTorque = "момент Me";
inline constexpr std::string_view RowCurrent = "ток статора |Is|";
// A share is written as a number followed by a percent sign. Infinite below stands in place of
// that number.
inline constexpr std::string_view PercentOf = "%1 %";
inline constexpr std::string_view Infinite = "∞";
// The verdicts as the report and the JSON's readers know them.
inline constexpr std::string_view StepSufficient = "шаг достаточен";
// Both verdicts fill Verdict's %1, and RefinementColumns' last column reuses them per row.
inline constexpr std::string_view StepTooCoarse = "шаг слишком велик";
// The 1 % threshold is literal text. For example, a torque difference of 0,73 o.e. over a range of
// about 4,59 is 15,9 %, so the step is too coarse.
inline constexpr std::string_view Verdict = "Вывод: %1 (допустимо 1 % размаха каждой величины).";
inline constexpr std::string_view RefinementHeading = "Уточнение, доля размаха:";
// Six headings, one for each cell of a refinement row; the last holds a step verdict.
inline constexpr std::array<std::string_view, 6> RefinementColumns = {"N",  "и",    "ω",
                                                                      "Me", "|Is|", "вывод"};
// Recommended is one of three possible endings. The other two are NoNLimit (N would pass 32767)
// and NoNBudget (the next run would pass 20 million steps).
inline constexpr std::string_view Recommended = "Рекомендуется N = %1.";
inline constexpr std::string_view NoNLimit =
    "Достаточного N не найдено: N не может быть больше 32767.";
inline constexpr std::string_view NoNBudget =
    "Достаточного N не найдено: следующий расчет превысил бы 20 миллионов шагов; уменьшите Tmax.";

// Механическая характеристика.
inline constexpr std::string_view CharacteristicIntro =
    "Механическая характеристика (установившийся режим при полном напряжении и постоянной "
    "скорости):";
// Two columns without physical bases. SiValueColumns adds a third column for --si.
inline constexpr std::array<std::string_view, 2> ValueColumns = {"Величина", "Значение"};
inline constexpr std::string_view RowBreakdownSlip = "критическое скольжение s_k";
inline constexpr std::string_view RowBreakdownSpeed = "скорость при s_k";
inline constexpr std::string_view RowBreakdownTorque = "критический момент Me max";
inline constexpr std::string_view RowStartingTorque = "пусковой момент Me(ω = 0)";
inline constexpr std::string_view RowStartingCurrent = "пусковой ток |Is|(ω = 0)";
inline constexpr std::string_view RowOperatingSlip = "рабочая точка: скольжение";
inline constexpr std::string_view RowOperatingSpeed = "рабочая точка: скорость ω";
inline constexpr std::string_view RowOperatingTorque = "рабочая точка: момент Me";
inline constexpr std::string_view RowOperatingCurrent = "рабочая точка: ток |Is|";
// When the load exceeds the motor's torque at every speed, this caption and NoOperatingPointValue
// form the operating-point row.
inline constexpr std::string_view NoOperatingPoint = "рабочая точка";
inline constexpr std::string_view NoOperatingPointValue =
    "нет: нагрузка больше момента двигателя при любой скорости";
// MotorStarts and MotorStalls are the two start verdicts. In MotorStalls, %1 is a speed at which
// the motor's torque does not exceed the load.
inline constexpr std::string_view MotorStarts =
    "Двигатель разгонится: его момент больше нагрузки при любой скорости от 0 до рабочей точки.";
inline constexpr std::string_view MotorStalls =
    "Двигатель не разгонится: момент не превышает нагрузку на скорости ω = %1.";
// With the catalogue's bases (--si): each value in physical units beside its per-unit value
// (a slip is the same in both); no operating point has none.
inline constexpr std::array<std::string_view, 3> SiValueColumns = {"Величина", "Значение",
                                                                   "В физических единицах"};
// The physical columns' patterns, each a number followed by its unit. NoPhysicalValue fills a cell
// that has no physical value.
inline constexpr std::string_view InNewtonMetres = "%1 Н·м";
inline constexpr std::string_view InAmperes = "%1 А";
inline constexpr std::string_view InRpm = "%1 об/мин";
inline constexpr std::string_view NoPhysicalValue = "—";

// The bases that turn per unit into physical units, as a report says them (the characteristic
// with --si, the self-start search): the supply frequency, synchronous speed, the torque and
// the rms line current of 1 per unit.
inline constexpr std::string_view PhysicalBases =
    "Физические единицы — по паспортным данным: f = %1 Гц (1 с = %2 рад), синхронная скорость "
    "%3 об/мин, 1 о.е. момента = %4 Н·м, 1 о.е. тока = %5 А (действующий линейный ток).";

// Самозапуск.
inline constexpr std::string_view SelfStartQuestion =
    "Самозапуск после перерыва питания с Т1 = %1 рад: двигатель восстанавливается, если после "
    "Т2 в пределах %2 рад скорость достигает 95 % скорости до перерыва (%3).";
// Bisection assumes recovery gets no easier as the outage grows. With a non-monotone response it
// can land on one of several boundaries.
inline constexpr std::string_view SearchAssumption =
    "Поиск делением пополам исходит из того, что с ростом перерыва восстановиться не легче; если "
    "это не так, найденная граница может быть не единственной.";
// Six headings for a probe row. ProbeColumnsSi adds a physical column after every per-unit
// quantity except "Восстановился", giving 6 + 5 = 11.
inline constexpr std::array<std::string_view, 6> ProbeColumns = {
    "Перерыв, рад",    "Восстановился",    "Мин. скорость", "Время восстановления, рад",
    "Me max после Т2", "|Is| max после Т2"};
// Cell texts of a probe row. "переполнение" replaces values that overflowed, and "—" marks a
// recovery time that was never reached.
inline constexpr std::string_view Yes = "да";
inline constexpr std::string_view No = "нет";
inline constexpr std::string_view Overflow = "переполнение";
inline constexpr std::string_view NotReached = "—";
// %1 and %2 bracket the boundary: the longest outage that recovered and the shortest that did not.
// They lie within one step h, which is %3.
inline constexpr std::string_view CriticalOutage =
    "Критическая длительность перерыва: %1 рад; при %2 рад двигатель уже не восстанавливается "
    "(точность — шаг h = %3 рад).";
// FailsWithoutOutage and RecoversAtMaximum are the two ends of the search range at which no
// boundary exists.
inline constexpr std::string_view FailsWithoutOutage =
    "Двигатель не восстанавливается даже без перерыва (длительность 0): критической "
    "длительности нет.";
inline constexpr std::string_view RecoversAtMaximum =
    "Двигатель восстанавливается и при наибольшем пробуемом перерыве %1 рад: критическая "
    "длительность больше (--max-outage).";
// The same with the catalogue's bases: each time in seconds beside its radians, the speed before
// the outage in rpm, and the table's times, speeds, torques and currents in physical units too.
inline constexpr std::string_view SelfStartQuestionSi =
    "Самозапуск после перерыва питания с Т1 = %1 рад (%2 с): двигатель восстанавливается, если "
    "после Т2 в пределах %3 рад (%4 с) скорость достигает 95 % скорости до перерыва (%5, %6 "
    "об/мин).";
// Eleven headings: each quantity in radians or per unit, followed by its physical counterpart
// where it has one.
inline constexpr std::array<std::string_view, 11> ProbeColumnsSi = {"Перерыв, рад",
                                                                    "Перерыв, с",
                                                                    "Восстановился",
                                                                    "Мин. скорость",
                                                                    "Мин. скорость, об/мин",
                                                                    "Время восстановления, рад",
                                                                    "Время восстановления, с",
                                                                    "Me max после Т2",
                                                                    "Me max после Т2, Н·м",
                                                                    "|Is| max после Т2",
                                                                    "|Is| max после Т2, А"};
// Every time appears twice, in radians and then in seconds: %1/%2, %3/%4 and %5/%6.
inline constexpr std::string_view CriticalOutageSi =
    "Критическая длительность перерыва: %1 рад (%2 с); при %3 рад (%4 с) двигатель уже не "
    "восстанавливается (точность — шаг h = %5 рад, %6 с).";
inline constexpr std::string_view RecoversAtMaximumSi =
    "Двигатель восстанавливается и при наибольшем пробуемом перерыве %1 рад (%2 с): критическая "
    "длительность больше (--max-outage).";

// Серия расчетов.
inline constexpr std::string_view SweepDone =
    "Серия выполнена: расчетов %1, потоков %2, время %3 с; ok — %4";
// Each of these is appended to SweepDone only for its own count, and SweepEnd closes the sentence.
// For example, this gives "…ok — 10, переполнение — 2.".
inline constexpr std::string_view SweepOverflows = ", переполнение — %1";
inline constexpr std::string_view SweepNotStarted = ", не разогнался до Т1 — %1";
inline constexpr std::string_view SweepInputFailures = ", ошибка исходных данных — %1";
inline constexpr std::string_view SweepEnd = ".";
// %1 is the rows of the series.
inline constexpr std::string_view SweepRowsIn = "Строки серии: %1";

} // namespace report_texts
