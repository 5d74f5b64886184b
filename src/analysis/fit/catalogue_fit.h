// From a motor's catalogue line to the model's circuit: the parameters whose steady state
// at the rated slip and at standstill gives the catalogue's input power, reactive power,
// shaft power, breakdown torque, starting torque and starting current – exactly when a physical
// circuit can, otherwise within the tolerances the catalogue's own values carry.
#pragma once

#include "bases.h"
#include "fit/fit_losses.h"
#include "fit/fit_tolerances.h"
#include "steady_state.h"

#include <optional>
#include <string_view>
#include <vector>

enum class FitRotor { Auto, Single, Double };

struct FitSettings {
    FitRotor rotor = FitRotor::Auto;
    double kx = 1; // a double cage's Xsf2 = kx·Xs, while it can hold the catalogue
    LossSplit losses;
};

// A target of the fit, per unit: P, Q, Pm (shaft power plus the losses the model lacks), Mmax,
// Mstart, Istart.
struct FitTarget {
    std::string_view name;
    double want = 0, model = 0, errorPct = 0;
};

// How the circuit holds the catalogue: every target met (Exact), every catalogue value inside
// its tolerance (WithinTolerance), or neither (NotHeld: no file is written).
enum class FitHeld { Exact, WithinTolerance, NotHeld };

struct CatalogueFit {
    RotorKind rotor = RotorKind::Single;
    MotorCircuit circuit; // per unit on the catalogue's bases
    Bases bases;
    std::optional<double> Hj;              // when J is given
    std::vector<FitTarget> targets;        // those the kind fits: four for one cage, six for two
    std::vector<CatalogueCheck> catalogue; // eta, cosphi, kmax, kp, ki
    bool converged = false;                // the solver met its tolerances
    int iterations = 0;
    FitHeld how = FitHeld::NotHeld;
    bool held = false;            // exact or within tolerance: the circuit serves the catalogue
    bool autoChoseDouble = false; // --rotor=auto: one cage missed the starting tolerances
    bool physical = false;        // every parameter above its floor
    FitLosses losses;             // the split the targets were taken with (rebalanced or not)
    LossSplit splitTaken;         // that split before a compromise moved its core and mechanical
                                  // shares: the given one, rebalanced, kAdd set
    bool strayByRating = true;    // kAdd was not given: the allowance by rating
    double lossScale = 1;         // the core and mechanical shares moved by this to hold it
    double kx = 1;                // a double cage's Xsf2 / Xs as fitted
    double kxGiven = 1;           // the settings' kx
    bool kxFreed = false;         // kx moved from the settings' value to hold the catalogue
    // Iн over the current base, when Iн is given; the catalogue disagrees with itself when it
    // is further than 5 % from 1.
    std::optional<double> ratedCurrentRatio;
};

// A target missed by more than this is not met exactly.
inline constexpr double FitHeldPct = 0.5;

// The largest share of its tolerance a catalogue value of the fit takes, %.
double LargestToleranceUsed(const CatalogueFit &fit);

// The fit of a catalogue read with ratios (ReadCatalogue(in, true)).
CatalogueFit FitCatalogue(const Catalogue &catalogue, const FitSettings &settings);

// The inertia constant a fit accepts from J: a motor spins up in more than a millisecond, and
// the model's single-precision Hj must be a finite number.
inline constexpr double FitLeastInertiaConstant_s = 1e-3;
// The catalogue of the inputs for a fit (ReadCatalogue with ratios), refused as RunFailure
// naming J when J (with J-load) gives an inertia constant no run can use.
Catalogue ReadFitCatalogue(const InputState &in);
// The fit's settings of the inputs (kx, kFe, kMech, kAdd; kAdd empty: by rating) with the rotor
// to fit, refused as RunFailure naming the field when kx is no number above 0 or a share no
// number of at least 0.
FitSettings ReadFitSettings(const InputState &in, FitRotor rotor);
// The inputs with the settings a refit needs to give this fit's circuit again: the split the
// fit took (rebalanced, the stray allowance by rating as a number) and the kx given. A freed kx
// and a compromise's moved core and mechanical shares are not written: the fit moves them
// afresh from wherever it starts, so from the same start a refit finds them again, while from
// the moved values it may settle elsewhere; the circuit's own Xsf2/Xs holds the kx found. Each
// is the shortest text that reads back to the same number, so one fit gives one text from
// either front end.
void WriteFitSettingsInto(const CatalogueFit &fit, char separator, InputState &in);
