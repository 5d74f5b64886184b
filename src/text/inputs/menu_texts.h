// The main window's menu and its model options dialog: the choices of interruption and load,
// with a line under each, and the load table's summary.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace window_texts {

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
inline constexpr std::string_view LoadTableNone = "Таблица не задана.";
// "Точек в таблице: 5, скорость от 0 до 1,1."; %2 with the user's decimal separator.
inline constexpr std::string_view LoadTablePoints = "Точек в таблице: %1, скорость от 0 до %2.";
inline constexpr std::string_view RestoreDefaults = "По умолчанию";

} // namespace window_texts
