// The analysis windows' charts and progress: the chart's menu entry besides the graph window's,
// each analysis's titles, axes and keys, and the measures' columns.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace window_texts {

// The analysis windows: the chart's menu entry besides those of the graph window, and the
// progress of an analysis.
inline constexpr std::string_view ResetZoom = "Исходный масштаб";
// Shown when an analysis does not complete: "Analysis not performed."
inline constexpr std::string_view AnalysisFailed = "Анализ не выполнен.";
// Step-check progress, "step check: runs with N = ". It ends with a space after "=", and
// ProgressAnd (" and ") has spaces at both ends, so the numbers sit between them.
inline constexpr std::string_view ProgressStepCheck = "Проверка шага: расчеты с N = ";
inline constexpr std::string_view ProgressAnd = " и ";
inline constexpr std::string_view ProgressCharacteristic =
    "Механическая характеристика: расчет пуска";
inline constexpr std::string_view ProgressSelfStart = "Самозапуск: расчет ";
// "Series of runs: done " followed by ProgressOf (" of "); the spaces at the ends separate the two
// counts.
inline constexpr std::string_view ProgressSweep = "Серия расчетов: выполнено ";
inline constexpr std::string_view ProgressOf = " из ";
// Seconds of a time in radians at the supply frequency of the inputs, %1 Гц, written beside it.
inline constexpr std::string_view SecondsAtFrequency = " с при %1 Гц";

// Проверка шага.
inline constexpr std::string_view StepCheckTitle = "Проверка шага";
// Default picture names are the window's title with a .png extension, and CharacteristicFile,
// SelfStartFile and SweepFile follow the same pattern.
inline constexpr std::string_view StepCheckFile = "Проверка шага.png";
// %1 marks where a value is put in, here the N to accept.
inline constexpr std::string_view AcceptNCaption = "Принять N = %1";
inline constexpr std::string_view AxisTime = "t";
// These are the unit labels for radians and per unit.
inline constexpr std::string_view UnitRadians = "рад";
inline constexpr std::string_view UnitPerUnit = "о.е.";
inline constexpr std::string_view SymbolSpeed = "ω";
inline constexpr std::string_view SymbolSlip = "s";
inline constexpr std::string_view SymbolTorque = "Me";
inline constexpr std::string_view SymbolCurrent = "|Is|";
inline constexpr std::string_view RunWithN = "N = %1";

// Механическая характеристика.
inline constexpr std::string_view CharacteristicTitle = "Механическая характеристика";
inline constexpr std::string_view CharacteristicFile = "Механическая характеристика.png";
// "Start not shown: " keeps a trailing space for the reason that follows it.
inline constexpr std::string_view TrajectoryOverflow = "Пуск не показан: ";
inline constexpr std::string_view SpeedAxisTitle = "скорость ω, о.е.";
inline constexpr std::string_view TorqueAxisSymbol = "Me, |Is|, M";
// The picture file's own legend caption under its entries.
inline const std::string TorqueAxisInPerUnit = "Me, |Is|, M в о.е.";
inline constexpr std::string_view CurveTorque = "момент Me(ω)";
inline constexpr std::string_view CurveCurrent = "ток статора |Is|(ω)";
inline constexpr std::string_view CurveLoad = "момент нагрузки M(ω)";
inline constexpr std::string_view CurveTrajectory = "пуск: Me(ω) расчета";
// These are the characteristic's marks: breakdown torque, starting torque and operating point.
inline constexpr std::string_view MarkBreakdown = "критический момент";
inline constexpr std::string_view MarkStarting = "пусковой момент";
inline constexpr std::string_view MarkOperating = "рабочая точка";
// The characteristic in physical units (the command line's --si): the speed in rpm, the
// torques in N·m on the left scale, the current in A on the right one.
inline constexpr std::string_view SymbolRpm = "n";
inline constexpr std::string_view UnitRpm = "об/мин";
inline constexpr std::string_view SpeedAxisTitleRpm = "частота вращения n, об/мин";
inline constexpr std::string_view TorqueAxisSymbolSi = "Me, M";
inline constexpr std::string_view UnitNewtonMetres = "Н·м";
inline constexpr std::string_view TorqueAxisInNewtonMetres = "Me, M в Н·м";
inline constexpr std::string_view UnitAmperes = "А";
inline constexpr std::string_view CurrentAxisInAmperes = "|Is| в А";
inline constexpr std::string_view CurveTorqueRpm = "момент Me(n)";
inline constexpr std::string_view CurveCurrentRpm = "ток статора |Is|(n), А";
inline constexpr std::string_view CurveLoadRpm = "момент нагрузки M(n)";
inline constexpr std::string_view CurveTrajectoryRpm = "пуск: Me(n) расчета";
// Caption "Me max = %1 N·m", with the torque in physical units.
inline constexpr std::string_view BreakdownCaptionSi = "Me max = %1 Н·м";

// Самозапуск.
inline constexpr std::string_view SelfStartTitle = "Самозапуск";
inline constexpr std::string_view SelfStartFile = "Самозапуск.png";
// The question asks how long a supply outage starting at T1 (in rad) may last for the motor still
// to recover. Recovery is defined as the speed returning, after T2 and within the allowed time, to
// 95 % of its speed before the outage, the same level CurveRecoveryLevel labels.
inline constexpr std::string_view SelfStartQuestion =
    "Как долго может длиться перерыв питания, начиная с Т1 = %1 рад, чтобы двигатель еще "
    "восстановился? Восстановился — значит, после Т2 в пределах допустимого времени скорость "
    "вернулась к 95 % скорости до перерыва.";
// "Allowed recovery time W, rad:" and the next caption, "Largest outage tried, rad:", are field
// captions in radians, like T1 in the question.
inline constexpr std::string_view WithinCaption = "Допустимое время восстановления W, рад:";
inline constexpr std::string_view MaxOutageCaption = "Наибольший пробуемый перерыв, рад:";
// The message reads "enter a number greater than 0".
inline constexpr std::string_view NotAPositiveNumber = "введите число больше 0";
inline constexpr std::string_view SearchCaption = "Найти";
// Curve keys: "outage %1 rad: recovered" here and "did not recover" on the next line.
inline constexpr std::string_view CurveRecovering = "перерыв %1 рад: восстановился";
inline constexpr std::string_view CurveFailing = "перерыв %1 рад: не восстановился";
inline constexpr std::string_view CurveRecoveryLevel = "95 % скорости до перерыва";

// Серия расчетов.
inline constexpr std::string_view SweepTitle = "Серия расчетов";
inline constexpr std::string_view SweepFile = "Серия расчетов.png";
inline constexpr std::string_view SweepFirstField = "Поле:";
inline constexpr std::string_view SweepSecondField = "Второе поле:";
inline constexpr std::string_view SweepFrom = "от";
inline constexpr std::string_view SweepTo = "до";
inline constexpr std::string_view SweepCount = "значений";
inline constexpr std::string_view SweepTotal = "Всего расчетов: %1";
// "Field «%1»: «%2» is not a number", where %1 is the field and %2 its text.
inline constexpr std::string_view SweepNotANumber = "Поле «%1»: «%2» — не число.";
// The message reads "The second field is the same as the first."
inline constexpr std::string_view SweepSameField = "Второе поле совпадает с первым.";
inline constexpr std::string_view SweepRun = "Выполнить";
inline constexpr std::string_view SweepShow = "Показать:";
inline constexpr std::string_view SweepSaveCsv = "Сохранить CSV…";
inline constexpr std::string_view SweepCsvTitle = "Сохранить серию расчетов в CSV";
inline constexpr std::string_view SweepCsvFile = "Серия расчетов.csv";
inline constexpr std::string_view SweepCopy = "Копировать";
// The measures' columns: a short heading and what it means.
struct SweepMeasureText {
    std::string_view heading, meaning;
};
// The 8 in the type must match the entries: a ninth entry would not compile, and with fewer the
// last would be empty views. The columns include the time from T2 to 95 % of the pre-outage speed,
// and the start time after which the speed stays at or above 98 % of its final value.
inline constexpr std::array<SweepMeasureText, 8> SweepMeasures = {{
    {"Me max", "наибольший момент за расчет"},
    {"Me min", "наименьший момент за расчет"},
    {"|Is| max", "наибольший ток статора за расчет"},
    {"ω в конце", "скорость в конце расчета"},
    {"Me в конце", "момент в конце расчета"},
    {"ω min после Т1", "наименьшая скорость с начала перерыва"},
    {"восстановление, рад", "время от Т2 до 95 % скорости до перерыва"},
    {"пуск, рад", "время, с которого скорость не ниже 98 % конечной"},
}};
// This is the status column's heading. SweepStatusField fills in "error: %1", and SweepNotStarted
// reads "did not accelerate up to T1".
inline constexpr std::string_view SweepStatus = "статус";
inline constexpr std::string_view SweepStatusField = "ошибка: %1";
inline constexpr std::string_view SweepNotStarted = "не разогнался до Т1";

} // namespace window_texts
