// The analyses' own failures, in the words of the program's other messages: each names the
// fields and the texts at fault.
#pragma once

#include "run/messages.h"

#include <string>
#include <string_view>

namespace messages::analysis {

// --thermal asks the rotor's capacity, which the data sheet's stall times give.
inline constexpr std::string_view ThermalNeedsStallTimes =
    "Для проверки нагрева (--thermal) нужна тепловая емкость ротора: задайте допустимое время "
    "заторможенного состояния из холодного (tLR_cold) или горячего (tLR_hot) состояния по "
    "паспорту двигателя.";

// The step count arrives as text the caller has already written, while Tmax and N are the user's
// own texts and pass through Echo. The 20 million limit is literal text here, so it has to agree
// with whatever limit the analyses enforce.
inline std::string StepBudgetExceeded(std::string_view steps, std::string_view Tmax,
                                      std::string_view N) {
    return "Расчет из " + std::string(steps) +
           " шагов больше предела анализа — 20 миллионов шагов на расчет (Tmax = «" + Echo(Tmax) +
           "», h = 2 * Pi / = «" + Echo(N) + "»). Уменьшите Tmax или N.";
}

// finerN is an int printed with std::to_string, so it shows without the user's separator. The step
// count comes as text the caller has already written.
inline std::string FinerStepBudgetExceeded(std::string_view steps, std::string_view Tmax,
                                           std::string_view N, int finerN) {
    return "Проверке шага нужен расчет с N = " + std::to_string(finerN) + " из " +
           std::string(steps) +
           " шагов, больше предела анализа — 20 миллионов шагов на расчет (Tmax = «" + Echo(Tmax) +
           "», h = 2 * Pi / = «" + Echo(N) + "»). Уменьшите Tmax или N.";
}

// Takes no step count. It is for a run in which no step has a partner at half the step, and the
// only advice is a larger Tmax.
inline std::string NothingToCheck(std::string_view Tmax, std::string_view N) {
    return "Проверке шага нечего сравнивать: при Tmax = «" + Echo(Tmax) + "» и h = 2 * Pi / = «" +
           Echo(N) +
           "» в расчете нет ни одного шага, который можно сравнить с расчетом при вдвое меньшем "
           "шаге. Увеличьте Tmax.";
}

// The 32767 ceiling on N is literal text and also appears in report_texts::NoNLimit. If it
// changes, both need changing.
inline std::string FinerNTooLarge(std::string_view N, int finerN) {
    return "Проверке шага нужен расчет с N = " + std::to_string(finerN) +
           ", а N не может быть больше 32767 (h = 2 * Pi / = «" + Echo(N) + "»).";
}

// Names only T1. It points the user to a steady start, by option or by parameter file, or to a
// later T1.
inline std::string NotStartedBeforeT1(std::string_view T1) {
    return "Самозапуск не определен: к началу перерыва Т1 = «" + Echo(T1) +
           "» двигатель еще не разогнался до 95 % скорости рабочей точки. Начните расчет из "
           "установившегося режима (--start=steady; в файле параметров start = «steady») "
           "или задайте Т1 позже.";
}
// The steps are those of the longest search run: T1, plus the largest outage, plus the permitted
// recovery time. That is why the advice names --max-outage and --within as well as N.
inline std::string SelfStartBudgetExceeded(std::string_view steps, std::string_view T1,
                                           std::string_view N) {
    return "Самый длинный расчет поиска, до T1 + наибольший перерыв + допустимое время "
           "восстановления, занял бы " +
           std::string(steps) +
           " шагов, больше предела анализа — 20 миллионов шагов на расчет (Т1 = «" + Echo(T1) +
           "», h = 2 * Pi / = «" + Echo(N) + "»). Уменьшите --max-outage, --within или N.";
}

// Both counts are longs printed with std::to_string. For example, rows 1200 and limit 1000 read
// "Серия из 1200 расчетов больше предела — 1000", with no digit grouping.
inline std::string SweepTooManyRows(long rows, long limit) {
    return "Серия из " + std::to_string(rows) + " расчетов больше предела — " +
           std::to_string(limit) +
           " расчетов за один запуск. Уменьшите число значений или разделите серию на части.";
}

// Unlike SweepTooManyRows, the limit arrives as written text while rows stays a long. The step
// total is the sum of Tmax / h over every run of the series.
inline std::string SweepTooManySteps(long rows, std::string_view steps, std::string_view limit) {
    return "Серия из " + std::to_string(rows) + " расчетов заняла бы " + std::string(steps) +
           " шагов, больше предела — " + std::string(limit) +
           " шагов за один запуск (Tmax / h каждого расчета). Уменьшите число значений, Tmax "
           "или N.";
}

// value counts from the series' start. For example, value 3 with count 5 names the third of five
// values between from and to, whose computation overflowed.
inline std::string SweepValueNotFinite(std::string_view caption, std::string_view from,
                                       std::string_view to, int count, int value) {
    return "Поле «" + std::string(caption) + "» в серии: значение " + std::to_string(value) +
           " из " + std::to_string(count) + " между «" + Echo(from) + "» и «" + Echo(to) +
           "» не вычисляется — переполнение. Уменьшите по модулю начало и конец диапазона.";
}

} // namespace messages::analysis
