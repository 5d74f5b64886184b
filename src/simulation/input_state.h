// What the main window holds: every field as the text the user typed, the coordinate choice,
// the curve ticks and the model options. It exists before the window does, with the shipped
// defaults; the window writes every edit through to it, and a run reads the fields at the
// moment it needs them.
#pragma once

#include "load_table.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// What happens to the stator from T1 to T2: a short circuit at the motor's terminals (the
// supply level drops to the dip level) or an open circuit (the stator current is zero).
enum class InterruptionKind { Short, Open };

// How the load torque's magnitude depends on the speed: constant, rising with its square, or
// a curve given by points.
enum class LoadKind { Constant, Fan, Table };

// The rotor: one cage (the designed model), or two cages in parallel on the mutual reactance,
// the inner running cage Rf/Xsf and the outer starting cage Rf2/Xsf2.
enum class RotorKind { Single, Double };

// Where a run starts: at the initial speed with no flux (the designed start), or in the steady
// state of the operating point with the load at full voltage.
enum class StartKind { Standstill, Steady };

// The option words of the command line and the parameter files: "short"/"open" and
// "constant"/"fan"/"table". Any other word is no option.
constexpr std::string_view InterruptionWord(InterruptionKind kind) {
    return kind == InterruptionKind::Open ? "open" : "short";
}
constexpr std::optional<InterruptionKind> InterruptionFromWord(std::string_view word) {
    if (word == "short")
        return InterruptionKind::Short;
    if (word == "open")
        return InterruptionKind::Open;
    return std::nullopt;
}
constexpr std::string_view LoadWord(LoadKind kind) {
    return kind == LoadKind::Fan ? "fan" : kind == LoadKind::Table ? "table" : "constant";
}
constexpr std::optional<LoadKind> LoadFromWord(std::string_view word) {
    if (word == "constant")
        return LoadKind::Constant;
    if (word == "fan")
        return LoadKind::Fan;
    if (word == "table")
        return LoadKind::Table;
    return std::nullopt;
}
constexpr std::string_view RotorWord(RotorKind kind) {
    return kind == RotorKind::Double ? "double" : "single";
}
constexpr std::optional<RotorKind> RotorFromWord(std::string_view word) {
    if (word == "single")
        return RotorKind::Single;
    if (word == "double")
        return RotorKind::Double;
    return std::nullopt;
}
constexpr std::string_view StartWord(StartKind kind) {
    return kind == StartKind::Steady ? "steady" : "standstill";
}
constexpr std::optional<StartKind> StartFromWord(std::string_view word) {
    if (word == "standstill")
        return StartKind::Standstill;
    if (word == "steady")
        return StartKind::Steady;
    return std::nullopt;
}

// The fields that code outside the window reads by name: the results file's name and the
// nameplate. Text1(i) keeps the window's designed index.
inline constexpr int Text1ResultsFile = 14;
inline constexpr int Text1RatedPower = 15;
inline constexpr int Text1RatedVoltage = 16;
inline constexpr int Text1RatedSpeed = 17;

// The captions of the nameplate's rows, each with its unit: Label1(i) keeps its designed index.
inline constexpr int Label1RatedPower = 20, Label1PowerUnit = 21;
inline constexpr int Label1RatedVoltage = 22, Label1VoltageUnit = 23;
inline constexpr int Label1RatedSpeed = 25, Label1SpeedUnit = 26;

struct InputState {
    // Text1(0) ... Text1(18). Text1(12) is the hidden, empty box that nothing reads.
    std::array<std::string, 19> Text1 = {
        "0,035", "0,071",    "0,02", "0,12", "2",           "157", "0",   "250", "300", "0,15",
        "6",     "3,141594", "",     "400",  "AD-REZ1.DAT", "9",   "380", "950", "7",
    };
    std::string Text2 = "6";  // step divisor N in h = 2 * Pi / N
    std::string Text3 = "10"; // print step of the table window
    std::string Text5 = "0";  // initial speed, rpm

    // Exactly one of the two coordinate buttons is selected; the run reads both.
    bool Option1 = false; // U,V: rotating axes, slip
    bool Option2 = true;  // А, В: stationary axes, speed

    // Check1(1) ... Check1(4) choose the curves; Check1(0) is the hidden "Dat.t".
    std::array<bool, 5> Check1 = {false, true, true, true, true};

    // The model options. Their defaults are the designed model; Ud and M0 are texts like the
    // fields, converted when a run reads them.
    InterruptionKind interruption = InterruptionKind::Short;
    std::string Ud = "0"; // supply level from T1 to T2 of a short interruption
    LoadKind load = LoadKind::Constant;
    std::string M0 = "0"; // a fan load's torque at standstill
    LoadTable loadTable;  // a table load's curve, kept while another load is chosen
    RotorKind rotor = RotorKind::Single;
    StartKind start = StartKind::Standstill;
    std::string Rf2 = "0,08";  // the second cage's resistance, read only for a double cage
    std::string Xsf2 = "0,06"; // and its leakage reactance

    // The catalogue line beyond the nameplate (Pн, Uн and n are Text1(15..17)): what the fit
    // turns into the circuit and the bases turn answers into amperes, newton-metres, rpm and
    // seconds. Empty: not given. Read by the fit and the bases only, never by a run.
    std::string f = "50";    // supply frequency, Hz
    std::string eta;         // efficiency (a value above 1 is percent)
    std::string cosphi;      // power factor
    std::string In;          // rated current, A
    std::string ki;          // starting current over rated
    std::string kp;          // starting torque over rated
    std::string kmax;        // breakdown torque over rated
    std::string J;           // the motor's moment of inertia, kg·m²
    std::string Jload = "0"; // the driven machine's, kg·m²
    // The rotor's thermal rating from the motor's data sheet: the safe stall (locked-rotor)
    // times from cold and from hot, s, and the thermal time constant, s; and the pause between
    // successive starts the replica is asked about, s. Empty: not given.
    std::string tLR_cold;
    std::string tLR_hot;
    std::string tau_th;
    std::string pause = "0";
    // How the fit takes the line: a double cage's Xsf2/Xs, and the shares of the losses the
    // circuit has no branch for (core and mechanical of the total loss, stray-load of the
    // output; kAdd empty: the allowance by rating). A fit writes back the values it used, so a
    // refit from its file gives the same circuit.
    std::string kx = "1";
    std::string kFe = "0,12";
    std::string kMech = "0,14";
    std::string kAdd;
    // The load's torques as shares of the rated torque Mн instead of per unit (Mc, M0): empty
    // when not given. Given, a run takes share × Mн/M_б for the torque, Mн/M_б = η·cos φ/(1 − s_н)
    // of the catalogue, so the catalogue must be known.
    std::string McMn;
    std::string M0Mn;

    void SelectCoordinates(bool uv) {
        Option1 = uv;
        Option2 = !uv;
    }
};
