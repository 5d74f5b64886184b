// The words of the catalogue fit's report, the same on the terminal and (later) in a window.
// Patterns take their numbers, already written with the user's separator, for %1, %2, …
#pragma once

#include <array>
#include <string_view>

namespace fit_texts {

// One heading for each rotor kind. AutoChoseDouble follows HeadingDouble when the automatic choice
// passed over the single cage.
inline constexpr std::string_view HeadingSingle =
    "Подбор схемы замещения по паспортным данным: ротор с одной клеткой.";
inline constexpr std::string_view HeadingDouble =
    "Подбор схемы замещения по паспортным данным: ротор с двумя клетками.";
inline constexpr std::string_view AutoChoseDouble =
    "Одна клетка не дает пусковой момент и пусковой ток в допуске МЭК 60034-1, поэтому выбрана "
    "двойная клетка.";
// Nine placeholders, ending at %9. A tenth would be %10, whose first two characters are %1.
inline constexpr std::string_view BasesLine =
    "Базисные величины: S_б = %1 кВА, U_б = %2 В (амплитуда фазного), I_б = %3 А "
    "(действующий линейный ток), Z_б = %4 Ом, M_б = %5 Н·м, ω_б = %6 рад/с; пар полюсов %7, "
    "синхронная скорость %8 об/мин, номинальное скольжение %9.";
// H is in seconds and Hj in radians. For example, H = 0,5 s with ω_б = 100 rad/s gives Hj = 2 ·
// 0,5 · 100 = 100 rad.
inline constexpr std::string_view InertiaLine =
    "Постоянная инерции H = %1 с (J + Jмех = %2 кг·м²), Hj = 2H·ω_б = %3 рад.";
// Replaces InertiaLine when J is empty. The existing Hj field is left untouched.
inline constexpr std::string_view NoInertia =
    "Момент инерции J не задан: Hj не вычислен, поле Hj остается прежним.";
inline constexpr std::string_view ParametersHeading = "Параметры схемы замещения, о.е.:";
inline constexpr std::array<std::string_view, 2> ParameterColumns = {"Параметр", "Значение"};
inline constexpr std::string_view TargetsHeading =
    "Цели подбора (о.е., установившийся режим при полном напряжении):";
// Four headings for each target row: required value, model value, and deviation in percent.
inline constexpr std::array<std::string_view, 4> TargetColumns = {"Величина", "Требуется", "Модель",
                                                                  "Отклонение, %"};
// The six targets of the fit, one row each. P excludes the iron loss, and Pm includes the
// mechanical and stray losses.
inline constexpr std::string_view TargetP = "P — активная мощность при s_н (без потерь в стали)";
inline constexpr std::string_view TargetQ = "Q — реактивная мощность при s_н";
inline constexpr std::string_view TargetPm =
    "Pm — Me·(1 − s_н): мощность на валу с механическими и добавочными потерями";
inline constexpr std::string_view TargetMmax = "Mmax — наибольший момент";
inline constexpr std::string_view TargetMstart = "Mп — пусковой момент";
inline constexpr std::string_view TargetIstart = "Iп — пусковой ток |Is|";
inline constexpr std::string_view CatalogueHeading =
    "Паспортные величины по схеме замещения и допуски МЭК 60034-1:";
// Seven headings for a catalogue row. AtLeast, AtMost and Between fill "Допуск", and Yes or No
// fills "В допуске".
inline constexpr std::array<std::string_view, 7> CatalogueColumns = {
    "Величина", "Паспорт", "Модель", "Отклонение, %", "Допуск", "Доля допуска, %", "В допуске"};
inline constexpr std::string_view CatalogueEta = "КПД η";
inline constexpr std::string_view CatalogueCosphi = "cos φ";
inline constexpr std::string_view CatalogueKmax = "Mmax/Mн";
inline constexpr std::string_view CatalogueKp = "Mп/Mн";
inline constexpr std::string_view CatalogueKi = "Iп/Iн";
inline constexpr std::string_view AtLeast = "не меньше %1";
inline constexpr std::string_view AtMost = "не больше %1";
inline constexpr std::string_view Between = "от %1 до %2";
// A catalogue value outside its tolerance, as a refusal names it.
inline constexpr std::string_view ValueOutside = "%1 = %2 (по схеме %3; допуск %4)";
inline constexpr std::string_view Yes = "да";
inline constexpr std::string_view No = "НЕТ";
// Held requires every target within 0,5 %. Otherwise a NotHeld text, WithinTolerance or
// OutsideTolerance reports the outcome.
inline constexpr std::string_view Held =
    "Схема замещения воспроизводит паспорт: каждая цель подбора выполнена с точностью 0,5 %.";
// The terminal counterparts of catalogue_window_texts::NotHeldSingle and NotHeldDouble. Where the
// dialog names its controls, these name --rotor=double and --kx.
inline constexpr std::string_view NotHeldSingle =
    "Схема замещения с одной клеткой не может воспроизвести этот паспорт: не выполнены цели "
    "%1. Выше — лучшие найденные параметры; попробуйте --rotor=double.";
inline constexpr std::string_view NotHeldDouble =
    "Схема замещения с двумя клетками не может воспроизвести этот паспорт: не выполнены цели "
    "%1. Выше — лучшие найденные параметры; проверьте паспортные данные или задайте другое "
    "--kx.";
inline constexpr std::string_view NotConverged =
    "Подбор остановился, не достигнув заданной точности, после %1 итераций.";
// %3 is the percent by which Iн and I_б differ. For example, Iн = 10,5 A against I_б = 10 A is 5
// %. The starting current is taken relative to Iн.
inline constexpr std::string_view RatedCurrentDisagrees =
    "Внимание: номинальный ток Iн = %1 А расходится с током базиса I_б = %2 А на %3 %: "
    "паспортные Pн, Uн, η, cos φ и Iн не согласуются; пусковой ток отсчитан от Iн.";
inline constexpr std::string_view WithinTolerance =
    "Точной схемы замещения нет; схема замещения держит паспорт в допусках МЭК 60034-1: "
    "ослаблены цели %1.";
inline constexpr std::string_view OutsideTolerance = "Вне допуска МЭК 60034-1: %1.";
// The five physical lower limits, in the order r, Rf, Xs and Xsf, Xm, Xsf2.
inline constexpr std::string_view Unphysical =
    "Параметры схемы замещения ниже физических пределов (r ≥ %1, Rf ≥ %2, Xs и Xsf ≥ %3, "
    "Xm ≥ %4, Xsf2 ≥ %5 о.е.).";
inline constexpr std::string_view LossesLine =
    "Потери без ветви в схеме: kFe = %1 и kMech = %2 от cos φ·(1 − η), kAdd = %3 от η·cos φ%4; "
    "потери в меди статора при s_н — %5 % от суммарных.";
inline constexpr std::string_view StrayByRating = " (добавочные по мощности: %1 % входной)";
// %1 is the share of the given losses kept, %2 its floor, and %3 the smallest share of total
// losses left for stator copper.
inline constexpr std::string_view LossesRebalanced =
    "Заданные доли потерь не оставляли потерь в меди статора: потери без ветви в схеме "
    "уменьшены до %1 % от заданных (не меньше %2 %), чтобы на медь статора пришлось не меньше "
    "%3 % суммарных.";
// %1 is the factor applied to the iron and mechanical shares, which must lie between %2 and %3.
inline constexpr std::string_view LossesMoved =
    "Доли потерь в стали и механических изменены в %1 раза (допустимо от %2 до %3), чтобы "
    "схема держала паспорт.";
inline constexpr std::string_view KxLine = "Рассеяние наружной клетки: kx = Xsf2/Xs = %1.";
// Reports a kx the fit moved away from the given one. %3 and %4 bound the range it may move
// within.
inline constexpr std::string_view KxFreed =
    "Рассеяние наружной клетки: kx = Xsf2/Xs = %1 вместо заданного %2 (допустимо от %3 до %4): "
    "с заданным схема не держит паспорт.";
// Why a J is refused: a run divides by Hj, and a run with a tiny one overflows.
// A setting of the fit (kx, a loss share) out of its range.
inline constexpr std::string_view KxRule = "ожидается число больше 0";
// KxRule and ShareRule match the ranges stated in catalogue_window_texts' KxOutOfRange and
// LossOutOfRange.
inline constexpr std::string_view ShareRule = "ожидается число не меньше 0";
// For example, J + Jмех = 0,1 kg·m², ω = 100 rad/s and S_б = 1000 give H = 0,1 · 10000 / 2000 =
// 0,5, which passes the 0,001 floor.
inline constexpr std::string_view UnusableInertia =
    "постоянная инерции H = (J + Jмех)·ω²/(2·S_б) должна быть не меньше 0,001 с и давать "
    "конечное Hj";
// A table of catalogue lines (fit --catalogue).
inline constexpr std::string_view TableNotRead = "Таблица паспортов %1 не прочитана.";
// The 16 MB size ceiling is literal text.
inline constexpr std::string_view TableTooLarge =
    "Таблица паспортов %1 больше 16 МБ: это не таблица паспортов.";
inline constexpr std::string_view TableEmpty =
    "В таблице паспортов %1 нет строки заголовков с именами столбцов.";
// The required columns named here are keys of ColumnHeadings below.
inline constexpr std::string_view TableLacksColumn =
    "В таблице паспортов %1 нет столбца «%2»: заголовок должен назвать столбцы name, Pn, Un, n, "
    "f, eta, cosphi, ki, kp, kmax (f, In, J, J-load по желанию).";
// %1 is the number of cells the header names, and %2 the number found in the row.
inline constexpr std::string_view TableRowCells =
    "ожидается %1 значений по заголовку, в строке %2.";
inline constexpr std::string_view TableWithSaveParams =
    "Параметр «--save-params» не действует с «--catalogue»: файлы параметров строк таблицы "
    "пишутся в папку «--dir».";
inline constexpr std::string_view RowFault = "Строка %1: %2";
inline constexpr std::string_view RowFileName = "row-%1";
// Seven fields: rows, files written (split into exact and within tolerance), refused, failed, and
// the summary file's name.
inline constexpr std::string_view TableDone =
    "Таблица паспортов: строк %1; записано файлов параметров %2 (точно %3, в допуске %4), "
    "отказано %5, с ошибкой %6. Сводка: %7.";
inline constexpr std::string_view SummaryName = "fit-summary.csv";
// Eight comma-separated fields, so each summary line must write its cells in this order.
inline constexpr std::string_view SummaryHeader =
    "row,name,status,rotor,held,largest_miss_pct,file,message";
inline constexpr std::string_view Saved = "Параметры записаны в файл %1.";
inline constexpr std::string_view NotSaved =
    "Файл параметров %1 не записан: схема замещения не воспроизводит паспорт.";

// The headings a table of catalogue lines may give a column, by the input key the column fills
// (a heading may go on with its unit: "Pн, кВт").
struct CatalogueColumn {
    // The input key the column fills, e.g. "Pn".
    std::string_view key;
    // Up to four accepted headings; unused slots hold empty strings.
    std::array<std::string_view, 4> names;
};
// Thirteen keys. Latin and Russian headings share an entry, so both "КПД" and "eta" fill eta.
inline constexpr std::array<CatalogueColumn, 13> ColumnHeadings = {{
    {"name", {"name", "имя", "название", "тип"}},
    {"Pn", {"Pn", "Pн", "P2", ""}},
    {"Un", {"Un", "Uн", "", ""}},
    {"n", {"n", "nн", "", ""}},
    {"f", {"f", "", "", ""}},
    {"eta", {"eta", "η", "КПД", ""}},
    {"cosphi", {"cosphi", "cos φ", "cosφ", ""}},
    {"In", {"In", "Iн", "", ""}},
    {"ki", {"ki", "Iп/Iн", "", ""}},
    {"kp", {"kp", "Mп/Mн", "", ""}},
    {"kmax", {"kmax", "Mmax/Mн", "", ""}},
    {"J", {"J", "", "", ""}},
    {"J-load", {"J-load", "Jмех", "", ""}},
}};

} // namespace fit_texts
