#include "group/group_member_keys.h"

#include "numbers/fill_in.h"
#include "group/group_texts.h"
#include "run/messages.h"
#include "run_failure.h"

#include <cmath>

namespace gt = group_texts;

namespace {

// An optional key's number; NaN when it is not given.
double Optional(const GroupFileMotor &m, std::string_view key, const std::string &path,
                const std::string &text) {
    return text.empty() ? NAN : MotorNumber(m, key, path);
}

[[noreturn]] void RefuseInGroup(const GroupFileMotor &m, const std::string &path,
                                std::string_view message, std::string_view key) {
    throw RunFailure(FailureKind::Input,
                     FillIn(gt::InGroup, {messages::Echo(m.name), messages::EchoPath(path),
                                          std::string(message)}),
                     {std::string(key)});
}

} // namespace

void ReadMemberTimes(const GroupFileMotor &m, const std::string &path, GroupMember &member) {
    member.startAt = m.startAt.empty() ? 0 : MotorNumber(m, "start_at", path);
    member.stopAt = Optional(m, "stop_at", path, m.stopAt);
    member.restartAfter = Optional(m, "restart_after", path, m.restartAfter);
}

void ReadMemberFeeder(const GroupFileMotor &m, const std::string &path, double Un_V,
                      double S_sys_kVA, GroupMember &member) {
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
        for (const auto &[key, text] : {std::pair{"tr_S", &m.trS}, std::pair{"tr_uk", &m.trUk},
                                        std::pair{"tr_XR", &m.trXR}})
            if (text->empty())
                RefuseInGroup(m, path, FillIn(gt::TransformerKeyMissing, key), key);
        // uk on the transformer's own rating, then on the system base.
        const double Z = MotorNumber(m, "tr_uk", path) / 100 * S_sys_kVA /
                         MotorNumber(m, "tr_S", path) / count;
        const double XR = MotorNumber(m, "tr_XR", path);
        member.feederX = Z * XR / std::sqrt(1 + XR * XR);
        member.feederR = member.feederX / XR;
    }
    if (!std::isfinite(member.feederR) || !std::isfinite(member.feederX))
        RefuseInGroup(m, path, gt::FeederOutOfRange, cable ? "feeder_X" : "tr_S");
}
