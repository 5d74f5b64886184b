// The limits a supply transfer is judged by, in one place: the study, its report, the reclosing
// verdict and the charts' reference lines read them, and the texts take them as numbers.
#pragma once

#include <cmath>
#include <string>

struct TransferCriteria {
    // A motor has started, and later recovered, once its speed is back to this share of its
    // operating speed (of the speed it had before the supply went off).
    double speedShare = 0.95;
    // At or below this residual voltage (per unit) the bus may be reclosed at any phase: the
    // motors take no more than a direct-on-line start's shock.
    double residualLevel = 0.25;
    // Above the residual level, reclosing is allowed while the resultant volts per hertz
    // |e/f_e − v/f_v| stay within this limit of motor bus transfer practice.
    double vHzLimit = 1.33;
};

inline constexpr TransferCriteria Transfer{};

// A share as the texts write it, in whole per cent: 95 for 0,95.
inline std::string SharePercent(double share) {
    return std::to_string(std::lround(share * 100));
}
