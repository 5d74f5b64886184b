// The texts of what the windows gained around their designed forms: the main window's menu,
// its dialogs and status line, and the graph window's value readout and comparison.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace window_texts {

// The status line: where the results files go, then where the last run wrote its file. Short,
// so that the path shows in the window's width.
inline constexpr std::string_view ResultsBesideProgram = "Файлы результатов — в папке программы: ";
inline constexpr std::string_view ResultsInDocuments = "Файлы результатов — в папке документов: ";
inline constexpr std::string_view ResultsFileWritten = "Файл результатов записан: ";

// The graph window's comparison with the previous run, and its key.
inline constexpr std::string_view CompareWithPrevious = "Сравнить с предыдущим расчетом";
inline constexpr std::string_view KeyCurrentRun = "текущий расчет";
inline constexpr std::string_view KeyPreviousRun = "предыдущий расчет";

// The readout's first line: the time of the nearest stored sample, in radians.
inline constexpr std::string_view ReadoutTime = "t = ";
inline constexpr std::string_view ReadoutTimeUnit = " рад.";

// The main window's menu. '&' marks the letter that opens an entry with Alt.
inline constexpr std::string_view MenuFile = "&Файл";
inline constexpr std::string_view EntryOpen = "&Открыть параметры…";
inline constexpr std::string_view EntrySave = "&Сохранить параметры…";
inline constexpr std::string_view EntryExamples = "&Примеры";
inline constexpr std::string_view EntryExportCsv = "&Экспорт CSV…";
inline constexpr std::string_view EntryExit = "&Выход";
inline constexpr std::string_view MenuModel = "&Модель";
inline constexpr std::string_view EntryModelOptions = "&Параметры модели…";
inline constexpr std::string_view MenuAnalysis = "&Анализ";
inline constexpr std::string_view EntryCheckStep = "&Проверка шага";
inline constexpr std::string_view EntryCharacteristic = "&Механическая характеристика";
inline constexpr std::string_view EntrySelfStart = "&Самозапуск…";
inline constexpr std::string_view EntrySweep = "Се&рия расчетов…";
inline constexpr std::string_view MenuHelp = "&Справка";
inline constexpr std::string_view EntryAbout = "&О программе";

// The file dialogs of the menu: their titles and filters, and the caption a parameter file
// gives the window (the program's title, this, the file's name).
inline constexpr std::string_view OpenParametersTitle = "Открыть параметры расчета";
inline constexpr std::string_view SaveParametersTitle = "Сохранить параметры расчета";
inline constexpr std::string_view ParametersFilter = "Параметры расчета (*.toml)";
inline constexpr std::string_view ParametersSuffix = "toml";
inline constexpr std::string_view ExportCsvTitle = "Экспорт расчета в CSV";
inline constexpr std::string_view CsvFilter = "Таблица CSV (*.csv)";
inline constexpr std::string_view CsvSuffix = "csv";
inline constexpr std::string_view CaptionFileSeparator = " — ";

// An exported CSV that could not be written (the file as chosen, then the system's reason),
// and the status line's note of one written.
inline constexpr std::string_view CsvCannotBeWritten = "Не удается записать файл CSV ";
inline constexpr std::string_view CsvWritten = "Файл CSV записан: ";
// The file a save suggests before any parameter file was opened or saved.
inline constexpr std::string_view DefaultParametersFile = "Параметры.toml";

// The model options dialog: its title, the two choices with a line under each of their kinds,
// the two texts with a line under each, and the button that restores the defaults.
inline constexpr std::string_view ModelOptionsTitle = "Параметры модели";
inline constexpr std::string_view InterruptionGroup = "Прерывание питания от Т1 до Т2";
inline constexpr std::string_view InterruptionShort = "напряжение снято";
inline constexpr std::string_view InterruptionShortNote =
    "Статор остается на шинах: напряжение сети падает до уровня провала Ud.";
inline constexpr std::string_view InterruptionOpen = "отключение от сети";
inline constexpr std::string_view InterruptionOpenNote =
    "Ток статора равен нулю, поле ротора затухает; в Т2 включение на остаточное напряжение.";
inline constexpr std::string_view DipLevelNote =
    "Доля номинального напряжения от Т1 до Т2: 0 — полное снятие, 1 — без провала.";
inline constexpr std::string_view LoadGroup = "Момент сопротивления механизма";
inline constexpr std::string_view LoadConstant = "постоянный";
inline constexpr std::string_view LoadConstantNote = "Равен Mc при любой скорости.";
inline constexpr std::string_view LoadFan = "вентиляторный";
inline constexpr std::string_view LoadFanNote =
    "M0 + (Mc − M0)·ω²: Mc при синхронной скорости, M0 при трогании.";
inline constexpr std::string_view BreakawayNote = "Момент механизма при неподвижном роторе, в о.е.";
inline constexpr std::string_view LoadTableChoice = "по таблице";
inline constexpr std::string_view LoadTableNote =
    "Момент по точкам (скорость, момент в о.е.) из файла CSV: линейно между точками, постоянно "
    "за концами таблицы.";
inline constexpr std::string_view LoadTableOpen = "Открыть таблицу…";
inline constexpr std::string_view LoadTableOpenTitle = "Таблица нагрузки";
inline constexpr std::string_view LoadTableFilter = "Таблицы CSV (*.csv *.txt);;Все файлы (*)";
inline constexpr std::string_view LoadTableNone = "Таблица не задана.";
// "Точек в таблице: 5, скорость от 0 до 1,1."; %2 with the user's decimal separator.
inline constexpr std::string_view LoadTablePoints = "Точек в таблице: %1, скорость от 0 до %2.";
inline constexpr std::string_view RestoreDefaults = "По умолчанию";

// The about box: its title and its lines; the version follows VersionPrefix.
inline constexpr std::string_view AboutTitle = "О программе";
inline constexpr std::string_view VersionPrefix = "Версия ";
inline constexpr std::string_view AboutSubject =
    "Электромеханические переходные процессы пуска и самозапуска трехфазного асинхронного "
    "двигателя: момент, скорость или скольжение, ток статора и напряжение сети во времени. "
    "Шесть уравнений двигателя (восемь при двойной клетке ротора) интегрируются методом "
    "Рунге — Кутты четвертого порядка с постоянным шагом h = 2 * Pi / N.";
inline constexpr std::string_view AboutAssumptionsTitle = "Допущения модели";
inline constexpr std::array<std::string_view, 6> AboutAssumptions = {
    "Все величины — в относительных единицах (о.е.); параметры машины постоянны: насыщение не "
    "учитывается, вытеснение тока в роторе — только двойной клеткой.",
    "Время — в радианах угла напряжения сети: период сети равен 2·Pi, одна секунда при 50 Гц — "
    "314,16 рад.",
    "Координаты А, В — оси, неподвижные относительно статора, третья кривая — скорость ротора; "
    "координаты U,V — оси, вращающиеся с полем, третья кривая — скольжение. Начальная скорость "
    "задается в об/мин и делится на n паспорта.",
    "Прерывание «напряжение снято»: статор остается подключенным, напряжение сети от Т1 до Т2 "
    "равно Ud (0 — короткое замыкание на зажимах).",
    "Прерывание «отключение от сети»: от Т1 до Т2 ток статора равен нулю, поток ротора "
    "затухает, в Т2 сеть включается на остаточное напряжение двигателя.",
    "Нагрузка: постоянный момент Mc, вентиляторный M0 + (Mc − M0)·ω² или по таблице точек "
    "(скорость, момент), направленный против вращения.",
};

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

// The analysis windows: the chart's menu entry besides those of the graph window, and the
// progress of an analysis.
inline constexpr std::string_view ResetZoom = "Исходный масштаб";
inline constexpr std::string_view AnalysisFailed = "Анализ не выполнен.";
inline constexpr std::string_view ProgressStepCheck = "Проверка шага: расчеты с N = ";
inline constexpr std::string_view ProgressAnd = " и ";
inline constexpr std::string_view ProgressCharacteristic =
    "Механическая характеристика: расчет пуска";
inline constexpr std::string_view ProgressSelfStart = "Самозапуск: расчет ";
inline constexpr std::string_view ProgressSweep = "Серия расчетов: выполнено ";
inline constexpr std::string_view ProgressOf = " из ";
// Seconds of a time in radians at the supply frequency of the inputs, %1 Гц, written beside it.
inline constexpr std::string_view SecondsAtFrequency = " с при %1 Гц";

// Проверка шага.
inline constexpr std::string_view StepCheckTitle = "Проверка шага";
inline constexpr std::string_view StepCheckFile = "Проверка шага.png";
inline constexpr std::string_view AcceptNCaption = "Принять N = %1";
inline constexpr std::string_view AxisTime = "t";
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
inline constexpr std::string_view TrajectoryOverflow = "Пуск не показан: ";
inline constexpr std::string_view SpeedAxisTitle = "скорость ω, о.е.";
inline constexpr std::string_view TorqueAxisSymbol = "Me, |Is|, M";
// The picture file's own legend caption under its entries.
inline const std::string TorqueAxisInPerUnit = "Me, |Is|, M в о.е.";
inline constexpr std::string_view CurveTorque = "момент Me(ω)";
inline constexpr std::string_view CurveCurrent = "ток статора |Is|(ω)";
inline constexpr std::string_view CurveLoad = "момент нагрузки M(ω)";
inline constexpr std::string_view CurveTrajectory = "пуск: Me(ω) расчета";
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
inline constexpr std::string_view BreakdownCaptionSi = "Me max = %1 Н·м";

// Самозапуск.
inline constexpr std::string_view SelfStartTitle = "Самозапуск";
inline constexpr std::string_view SelfStartFile = "Самозапуск.png";
inline constexpr std::string_view SelfStartQuestion =
    "Как долго может длиться перерыв питания, начиная с Т1 = %1 рад, чтобы двигатель еще "
    "восстановился? Восстановился — значит, после Т2 в пределах допустимого времени скорость "
    "вернулась к 95 % скорости до перерыва.";
inline constexpr std::string_view WithinCaption = "Допустимое время восстановления W, рад:";
inline constexpr std::string_view MaxOutageCaption = "Наибольший пробуемый перерыв, рад:";
inline constexpr std::string_view NotAPositiveNumber = "введите число больше 0";
inline constexpr std::string_view SearchCaption = "Найти";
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
inline constexpr std::string_view SweepNotANumber = "Поле «%1»: «%2» — не число.";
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
inline constexpr std::string_view SweepStatus = "статус";
inline constexpr std::string_view SweepStatusField = "ошибка: %1";
inline constexpr std::string_view SweepNotStarted = "не разогнался до Т1";

} // namespace window_texts
