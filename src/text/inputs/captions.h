// The captions that the main window shows and the run header, the run's captions and the
// command line's help also use, in one table, so they can never drift apart. Letters are as the
// program has always shown them: "Pн" and "Uн" start with a Latin letter, "Т1"/"Т2" and
// "А, В" are Cyrillic.
#pragma once

#include <array>
#include <string_view>

namespace captions {

// The program's title: the main window's caption, and the name parameter files are written by.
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

// The model options' texts: the supply level of a short interruption and a fan load's
// torque at standstill.
inline constexpr std::string_view UdCaption = "напряжение сети при провале (Ud)";
inline constexpr std::string_view M0Caption = "момент трогания механизма (M0)";
// The same torques as shares of the rated torque Mн.
inline constexpr std::string_view McShareCaption = "момент сопротивления механизма в долях Mн (Mc/Mн)";
inline constexpr std::string_view M0ShareCaption = "момент трогания механизма в долях Mн (M0/Mн)";
// The second, outer (starting) cage of a double-cage rotor.
inline constexpr std::string_view Rf2Caption = "активное сопротивление второй клетки ротора (Rf2)";
inline constexpr std::string_view Xsf2Caption = "инд. сопр. рассеив. второй клетки ротора (Xsf2)";
// The catalogue's fields, each with its unit.
inline constexpr std::string_view FrequencyCaption = "частота сети (f), Гц";
inline constexpr std::string_view EfficiencyCaption = "КПД (η)";
inline constexpr std::string_view PowerFactorCaption = "коэффициент мощности (cos φ)";
inline constexpr std::string_view RatedCurrentCaption = "номинальный ток (Iн), А";
inline constexpr std::string_view StartingCurrentCaption = "кратность пускового тока (Iп/Iн)";
inline constexpr std::string_view StartingTorqueCaption = "кратность пускового момента (Mп/Mн)";
inline constexpr std::string_view BreakdownTorqueCaption =
    "кратность максимального момента (Mmax/Mн)";
inline constexpr std::string_view MotorInertiaCaption = "момент инерции двигателя (J), кг·м²";
inline constexpr std::string_view LoadInertiaCaption = "момент инерции механизма (Jмех), кг·м²";
// The rotor's thermal rating, from the motor's data sheet, and the pause between starts.
inline constexpr std::string_view ColdStallTimeCaption =
    "допустимое время заторможенного состояния из холодного состояния (tLR_cold), с";
inline constexpr std::string_view HotStallTimeCaption =
    "допустимое время заторможенного состояния из горячего состояния (tLR_hot), с";
inline constexpr std::string_view ThermalTimeConstantCaption =
    "тепловая постоянная времени (τ), с";
inline constexpr std::string_view PauseCaption = "пауза между пусками, с";
// How the fit takes the catalogue line: the outer cage's leakage and the loss split.
inline constexpr std::string_view KxCaption = "рассеяние наружной клетки Xsf2 = kx·Xs (kx)";
inline constexpr std::string_view LossFeCaption = "потери в стали (kFe)";
inline constexpr std::string_view LossMechCaption = "механические потери (kMech)";
inline constexpr std::string_view LossAddCaption = "добавочные потери (kAdd)";

inline constexpr std::string_view Label3 = "h = 2 * Pi /";
inline constexpr std::string_view Label4 = " шаг расчета";
inline constexpr std::string_view Label5 = "шаг печати";
inline constexpr std::string_view Label6Speed = "Начальная скорость";
inline constexpr std::string_view Label6Slip = "Начальное скольжение";

inline constexpr std::string_view Option1 = "Координаты  U,V";
inline constexpr std::string_view Option2 = "Координаты  А, В";
inline constexpr std::string_view CaptionRunning = "...подождите идет расчет.";
inline constexpr std::string_view CaptionDone = "Расчет окончен!";
inline constexpr std::string_view CaptionStopped = "Расчет прерван";

// The time axis's caption in the graph.
inline constexpr std::string_view Form2AxisCaption = "   T(c)";

// The fixed lines of the run header; "рад" is Cyrillic, every "o.e" Latin, and the second
// title has no final point.
inline constexpr std::string_view RunHeaderSubject =
    "Электромеханические переходные процессы в асинхронном двигателе";
inline constexpr std::string_view RunHeaderNameplate = "Паспорт АД.";
inline constexpr std::array<std::string_view, 5> RunHeaderColumns = {
    " t(рад.) ", " Uc[o.e] ", " W(t)[o.e.] ", " Me(t)[o.e.] ", " I[o.e.] "};

} // namespace captions
