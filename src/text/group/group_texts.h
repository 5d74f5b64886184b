// The words of the motor-group study: its file's messages and its report. Patterns take their
// numbers, already written with the user's separator, for %1, %2, … (FillIn).
#pragma once

#include <array>
#include <string_view>

namespace group_texts {

// The group file. Each message names the file; %1 is the file, %2 the line or the group.
inline constexpr std::string_view NoMotors =
    "Файл группы %1: нет ни одного двигателя (таблица [[motor]]).";
// %3 is the key that is not a table. The three tables named here are the same ones UnknownTopKey
// lists, so a change to the file's tables belongs in both texts.
inline constexpr std::string_view NotATable =
    "Файл группы %1, строка %2: «%3» должно быть таблицей ([bus], [reserve] или [[motor]]).";
// %3 is the unknown top-level key. The text spells out the only tables a group file has.
inline constexpr std::string_view UnknownTopKey =
    "Файл группы %1, строка %2: неизвестный ключ «%3»: в файле группы стоят [bus], [reserve] и "
    "[[motor]].";
// The keys of [bus] are written out in the text itself, so adding or removing a bus key means
// editing this list. UnknownSweepKey repeats most of these keys and needs the same edit.
inline constexpr std::string_view UnknownBusKey =
    "Файл группы %1, строка %2: ключ «%3» не относится к шине: в [bus] стоят Un, f, S, R, X, Sk, "
    "XR, E, поля расчета coords, Pi, N, Tmax, T1, T2, G0, interruption, Ud, start и настройки "
    "АВР transfer, breaker_time, fast_angle, residual_level, backup_at.";
// The six reserve keys listed here match the reserve.ПОЛЕ fields that UnknownSweepKey lists.
inline constexpr std::string_view UnknownReserveKey =
    "Файл группы %1, строка %2: ключ «%3» не относится к резервному источнику: в [reserve] "
    "стоят R, X, Sk, XR, E и angle.";
// %3 is the key whose value was given as something other than a quoted string.
inline constexpr std::string_view NotText =
    "Файл группы %1, строка %2: значение ключа «%3» должно быть текстом в кавычках.";
// This message has no line, only %1 (the file) and %2 (the field path as written). The text names
// the three path shapes: a bare bus field, reserve.ПОЛЕ, and motor.ИМЯ.ПОЛЕ, where ИМЯ is a group
// name from the same file.
inline constexpr std::string_view UnknownSweepKey =
    "Файл группы %1: «%2» не называет поле, которое можно изменять: поля шины Un, f, S, R, X, Sk, "
    "XR, E, Pi, N, Tmax, T1, T2, G0, Ud, breaker_time, fast_angle, residual_level, backup_at, поле "
    "резерва reserve.ПОЛЕ (R, X, Sk, XR, E, angle) или поле группы motor.ИМЯ.ПОЛЕ (count, S, "
    "trip_below, trip_after и поля файла параметров), где ИМЯ — имя группы в файле.";
// The key is refused, not skipped. The text splits such keys into two kinds: run fields that every
// group shares and that are set in [bus], and keys that only apply to a single motor's run.
inline constexpr std::string_view NotAMembersKey =
    "Файл группы %1, строка %2: ключ «%3» в таблице [[motor]] ничего не изменил бы: поля расчета "
    "(coords, Pi, N, Tmax, T1, T2, G0, interruption, Ud, start) у всех групп общие и задаются в "
    "[bus], а file, print-step, Ymax и curves относятся к расчету одного двигателя.";
// %3 is the key and %4 its text, quoted as read, control character included.
inline constexpr std::string_view ControlCharacter =
    "Файл группы %1, строка %2: %3 = «%4» — в тексте есть управляющий символ.";
// %3 is the repeated group name, and %2 is the line where it appears again.
inline constexpr std::string_view NameTwice =
    "Файл группы %1, строка %2: группа «%3» уже есть в файле: имена групп должны различаться.";
// The same two, found in a group as the window's table or a sweep's row holds it.
inline constexpr std::string_view GroupControlCharacter =
    "Файл группы %1: %2 = «%3» — в тексте есть управляющий символ.";
// This mirrors NameTwice with one fewer placeholder, because a group taken from the window's table
// or a sweep's row has no file line to name.
inline constexpr std::string_view GroupNameTwice =
    "Файл группы %1: группа «%2» названа дважды: имена групп должны различаться.";
// %2 is how many [[motor]] tables were found, and %3 is the upper limit on groups.
inline constexpr std::string_view TooManyGroups =
    "Файл группы %1: таблиц [[motor]] %2, а в группе может быть не больше %3 групп.";
// Group messages put the group first (%1) and the file second (%2), the reverse of the file
// messages. %3 is the motor's f and %4 the bus's f, both in Hz.
inline constexpr std::string_view FrequencyMismatch =
    "Группа «%1» файла %2: частота сети двигателя f = «%3» Гц не равна частоте шины f = «%4» Гц.";
// %2 is the key, %3 its value as written, and %4 names the quantity that overflows, for example
// SourceImpedance.
inline constexpr std::string_view OutOfRange =
    "Файл группы %1: %2 = «%3» — с этим значением %4 выходит за пределы представимых чисел.";
// This phrase fills %4 of OutOfRange, naming what becomes unrepresentable.
inline constexpr std::string_view SourceImpedance = "сопротивление источника";
// This message has no key of its own. Its remedy, an explicit S in [bus], replaces the summed base
// that the window labels SystemBaseSum.
inline constexpr std::string_view SumOutOfRange =
    "Файл группы %1: сумма мощностей групп выходит за пределы представимых чисел; задайте базис "
    "системы S в [bus].";
// %2 is a complete message without a file prefix, such as a group-level reason that has no group
// to name.
inline constexpr std::string_view InFile = "Файл группы %1: %2";
// Example: with group «Насосы», file a.toml and FeederTwice as %3, the result reads "Группа
// «Насосы» файла a.toml: задан и кабель … — оставьте одно."
inline constexpr std::string_view InGroup = "Группа «%1» файла %2: %3";
// A catalogue row whose fit does not hold its catalogue, and one that cannot be fitted.
inline constexpr std::string_view CatalogueRowNotHeld =
    "Группа «%1» файла %2: схема замещения, подобранная по каталогу, не воспроизводит его "
    "в пределах допусков — %3. Проверьте каталожные данные строки или задайте группе файл "
    "параметров.";
// This is CatalogueRowNotHeld without its %3 detail and without its advice.
inline constexpr std::string_view CatalogueRowNoValue =
    "Группа «%1» файла %2: схема замещения, подобранная по каталогу, не воспроизводит его.";
// %3 is the count exactly as written. Zero, negative or fractional counts all fall outside the
// stated "whole number not less than 1".
inline constexpr std::string_view BadCount =
    "Группа «%1» файла %2: count = «%3» — ожидается целое число двигателей не меньше 1.";
// This is the strict bound (greater than 0); BadNonNegativeNumber below also admits 0. Both take
// %2 as the key and %3 as its text.
inline constexpr std::string_view BadNumber =
    "Файл группы %1: %2 = «%3» — ожидается число больше 0.";
inline constexpr std::string_view BadNonNegativeNumber =
    "Файл группы %1: %2 = «%3» — ожидается число не меньше 0.";
// This is the group form of BadNumber. The group name comes first, which shifts the key to %3 and
// its text to %4.
inline constexpr std::string_view BadGroupNumber =
    "Группа «%1» файла %2: %3 = «%4» — ожидается число больше 0.";
// This is the group form of BadNonNegativeNumber, with the same shift of key and text to %3 and
// %4.
inline constexpr std::string_view BadGroupNonNegativeNumber =
    "Группа «%1» файла %2: %3 = «%4» — ожидается число не меньше 0.";
// What stands between the bus and a group's motors (in a group's message, InGroup).
inline constexpr std::string_view FeederTwice =
    "задан и кабель (feeder_R, feeder_X), и трансформатор (tr_S, tr_uk, tr_XR) — оставьте одно.";
// %1 is the absent transformer key. The text names all three keys the transformer needs, whichever
// one is absent.
inline constexpr std::string_view TransformerKeyMissing =
    "для трансформатора не задано %1 (нужны tr_S, tr_uk и tr_XR).";
// A group's starting device (in a group's message, InGroup).
inline constexpr std::string_view UnknownDevice =
    "device = «%1» — ожидается dol, reactor, autotransformer, star_delta или soft.";
// %1 is the device word as given in device, and %2 is the key that device still needs.
inline constexpr std::string_view DeviceKeyMissing = "для пуска через «%1» не задано %2.";
// A device's setting that the chosen start has no use for: refused, never ignored.
inline constexpr std::string_view DeviceSettingUnused =
    "%1 не действует при пуске через «%2»: уберите его или выберите другое устройство.";
// %1 is the device setting that was given while device is absent; DeviceSettingUnused cannot serve
// here because it needs a device for %2.
inline constexpr std::string_view DeviceSettingWithoutDevice =
    "%1 задано, но пусковое устройство (device) не выбрано.";
// The range is half-open, (0, 1]: a value of 1 passes, while 0 or 1,2 fail. %1 is the key and %2
// its text.
inline constexpr std::string_view ShareOutOfRange =
    "%1 = «%2» — ожидается число больше 0 и не больше 1.";
// %1 is the text as written. A trailing % makes the value a share of the motor's base, as in
// «12%"; without it the value is in ohms. Either way it must not be below 0.
inline constexpr std::string_view BadDeviceX =
    "device_X = «%1» — ожидается сопротивление в Ом или в процентах от базы двигателя "
    "(например, «12%»), не меньше 0.";
// %1 is the device word. The advice gives two ways out: a bypass speed below synchronous speed, or
// a bypass time.
inline constexpr std::string_view BypassNeverReached =
    "пусковое устройство «%1» никогда не шунтируется: задайте device_bypass_speed (долю "
    "синхронной скорости меньше 1) или device_bypass_at.";
// This text has no placeholders and reads as a group's reason, so it needs InGroup around it.
inline constexpr std::string_view FeederOutOfRange =
    "сопротивление питания группы не представимо числом — проверьте его значения.";
// %3 is the motor's rated Uн and %4 the bus Un, both in volts.
inline constexpr std::string_view UnMismatch =
    "Группа «%1» файла %2: номинальное напряжение двигателя Uн = «%3» В не равно напряжению шины "
    "Un = «%4» В.";
// Either the full nameplate or the S key gives the group its base power; the text asks for one of
// the two.
inline constexpr std::string_view NoRating =
    "Группа «%1» файла %2: не задана мощность базиса: задайте паспорт двигателя (Pн, Uн, n, f, "
    "η, cos φ) или ключ S (кВА).";
// The source takes one pair of keys only: R with X, or Sk with XR.
inline constexpr std::string_view SourceTwice =
    "Файл группы %1: источник задается либо R и X, либо Sk и XR, но не тем и другим.";
// This is the same rule as SourceTwice, applied to [reserve], with the keys shown in their sweep
// form, reserve.ПОЛЕ.
inline constexpr std::string_view ReserveSourceTwice =
    "Файл группы %1: резервный источник задается либо R и X, либо Sk и XR, но не тем и другим "
    "(reserve.R, reserve.X или reserve.Sk, reserve.XR).";
// The transfer's settings; %1 the file, %2 the key, %3 its text.
inline constexpr std::string_view UnknownTransfer =
    "Файл группы %1: transfer = «%2» — ожидается fixed, fast, in_phase или residual.";
// The interval is open, (0, 1), so both 0 and 1 fail. ShareOutOfRange, by contrast, admits 1.
inline constexpr std::string_view BadLevel =
    "Файл группы %1: %2 = «%3» — ожидается доля больше 0 и меньше 1.";
// Unlike BadFastAngle, any angle in degrees is accepted here; there is no range.
inline constexpr std::string_view BadAngle =
    "Файл группы %1: %2 = «%3» — ожидается угол в градусах.";
// The range is (0°, 180°]: 180 passes, while 0 and 200 fail.
inline constexpr std::string_view BadFastAngle =
    "Файл группы %1: %2 = «%3» — ожидается угол больше 0 и не больше 180°.";
// %2 is the transfer setting that was given. The text ties every transfer to interruption =
// "open".
inline constexpr std::string_view TransferNeedsOpen =
    "Файл группы %1: %2 задан, а перевод на резерв начинается с потери питания — задайте "
    "interruption = \"open\".";
// %1 is a number that makes a name for a group that has none.
inline constexpr std::string_view Unnamed = "без имени %1";
// The section's steady state on its bus; %1 the group, %2 the file, %3 the source.
inline constexpr std::string_view NoOperatingPointOnBus =
    "Группа «%1» файла %2: двигатель не несет свою нагрузку при напряжении шины в установившемся "
    "режиме (нет рабочей точки) при источнике %3; задайте start = \"standstill\", усильте "
    "источник или уменьшите нагрузку.";
// %1 is the group drawing the largest current from the source, as the text itself states, and %3
// describes the source.
inline constexpr std::string_view NetworkDoesNotSettle =
    "Группа «%1» файла %2: установившийся режим секции не находится — при источнике %3 "
    "напряжение шины не устанавливается, секция не несет нагрузку своих двигателей (эта группа "
    "берет от источника наибольший ток); усильте источник, уменьшите нагрузку или задайте "
    "start = \"standstill\".";
// This fills %3 of the steady-state messages when the source is given by Sk and XR, for example
// "при источнике Sk = «50» МВА, X/R = «10»".
inline constexpr std::string_view SourceSk = "Sk = «%1» МВА, X/R = «%2»";
// This fills the same %3 when the source is given by R and X in per unit.
inline constexpr std::string_view SourceRX = "R = «%1», X = «%2» о.е.";

// The work a group's run takes: %1 its steps, %2 its groups, %3 the product, %4 Tmax, %5 N.
inline constexpr std::string_view GroupBudgetExceeded =
    "Расчет группы из %1 шагов на %2 групп(ы) — %3 шагов двигателя — больше предела анализа — 20 "
    "миллионов шагов двигателя на расчет (Tmax = «%4», h = 2 * Pi / = «%5»). Уменьшите Tmax, N "
    "или число групп.";
// %1 the group, %2 T1.
inline constexpr std::string_view GroupNotStartedBeforeT1 =
    "Самозапуск группы не определен: к началу перерыва Т1 = «%2» группа «%1» еще не "
    "разогналась до %3 % скорости своей рабочей точки на шине. Начните расчет из установившегося "
    "режима (start = \"steady\") или задайте Т1 позже.";

// Writing the group file.
inline constexpr std::string_view FileHeading =
    "# Группа двигателей на одной шине: Расчет пуска АД.";
// %2 is the reason the save failed, for example TextNotKept.
inline constexpr std::string_view CannotBeSaved = "Не удается сохранить файл группы %1: %2";
// This reason is used when the text could not be written as UTF-8 and read back unchanged.
inline constexpr std::string_view TextNotKept =
    "текст не в кодировке UTF-8 и не прочитался бы обратно без искажения.";

// The report.
inline constexpr std::string_view Heading =
    "Самозапуск группы двигателей: %1 групп(ы), шина %2 В, базис системы %3 кВА, источник R = "
    "%4, X = %5 о.е.";
// There are seven headers, so each report row needs seven cells in this order.
inline constexpr std::array<std::string_view, 7> GroupColumns = {
    "Группа",        "Двигателей",     "Скорость до Т1",
    "Мин. скорость", "Восстановилась", "Время восстановления, рад",
    "Отключена"};
inline constexpr std::string_view Yes = "да";
inline constexpr std::string_view No = "нет";
inline constexpr std::string_view NotReached = "—";
// %1 is the moment the group tripped, in radians.
inline constexpr std::string_view TrippedAt = "да, t = %1 рад";
// This marks a group that had not reached its speed by T1, so its recovery is not judged.
inline constexpr std::string_view NotStarted = "не запустилась до Т1";
inline constexpr std::string_view BusHeading = "Шина:";
// This is a two-column table of a quantity and its value; the Row texts that follow supply the
// quantities.
inline constexpr std::array<std::string_view, 2> BusColumns = {"Величина", "Значение"};
inline constexpr std::string_view RowUminAfter = "наименьшее напряжение после Т2, о.е.";
inline constexpr std::string_view RowResidual = "остаточное напряжение в Т2, о.е.";
// This is the angle in degrees between the residual voltage and the network at T2.
inline constexpr std::string_view RowPhase = "угол остаточного напряжения к сети в Т2, град";
// %1 the V/Hz limit (not judged, "—", at a residual voltage down to the residual level).
inline constexpr std::string_view RowVHz =
    "результирующее В/Гц |e/f_e − v/f_v| в Т2, о.е. (допустимо %1)";
// %1 is the level the residual voltage decays to; the time is counted from T1, not from T2.
inline constexpr std::string_view RowDecay = "спад остаточного напряжения до %1 от Т1, рад";
// Groups tripped by undervoltage protection are left out of this verdict.
inline constexpr std::string_view AllRecovered =
    "Все группы, не отключенные защитой минимального напряжения, восстановились после перерыва "
    "питания.";
// %1 is the list of groups that did not recover.
inline constexpr std::string_view NotAllRecovered =
    "Не все группы восстановились после перерыва питания: %1.";
// This applies when protection has removed every group, so no section self-start remains to judge.
inline constexpr std::string_view AllTripped =
    "Все группы отключены защитой минимального напряжения: на шине не осталось двигателей, "
    "самозапуска секции нет.";
// The placeholders are out of order: %2, the share in per cent, comes before %1, the list of
// groups. Each argument goes to its own number, not to its position in the text.
inline constexpr std::string_view NotStartedNotJudged =
    "Не запустились до Т1 (не достигли %2 % скорости своей рабочей точки) и не оцениваются: %1.";

// A run with no interruption within it: the section's start. %1 T1, %2 Tmax.
inline constexpr std::string_view NoInterruption =
    "Перерыва питания за время расчета нет (Т1 = %1 рад, Tmax = %2 рад): пуск секции.";
// %1 the share of the operating speed, in per cent.
inline constexpr std::array<std::string_view, 3> StartColumns = {
    "Группа", "Двигателей", "Время пуска до %1 % рабочей скорости, рад"};
// Groups switched on during the run: each start and the groups that ran through it.
inline constexpr std::string_view StartsHeading = "Пуски во время расчета:";
// The third header contains %1, the share in per cent, and must be filled before it is shown.
inline constexpr std::array<std::string_view, 7> StartsColumns = {
    "Группа",
    "Включена, рад",
    "Разгон до %1 % рабочей скорости, рад",
    "Мин. U на зажимах, о.е.",
    "Мин. U шины, о.е.",
    "Пиковый ток, А",
    "Действ. ток, А"};
// A start that never reached StartShare of its operating speed: %1 the speed it stalled at.
inline constexpr std::string_view Stalled = "не разгоняется (%1 о.е.)";
// %1 the group, %2 its device's stages.
inline constexpr std::string_view StagesLine = "Ступени пуска «%1»: %2.";
// %1 is a stage word such as StageReactor, and %2 and %3 are its start and end in radians.
inline constexpr std::string_view StageSpan = "%1 с %2 по %3 рад";
// This is a stage with a start but no end in the run, for example a device still bypassed at the
// end.
inline constexpr std::string_view StageFrom = "%1 с %2 рад";
inline constexpr std::string_view RunningHeading = "Работающие группы во время пуска:";
// There are four headers for the groups already running while another group starts.
inline constexpr std::array<std::string_view, 4> RunningColumns = {
    "Группа", "Мин. скорость, о.е.", "Устояла", "Мин. U на зажимах, о.е."};
inline constexpr std::string_view AllHeld = "Все работающие группы устояли при пуске.";
// %1 is the list of running groups that did not hold.
inline constexpr std::string_view NotAllHeld = "Не устояли при пуске: %1.";
// The stage words from here down fill %1 of StageSpan or StageFrom; the filled spans make up %2 of
// StagesLine.
inline constexpr std::string_view StageReactor = "реактор";
inline constexpr std::string_view StageTap = "отпайка автотрансформатора";
// This is the stage in which the autotransformer's winding stays in circuit while it switches.
inline constexpr std::string_view StageTransition =
    "переключение (обмотка автотрансформатора в цепи)";
inline constexpr std::string_view StageStar = "звезда";
// This is a star-delta start's open gap before the switch to delta.
inline constexpr std::string_view StageOpenTransition = "разрыв при переключении на треугольник";
inline constexpr std::string_view StageRamp = "плавный пуск";
inline constexpr std::string_view StageBypassed = "шунтировано";
// This is a cell for a start that never reached the given share of its speed.
inline constexpr std::string_view StartNotReached = "не достигнута";
// This is the lowest bus voltage over the whole run, the bus row used when there is no
// interruption.
inline constexpr std::string_view RowUminOverRun = "наименьшее напряжение за расчет, о.е.";
inline constexpr std::string_view AllStarted = "Все группы запустились.";
// As in NotStartedNotJudged, %2 is the share in per cent and %1 the list of groups.
inline constexpr std::string_view NotAllStarted =
    "Не все группы достигли %2 % рабочей скорости за время расчета: %1.";

// Reclosing: one verdict for the report, the window and the JSON. %1 the residual voltage, %2
// the V/Hz resultant, %3 the angle, %4 the residual level, %5 the V/Hz limit, %6 the decay.
inline constexpr std::string_view ReclosingAllowedVHz =
    "Повторное включение допустимо: результирующее В/Гц %2 не больше %5 (остаточное "
    "напряжение %1 о.е., угол к сети %3°).";
// This text uses only %1 and %4 of the six reclosing numbers.
inline constexpr std::string_view ReclosingAllowedResidual =
    "Повторное включение допустимо: остаточное напряжение %1 о.е. уже спало до %4 и ниже.";
// %6 follows %4 with no space because DecayAfter begins with one. With %4 = 0,25 and %6 = " (через
// 12,5 рад после Т1)" it reads "спадет до 0,25 (через 12,5 рад после Т1), или …".
inline constexpr std::string_view ReclosingNotAllowed =
    "Повторное включение недопустимо: результирующее В/Гц %2 больше %5 (остаточное напряжение "
    "%1 о.е., угол к сети %3°): двигатели получат толчок момента и тока. Включайте позже, когда "
    "остаточное напряжение спадет до %4%6, или ближе к синфазности.";
// %1 is the time in radians from T1 until the decay reaches the residual level.
inline constexpr std::string_view DecayAfter = " (через %1 рад после Т1)";
// This text takes no numbers, because the run ended before there was a T2 to judge at.
inline constexpr std::string_view ReclosingNotReached =
    "Повторное включение не оценено: расчет кончился раньше Т2.";

// The group's critical outage search.
inline constexpr std::string_view GroupCriticalOutage =
    "Критическая длительность перерыва для группы: %1 рад; при %2 рад уже не все группы "
    "восстанавливаются (точность — шаг h = %3 рад).";
// The search stops at an outage of 0: if not all groups recover even without an outage, there is
// no critical length.
inline constexpr std::string_view GroupFailsWithoutOutage =
    "Не все группы восстанавливаются даже без перерыва (длительность 0): критической "
    "длительности нет.";
// %1 is the longest outage tried. The text points to the --max-outage option for trying longer
// ones.
inline constexpr std::string_view GroupRecoversAtMaximum =
    "Все группы восстанавливаются и при наибольшем пробуемом перерыве %1 рад: критическая "
    "длительность больше (--max-outage).";
// %1 is T1, %2 the window after T2 in radians, and %3 the share in per cent of each group's speed
// before the outage.
inline constexpr std::string_view GroupSelfStartQuestion =
    "Самозапуск группы после перерыва питания с Т1 = %1 рад: группа восстанавливается, если "
    "после Т2 в пределах %2 рад каждая группа, не отключенная защитой минимального напряжения, "
    "достигает %3 % своей скорости до перерыва.";
// Each row is one outage tried, with whether all groups recovered, the lowest minimum speed, and
// the time the last group took to recover.
inline constexpr std::array<std::string_view, 4> GroupProbeColumns = {
    "Перерыв, рад", "Восстановились все", "Наименьшая мин. скорость",
    "Время восстановления последней, рад"};

} // namespace group_texts
