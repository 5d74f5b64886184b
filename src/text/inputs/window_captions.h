// The captions only the windows show: the main window's frames, boxes,
// buttons and tooltips, the graph window's menu and save dialog, the table window and the
// progress dialog. Those the run header and the command line share are in captions.h.
#pragma once

#include "inputs/captions.h"

#include <array>
#include <string_view>

namespace captions {

inline constexpr std::string_view Label2 = "5. Паспорт машины";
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

// The graph window Form2: its caption and its context menu.
inline constexpr std::string_view Form2 = "Графики";
inline constexpr std::string_view Form2SaveAs = "Сохранить как…";
inline constexpr std::string_view Form2Print = "Печать…";
inline constexpr std::string_view Form2SaveDialog = "Сохранить график";
inline constexpr std::string_view Form2SaveFilters =
    "Рисунок PNG (*.png);;Рисунок SVG (*.svg);;Документ PDF (*.pdf)";
inline constexpr std::string_view Form2DefaultFile = "График.png";

// The table window Form3.
inline constexpr std::string_view Form3 = "Таблица с данными";

// The progress dialog of a long run (beyond 20 million estimated steps).
inline constexpr std::string_view ProgressLabel = "Идет расчет…";
inline constexpr std::string_view ProgressCancel = "Прервать";

// The splash's artwork: the subject in large letters, and how to go on.
inline constexpr std::string_view SplashTitleLine1 = "Переходные процессы";
inline constexpr std::string_view SplashTitleLine2 = "в асинхронном двигателе";
inline constexpr std::string_view SplashClickHint = "Щелкните мышью, чтобы начать";

} // namespace captions
