/*
 * Turns the group file's [bus] transfer keys and its [reserve] table into the transfer
 * controller's settings, refusing bad text with an Input RunFailure that names the file and the
 * key. ReadBusTransfer returns none unless the file has a reserve or a transfer key. Otherwise it
 * reads the mode, then the reserve source, which starts from the main source, then the breaker
 * time, fast angle, residual level and backup time, each of which falls back to a default when its
 * text is empty. Every number passes through Number, which checks it against its key's rule.
 * AddBusTransfer then registers a factory that builds the controller from each group's run.
 */
#include "group/group_transfer_keys.h"

#include "conversions.h"
#include "numbers/fill_in.h"
#include "group_keys.h"
#include "group/group_texts.h"
#include "run/messages.h"
#include "run_failure.h"
#include "studies/transfer_criteria.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace gt = group_texts;

namespace {

// The key goes into the failure's key list, which the sweep matches against its varied fields to
// name a failing row.
[[noreturn]] void Refuse(const std::string &message, std::string_view key) {
    throw RunFailure(FailureKind::Input, message, {std::string(key)});
}

// A key's number by its rule; the refusal names the file, the key (as the sweep names it) and
// its text.
double Number(const GroupKey &key, const std::string &text, const std::string &path,
              std::string_view name) {
    const ParsedNumber n = ParseDecimal(text);
    // A parse error and a NaN or infinite value both count as not finite, so every rule refuses
    // them.
    const bool finite = !n.error && std::isfinite(n.value);
    const auto refuse = [&](std::string_view pattern) {
        Refuse(FillIn(pattern, {messages::EchoPath(path), std::string(name), messages::Echo(text)}),
               name);
    };
    // Level must lie strictly between 0 and 1, Angle may be any finite number, NonNegative and
    // Time must be at least 0, and any other rule must be above 0. For example, "0" passes as a
    // Time but is refused under the default rule.
    switch (key.rule) {
    case GroupKeyRule::Level:
        if (!(finite && n.value > 0 && n.value < 1))
            refuse(gt::BadLevel);
        break;
    case GroupKeyRule::Angle:
        if (!finite)
            refuse(gt::BadAngle);
        break;
    case GroupKeyRule::NonNegative:
    case GroupKeyRule::Time:
        if (!(finite && n.value >= 0))
            refuse(gt::BadNonNegativeNumber);
        break;
    default:
        if (!(finite && n.value > 0))
            refuse(gt::BadNumber);
    }
    return n.value;
}

double Of(GroupFileTable table, const GroupFileBus &bus, std::string_view key,
          const std::string &path) {
    // The key must be one that the table lists, because the lookup's result is dereferenced
    // directly.
    const GroupKey &k = *FindGroupKey(table, key);
    // Refusals name a reserve key as reserve.KEY and a bus key by its bare name.
    const std::string name =
        table == GroupFileTable::Reserve ? "reserve." + std::string(key) : std::string(key);
    return Number(k, *GroupKeyText(k, bus), path, name);
}

TransferMode ModeOf(const std::string &text, const std::string &path) {
    constexpr std::array<std::pair<std::string_view, TransferMode>, 4> modes = {{
        {"fixed", TransferMode::Fixed},
        {"fast", TransferMode::Fast},
        {"in_phase", TransferMode::InPhase},
        {"residual", TransferMode::Residual},
    }};
    // Empty text means the fixed mode; any word other than the four listed is refused under the
    // transfer key.
    if (text.empty())
        return TransferMode::Fixed;
    for (const auto &[word, mode] : modes)
        if (text == word)
            return mode;
    Refuse(FillIn(gt::UnknownTransfer, {messages::EchoPath(path), messages::Echo(text)}),
           "transfer");
}

// The reserve's EMF, angle and impedance; the main source's where the table leaves them.
ReserveSource ReadReserve(const GroupFileBus &bus, const std::string &path, double S_sys_kVA,
                          const BusSource &main) {
    // The reserve starts as the main source's E, R and X with angle 0, so keys the table leaves
    // out keep the main source's values.
    ReserveSource r{main.E, 0, main.R, main.X};
    const auto given = [](const std::string &text) { return !text.empty(); };
    const auto of = [&](std::string_view key) {
        return Of(GroupFileTable::Reserve, bus, key, path);
    };
    if (given(bus.reserveE))
        r.E = of("E");
    if (given(bus.reserveAngle))
        r.angle = of("angle") * std::numbers::pi / 180;
    const bool RX = given(bus.reserveR) || given(bus.reserveX);
    const bool SkXR = given(bus.reserveSk) || given(bus.reserveXR);
    // The impedance is given either as R/X or as Sk/XR; giving both is refused under reserve.Sk.
    if (RX && SkXR)
        Refuse(FillIn(gt::ReserveSourceTwice, messages::EchoPath(path)), "reserve.Sk");
    if (SkXR) {
        // The reserve's impedance is split by XR so that R² + X² = Z². For example, Z = 0.1 and XR
        // = 10 give X ≈ 0.0995 and R ≈ 0.00995.
        const double Z = S_sys_kVA / (of("Sk") * 1000);
        const double XR = of("XR");
        r.X = Z * XR / std::sqrt(1 + XR * XR);
        r.R = r.X / XR;
        if (!(std::isfinite(r.X) && r.X > 0 && std::isfinite(r.R) && r.R > 0))
            Refuse(FillIn(gt::OutOfRange,
                          {messages::EchoPath(path), "reserve.Sk", messages::Echo(bus.reserveSk),
                           std::string(gt::SourceImpedance)}),
                   "reserve.Sk");
    } else if (RX) {
        // When only one of R and X is given, the other becomes 0 rather than keeping the main
        // source's value.
        r.R = given(bus.reserveR) ? of("R") : 0;
        r.X = given(bus.reserveX) ? of("X") : 0;
    }
    return r;
}

} // namespace

std::optional<BusTransferSettings> ReadBusTransfer(const GroupFileBus &bus, const std::string &path,
                                                   double f_Hz, double S_sys_kVA,
                                                   const BusSource &source,
                                                   const ParameterSet &run) {
    const auto given = [](const std::string &text) { return !text.empty(); };
    const bool anyKey = given(bus.transfer) || given(bus.breakerTime) || given(bus.fastAngle) ||
                        given(bus.residualLevel) || given(bus.backupAt);
    if (!bus.reserve && !anyKey)
        return std::nullopt;
    const auto of = [&](std::string_view key) { return Of(GroupFileTable::Bus, bus, key, path); };
    BusTransferSettings s;
    s.mode = ModeOf(bus.transfer, path);
    s.reserve = ReadReserve(bus, path, S_sys_kVA, source);
    // The default is 0.1 s in radians of the bus frequency, so at 50 Hz it is 0.1·2π·50 ≈ 31.4.
    s.breakerTime = given(bus.breakerTime) ? of("breaker_time")
                                           : DefaultBreakerTime_s * 2 * std::numbers::pi * f_Hz;
    const double fastDeg = given(bus.fastAngle) ? of("fast_angle") : DefaultFastAngle_deg;
    // Beyond its key's own rule, the window must lie in (0, 180] degrees.
    if (!(fastDeg > 0 && fastDeg <= 180))
        Refuse(FillIn(gt::BadFastAngle,
                      {messages::EchoPath(path), "fast_angle", messages::Echo(bus.fastAngle)}),
               "fast_angle");
    s.fastAngle = fastDeg * std::numbers::pi / 180;
    s.residualLevel = given(bus.residualLevel) ? of("residual_level") : Transfer.residualLevel;
    // NaN stands for no backup time.
    s.backupAt = given(bus.backupAt) ? of("backup_at") : NAN;
    s.vHzLimit = Transfer.vHzLimit;
    // This is checked after every key has been read, so a bad number is refused before a wrong
    // interruption. The refusal names transfer when any transfer key is given, and [reserve]
    // otherwise.
    if (run.options.interruption != InterruptionKind::Open)
        Refuse(FillIn(gt::TransferNeedsOpen,
                      {messages::EchoPath(path), anyKey ? "transfer" : "[reserve]"}),
               "interruption");
    return s;
}

void AddBusTransfer(MotorGroup &group, const BusTransferSettings &settings) {
    // The lambda copies the settings, so each later call builds a fresh controller that does not
    // depend on the caller's object.
    group.switching.push_back(
        [settings](const MotorGroup &g) { return std::make_unique<BusTransfer>(settings, g.run); });
}
