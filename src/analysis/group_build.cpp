/*
 * Builds a GroupStudy from a group file and the fields typed on the command line. The bus's run
 * fields are resolved first. Each motor is then checked (count, rated voltage, rating), given the
 * bus's run fields, and read into a GroupMember. The members' ratings become shares of the system
 * rating, the source impedance is derived, and the run parameters are read. The network steady
 * state comes last, because it needs the shares, the source, the run and the coordinate system
 * already in place. Each failure is thrown as a RunFailure that names the key at fault.
 */
#include "group_study.h"

#include "analysis_messages.h"
#include "bases.h"
#include "characteristic.h"
#include "conversions.h"
#include "fill_in.h"
#include "group_texts.h"
#include "input_fields.h"
#include "integration.h"
#include "messages.h"
#include "probe.h"
#include "run_failure.h"
#include "steady_start.h"
#include "steady_state.h"
#include "step_quantities.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "group_network_steady_state.h"
namespace gt = group_texts;

namespace {

// A refusal names the key at fault, so a sweep's row can say which varied field failed it.
[[noreturn]] void Refuse(const std::string &message, std::string_view key = {}) {
    throw RunFailure(FailureKind::Input, message,
                     key.empty() ? std::vector<std::string>{} : std::vector{std::string(key)});
}

// A number of the file above 0 (or at least 0 where zero means the term is absent).
double Number(const std::string &text, const std::string &path, std::string_view key,
              const std::string *group = nullptr, bool zeroAllowed = false) {
    // A parse error, a NaN, an infinity or a negative value is always refused. Zero passes only
    // when zeroAllowed is set. The message names the group when one is given.
    const ParsedNumber n = ParseDecimal(text);
    if (!n.error && std::isfinite(n.value) && (n.value > 0 || (zeroAllowed && n.value == 0)))
        return n.value;
    if (group)
        Refuse(FillIn(gt::BadGroupNumber, {messages::Echo(*group), messages::EchoPath(path),
                                           std::string(key), messages::Echo(text)}),
               key);
    Refuse(FillIn(zeroAllowed ? gt::BadNonNegativeNumber : gt::BadNumber,
                  {messages::EchoPath(path), std::string(key), messages::Echo(text)}),
           key);
}

// Positive is Number with zero refused, used for ratings and limits where zero has no meaning.
double Positive(const std::string &text, const std::string &path, std::string_view key,
                const std::string *group = nullptr) {
    return Number(text, path, key, group);
}

// The bus's run fields over a motor's inputs, so every motor reads the same step and events.
void TakeRunFields(const InputState &bus, InputState &motor) {
    // The coordinates are selected before the fields are copied. Only the listed Text1 entries,
    // Text2 and the interruption, Ud and start settings are taken from the bus; each motor keeps
    // its other fields.
    motor.SelectCoordinates(bus.Option1);
    for (int i : {6, 7, 8, 11, 13})
        motor.Text1[i] = bus.Text1[i];
    motor.Text2 = bus.Text2;
    motor.interruption = bus.interruption;
    motor.Ud = bus.Ud;
    motor.start = bus.start;
}

// The run's fields typed on the command line, over the file's.
InputState BusRun(const GroupFile &file, const InputState &options,
                  const std::vector<std::string> &typed) {
    InputState run = file.bus.run;
    // Keys that are not group run keys are skipped. A typed key is copied as text when it is a
    // field, or through get/set when it is a choice. A key that is neither is left as the file has
    // it.
    for (const std::string &key : typed) {
        if (!IsGroupRunKey(key))
            continue;
        if (const InputField *field = FindInputField(key))
            field->Text(run) = field->Text(options);
        else if (const ChoiceInput *choice = FindChoiceInput(key))
            choice->set(run, choice->get(options));
    }
    return run;
}

} // namespace

GroupStudy BuildGroupStudy(const GroupFile &file, const InputState &options,
                           const std::vector<std::string> &typed) {
    GroupStudy study;
    std::vector<InputState> inputs;
    const InputState run = BusRun(file, options, typed);
    study.Un_V = Positive(run.Text1[16], file.path, "Un");
    std::vector<double> ratings;
    for (const GroupFileMotor &m : file.motors) {
        const auto inGroup = [&](const std::string &message) {
            return FillIn(gt::InGroup,
                          {messages::Echo(m.name), messages::EchoPath(file.path), message});
        };
        const ParsedNumber count = ParseDecimal(m.count);
        // The count must be a whole number from 1 to 1e6. A NaN fails !(≥ 1), and 2.5 fails the
        // floor test.
        if (count.error || !(count.value >= 1) || count.value != std::floor(count.value) ||
            count.value > 1e6)
            Refuse(FillIn(gt::BadCount, {messages::Echo(m.name), messages::EchoPath(file.path),
                                         messages::Echo(m.count)}),
                   "count");
        const ParsedNumber Un = ParseDecimal(m.motor.input.Text1[16]);
        // The motor's rated voltage must parse and equal the bus's exactly. A different spelling
        // of the same value passes, since the comparison is on the parsed number.
        if (Un.error || Un.value != study.Un_V)
            Refuse(FillIn(gt::UnMismatch,
                          {messages::Echo(m.name), messages::EchoPath(file.path),
                           messages::Echo(m.motor.input.Text1[16]), messages::Echo(run.Text1[16])}),
                   "Un");
        double S_kVA = 0;
        // The rating comes from the group's own S if given, otherwise from the motor's known bases
        // with VA turned into kVA. With neither, the study is refused.
        if (!m.S.empty())
            S_kVA = Positive(m.S, file.path, "S", &m.name);
        else if (const std::optional<Bases> b = KnownBases(m.motor.input))
            S_kVA = b->S_b_VA / 1000;
        else
            Refuse(FillIn(gt::NoRating, {messages::Echo(m.name), messages::EchoPath(file.path)}));
        InputState in = m.motor.input;
        TakeRunFields(run, in);
        // Each motor alone starts from standstill; the group's steady state is the network's.
        in.start = StartKind::Standstill;
        inputs.push_back(in);
        GroupMember member;
        member.name = m.name;
        member.count = static_cast<int>(count.value);
        // When either trip setting is given, both must read as positive numbers.
        if (!m.tripBelow.empty() || !m.tripAfter.empty()) {
            member.tripBelow = Positive(m.tripBelow, file.path, "trip_below", &m.name);
            member.tripAfter = Positive(m.tripAfter, file.path, "trip_after", &m.name);
        }
        // A failure while reading the motor keeps its kind and keys, but its message is wrapped
        // with the group's name and the file.
        try {
            member.p = ReadParameters(in);
            member.start = PrepareRun(in, member.p).Y;
        } catch (const RunFailure &failure) {
            throw RunFailure(failure.kind(), inGroup(failure.what()), failure.keys());
        }
        ratings.push_back(member.count * S_kVA);
        study.names.push_back(m.name);
        study.counts.push_back(member.count);
        study.group.members.push_back(std::move(member));
    }
    // Each share is count·S over the system rating. The bus's S overrides the sum of the ratings.
    // Example: 3×100 kVA and 1×200 kVA give a total of 500 and shares of 0.6 and 0.4; with a bus S
    // of 1000 the shares become 0.3 and 0.2.
    double total = 0;
    for (double r : ratings)
        total += r;
    study.S_sys_kVA = file.bus.S.empty() ? total : Positive(file.bus.S, file.path, "S");
    for (std::size_t k = 0; k < ratings.size(); ++k)
        study.group.members[k].share = ratings[k] / study.S_sys_kVA;

    BusSource &source = study.group.source;
    source.E = Positive(file.bus.E, file.path, "E");
    // The reader refuses both ways in one file; a sweep may still type the other one in.
    if ((!file.bus.R.empty() || !file.bus.X.empty()) &&
        (!file.bus.Sk.empty() || !file.bus.XR.empty()))
        Refuse(FillIn(gt::SourceTwice, messages::EchoPath(file.path)));
    // The magnitude of R + jX is Z, split by the X/R ratio. Example: an S_sys of 500 with Sk = 50
    // gives Z = 0.01; XR = 10 then gives X ≈ 0.00995 and R ≈ 0.000995.
    if (!file.bus.Sk.empty() || !file.bus.XR.empty()) {
        const double Z = study.S_sys_kVA / (Positive(file.bus.Sk, file.path, "Sk") * 1000);
        const double XR = Positive(file.bus.XR, file.path, "XR");
        source.X = Z * XR / std::sqrt(1 + XR * XR);
        source.R = source.X / XR;
    } else {
        // An ideal source has no resistance or no reactance: zero is a value of its own.
        source.R = file.bus.R.empty() ? 0 : Number(file.bus.R, file.path, "R", nullptr, true);
        source.X = file.bus.X.empty() ? 0 : Number(file.bus.X, file.path, "X", nullptr, true);
    }
    study.group.cs = CoordinateSystem(run);
    // Failures in the run's parameters or step budget are wrapped with the file's path and keep
    // their kind and keys.
    try {
        study.group.run = ReadParameters(run);
        CheckStepBudget(study.group.run, run);
    } catch (const RunFailure &failure) {
        throw RunFailure(failure.kind(),
                         FillIn(gt::InFile, {messages::EchoPath(file.path), failure.what()}),
                         failure.keys());
    }
    study.runFields = run;
    study.path = file.path;
    // This overwrites each member's start, taken above from PrepareRun, with its state in the
    // network steady state.
    SetNetworkSteadyState(study, inputs, file);
    return study;
}
