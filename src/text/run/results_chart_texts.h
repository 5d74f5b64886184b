// The words of the results chart: the last run's quantities in stacked panels over one time
// axis, the single motor's or a motor group's.
#pragma once

#include <string_view>

namespace results_chart_texts {

inline constexpr std::string_view WindowTitle = "Графики расчета";
inline constexpr std::string_view MenuEntry = "&Графики расчета";
// The name the save dialog suggests.
inline constexpr std::string_view DefaultFile = "grafiki-rascheta.png";

// The panels' quantities by their symbols, as their axes are titled ("n, об/мин"): the panels
// are too low for a word; the legend names each curve in full.
inline constexpr std::string_view SpeedPerUnit = "ω";
inline constexpr std::string_view SpeedRpm = "n";
inline constexpr std::string_view Torque = "M";
inline constexpr std::string_view Current = "I";
inline constexpr std::string_view Voltage = "U";
inline constexpr std::string_view Angle = "δ";
inline constexpr std::string_view Time = "t";

// The units: per unit, then the physical ones.
inline constexpr std::string_view PerUnit = "о.е.";
inline constexpr std::string_view Rpm = "об/мин";
inline constexpr std::string_view NewtonMetres = "Н·м";
inline constexpr std::string_view Amperes = "А";
inline constexpr std::string_view Volts = "В";
inline constexpr std::string_view Radians = "рад";
inline constexpr std::string_view Seconds = "с";
inline constexpr std::string_view Degrees = "град";

// A single motor's curves.
inline constexpr std::string_view SpeedCurve = "Скорость ω";
inline constexpr std::string_view TorqueCurve = "Момент Mэ";
inline constexpr std::string_view LoadCurve = "Момент нагрузки Mс";
inline constexpr std::string_view CurrentCurve = "Ток |Is|";
inline constexpr std::string_view SupplyCurve = "Напряжение сети |Us|";
// A group's bus.
inline constexpr std::string_view BusCurve = "Напряжение шины |U|";
inline constexpr std::string_view BusAngleCurve = "Угол напряжения шины к ЭДС сети";
// The level the bus's residual voltage must fall to for reclosing at any phase.
inline constexpr std::string_view ResidualLevelCurve = "%1: остаточное напряжение";
// The transfer onto the reserve: the fast transfer's window about the reserve's angle and the
// closing (a step from the panel's foot to its top at the reserve's closing).
inline constexpr std::string_view FastWindowCurve = "±%1°: окно быстрого АВР";
inline constexpr std::string_view ReserveClosingCurve = "включение резерва";

// The controls above the panels.
inline constexpr std::string_view UnitsLabel = "Единицы:";
inline constexpr std::string_view UnitsPerUnit = "о.е.";
inline constexpr std::string_view UnitsPhysical = "физические";
inline constexpr std::string_view TimeLabel = "Время:";
inline constexpr std::string_view TimeRadians = "рад";
inline constexpr std::string_view TimeSeconds = "с";
inline constexpr std::string_view NoBases =
    "Физические единицы: задайте паспортные данные двигателя (Pн, Uн, n, f, η, cos φ).";
inline constexpr std::string_view NoFrequency = "Время в секундах: задайте частоту сети f.";
inline constexpr std::string_view Hint =
    "Выделите участок мышью или вращайте колесо, чтобы увеличить; перетаскивание средней кнопкой "
    "или с Shift сдвигает; двойной щелчок возвращает исходный масштаб.";

// Printing the panels.
inline constexpr std::string_view PrinterNotOpened = "Не удалось начать печать на принтере «%1».";

// The readout's time line: %1 the number, %2 its unit.
inline constexpr std::string_view TimeReading = "t = %1 %2";
// One curve's line: %1 the curve, %2 the number, %3 its unit.
inline constexpr std::string_view CurveReading = "%1 = %2 %3";

} // namespace results_chart_texts
