// The command line's own texts: its help, its usage errors and its reports. The failures of a
// run itself are the same texts the windows show (messages.h).
#pragma once

#include "run/messages.h"

#include <string>
#include <string_view>
#include <vector>

namespace messages::cli {

namespace detail {
// What the user typed, cut like every echo (messages.h); the program's own texts whole.
inline std::string Quoted(std::string_view s) {
    // Wraps the text whole in guillemets without cutting it. It is used for option names, captions
    // and defaults that the program itself supplies.
    return "«" + std::string(s) + "»";
}
// Every usage error that repeats user input goes through here rather than through Quoted, so the
// input is cut by messages::Echo before it is quoted.
inline std::string QuotedTyped(std::string_view typed) {
    return Quoted(messages::Echo(typed));
}
} // namespace detail

// --help.
inline constexpr std::string_view Usage = "Использование: motorstart-cli [--параметр=значение]...";
// The text is broken by hand with \n, as the other long help texts here are, so an edit has to
// move the breaks too.
inline constexpr std::string_view Summary =
    "Один расчет пуска АД без окон: исходные данные главного окна по умолчанию,\n"
    "измененные параметрами. Значение пишется так же, как в поле окна (0,035 или 0.035);\n"
    "пустое значение допустимо (--Pn= оставляет поле паспорта пустым).\n"
    "Параметр пишется как --имя=значение или --имя значение.";
inline constexpr std::string_view FieldsHeading = "Исходные данные:";
inline constexpr std::string_view OutputsHeading = "Вывод:";
inline constexpr std::string_view ExitStatusHeading = "Коды завершения:";
// Each line pairs an exit code with its meaning, in fixed columns. A code the program starts
// returning needs a line here in the same layout.
inline constexpr std::string_view ExitStatuses =
    "    0  расчет выполнен\n"
    "    1  ошибка в командной строке\n"
    "    2  неверные исходные данные: паспорт не заполнен, поле не является числом,\n"
    "       ошибка вычисления (например, Hj = 0 или шаг, с которым время не растет);\n"
    "       файл результатов не тронут\n"
    "    3  переполнение при расчете: шаг слишком велик; файл результатов не тронут\n"
    "    4  файл результатов или другой выходной файл не удается записать\n"
    "       (остальные выходные файлы записаны, если расчет дошел до конца)\n"
    "    5  внутренняя ошибка программы (например, не хватило памяти)\n"
    "  130  расчет прерван клавишами Ctrl-C (SIGINT): записано то, что успели\n"
    "       рассчитать; повторное Ctrl-C завершает программу сразу, прежний файл\n"
    "       результатов тогда не тронут\n"
    "  143  то же по сигналу SIGTERM";
// After either list of exit statuses: a closed terminal stops a run as SIGTERM does.
inline constexpr std::string_view HangupExitStatus =
    "  129  то же по сигналу SIGHUP (закрыт терминал)";

// Metavariable words for options that take a text, a folder, a file or a name.
inline constexpr std::string_view TextValue = "ТЕКСТ";
inline constexpr std::string_view FolderValue = "ПАПКА";
inline constexpr std::string_view FileValue = "ФАЙЛ";
inline constexpr std::string_view NameValue = "ИМЯ";

// A field option: the field's caption as the main window shows it, and its shipped default.
inline std::string FieldHelp(std::string_view caption, std::string_view note,
                             std::string_view shippedDefault) {
    // Builds one line: the caption in guillemets, then the note in parentheses only when it is not
    // empty, then the default. For example, FieldHelp("n", RatedSpeedNote, "1480") gives поле «n»
    // (паспорт, об/мин), по умолчанию «1480».
    std::string help = "поле " + detail::Quoted(caption);
    if (!note.empty())
        help += " (" + std::string(note) + ")";
    return help + ", по умолчанию " + detail::Quoted(shippedDefault);
}
// ab is named as the default, and the line breaks before uv. Both captions are the program's own
// text, so they go through Quoted whole.
inline std::string CoordsHelp(std::string_view ab, std::string_view uv) {
    return "система координат: ab — " + detail::Quoted(ab) + " (по умолчанию),\nuv — " +
           detail::Quoted(uv);
}
// Notes for FieldHelp's second argument, written without parentheses because FieldHelp adds them.
inline constexpr std::string_view RatedSpeedNote = "паспорт, об/мин";
inline constexpr std::string_view InitialSpeedNote = "об/мин";
inline constexpr std::string_view NameplateNote = "паспорт";
inline constexpr std::string_view DirHelp = "папка файла результатов, по умолчанию текущая";
inline constexpr std::string_view FitDirHelp =
    "для --catalogue: папка файлов параметров и сводки fit-summary.csv, по умолчанию текущая";
inline constexpr std::string_view TableHelp =
    "записать текст окна таблицы: заголовок и каждая N-я строка;\nUTF-8, строки с CR LF";
// The 30000-step limit is written separately into CsvEveryHelp, CharacteristicDetails and the CSV
// hint that OnlyFirstSamplesStored appends to the shared warning.
inline constexpr std::string_view CsvHelp =
    "записать точки расчета в CSV: t,Uc,speed (или slip в осях U,V),Me,I,Us,Is;\n"
    "десятичная точка, 17 значащих цифр; по умолчанию все хранимые точки\n"
    "(первые 30000 шагов)";
inline constexpr std::string_view CsvEveryHelp =
    "записать в CSV каждый K-й шаг всего расчета, без предела в 30000 строк";
// Metavariable for --csv-every: the K that CsvEveryHelp and OnlyFirstSamplesStored mention.
inline constexpr std::string_view CountValue = "K";
inline constexpr std::string_view LocaleHelp =
    "локаль, чей десятичный разделитель пишется в числах (например ru_RU);\n"
    "по умолчанию из LC_ALL, LC_NUMERIC, LANG";
// Metavariable for the comma-separated list of --curves.
inline constexpr std::string_view ListValue = "СПИСОК";
inline constexpr std::string_view PngHelp =
    "записать график, как его показывает окно «Графики»: PNG 777 x 412";
inline constexpr std::string_view SvgHelp = "записать график в SVG (векторный)";
inline constexpr std::string_view PdfHelp = "записать график в PDF (векторный)";
// The four curve words reappear in BadCurve's refusal, so both texts change together.
inline constexpr std::string_view CurvesHelp =
    "кривые графика через запятую: voltage (напряжение), torque (момент),\n"
    "speed (скорость или скольжение), current (ток); по умолчанию все";
inline constexpr std::string_view QuietHelp = "не печатать время расчета и путь файла результатов";
inline constexpr std::string_view HelpHelp = "эта справка";
inline constexpr std::string_view VersionHelp = "версия программы";

// The model options and parameter files.
inline constexpr std::string_view ModelHeading = "Модель:";
inline constexpr std::string_view ParameterFilesHeading = "Файлы параметров:";
// The words short and open here are the same ones UdWithOpenCircuit uses when it refuses --Ud
// under --interruption=open.
inline constexpr std::string_view InterruptionHelp =
    "вид перерыва питания от T1 до T2: short — напряжение снято, статор замкнут\n"
    "накоротко (по умолчанию); open — двигатель отключен от сети, ток статора равен нулю";
inline constexpr std::string_view LoadHelp =
    "нагрузка: constant — постоянный момент Mc (по умолчанию); fan — вентиляторная,\n"
    "M0 + (Mc - M0) * скорость^2; table — по точкам таблицы --load-table";
inline constexpr std::string_view LoadTableHelp =
    "таблица нагрузки для --load=table: CSV из двух столбцов, скорость и момент в о.е.\n"
    "(скорости возрастают от 0 до 1 и выше, не больше 1000 строк); между точками момент\n"
    "линейный, за концами постоянный; файл параметров хранит таблицу в себе";
// The refusal for --load-table given while --load selects a load other than table.
inline constexpr std::string_view LoadTableWithoutTableLoad =
    "Параметр «--load-table» задает таблицу нагрузки для --load=table, а выбрана другая "
    "нагрузка: добавьте --load=table.";
inline constexpr std::string_view RotorHelp =
    "ротор: single — одна клетка (по умолчанию); double — две клетки, внутренняя\n"
    "рабочая Rf, Xsf и наружная пусковая Rf2, Xsf2";
inline constexpr std::string_view StartHelp =
    "начало расчета: standstill — с начальной скорости без потоков (по умолчанию);\n"
    "steady — из установившегося режима в рабочей точке с нагрузкой при полном\n"
    "напряжении (поле начальной скорости не читается)";
// What a choice option takes, as its refusal says it: "short или open".
inline std::string ExpectedWords(std::string_view words) {
    // Turns a |-separated list into prose. The last bar becomes " или " and each remaining bar
    // becomes ", ". For example, "constant|fan|table" becomes "constant|fan или table" after the
    // first step and "constant, fan или table" after the loop. A single word with no bar comes
    // back unchanged, and two words give "a или b".
    std::string expected(words);
    // The last bar is replaced first: once the loop has turned every bar into a comma, rfind would
    // find none to turn into " или ".
    if (const auto bar = expected.rfind('|'); bar != std::string::npos)
        expected.replace(bar, 1, " или ");
    // Each pass searches again from the start. The loop ends because every pass removes one bar
    // and ", " contains none.
    for (auto bar = expected.find('|'); bar != std::string::npos; bar = expected.find('|'))
        expected.replace(bar, 1, ", ");
    return expected;
}
// The caption is passed in, so the help follows whatever caption the field is given.
inline std::string UdHelp(std::string_view caption) {
    return "поле " + detail::Quoted(caption) +
           ": напряжение сети от T1 до T2 при short,\nпо умолчанию «0»";
}
// Like UdHelp, this takes the caption from the caller and writes the default into the text.
inline std::string M0Help(std::string_view caption) {
    return "поле " + detail::Quoted(caption) +
           ": момент вентиляторной нагрузки\nпри "
           "неподвижном роторе, по умолчанию «0»";
}
inline constexpr std::string_view ParamsHelp =
    "начать с исходных данных из файла параметров (TOML) вместо данных\n"
    "по умолчанию; параметры командной строки их меняют";
inline constexpr std::string_view SaveParamsHelp =
    "записать исходные данные расчета в файл параметров";
inline constexpr std::string_view NoRunHelp = "ничего не рассчитывать (вместе с --save-params)";

// The analyses: the subcommands and their own options.
inline constexpr std::string_view CommandsHeading =
    "Подкоманды (motorstart-cli ПОДКОМАНДА --help):";
inline constexpr std::string_view AnalysisHeading = "Анализ:";
inline constexpr std::string_view CheckStepSummary =
    "Проверка шага: расчет при N и при 2N (шаги h и h/2) в ногу; наибольшие\n"
    "расхождения скорости, момента и тока статора; при слишком большом шаге —\n"
    "наименьшее достаточное N.";
inline constexpr std::string_view CharacteristicSummary =
    "Механическая характеристика: установившиеся момент и ток статора в зависимости\n"
    "от скорости в замкнутой форме, критическое скольжение, пусковой момент,\n"
    "рабочая точка с нагрузкой и проверка, что двигатель разгонится.";
inline constexpr std::string_view SelfStartSummary =
    "Самозапуск: наибольшая длительность перерыва питания с начала T1, после\n"
    "которой двигатель еще восстанавливает скорость за допустимое время (поиск\n"
    "делением пополам).";
inline constexpr std::string_view SweepSummary =
    "Серия расчетов: все сочетания значений одного или двух полей, параллельно на\n"
    "всех ядрах; по строке CSV на расчет.";
// The details of each subcommand's own help, after its summary.
inline constexpr std::string_view CheckStepDetails =
    "Шаг k расчета с N сравнивается с шагом 2k расчета с 2N по всему расчету: для\n"
    "скорости, момента Me и тока статора |Is| — наибольшее расхождение, время, где\n"
    "оно достигнуто, и размах величины в расчете с N. Шаг достаточен, если каждое\n"
    "расхождение не больше 1 % размаха; иначе N удваивается (2N против 4N, ...,\n"
    "N не больше 32767) и рекомендуется наименьшее N, расчет с которым совпадает со\n"
    "своим удвоенным. Более мелкие шаги отключают питание на том же отрезке времени,\n"
    "что и проверяемый расчет (его шаги, начатые от Т1 до Т2); отчет говорит, где\n"
    "этот отрезок лег на сетке шага. Расчет длиннее 20 миллионов шагов не\n"
    "выполняется; расчет без шагов для сравнения (Tmax меньше шага) не\n"
    "проверяется. Отчет — на стандартный вывод (на стандартный поток ошибок, если\n"
    "туда идет --json=-). С --group=ФАЙЛ проверяется расчет группы двигателей:\n"
    "скорость, момент и ток каждой группы в ее собственных о.е.; для каждой величины\n"
    "отчет называет наибольшее по группам расхождение в доле размаха.";
inline constexpr std::string_view CharacteristicDetails =
    "Момент Me и ток |Is| установившегося режима при постоянной скорости и полном\n"
    "напряжении, в замкнутой форме; нагрузка — как в расчете (--load, Mc, M0).\n"
    "Рабочая точка — наименьшее скольжение, где момент равен нагрузке; двигатель\n"
    "разгонится, если момент больше нагрузки при любой скорости от 0 до нее. Поля\n"
    "Т1, Т2, Tmax и N на характеристику не влияют; траектория пуска на рисунке —\n"
    "расчет с этими данными (хранимые шаги, первые 30000).";
inline constexpr std::string_view SelfStartDetails =
    "Т1 — как задано; каждый пробный расчет с перерывом D снимает питание от Т1 до\n"
    "Т2 = Т1 + D и идет до Т2 + --within (поля Т2 и Tmax не используются).\n"
    "Двигатель восстановился, если на шаге после Т2 скорость достигла 95 % скорости\n"
    "в конце последнего шага до перерыва не позже Т2 + --within. Поиск делением\n"
    "пополам от 0 до --max-outage, пока граница не уже шага h; он предполагает,\n"
    "что с ростом перерыва восстановиться не легче. Переполнение в пробном расчете\n"
    "завершает анализ: о восстановлении такой расчет ничего не говорит.";
inline constexpr std::string_view FitSummary =
    "параметры схемы замещения по паспортным данным двигателя (Pн, Uн, n, f, η, cos φ,\n"
    "Iп/Iн, Mп/Mн, Mmax/Mн, J)";
inline constexpr std::string_view FitDetails =
    "Подбор методом Левенберга — Марквардта: установившийся режим модели при\n"
    "номинальном скольжении дает активную и реактивную мощность и мощность на валу\n"
    "паспорта (с потерями, для которых в схеме нет ветви), наибольший момент\n"
    "kmax·Mн, а при пуске (s = 1) — пусковой момент kp·Mн и ток ki·Iн (для двойной\n"
    "клетки). Одна клетка подбирает r, Xs = Xsf, Xm, Rf; две клетки — r, Xs, Xm, Rf,\n"
    "Xsf, Rf2 при Xsf2 = kx·Xs. --save-params записывает файл параметров с\n"
    "паспортом и подобранной схемой (и Hj, когда задан J), если схема воспроизводит\n"
    "паспорт точно или держит его в допусках МЭК 60034-1.";
// Under auto, the fit falls back from one cage to two when the one-cage starting torque or current
// falls outside the IEC 60034-1 tolerance.
inline constexpr std::string_view FitRotorHelp =
    "ротор для подбора: auto — одна клетка, а если ее пусковой момент или ток вне\n"
    "допуска МЭК 60034-1, две (по умолчанию); single; double";
// The listed names are the headers of the CSV's first row, which the help tells the user to write.
inline constexpr std::string_view CatalogueTableHelp =
    "таблица паспортов (CSV, строка заголовков: name, Pn, Un, n, f, eta, cosphi, ki, kp, kmax, "
    "J, J-load): файл параметров на каждую подобранную строку и сводка fit-summary.csv в папку "
    "--dir";
inline constexpr std::string_view KxHelp =
    "для двух клеток: Xsf2 = kx·Xs, по умолчанию 1 (ключ kx файла параметров)";
inline constexpr std::string_view LossesHelp =
    "доли потерь без ветви в схеме: в стали и механические — от cos φ·(1 − η),\n"
    "добавочные — от η·cos φ; по умолчанию 0.12,0.14 и добавочные по мощности (2,5 %\n"
    "подводимой при 1 кВт … 0,5 % при 10 МВт); 0,0,0 — все потери в меди; в файле\n"
    "параметров — ключи kFe, kMech и kAdd";
// Metavariable naming the three fractions in the order --losses takes them.
inline constexpr std::string_view LossesValue = "kFe,kMech,kAdd";
// The typed value is cut and quoted. The example shows the form expected: three numbers separated
// by commas.
inline std::string BadLosses(std::string_view value) {
    return "Параметр «--losses»: " + detail::QuotedTyped(value) +
           " — ожидаются три неотрицательных числа через запятую, например 0.12,0.14,0.018.";
}
inline std::string BadKx(std::string_view value) {
    return "Параметр «--kx»: " + detail::QuotedTyped(value) + " — ожидается число больше 0.";
}
inline constexpr std::string_view CatalogueHeading =
    "Паспортные данные (для fit и физических единиц):";
// This list differs from ExitStatuses: it has no code 3 and adds code 6 for a fit outside
// tolerance. HangupExitStatus can follow it, as it follows the other lists.
inline constexpr std::string_view FitExitStatuses =
    "    0  подбор выполнен: схема замещения воспроизводит паспорт\n"
    "    1  ошибка в командной строке\n"
    "    2  неверные паспортные данные: поле не заполнено, не является числом или вне\n"
    "       допустимых пределов\n"
    "    4  выходной файл не удается записать\n"
    "    5  внутренняя ошибка программы (например, не хватило памяти)\n"
    "    6  ни одна схема замещения выбранного вида не держит паспорт в допусках\n"
    "       МЭК 60034-1: отчет показывает лучшие найденные параметры и величины вне\n"
    "       допуска\n"
    "  130  подбор прерван клавишами Ctrl-C (SIGINT)\n"
    "  143  то же по сигналу SIGTERM";
inline constexpr std::string_view GroupSummary =
    "самозапуск группы двигателей на одной шине за сопротивлением источника (файл группы)";
inline constexpr std::string_view GroupDetails =
    "motorstart-cli group ФАЙЛ: файл группы (TOML) — [bus] с Un, f, S (кВА), источником R, X\n"
    "(о.е. на S) или Sk (МВА) и XR, E и полями расчета (coords, Pi, N, Tmax, T1, T2, G0,\n"
    "interruption, Ud, start; по умолчанию start = steady), и по таблице [[motor]] на группу\n"
    "одинаковых двигателей: name, params (файл параметров относительно файла группы) и/или\n"
    "ключи файла параметров, count, S (кВА, если у двигателя нет паспорта). Поля расчета,\n"
    "набранные в командной строке, заменяют поля [bus]. Отчет: по группам — скорость до Т1,\n"
    "наименьшая скорость, восстановление и его время от Т2; по шине — наименьшее напряжение\n"
    "после Т2, остаточное напряжение и его угол к сети в Т2, результирующее В/Гц (допустимо\n"
    "1,33) и время спада остаточного напряжения до 0,25 от Т1.";
// The per-group columns repeat once for each group, with k the group's number. As with the other
// outputs, - sends the CSV to standard output.
inline constexpr std::string_view GroupCsvHelp =
    "записать расчет группы в CSV: t, U (|v| шины), f (частота шины, о.е.), затем\n"
    "speed_k, Me_k, Is_k каждой группы (- — стандартный вывод)";
inline constexpr std::string_view NoGroupFile =
    "Не задан файл группы: motorstart-cli group ФАЙЛ [--параметр=значение]...";
inline constexpr std::string_view SweepDetails =
    "ПОЛЕ — имя любого параметра исходных данных (Mc, T2, N, ...); значения пишутся\n"
    "с точкой и подставляются в поле с десятичным разделителем локали. Строки CSV\n"
    "идут в порядке сетки (первое --vary — внешний цикл), независимо от потоков:\n"
    "значения полей, затем peak_Me, min_Me, peak_Is, final_speed, final_Me,\n"
    "min_speed_after_T1, recovery_time (от Т2 до 95 % скорости до перерыва),\n"
    "start_time (когда скорость впервые достигла 95 % скорости рабочей точки),\n"
    "status: ok, overflow, not_started (питание отключено до разгона двигателя)\n"
    "или имя поля с ошибкой. Величины берутся по всем шагам\n"
    "расчета; пустая ячейка — величина не применима. С --shard=K/M рассчитываются\n"
    "строки с номером K по модулю M; каждая часть пишет заголовок, и строки частей\n"
    "вместе — вся серия. Серия (ее часть) — не больше 100000 строк и 10000000000\n"
    "шагов всех расчетов вместе (Tmax / h каждого); значения полей должны быть\n"
    "конечными числами. На терминале — строка хода расчета на стандартном потоке\n"
    "ошибок; итог — туда же, если строки идут на стандартный вывод.\n"
    "С --group=ФАЙЛ серия изменяет группу двигателей: поле шины (T2, Sk, Ud, ...)\n"
    "или поле группы motor.ИМЯ.ПОЛЕ (count, trip_below, Mc, ...); строки CSV —\n"
    "значения полей, all_recovered, U_min_after_reclosing, U_residual_at_reclosing,\n"
    "phase_at_reclosing_deg, v_hz_resultant, residual_decay_time, затем для каждой\n"
    "группы k recovered_k, recovery_time_k, min_speed_k, trip_time_k и status.";
// This is the exit list for the analyses. Code 3 covers an overflow in check-step, self-start and
// a characteristic with a picture.
inline constexpr std::string_view AnalysisExitStatuses =
    "    0  анализ выполнен, каков бы ни был его вывод\n"
    "    1  ошибка в командной строке\n"
    "    2  неверные исходные данные: поле не является числом, ошибка вычисления,\n"
    "       расчет длиннее 20 миллионов шагов, нечего проверять (check-step),\n"
    "       серия сверх своих пределов\n"
    "    3  переполнение в проверяемом расчете (check-step), в пробном расчете\n"
    "       (self-start) или в расчете траектории (characteristic с рисунком)\n"
    "    4  выходной файл не удается записать\n"
    "    5  внутренняя ошибка программы (например, не хватило памяти)\n"
    "  130  анализ прерван клавишами Ctrl-C (SIGINT); серия записывает строки,\n"
    "       рассчитанные к этому моменту\n"
    "  143  то же по сигналу SIGTERM";
// "-" sends the JSON to standard output. TwoOutputsOnStdout is the refusal when a second output
// also asks for it.
inline constexpr std::string_view JsonHelp =
    "записать результат анализа в JSON (- — стандартный вывод)";
inline constexpr std::string_view AnalysisQuietHelp = "не печатать отчет анализа";
// The default 6283 rad equals 20 s at 50 Hz: 2π·50 ≈ 314.16 rad/s, and 6283 / 314.16 ≈ 20.0.
inline constexpr std::string_view WithinHelp =
    "допустимое время восстановления скорости после T2, рад; по умолчанию 6283\n"
    "(20 с при 50 Гц)";
inline constexpr std::string_view ThermalHelp =
    "перерыв допустим, только если ротор при повторном разгоне не выходит за свою тепловую\n"
    "емкость из горячего состояния (нужны tLR_cold или tLR_hot)";
// By the same rate of 314.16 rad/s at 50 Hz, 3142 rad ≈ 10.0 s.
inline constexpr std::string_view MaxOutageHelp =
    "наибольшая пробуемая длительность перерыва, рад; по умолчанию 3142 (10 с)";
inline constexpr std::string_view VaryHelp =
    "изменяемое поле: ПОЛЕ=ОТ:ДО:ЧИСЛО (числа с точкой); одно или два --vary,\n"
    "первое — внешний цикл";
inline constexpr std::string_view SweepGroupHelp =
    "изменять не двигатель, а группу двигателей из файла группы (TOML)";
inline constexpr std::string_view CheckStepGroupHelp =
    "проверить шаг расчета группы двигателей из файла группы (TOML)";
inline constexpr std::string_view JobsHelp = "число потоков; по умолчанию все ядра";
// K counts from 0, so for example 0/4 through 3/4 together cover every row.
inline constexpr std::string_view ShardHelp =
    "только строки с номером K по модулю M (K от 0), для распределения серии\n"
    "по машинам";
inline constexpr std::string_view SweepCsvHelp =
    "куда писать строки серии, по умолчанию - (стандартный вывод)";
// 1401 points from -0.2 to 1.2 gives a speed step of 1.4 / 1400 = 0.001.
inline constexpr std::string_view CharacteristicCsvHelp =
    "записать характеристику в CSV: speed,slip,Me,Is,M_load, 1401 точка\n"
    "скорости от -0,2 до 1,2 (- — стандартный вывод)";
// --si: the characteristic in physical units, and what it needs.
inline constexpr std::string_view SiHelp =
    "таблица отчета и рисунок характеристики в Н·м, А и об/мин (нужны паспортные\n"
    "данные: Pn, Un, n, f, eta, cosphi)";
// The catalogue's fields the bases need that are empty, each by its caption and option.
inline std::string SiWithoutCatalogue(const std::vector<std::string> &missing) {
    // Joins the entries with ", " and ends the sentence with a period. Each entry arrives already
    // formatted, as CatalogueFieldNamed makes it. With entries «Pн» (--Pn) and «Uн» (--Un), the
    // sentence ends «Pн» (--Pn), «Uн» (--Un).
    std::string text = "Физические единицы (--si) не вычисляются: не заданы паспортные данные ";
    // The separator goes before every entry except the first.
    for (std::size_t i = 0; i < missing.size(); ++i)
        text += (i > 0 ? ", " : "") + missing[i];
    return text + ".";
}
// A catalogue field with its option, as SiWithoutCatalogue lists it.
inline std::string CatalogueFieldNamed(std::string_view caption, std::string_view key) {
    // The key is written as an option, with the two dashes added here. For example,
    // CatalogueFieldNamed("cos φ", "cosphi") gives «cos φ» (--cosphi).
    return detail::Quoted(caption) + " (--" + std::string(key) + ")";
}
// --png, --svg, --pdf of the characteristic and of a motor group: each says what it writes.
inline std::string AnalysisPictureHelp(bool group, std::string_view format) {
    // group picks the subject. The group text ends with a line break, while the characteristic
    // text ends with a space after пуска, so the format words land on the next line or the same
    // line.
    const std::string what = group ? "записать рисунок напряжения шины и скоростей групп\n"
                                   : "записать рисунок характеристики с нагрузкой и траекторией\n"
                                     "пуска ";
    // Only "png" and "svg" are checked. Any other format word is described as PDF.
    if (format == "png")
        return what + "в PNG";
    return what + (format == "svg" ? "в SVG (векторный)" : "в PDF (векторный)");
}
inline constexpr std::string_view RangeValue = "ПОЛЕ=ОТ:ДО:ЧИСЛО";
inline constexpr std::string_view ShardValue = "K/M";
// The typed value is cut and quoted. The example Mc=0.1:0.5:5 shows the field, then from, to and
// count, separated by colons.
inline std::string BadRange(std::string_view value) {
    return "Параметр «--vary»: " + detail::QuotedTyped(value) +
           " — ожидается ПОЛЕ=ОТ:ДО:ЧИСЛО, например Mc=0.1:0.5:5.";
}
inline std::string UnknownField(std::string_view key) {
    return "Параметр «--vary»: поля " + detail::QuotedTyped(key) + " нет.";
}
inline constexpr std::string_view TooManyRanges = "Параметр «--vary» дается не больше двух раз.";
inline constexpr std::string_view NoRange = "Подкоманда «sweep» требует хотя бы одного --vary.";
// The range 0 <= K < M appears only in this text; it is checked elsewhere.
inline std::string BadShard(std::string_view value) {
    return "Параметр «--shard»: " + detail::QuotedTyped(value) +
           " — ожидается K/M, 0 <= K < M, например 0/4.";
}

// The analyses' own failures and notes.
inline constexpr std::string_view AnalysisStopped = "Анализ прерван";
// The option is the program's own name, so it goes through Quoted whole, while the typed value is
// cut through QuotedTyped.
inline std::string BadRadians(std::string_view option, std::string_view value) {
    return "Параметр " + detail::Quoted(option) + ": " + detail::QuotedTyped(value) +
           " — ожидается число радиан больше нуля.";
}
// key is the field name as typed, so it is cut before quoting.
inline std::string RepeatedRange(std::string_view key) {
    return "Параметр «--vary»: поле " + detail::QuotedTyped(key) + " дано дважды.";
}
inline constexpr std::string_view TwoOutputsOnStdout =
    "Только один вывод может идти на стандартный вывод (-).";
// A sweep asked for more threads than the process has cores: it runs on the cores.
inline std::string JobsAboveCores(int asked, int threads) {
    // asked is the --jobs value, and threads is the count the sweep ran on, printed twice. threads
    // == 1 picks the singular ending. For asked 64 and threads 8, the text reads: Задано
    // --jobs=64, но процессу доступно ядер: 8; серия шла в 8 потоках.
    return "Задано --jobs=" + std::to_string(asked) +
           ", но процессу доступно ядер: " + std::to_string(threads) + "; серия шла в " +
           std::to_string(threads) + (threads == 1 ? " потоке." : " потоках.");
}

// After a run.
// A report, help or rows that did not reach standard output (a full disk, a closed descriptor).
inline std::string StandardOutputNotWritten(std::string_view reason) {
    // reason is appended as given, without quotes or a closing period.
    return "Не удается записать стандартный вывод: " + std::string(reason);
}
inline std::string ResultsFileWritten(std::string_view path) {
    return "Файл результатов: " + std::string(path);
}
// The path goes through messages::EchoPath rather than Echo before being quoted. reason is
// appended unquoted.
inline std::string OutputCannotBeWritten(std::string_view path, std::string_view reason) {
    return "Не удается записать файл " + detail::Quoted(messages::EchoPath(path)) + ": " +
           std::string(reason);
}

// Before a run whose table would hold nothing but the header (the window says nothing then).
inline std::string PrintStepGivesNoRows(std::string_view printStep) {
    // printStep is the value as typed, so it is cut like any other echo.
    return "Предупреждение: шаг печати " + detail::QuotedTyped(printStep) +
           " не является целым положительным числом: таблица (--table) будет содержать только "
           "заголовок.";
}

// A plain run longer than the series: the front ends' shared warning, and how to export it all.
inline std::string OnlyFirstSamplesStored(std::string_view warning) {
    // One space joins the shared warning to the hint, which names --csv and --csv-every.
    return std::string(warning) + " Весь расчет можно записать в CSV: --csv=ФАЙЛ --csv-every=K.";
}

// A failure of the program itself, with what the system said, if anything.
inline std::string InternalError(std::string_view what) {
    // An empty what gives just the base sentence with its period. Otherwise a colon and the text
    // come before the period.
    std::string text = "Внутренняя ошибка программы";
    if (!what.empty())
        text += ": " + std::string(what);
    return text + ".";
}

// Usage errors: each names what was typed.
inline constexpr std::string_view SeeHelp = "Справка: motorstart-cli --help";
// The option is echoed as typed, so an unknown option is cut like other user input.
inline std::string UnknownOption(std::string_view option) {
    return "Неизвестный параметр " + detail::QuotedTyped(option) + ".";
}
inline std::string MissingValue(std::string_view option) {
    return "Параметр " + detail::QuotedTyped(option) + " требует значения.";
}
inline std::string FlagTakesNoValue(std::string_view option) {
    return "Параметр " + detail::QuotedTyped(option) + " не принимает значения.";
}
// Used for a word that is not written as an option, with a reminder of the --имя=значение form.
inline std::string UnexpectedArgument(std::string_view argument) {
    return "Лишний аргумент " + detail::QuotedTyped(argument) +
           ": параметры пишутся как --имя=значение.";
}
// The first line of a subcommand's help.
inline std::string SubcommandUsage(std::string_view command) {
    // Only "group" gets the operands ФАЙЛ [self-start]. For example, SubcommandUsage("sweep")
    // gives Использование: motorstart-cli sweep [--параметр=значение]...
    const std::string operands = command == "group" ? " ФАЙЛ [self-start]" : "";
    return "Использование: motorstart-cli " + std::string(command) + operands +
           " [--параметр=значение]...";
}
inline std::string BadCoords(std::string_view value) {
    return "Параметр «--coords»: " + detail::QuotedTyped(value) + " — ожидается ab или uv.";
}
inline std::string BadCurve(std::string_view name) {
    return "Параметр «--curves»: " + detail::QuotedTyped(name) +
           " — ожидается voltage, torque, speed или current.";
}
// option is passed without its dashes, which are added here. expected is inserted unchanged, so
// passing ExpectedWords("short|open") ends the sentence with ожидается short или open.
inline std::string BadWord(std::string_view option, std::string_view value,
                           std::string_view expected) {
    return "Параметр «--" + std::string(option) + "»: " + detail::QuotedTyped(value) +
           " — ожидается " + std::string(expected) + ".";
}
inline constexpr std::string_view UdWithOpenCircuit =
    "Параметр «--Ud» не применяется при --interruption=open: отключенный от сети статор "
    "не получает напряжения.";
// Unlike BadWord, no dashes are added: option is quoted exactly as passed, and only the value is
// cut.
inline std::string BadCount(std::string_view option, std::string_view value) {
    return "Параметр " + detail::Quoted(option) + ": " + detail::QuotedTyped(value) +
           " — ожидается целое число больше нуля.";
}
// limit is printed as the top of the range 1 to limit.
inline std::string BadJobs(std::string_view value, int limit) {
    return "Параметр «--jobs»: " + detail::QuotedTyped(value) +
           " — ожидается целое число от 1 до " + std::to_string(limit) + ".";
}
// The subcommand list is written into the text, so a new subcommand has to be added here as well.
inline std::string UnknownCommand(std::string_view word) {
    return "Неизвестная подкоманда " + detail::QuotedTyped(word) +
           ": ожидается check-step, characteristic, self-start, sweep, fit или group.";
}
inline std::string OptionNotForGroupStepCheck(std::string_view option) {
    return "Подкоманда «check-step» с --group не принимает параметр " + detail::Quoted(option) +
           ": поля двигателей задаются в файле группы.";
}

inline std::string OptionNotForGroupSweep(std::string_view option) {
    return "Подкоманда «sweep» с --group не принимает параметр " + detail::Quoted(option) +
           ": поля двигателей задаются в файле группы, а изменяются через --vary "
           "motor.ИМЯ.ПОЛЕ.";
}
// An empty command means the option came without a subcommand, in a plain run. Otherwise the
// message names the subcommand that refuses the option.
inline std::string OptionNotForCommand(std::string_view option, std::string_view command) {
    if (command.empty())
        return "Параметр " + detail::Quoted(option) +
               " относится к подкомандам анализа, а не к расчету.";
    return "Подкоманда " + detail::Quoted(command) + " не принимает параметр " +
           detail::Quoted(option) + ".";
}
// name is the locale as typed, so it is cut before quoting.
inline std::string UnknownLocale(std::string_view name) {
    return "Параметр «--locale»: локаль " + detail::QuotedTyped(name) + " неизвестна.";
}

} // namespace messages::cli
