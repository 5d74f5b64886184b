// The words of the motor group's window: its menu, its fields and table, its buttons and what it
// says of a run and of reclosing. Patterns take their numbers, already written with the user's
// separator, for %1, %2, … (FillIn, or Qt's arg() in the window).
#pragma once

#include <array>
#include <string_view>

namespace group_window_texts {

// The main window's Анализ menu.
inline constexpr std::string_view EntryGroup = "&Группа двигателей…";

inline constexpr std::string_view Title = "Группа двигателей";
// The caption names the file the group came from or went to.
inline constexpr std::string_view TitleWithFile = "Группа двигателей — %1";
// The group file's name in messages while it has none.
inline constexpr std::string_view Unsaved = "«Группа двигателей» (не сохранена)";

// Its Файл menu and dialogs.
inline constexpr std::string_view MenuFile = "&Файл";
inline constexpr std::string_view EntryOpen = "&Открыть группу…";
inline constexpr std::string_view EntrySave = "&Сохранить группу";
inline constexpr std::string_view EntrySaveAs = "Сохранить группу &как…";
inline constexpr std::string_view OpenTitle = "Открыть файл группы двигателей";
inline constexpr std::string_view SaveTitle = "Сохранить файл группы двигателей";
inline constexpr std::string_view Filter = "Группа двигателей (*.toml)";
inline constexpr std::string_view Suffix = "toml";
inline constexpr std::string_view DefaultFile = "Группа.toml";
inline constexpr std::string_view ParametersTitle = "Файл параметров двигателя группы «%1»";
inline constexpr std::string_view ParametersFilter = "Параметры расчета (*.toml)";

// The bus and the source.
inline constexpr std::string_view BusBox = "Шина и источник";
inline constexpr std::string_view Un = "Uн, В:";
inline constexpr std::string_view Frequency = "f, Гц:";
inline constexpr std::string_view SystemBase = "Базис S, кВА:";
inline constexpr std::string_view SystemBaseSum = "сумма групп";
inline constexpr std::string_view Source = "Источник:";
inline constexpr std::string_view SourceRX = "R и X";
inline constexpr std::string_view SourceSk = "Sk и X/R";
inline constexpr std::string_view R = "R, о.е.:";
inline constexpr std::string_view X = "X, о.е.:";
inline constexpr std::string_view Sk = "Sk, МВА:";
inline constexpr std::string_view XR = "X/R:";
inline constexpr std::string_view E = "E, о.е.:";
inline constexpr std::string_view InfiniteBus =
    "Пусто или 0 — без сопротивления источника (бесконечная шина).";

// The event and the run.
inline constexpr std::string_view EventBox = "Перерыв питания";
inline constexpr std::string_view T1 = "T1, рад:";
inline constexpr std::string_view T2 = "T2, рад:";
inline constexpr std::string_view Kind = "Вид:";
inline constexpr std::string_view Ud = "Ud, о.е.:";
// The transfer onto the reserve: its mode (the file's words after the captions' order) and
// settings; the reserve source itself is the file's [reserve].
inline constexpr std::string_view Transfer = "АВР:";
inline constexpr std::array<std::string_view, 5> TransferModes = {
    "нет (питание возвращается в T2)", "по времени T2 (fixed)", "быстрый (fast)",
    "синфазный (in_phase)", "по остаточному напряжению (residual)"};
inline constexpr std::string_view BreakerTime = "время включения, рад:";
inline constexpr std::string_view FastAngle = "окно быстрого АВР, град:";
inline constexpr std::string_view ResidualLevel = "остаточное напряжение, о.е.:";
inline constexpr std::string_view BackupAt = "резервная уставка, рад:";
// What an empty setting of the transfer takes.
inline constexpr std::string_view BreakerTimeDefault = "0,1 с";
inline constexpr std::string_view FastAngleDefault = "20";
inline constexpr std::string_view ResidualLevelDefault = "0,25";
inline constexpr std::string_view BackupAtDefault = "T2";
inline constexpr std::string_view RunBox = "Расчет";
inline constexpr std::string_view Start = "Начало:";
inline constexpr std::string_view StartSteady = "установившийся режим";
inline constexpr std::string_view StartStandstill = "пуск из неподвижного состояния";
inline constexpr std::string_view N = "N:";
inline constexpr std::string_view Tmax = "Tmax, рад:";
inline constexpr std::string_view Axes = "Оси:";
inline constexpr std::string_view AxesAB = "А, В";
inline constexpr std::string_view AxesUV = "U, V";

// The table of groups.
inline constexpr std::array<std::string_view, 9> Columns = {
    "Группа",   "Параметры двигателя",  "Двигателей", "S, кВА", "Mc, о.е.", "Нагрузка",
    "M0, о.е.", "Отключать ниже, о.е.", "через, рад"};
// A catalogue row's columns: its catalogue line and its load in shares of Mн.
inline constexpr std::array<std::string_view, 11> CatalogueColumns = {
    "Pн, кВт", "n, об/мин", "η",           "cos φ",       "Iп/Iн",      "Mп/Mн",
    "Mmax/Mн", "J, кг·м²",  "Jмех, кг·м²", "Mc, доли Mн", "M0, доли Mн"};
// A group's switching times, its feeder and its starting device.
inline constexpr std::array<std::string_view, 17> StartColumns = {"Пуск в, рад",
                                                                  "Отключение в, рад",
                                                                  "Повторный пуск через, рад",
                                                                  "Кабель R, Ом",
                                                                  "Кабель X, Ом",
                                                                  "Трансформатор S, кВА",
                                                                  "Трансформатор uк, %",
                                                                  "Трансформатор X/R",
                                                                  "Пусковое устройство",
                                                                  "X устройства, Ом или %",
                                                                  "Отпайка, доли U",
                                                                  "Переход, рад",
                                                                  "U0 плавного пуска, о.е.",
                                                                  "Разгон, рад",
                                                                  "Iогр, доли Iн",
                                                                  "Шунтирование при ω, о.е.",
                                                                  "Шунтирование через, рад"};
// The same with the times in seconds (the window's "Время: с").
inline constexpr std::array<std::string_view, 17> StartColumnsInSeconds = {
    "Пуск в, с",
    "Отключение в, с",
    "Повторный пуск через, с",
    "Кабель R, Ом",
    "Кабель X, Ом",
    "Трансформатор S, кВА",
    "Трансформатор uк, %",
    "Трансформатор X/R",
    "Пусковое устройство",
    "X устройства, Ом или %",
    "Отпайка, доли U",
    "Переход, с",
    "U0 плавного пуска, о.е.",
    "Разгон, с",
    "Iогр, доли Iн",
    "Шунтирование при ω, о.е.",
    "Шунтирование через, с"};
// What the load's torque columns say of their base.
inline constexpr std::string_view TorqueBase =
    "Базис о.е. момента — M_б = S_б/ω_sm, а не Mн: Mн/M_б = η·cos φ/(1 − s_н) по каталогу. "
    "Mc в долях Mн — момент механизма при номинальной скорости двигателя.";
inline constexpr std::string_view CatalogueRow = "строка каталога";
inline constexpr std::string_view CatalogueRowTip =
    "Схема замещения подбирается по каталожной строке при расчете; Uн и f — шины. Двойной "
    "щелчок — отчет подбора.";
// Pasting rows copied from a spreadsheet.
inline constexpr std::string_view Pasted = "Вставлено строк: %1.";
inline constexpr std::string_view PastedWithFaults = "Вставлено строк: %1; не прочитаны: %2.";
inline constexpr std::string_view PasteRowFault = "строка %1 — %2";
inline constexpr std::string_view PasteCells = "ячеек %1, а столбцов только %2";
inline constexpr std::string_view PasteNotNumber = "«%1» = «%2» — не число";
inline constexpr std::string_view PasteNotLoad =
    "«%1» = «%2» — ожидается постоянная, вентиляторная (насос) или таблица";
inline constexpr std::string_view PasteNoColumns =
    "В строке заголовка не найдено ни одного столбца таблицы групп: %1.";
// The load kinds' words a pasted cell may hold (lower case), besides the choice's own.
inline constexpr std::array<std::string_view, 4> FanWords = {"fan", "вентилятор", "насос", "pump"};
inline constexpr std::array<std::string_view, 3> ConstantWords = {"constant", "постоян", "const"};
inline constexpr std::array<std::string_view, 2> TableWords = {"table", "таблиц"};
inline constexpr std::array<std::string_view, 4> CountWords = {"count", "двигателей", "кол", "шт"};
// A catalogue row's fit report.
inline constexpr std::string_view FitReport = "Подбор по каталогу…";
inline constexpr std::string_view FitReportTitle = "Подбор схемы замещения: «%1»";
inline constexpr std::string_view NotACatalogueRow =
    "Группа «%1» задана не строкой каталога: отчета подбора у нее нет.";
// The load's torques typed as shares of Mн or per unit, and the times as radians or seconds.
inline constexpr std::string_view LoadBase = "Моменты нагрузки:";
inline constexpr std::string_view LoadInShares = "доли Mн";
inline constexpr std::string_view LoadPerUnit = "о.е.";
inline constexpr std::string_view TimeUnit = "Время:";
inline constexpr std::string_view TimeRadians = "рад";
inline constexpr std::string_view TimeSeconds = "с";
inline constexpr std::string_view T1Seconds = "T1, с:";
inline constexpr std::string_view T2Seconds = "T2, с:";
inline constexpr std::string_view TmaxSeconds = "Tmax, с:";
inline constexpr std::string_view TripAfterSeconds = "через, с";
inline constexpr std::string_view TimeTip =
    "Время — в радианах времени сети (1 с при 50 Гц — 314,16 рад) или в секундах: число с «с» "
    "после него («0,6 с»). Число без единицы — в единицах переключателя «Время».";
inline constexpr std::string_view FromMainWindow = "текущие данные главного окна";
inline constexpr std::string_view InlineData = "данные в файле группы";
inline constexpr std::string_view AsInFile = "как в файле";
inline constexpr std::string_view FileValue = "в файле: %1";
inline constexpr std::string_view NewGroupName = "Группа %1";
// A duplicated group's name: the group's own, numbered.
inline constexpr std::string_view CopyName = "%1 (%2)";
inline constexpr std::string_view Add = "Добавить";
inline constexpr std::string_view Remove = "Удалить";
inline constexpr std::string_view Duplicate = "Дублировать";
inline constexpr std::string_view ChooseFile = "Файл параметров…";
inline constexpr std::string_view TakeMainWindow = "Данные главного окна";

// Running it.
inline constexpr std::string_view Run = "Расчет";
inline constexpr std::string_view CriticalOutage = "Критический перерыв…";
inline constexpr std::string_view Progress = "Группа двигателей: t = %1 из %2 рад";
inline constexpr std::string_view ProgressStarting = "Группа двигателей: установившийся режим…";
inline constexpr std::string_view OutageTitle = "Критический перерыв группы";
inline constexpr std::string_view OutageFile = "Критический перерыв группы.png";
inline constexpr std::string_view OutageGroupCurve = "«%1», перерыв %2 рад: восстановилась";
inline constexpr std::string_view OutageGroupCurveFailing =
    "«%1», перерыв %2 рад: не восстановилась";
inline constexpr std::string_view NoRows = "В группе нет ни одного двигателя: добавьте строку.";

// The charts of a run.
inline constexpr std::string_view ChartTitle = "Группа двигателей: графики расчета";
inline constexpr std::string_view ChartFile = "Группа двигателей.png";

// The step check's verdict offers the N it recommends.
inline constexpr std::string_view TakeRecommendedN = "Принять N = %1";

} // namespace group_window_texts
