// The texts of the catalogue dialog: the menu entry, the fields of the nameplate beside the
// catalogue's own captions, the rotor to fit, the advanced settings, the buttons, and what the
// dialog says of a fit.
#pragma once

#include "inputs/captions.h"

#include <string_view>

namespace catalogue_window_texts {

inline constexpr std::string_view EntryCatalogue = "Па&спортные данные двигателя…";
inline constexpr std::string_view Title = "Паспортные данные двигателя";

inline constexpr std::string_view CatalogueGroup = "Паспорт двигателя";
// The nameplate is the main window's "5. Паспорт машины": the same fields, with their units.
inline constexpr std::string_view RatedPowerCaption = "номинальная мощность (Pн), кВт";
inline constexpr std::string_view RatedVoltageCaption = "номинальное напряжение (Uн), В";
inline constexpr std::string_view RatedSpeedCaption = "номинальная скорость (n), об/мин";
inline constexpr std::string_view NameplateNote =
    "Pн, Uн и n — поля главного окна; остальные данные хранятся в файле параметров.";

inline constexpr std::string_view RotorGroup = "Ротор схемы замещения";
inline constexpr std::string_view RotorAuto = "авто";
inline constexpr std::string_view RotorSingle = "одна клетка";
inline constexpr std::string_view RotorDouble = "двойная клетка";

inline constexpr std::string_view Advanced = "Дополнительно";
inline constexpr std::string_view KxCaption = captions::KxCaption;
inline constexpr std::string_view LossFeCaption = captions::LossFeCaption;
inline constexpr std::string_view LossMechCaption = captions::LossMechCaption;
inline constexpr std::string_view LossAddCaption = captions::LossAddCaption;
inline constexpr std::string_view LossesNote =
    "Доли потерь, для которых в схеме нет ветви: kFe и kMech — от cos φ·(1 − η), kAdd — от "
    "η·cos φ (пусто — по мощности двигателя).";

inline constexpr std::string_view Fit = "Подобрать";
inline constexpr std::string_view Apply = "Применить";
inline constexpr std::string_view Close = "Закрыть";

inline constexpr std::string_view NotFitted =
    "Заполните паспортные данные и нажмите «Подобрать»: схема замещения будет подобрана по "
    "ним, ее параметры можно будет применить в главном окне.";
// A setting of the fit that is no number, or out of its range: its caption and its text.
inline constexpr std::string_view SettingNotNumber = "Значение «%1» — «%2» не является числом.";
inline constexpr std::string_view KxOutOfRange = "Значение «%1» — «%2»: ожидается число больше 0.";
inline constexpr std::string_view LossOutOfRange =
    "Значение «%1» — «%2»: ожидается число не меньше 0.";
// No circuit of the kind holds the catalogue: the targets missed, and what the user can do in
// this dialog. The best circuit found is shown above and cannot be applied.
inline constexpr std::string_view NotHeldSingle =
    "Схема замещения с одной клеткой не может воспроизвести этот паспорт: не выполнены цели "
    "%1. Выше — лучшие найденные параметры, применить их нельзя; выберите ротор «двойная "
    "клетка».";
inline constexpr std::string_view NotHeldDouble =
    "Схема замещения с двумя клетками не может воспроизвести этот паспорт: не выполнены цели "
    "%1. Выше — лучшие найденные параметры, применить их нельзя; проверьте паспортные данные "
    "или задайте другое kx в разделе «Дополнительно».";
inline constexpr std::string_view Applied =
    "Параметры схемы замещения записаны в поля главного окна.";
inline constexpr std::string_view AppliedDouble =
    "Параметры схемы замещения записаны в поля главного окна; ротор с двумя клетками "
    "(Rf2, Xsf2) — в параметрах модели.";

inline constexpr std::string_view AppliedWithinTolerance =
    "Схема держит паспорт в допусках МЭК 60034-1; ослаблены цели %1.";
inline constexpr std::string_view StrayByRatingPlaceholder = "по мощности";

// The model options' rotor, which a fit of two cages chooses: the two kinds (RotorSingle,
// RotorDouble) with a line under each, and a line under the second cage's fields.
inline constexpr std::string_view RotorOptionsGroup = "Ротор";
inline constexpr std::string_view RotorOptionSingleNote = "Одна обмотка ротора Rf, Xsf.";
inline constexpr std::string_view RotorOptionDoubleNote =
    "Рабочая клетка Rf, Xsf и пусковая Rf2, Xsf2 параллельно на Xm.";
inline constexpr std::string_view SecondCageNote =
    "Вторая, наружная клетка, о.е.; читается только при двойной клетке.";

} // namespace catalogue_window_texts
