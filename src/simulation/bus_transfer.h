// The transfer of a bus onto its reserve source once the main supply is lost (at T1, its breaker
// opening): a switching controller of the source's connection, as the interruption is. Its modes:
//   fixed     — the reserve closes when the interruption ends (after T2);
//   fast      — commanded at the loss, closing breakerTime later, when the bus's angle to the
//               reserve is within fastAngle and its resultant V/Hz within the limit; otherwise
//               it falls through to in-phase;
//   in-phase  — commanded breakerTime before the predicted first coincidence of the bus's angle
//               with the reserve's, while |v| stays at or above the residual level (below it, it
//               falls through to residual);
//   residual  — commanded at the first step whose |v| is at or below the residual level;
// and a fixed-time backup closing at backupAt whatever happened. Each closing comes at the step
// nearest its time; once closed, the reserve holds for the rest of the run.
//
// The in-phase prediction: the bus's angle φ to the reserve is sampled after every step. Over
// the last two cycles, φ's changes across each cycle give the slip at two instants a cycle apart
// and so its rate a; the slip now is s = s₁ + a·(cycle/2). The angle travelled over the closing
// time is predicted as s·Tb + a·Tb²/2, and the command goes out at the first step where that
// travel reaches the angle still to go to the next coincidence. It predicts only once two whole
// cycles have passed since the loss (before that the differences still span the supply).
#pragma once

#include "group_connection.h"
#include "parameter_set.h"

#include <vector>

enum class TransferMode { Fixed, Fast, InPhase, Residual };

// The reserve behind the bus: EMF amplitude, its angle to the main EMF (radians) and R + jX on
// the system base.
struct ReserveSource {
    double E = 1, angle = 0, R = 0, X = 0;
};

struct BusTransferSettings {
    TransferMode mode = TransferMode::Fixed;
    ReserveSource reserve;
    // Times in radians of the supply period, as the run's; fastAngle in radians.
    double breakerTime = 0, fastAngle = 0, residualLevel = 0.25;
    double backupAt = NAN; // NaN: T2
    double vHzLimit = 1.33;
};

class BusTransfer : public SwitchingController {
public:
    BusTransfer(const BusTransferSettings &settings, const ParameterSet &run);
    void Decide(const SwitchingMoment &moment, GroupConnections &next) override;

private:
    enum class Stage { Watching, Dead, Commanded, Closed };
    void Track(const SwitchingMoment &moment);
    void Command(double t, TransferClosing by, GroupConnections &next);
    void Close(const SwitchingMoment &moment, TransferClosing by, GroupConnections &next);
    bool CoincidenceWithinClosing() const;
    double VHz() const;

    BusTransferSettings s_;
    const ParameterSet &run_;
    Stage stage_ = Stage::Watching;
    TransferMode active_;
    TransferClosing commanded_ = TransferClosing::None;
    // The bus's angle to the reserve, unwrapped, after each step (a ring of 2·cycle + 1).
    std::vector<double> phi_;
    std::size_t samples_ = 0, cycle_ = 1, sinceLoss_ = 0;
    double U_ = 0, phiNow_ = 0, slip_ = 0, slipRate_ = 0;
};

// The source's connection once the reserve's breaker has closed.
SourceConnection ReserveConnection(const ReserveSource &reserve);

// The resultant volts per hertz between the reserve's EMF E and a bus at |v| = U, angle φ to it,
// frequency f (per unit): |E − (U / f)·e^{jφ}|.
double ResultantVHz(double E, double U, double phi, double f);
