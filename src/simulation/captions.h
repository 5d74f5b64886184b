// The captions of the main window, in one table: the window shows them and the run header
// copies them, so the two can never drift apart. Letters are as the program has always shown
// them: "Pн" and "Uн" start with a Latin letter, "Т1"/"Т2" and "А, В" are Cyrillic.
#pragma once

#include <array>
#include <string_view>

namespace captions {

inline constexpr std::string_view ProgramTitle = "Расчет пуска АД";

// Label1(0) ... Label1(26).
inline constexpr std::array<std::string_view, 27> Label1 = {
    "Исходные данные по группам",
    "1. Параметры двигателя",
    "активное сопротивление статора (r)",
    "индукт. сопр. рассеивания статора(Xs)",
    "активное сопротивление ротора(Rf)",
    "инд. сопр. рассеив. ротора (Xsf)",
    "инд. сопротивление взаимоиндукции(Xm)",
    "инерционная постоянная агрегата(Hj)",
    "начальная фаза напряжения сети(G0)",
    "2. Параметры внешних воздействий",
    "Т1(начало действия возмущения)",
    "Т2(конец действия возмущения)",
    "момент сопротивления",
    "3. Параметры расчетного процесса",
    "N.Ur",
    "Pi",
    "h",
    "Tmax",
    "4. Параметры организации вывода результатов",
    "имя очередного файла результатов",
    "Pн",
    "КВт",
    "Uн",
    "В",
    "Вертикальный размер графика",
    "n",
    "об/мин",
};

// The label beside each field Text1(0) ... Text1(18): Text1(i) is captioned by
// Label1(Text1Label[i]).
inline constexpr std::array<int, 19> Text1Label = {2,  3,  4,  5,  6,  7,  8,  10, 11, 12,
                                                   14, 15, 16, 17, 19, 20, 22, 25, 24};
constexpr std::string_view Text1Caption(int index) {
    return Label1[Text1Label[index]];
}

inline constexpr std::string_view Label2 = "5. Паспорт машины";
inline constexpr std::string_view Label3 = "h = 2 * Pi /";
inline constexpr std::string_view Label4 = " шаг расчета";
inline constexpr std::string_view Label5 = "шаг печати";
inline constexpr std::string_view Label6Speed = "Начальная скорость";
inline constexpr std::string_view Label6Slip = "Начальное скольжение";

inline constexpr std::string_view Option1 = "Координаты  U,V";
inline constexpr std::string_view Option2 = "Координаты  А, В";
inline constexpr std::string_view Option3 = "Графики";
inline constexpr std::string_view Option4 = "Таблицы";

inline constexpr std::string_view Frame1 = "Система координат";
inline constexpr std::string_view Frame2 = "Выбор представления результатов";
inline constexpr std::string_view Frame3 = "Графики ";
inline constexpr std::string_view Frame4 = "Графики в правом квадранте";

// Check1(0) ... Check1(4); Check1(2) is relabelled by the coordinate choice.
inline constexpr std::array<std::string_view, 5> Check1 = {
    "Dat.t", "Электромагнитный момент", "Скорость вращ. ротора", "Ток статора", "Напряжение сети",
};
inline constexpr std::string_view Check1SlipCaption = "Скольжение ротора";
inline constexpr std::array<std::string_view, 5> Check2 = {"Dat.t", "Dat.Me", "Dat.Y5", "Dat.I",
                                                           "Dat.Uc"};

inline constexpr std::string_view Command1 = "РАСЧЕТ";
inline constexpr std::string_view Command2 = "ВЫХОД";
inline constexpr std::string_view Command3 = "Распечатать график";

inline constexpr std::string_view Text1_13Tooltip = "промежуток времени в рад.";
inline constexpr std::string_view Option1Tooltip =
    "не забывайте Что в этих координатах мы имеем дело не с скоростью, а со скольжением";
inline constexpr std::string_view Text4Tooltip = "статистика времени расчета";
inline constexpr std::string_view Command3Tooltip = "распечатка на принтере по умолчанию";

inline constexpr std::string_view CaptionRunning = "...подождите идет расчет.";
inline constexpr std::string_view CaptionDone = "Расчет окончен!";
inline constexpr std::string_view CaptionStopped = "Расчет прерван";

// The graph window Form2: its caption, the time axis's caption and its context menu.
inline constexpr std::string_view Form2 = "Графики";
inline constexpr std::string_view Form2AxisCaption = "   T(c)";
inline constexpr std::string_view Form2SaveAs = "Сохранить как…";
inline constexpr std::string_view Form2Print = "Печать…";
inline constexpr std::string_view Form2SaveDialog = "Сохранить график";
inline constexpr std::string_view Form2SaveFilters =
    "Рисунок PNG (*.png);;Рисунок SVG (*.svg);;Документ PDF (*.pdf)";
inline constexpr std::string_view Form2DefaultFile = "График.png";

// The fixed lines of the run header; "рад" is Cyrillic, every "o.e" Latin, and the second
// title has no final point.
inline constexpr std::string_view RunHeaderSubject =
    "Электромеханические переходные процессы в асинхронном двигателе";
inline constexpr std::string_view RunHeaderNameplate = "Паспорт АД.";
inline constexpr std::array<std::string_view, 5> RunHeaderColumns = {
    " t(рад.) ", " Uc[o.e] ", " W(t)[o.e.] ", " Me(t)[o.e.] ", " I[o.e.] "};

// The table window Form3.
inline constexpr std::string_view Form3 = "Таблица с данными";

// The progress dialog of a long run (beyond 20 million estimated steps).
inline constexpr std::string_view ProgressLabel = "Идет расчет…";
inline constexpr std::string_view ProgressCancel = "Прервать";

} // namespace captions
