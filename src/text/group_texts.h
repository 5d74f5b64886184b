// The words of the motor-group study: its file's messages and its report. Patterns take their
// numbers, already written with the user's separator, for %1, %2, … (FillIn).
#pragma once

#include <array>
#include <string_view>

namespace group_texts {

// The group file. Each message names the file; %1 is the file, %2 the line or the group.
inline constexpr std::string_view NoMotors =
    "Файл группы %1: нет ни одного двигателя (таблица [[motor]]).";
// %3 is the key whose value is not a table. The parenthesis names the only two tables the file
// takes.
inline constexpr std::string_view NotATable =
    "Файл группы %1, строка %2: «%3» должно быть таблицей ([bus] или [[motor]]).";
// %3 is the top-level key. The sentence names [bus] and [[motor]] as the only keys allowed, so a
// new top-level table has to be added to this text by hand.
inline constexpr std::string_view UnknownTopKey =
    "Файл группы %1, строка %2: неизвестный ключ «%3»: в файле группы стоят [bus] и [[motor]].";
// The bus keys are written into the text, not built from a list. Parts of the same list reappear
// in UnknownSweepKey and NotAMembersKey, so adding or removing a bus key means editing all three
// texts.
inline constexpr std::string_view UnknownBusKey =
    "Файл группы %1, строка %2: ключ «%3» не относится к шине: в [bus] стоят Un, f, S, R, X, Sk, "
    "XR, E и поля расчета coords, Pi, N, Tmax, T1, T2, G0, interruption, Ud, start.";
// %3 names the key whose value has to be a quoted string.
inline constexpr std::string_view NotText =
    "Файл группы %1, строка %2: значение ключа «%3» должно быть текстом в кавычках.";
// Unlike most file messages, this one has no line slot. %2 is the sweep's field path exactly as
// given, whether it is a bus field or a motor.ИМЯ.ПОЛЕ path.
inline constexpr std::string_view UnknownSweepKey =
    "Файл группы %1: «%2» не называет поле, которое можно изменять: поля шины Un, f, S, R, X, Sk, "
    "XR, E, Pi, N, Tmax, T1, T2, G0, Ud или поле группы motor.ИМЯ.ПОЛЕ (count, S, trip_below, "
    "trip_after и поля файла параметров), где ИМЯ — имя группы в файле.";
// %3 is a key in [[motor]] that has no effect there. The sentence tells the user that it belongs
// in [bus] or to a one-motor run.
inline constexpr std::string_view NotAMembersKey =
    "Файл группы %1, строка %2: ключ «%3» в таблице [[motor]] ничего не изменил бы: поля расчета "
    "(coords, Pi, N, Tmax, T1, T2, G0, interruption, Ud, start) у всех групп общие и задаются в "
    "[bus], а file, print-step, Ymax и curves относятся к расчету одного двигателя.";
// %3 is the key and %4 its value, quoted back to the user.
inline constexpr std::string_view ControlCharacter =
    "Файл группы %1, строка %2: %3 = «%4» — в тексте есть управляющий символ.";
// %3 is the group name that an earlier [[motor]] table already used.
inline constexpr std::string_view NameTwice =
    "Файл группы %1, строка %2: группа «%3» уже есть в файле: имена групп должны различаться.";
// The same two, found in a group as the window's table or a sweep's row holds it.
inline constexpr std::string_view GroupControlCharacter =
    "Файл группы %1: %2 = «%3» — в тексте есть управляющий символ.";
// Each slot sits one place left of NameTwice, because a group taken from the window's table or a
// sweep row has no file line.
inline constexpr std::string_view GroupNameTwice =
    "Файл группы %1: группа «%2» названа дважды: имена групп должны различаться.";
// %2 is the number of [[motor]] tables found, and %3 is the largest number of groups allowed.
inline constexpr std::string_view TooManyGroups =
    "Файл группы %1: таблиц [[motor]] %2, а в группе может быть не больше %3 групп.";
// Group messages put the group name in %1 and the file in %2, the reverse of the file messages'
// order. %3 and %4 are the two frequencies in Hz.
inline constexpr std::string_view FrequencyMismatch =
    "Группа «%1» файла %2: частота сети двигателя f = «%3» Гц не равна частоте шины f = «%4» Гц.";
// %2 and %3 are the key and its value. %4 is the quantity that goes out of range, and
// SourceImpedance is worded to stand as that subject.
inline constexpr std::string_view OutOfRange =
    "Файл группы %1: %2 = «%3» — с этим значением %4 выходит за пределы представимых чисел.";
inline constexpr std::string_view SourceImpedance = "сопротивление источника";
// Only the file is filled in: the sum has no single key to name, and the remedy is to give S in
// [bus].
inline constexpr std::string_view SumOutOfRange =
    "Файл группы %1: сумма мощностей групп выходит за пределы представимых чисел; задайте базис "
    "системы S в [bus].";
// %2 is a whole sentence from another text, prefixed here with the file.
inline constexpr std::string_view InFile = "Файл группы %1: %2";
// This does the same for a group: %1 is the group name, %2 the file, and %3 the inner sentence,
// such as NoOperatingPointOnBus.
inline constexpr std::string_view InGroup = "Группа «%1» файла %2: %3";
// %3 is the count as typed. A count has to be a whole number of at least 1.
inline constexpr std::string_view BadCount =
    "Группа «%1» файла %2: count = «%3» — ожидается целое число двигателей не меньше 1.";
// BadNumber turns zero away, while BadNonNegativeNumber accepts it. In both, %2 is the key and %3
// its value.
inline constexpr std::string_view BadNumber =
    "Файл группы %1: %2 = «%3» — ожидается число больше 0.";
inline constexpr std::string_view BadNonNegativeNumber =
    "Файл группы %1: %2 = «%3» — ожидается число не меньше 0.";
// This is the group form of BadNumber, with the group name first and the file second.
inline constexpr std::string_view BadGroupNumber =
    "Группа «%1» файла %2: %3 = «%4» — ожидается число больше 0.";
// %3 is the motor's rated voltage and %4 the bus voltage, both in volts.
inline constexpr std::string_view UnMismatch =
    "Группа «%1» файла %2: номинальное напряжение двигателя Uн = «%3» В не равно напряжению шины "
    "Un = «%4» В.";
// Only the group and file are filled in: either the nameplate or the key S gives the group its
// power base.
inline constexpr std::string_view NoRating =
    "Группа «%1» файла %2: не задана мощность базиса: задайте паспорт двигателя (Pн, Uн, n, f, "
    "η, cos φ) или ключ S (кВА).";
// The source is given either by R with X or by Sk with XR, never by both pairs.
inline constexpr std::string_view SourceTwice =
    "Файл группы %1: источник задается либо R и X, либо Sk и XR, но не тем и другим.";
// A label with one slot, %1.
inline constexpr std::string_view Unnamed = "без имени %1";
// The text starts in lower case and names no file or group, so it reads as the tail after
// InGroup's colon.
inline constexpr std::string_view NoOperatingPointOnBus =
    "двигатель не несет свою нагрузку при напряжении шины в установившемся режиме (нет рабочей "
    "точки); задайте start = \"standstill\" или уменьшите нагрузку.";

// Writing the group file.
inline constexpr std::string_view FileHeading =
    "# Группа двигателей на одной шине: Расчет пуска АД.";
// %2 is a reason such as TextNotKept, which starts in lower case so that it can follow the colon.
inline constexpr std::string_view CannotBeSaved = "Не удается сохранить файл группы %1: %2";
inline constexpr std::string_view TextNotKept =
    "текст не в кодировке UTF-8 и не прочитался бы обратно без искажения.";

// The report.
inline constexpr std::string_view Heading =
    "Самозапуск группы двигателей: %1 групп(ы), шина %2 В, базис системы %3 кВА, источник R = "
    "%4, X = %5 о.е.";
// The seven headers fix the order of a group row's cells. A row built with another count or order
// would not line up under them.
inline constexpr std::array<std::string_view, 7> GroupColumns = {
    "Группа",        "Двигателей",     "Скорость до Т1",
    "Мин. скорость", "Восстановилась", "Время восстановления, рад",
    "Отключена"};
inline constexpr std::string_view Yes = "да";
inline constexpr std::string_view No = "нет";
inline constexpr std::string_view NotReached = "—";
// %1 is a time in radians. The text begins with the same word as Yes.
inline constexpr std::string_view TrippedAt = "да, t = %1 рад";
inline constexpr std::string_view BusHeading = "Шина:";
// Each bus row pairs one of the Row texts below with its value.
inline constexpr std::array<std::string_view, 2> BusColumns = {"Величина", "Значение"};
inline constexpr std::string_view RowUminAfter = "наименьшее напряжение после Т2, о.е.";
inline constexpr std::string_view RowResidual = "остаточное напряжение в Т2, о.е.";
inline constexpr std::string_view RowPhase = "угол остаточного напряжения к сети в Т2, град";
// The limit 1,33 is also written into VHzBeyond and GroupDetails, so changing it means editing all
// three texts.
inline constexpr std::string_view RowVHz =
    "результирующее В/Гц |e/f_e − v/f_v| в Т2, о.е. (допустимо 1,33)";
inline constexpr std::string_view RowDecay = "спад остаточного напряжения до 0,25 от Т1, рад";
inline constexpr std::string_view AllRecovered =
    "Все группы, не отключенные защитой минимального напряжения, восстановились после перерыва "
    "питания.";
// %1 completes the sentence after the colon.
inline constexpr std::string_view NotAllRecovered =
    "Не все группы восстановились после перерыва питания: %1.";
// %1 is placed where the sentence compares the resultant V/Hz with 1,33.
inline constexpr std::string_view VHzBeyond =
    "Результирующее В/Гц в момент повторного включения %1 больше 1,33: повторное включение "
    "недопустимо без выдержки времени.";

// The group's critical outage search.
inline constexpr std::string_view GroupCriticalOutage =
    "Критическая длительность перерыва для группы: %1 рад; при %2 рад уже не все группы "
    "восстанавливаются (точность — шаг h = %3 рад).";
// This is printed in place of a critical outage when even an outage of 0 fails.
inline constexpr std::string_view GroupFailsWithoutOutage =
    "Не все группы восстанавливаются даже без перерыва (длительность 0): критической "
    "длительности нет.";
// %1 is the largest outage tried. The critical outage lies beyond it, so the user is pointed to
// --max-outage.
inline constexpr std::string_view GroupRecoversAtMaximum =
    "Все группы восстанавливаются и при наибольшем пробуемом перерыве %1 рад: критическая "
    "длительность больше (--max-outage).";
// %1 is T1 and %2 the allowed recovery time, both in radians. The 95 % threshold is written into
// the sentence itself.
inline constexpr std::string_view GroupSelfStartQuestion =
    "Самозапуск группы после перерыва питания с Т1 = %1 рад: группа восстанавливается, если "
    "после Т2 в пределах %2 рад каждая группа, не отключенная защитой минимального напряжения, "
    "достигает 95 % своей скорости до перерыва.";
// Four headers, one for each cell of a probe row in the search.
inline constexpr std::array<std::string_view, 4> GroupProbeColumns = {
    "Перерыв, рад", "Восстановились все", "Наименьшая мин. скорость",
    "Время восстановления последней, рад"};

} // namespace group_texts
