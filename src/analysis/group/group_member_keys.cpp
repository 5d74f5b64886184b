/*
 * Reads a group's start and stop times, its feeder and its starting device from the texts of its
 * [[motor]] row into a GroupMember. Ohms, kVA and per cent are turned into impedances on the
 * system base Un²/S_sys and divided by the member's count, so count must be set before the feeder
 * and device readers run. An empty text means the key is not given: a time defaults to 0 or NaN,
 * and a setting is required or refused by the device's kind. Every refusal goes through
 * RefuseInGroup, which throws RunFailure (Input) naming the group, the path and the key.
 */
#include "group/group_member_keys.h"

#include "conversions.h"
#include "group/group_texts.h"
#include "group_keys.h"
#include "numbers/fill_in.h"
#include "run/messages.h"
#include "run_failure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace gt = group_texts;

namespace {

// An optional key's number; NaN when it is not given.
double Optional(const GroupFileMotor &m, std::string_view key, const std::string &path,
                const std::string &text) {
    // Only the text passed in is checked, so callers pass the field that belongs to `key`. NaN
    // marks absence, and any comparison with it is false.
    return text.empty() ? NAN : MotorNumber(m, key, path);
}

[[noreturn]] void RefuseInGroup(const GroupFileMotor &m, const std::string &path,
                                std::string_view message, std::string_view key) {
    // The key goes in the failure's key list, so the message can point at the field.
    throw RunFailure(FailureKind::Input,
                     FillIn(gt::InGroup, {messages::Echo(m.name), messages::EchoPath(path),
                                          std::string(message)}),
                     {std::string(key)});
}

} // namespace

void ReadMemberTimes(const GroupFileMotor &m, const std::string &path, GroupMember &member) {
    // A missing start_at means the group is on from t = 0. The steady state treats only startAt >
    // 0 as switched on later.
    member.startAt = m.startAt.empty() ? 0 : MotorNumber(m, "start_at", path);
    member.stopAt = Optional(m, "stop_at", path, m.stopAt);
    member.restartAfter = Optional(m, "restart_after", path, m.restartAfter);
}

void ReadMemberFeeder(const GroupFileMotor &m, const std::string &path, double Un_V,
                      double S_sys_kVA, GroupMember &member) {
    // Any one key of a kind selects it, so a lone feeder_X still means a cable with R = 0.
    const bool cable = !m.feederR.empty() || !m.feederX.empty();
    const bool transformer = !m.trS.empty() || !m.trUk.empty() || !m.trXR.empty();
    if (cable && transformer)
        RefuseInGroup(m, path, gt::FeederTwice, m.feederR.empty() ? "feeder_X" : "feeder_R");
    const double count = member.count;
    if (cable) {
        // Ом on the system's base impedance Un² / S_sys.
        const double perOhm = S_sys_kVA * 1000 / (Un_V * Un_V) / count;
        member.feederR = (m.feederR.empty() ? 0 : MotorNumber(m, "feeder_R", path)) * perOhm;
        member.feederX = (m.feederX.empty() ? 0 : MotorNumber(m, "feeder_X", path)) * perOhm;
    } else if (transformer) {
        // Each of the three transformer keys must be given once any one is.
        for (const auto &[key, text] :
             {std::pair{"tr_S", &m.trS}, std::pair{"tr_uk", &m.trUk}, std::pair{"tr_XR", &m.trXR}})
            if (text->empty())
                RefuseInGroup(m, path, FillIn(gt::TransformerKeyMissing, key), key);
        // uk on the transformer's own rating, then on the system base.
        const double Z =
            MotorNumber(m, "tr_uk", path) / 100 * S_sys_kVA / MotorNumber(m, "tr_S", path) / count;
        const double XR = MotorNumber(m, "tr_XR", path);
        // X and R are split so that |R + jX| = Z. With XR 10: X = 0.12 · 10 / √101 ≈ 0.1194 and R
        // ≈ 0.0119.
        member.feederX = Z * XR / std::sqrt(1 + XR * XR);
        member.feederR = member.feederX / XR;
    }
    // This catches what the arithmetic above lets through: count 0, Un 0 or tr_S 0 give
    // infinities, and XR 0 gives R = 0/0. The key named is feeder_X for a cable, else tr_S.
    if (!std::isfinite(member.feederR) || !std::isfinite(member.feederX))
        RefuseInGroup(m, path, gt::FeederOutOfRange, cable ? "feeder_X" : "tr_S");
}

namespace {

// The words accepted in `device`, each with its kind. Any other word is refused.
constexpr std::array<std::pair<std::string_view, StartingDeviceKind>, 5> DeviceWords = {{
    {"dol", StartingDeviceKind::Direct},
    {"reactor", StartingDeviceKind::Reactor},
    {"autotransformer", StartingDeviceKind::Autotransformer},
    {"star_delta", StartingDeviceKind::StarDelta},
    {"soft", StartingDeviceKind::Soft},
}};

// A key the device's kind needs is given.
void Present(const GroupFileMotor &m, std::string_view key, const std::string &text,
             const std::string &path) {
    if (text.empty())
        RefuseInGroup(m, path, FillIn(gt::DeviceKeyMissing, {m.device, std::string(key)}), key);
}

double Required(const GroupFileMotor &m, std::string_view key, const std::string &text,
                const std::string &path) {
    Present(m, key, text, path);
    return MotorNumber(m, key, path);
}

// A share in (0, 1]: a tap, a soft start's initial voltage.
double Share(const GroupFileMotor &m, std::string_view key, const std::string &text,
             const std::string &path) {
    const double x = Required(m, key, text, path);
    // Written as !(x <= 1) so that NaN is refused along with values above 1.
    if (!(x <= 1))
        RefuseInGroup(m, path,
                      FillIn(gt::ShareOutOfRange, {std::string(key), messages::Echo(text)}), key);
    return x;
}

// Whether a device of this kind acts on the setting `key`.
bool UsesSetting(StartingDeviceKind kind, std::string_view key) {
    using K = StartingDeviceKind;
    // A bypass applies to every kind except a direct start.
    if (key == "device_bypass_speed" || key == "device_bypass_at")
        return kind != K::Direct;
    if (key == "device_X")
        return kind == K::Reactor || kind == K::Autotransformer;
    if (key == "device_tap")
        return kind == K::Autotransformer;
    if (key == "device_transition")
        return kind == K::Autotransformer || kind == K::StarDelta;
    // Every other device_ key counts as a soft start's own.
    return kind == K::Soft; // device_U0, device_ramp, device_Ilim
}

// A setting given for a start that has no use for it would be silently ignored: refused.
void RefuseUnusedSettings(const GroupFileMotor &m, const std::string &path,
                          std::optional<StartingDeviceKind> kind) {
    // Only [[motor]] keys that start with "device_" and are given are checked. The `device` key
    // itself lacks the underscore, so it is never refused here. With no kind, every given setting
    // is refused.
    for (const GroupKey &key : GroupKeys()) {
        if (key.table != GroupFileTable::Motor || !key.key.starts_with("device_") ||
            !key.motorText || (m.*key.motorText).empty() || (kind && UsesSetting(*kind, key.key)))
            continue;
        const std::string name(key.key);
        RefuseInGroup(m, path,
                      kind ? FillIn(gt::DeviceSettingUnused, {name, m.device})
                           : FillIn(gt::DeviceSettingWithoutDevice, name),
                      key.key);
    }
}

} // namespace

void ReadMemberDevice(const GroupFileMotor &m, const std::string &path, double Un_V,
                      double S_sys_kVA, double S_motor_kVA, GroupMember &member) {
    if (m.device.empty()) {
        RefuseUnusedSettings(m, path, std::nullopt);
        return;
    }
    const auto word = std::find_if(DeviceWords.begin(), DeviceWords.end(),
                                   [&](const auto &w) { return w.first == m.device; });
    if (word == DeviceWords.end())
        RefuseInGroup(m, path, FillIn(gt::UnknownDevice, messages::Echo(m.device)), "device");
    StartingDevice &d = member.device;
    d.kind = word->second;
    // Misplaced settings are refused before the kind's required keys are checked, so they are
    // reported first.
    RefuseUnusedSettings(m, path, d.kind);
    if (d.kind == StartingDeviceKind::Direct)
        return;
    const double count = member.count;
    // A reactor needs device_X. For an autotransformer it is optional and stays unset when absent.
    if (d.kind == StartingDeviceKind::Reactor)
        Present(m, "device_X", m.deviceX, path);
    if (!m.deviceX.empty()) {
        std::string number = m.deviceX;
        // A trailing "%" marks per cent of one motor's base. Otherwise the number is in Ом.
        const bool percent = !number.empty() && number.back() == '%';
        if (percent)
            number.pop_back();
        const ParsedNumber n = ParseDecimal(number);
        // Zero is accepted. Negative, non-finite or unparsable values are refused.
        if (n.error || !std::isfinite(n.value) || n.value < 0)
            RefuseInGroup(m, path, FillIn(gt::BadDeviceX, messages::Echo(m.deviceX)), "device_X");
        // Example: "5%" with S_sys 1000 kVA, S_motor 500 kVA and count 1 gives 0.05 · 2 = 0.1. A
        // value in Ом uses the feeder's base.
        d.X = (percent ? n.value / 100 * S_sys_kVA / S_motor_kVA
                       : n.value * S_sys_kVA * 1000 / (Un_V * Un_V)) /
              count;
    }
    if (d.kind == StartingDeviceKind::Autotransformer)
        d.tap = Share(m, "device_tap", m.deviceTap, path);
    if (d.kind == StartingDeviceKind::Soft) {
        d.U0 = Share(m, "device_U0", m.deviceU0, path);
        d.ramp = Required(m, "device_ramp", m.deviceRamp, path);
        if (!m.deviceIlim.empty())
            d.Ilim = MotorNumber(m, "device_Ilim", path);
    }
    // RefuseUnusedSettings has already refused device_transition for kinds other than
    // autotransformer and star-delta.
    if (!m.deviceTransition.empty())
        d.transition = MotorNumber(m, "device_transition", path);
    d.bypassSpeed = Optional(m, "device_bypass_speed", path, m.deviceBypassSpeed);
    d.bypassAt = Optional(m, "device_bypass_at", path, m.deviceBypassAt);
    // This also holds when bypass_speed is absent, because NaN < 1 is false. So a start needs
    // either a speed below 1 or a bypass time.
    if (!(d.bypassSpeed < 1) && std::isnan(d.bypassAt))
        RefuseInGroup(m, path, FillIn(gt::BypassNeverReached, messages::Echo(m.device)),
                      "device_bypass_speed");
}
