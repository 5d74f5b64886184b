// The words of a bus transfer onto its reserve source: the report's section. Patterns take their
// numbers, already written with the user's separator, for %1, %2, … (FillIn).
#pragma once

#include <array>
#include <string_view>

namespace transfer_texts {

// This is the heading of the report's transfer section.
inline constexpr std::string_view Heading = "Перевод на резервный источник";
// The mode that closed the reserve's breaker and why.
inline constexpr std::string_view ClosedFixed =
    "Резерв включен по времени: после T2 (режим fixed).";
// %1 is the angle to the reserve at the command and %2 the half-width of the window in degrees; %3
// is V/Hz and %4 its limit. FastRefused takes the same four numbers in the same order.
inline constexpr std::string_view ClosedFast =
    "Быстрый перевод (fast): при команде угол к резерву %1° в окне ±%2°, V/Hz %3 не больше %4.";
inline constexpr std::string_view ClosedInPhase =
    "Синфазный перевод (in_phase): команда за время включения выключателя до предсказанного "
    "совпадения фаз шины и резерва.";
// %1 is the level |v| had to fall to before the command.
inline constexpr std::string_view ClosedResidual =
    "Перевод по остаточному напряжению (residual): команда при |v| не выше %1.";
// No mode closed the reserve before the backup_at time.
inline constexpr std::string_view ClosedBackup =
    "Ни один режим не включил резерв раньше: включен резервной уставкой по времени backup_at.";
inline constexpr std::string_view NotClosed =
    "Резерв не включен до конца расчета (Tmax): ни режим, ни резервная уставка не сработали.";
// Why an earlier mode gave way to the next.
inline constexpr std::string_view FastRefused =
    "Быстрый перевод не прошел: при команде угол к резерву %1° (окно ±%2°), V/Hz %3 (предел %4).";
// %1 is the residual level that ended the wait for phases to match.
inline constexpr std::string_view InPhaseGaveUp =
    "Синфазный перевод не дождался совпадения фаз: остаточное напряжение упало ниже %1.";
inline constexpr std::array<std::string_view, 2> Columns = {"Величина", "Значение"};
// The time is in radians, with seconds in brackets; it is joined through TimeWithSeconds.
inline constexpr std::string_view RowCommand = "команда на включение резерва, рад (с)";
inline constexpr std::string_view RowClose = "включение резерва, рад (с)";
inline constexpr std::string_view RowDeadTime = "бестоковая пауза, рад (с)";
inline constexpr std::string_view RowU = "|v| при включении, о.е.";
inline constexpr std::string_view RowAngle = "угол шины к резерву при включении, град";
inline constexpr std::string_view RowF = "частота шины при включении, о.е.";
inline constexpr std::string_view RowVHz = "V/Hz при включении (предел %1)";
// Example: at 50 Hz, 31,42 rad is 0,1 s, which gives "31,42 (0,1)".
inline constexpr std::string_view TimeWithSeconds = "%1 (%2)";
inline constexpr std::string_view ShockHeading =
    "Удар при включении резерва (первые два периода), в о.е. двигателя: ток против пускового, "
    "момент против первого пика трехфазного КЗ на выводах.";
// The third and sixth columns are ratios: the peak current over the starting current, and the peak
// torque over the short-circuit torque.
inline constexpr std::array<std::string_view, 6> ShockColumns = {
    "Группа", "Iпик", "Iпик / Iпуск", "|Mэ|пик", "Mкз пик", "|Mэ|пик / Mкз"};
// %1 is the list of groups whose closing torque exceeds their terminal short-circuit torque.
inline constexpr std::string_view ShockBeyondShort =
    "Момент при включении превышает момент трехфазного КЗ на выводах: %1.";

} // namespace transfer_texts
