// From a motor's catalogue line to the model's circuit: the parameters whose steady state
// at the rated slip and at standstill gives the catalogue's input power, reactive power,
// shaft power, breakdown torque, starting torque and starting current.
#pragma once

#include "bases.h"
#include "steady_state.h"

#include <optional>
#include <string_view>
#include <vector>

enum class FitRotor { Auto, Single, Double };

// The losses the circuit has no branch for, as shares: of the total p_Σ = cos φ·(1 − η) the
// core and the mechanical losses, and the stray losses of the rated input η·cos φ. All 0: every
// loss is copper loss.
struct LossSplit {
    double kFe = 0.12, kMech = 0.14, kAdd = 0.018;
};

struct FitSettings {
    FitRotor rotor = FitRotor::Auto;
    double kx = 1; // a double cage's Xsf2 = kx·Xs
    LossSplit losses;
};

// A target of the fit, per unit: P, Q, Pm (shaft power plus the losses the model lacks), Mmax,
// Mstart, Istart.
struct FitTarget {
    std::string_view name;
    double want = 0, model = 0, errorPct = 0;
};

// A catalogue number as the fitted model gives it, against the catalogue's tolerance (IEC
// 60034-1): eta, cosphi, kmax, kp, ki. The bounds of an acceptable model value, where the
// tolerance has them.
struct CatalogueCheck {
    std::string_view name;
    double given = 0, model = 0, deviationPct = 0;
    std::optional<double> min, max;
    bool within = false;
};

struct CatalogueFit {
    RotorKind rotor = RotorKind::Single;
    MotorCircuit circuit; // per unit on the catalogue's bases
    Bases bases;
    std::optional<double> Hj;              // when J is given
    std::vector<FitTarget> targets;        // those the kind fits: four for one cage, six for two
    std::vector<CatalogueCheck> catalogue; // eta, cosphi, kmax, kp, ki
    bool converged = false;                // the solver met its tolerances
    int iterations = 0;
    bool held = false;            // every fitted target within FitHeldPct
    bool autoChoseDouble = false; // --rotor=auto: one cage missed the starting tolerances
    // Iн over the current base, when Iн is given; the catalogue disagrees with itself when it
    // is further than 5 % from 1.
    std::optional<double> ratedCurrentRatio;
};

// A target missed by more than this is not held: no circuit of the kind fits the catalogue.
inline constexpr double FitHeldPct = 0.5;

// The fit of a catalogue read with ratios (ReadCatalogue(in, true)).
CatalogueFit FitCatalogue(const Catalogue &catalogue, const FitSettings &settings);
