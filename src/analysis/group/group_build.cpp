#include "group/group_study.h"

#include "analyses/analysis_messages.h"
#include "bases.h"
#include "characteristic.h"
#include "conversions.h"
#include "group/group_catalogue.h"
#include "group/group_texts.h"
#include "group_keys.h"
#include "input_fields.h"
#include "integration.h"
#include "numbers/fill_in.h"
#include "run/messages.h"
#include "run_failure.h"
#include "steady_start.h"
#include "steady_state.h"
#include "step_quantities.h"
#include "studies/probe.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <unordered_set>

#include "group/group_member_keys.h"
#include "group/group_network_steady_state.h"
#include "group/group_transfer_keys.h"

namespace gt = group_texts;

namespace {

// A refusal names the key at fault, so a sweep's row can say which varied field failed it.
[[noreturn]] void Refuse(const std::string &message, std::string_view key = {}) {
    throw RunFailure(FailureKind::Input, message,
                     key.empty() ? std::vector<std::string>{} : std::vector{std::string(key)});
}

// The number a key's text gives by the key's rule; the refusal names the key, and the group
// when the key is a group's.
double Number(const GroupKey &key, const std::string &text, const std::string &path,
              const std::string *group = nullptr) {
    const ParsedNumber n = ParseDecimal(text);
    const bool finite = !n.error && std::isfinite(n.value);
    switch (key.rule) {
    case GroupKeyRule::WholeCount:
        if (finite && n.value >= 1 && n.value == std::floor(n.value) &&
            n.value <= GroupMaxMotorCount)
            return n.value;
        Refuse(FillIn(gt::BadCount, {messages::Echo(group ? *group : std::string()),
                                     messages::EchoPath(path), messages::Echo(text)}),
               key.key);
    case GroupKeyRule::NonNegative:
    case GroupKeyRule::Time:
        if (finite && n.value >= 0)
            return n.value;
        break;
    default:
        if (finite && n.value > 0)
            return n.value;
    }
    const bool nonNegative = key.rule == GroupKeyRule::NonNegative || key.rule == GroupKeyRule::Time;
    if (group)
        Refuse(FillIn(nonNegative ? gt::BadGroupNonNegativeNumber : gt::BadGroupNumber,
                      {messages::Echo(*group), messages::EchoPath(path), std::string(key.key),
                       messages::Echo(text)}),
               key.key);
    Refuse(FillIn(nonNegative ? gt::BadNonNegativeNumber : gt::BadNumber,
                  {messages::EchoPath(path), std::string(key.key), messages::Echo(text)}),
           key.key);
}

// The bus's key's number; zero when an optional key is not given.
double BusNumber(const GroupFileBus &bus, std::string_view name, const std::string &path) {
    const GroupKey &key = *FindGroupKey(GroupFileTable::Bus, name);
    return Number(key, *GroupKeyText(key, bus), path);
}

} // namespace

double MotorNumber(const GroupFileMotor &m, std::string_view name, const std::string &path) {
    const GroupKey &key = *FindGroupKey(GroupFileTable::Motor, name);
    return Number(key, *GroupKeyText(key, m), path, &m.name);
}

namespace {

// A value worked out of the file's numbers that no double holds (an X/R of 1e200 squares to
// infinity and would leave an ideal source) is refused naming the key that made it.
void RefuseUnless(bool representable, const GroupFileBus &bus, std::string_view name,
                  std::string_view what, const std::string &path) {
    if (representable)
        return;
    const GroupKey &key = *FindGroupKey(GroupFileTable::Bus, name);
    Refuse(FillIn(gt::OutOfRange, {messages::EchoPath(path), std::string(name),
                                   messages::Echo(*GroupKeyText(key, bus)), std::string(what)}),
           name);
}

bool Usable(double x) {
    return std::isfinite(x) && x > 0;
}

// The motor's nameplate entry must be the bus's (Uн, f): its per unit and its catalogue are
// on that voltage and frequency.
bool SameNumber(const std::string &motor, double bus) {
    const ParsedNumber n = ParseDecimal(motor);
    return !n.error && n.value == bus;
}

// The bus's run fields over a motor's inputs, so every motor reads the same step and events.
void TakeRunFields(const InputState &bus, InputState &motor) {
    for (const GroupKey &key : GroupKeys()) {
        if (key.home != GroupKeyHome::Run || key.key == "Un" || key.key == "f")
            continue;
        if (const InputField *field = FindInputField(key.key))
            field->Text(motor) = field->Text(bus);
        else if (const ChoiceInput *choice = FindChoiceInput(key.key))
            choice->set(motor, choice->get(bus));
    }
}

// The run's fields typed on the command line, over the file's.
InputState BusRun(const GroupFile &file, const InputState &options,
                  const std::vector<std::string> &typed) {
    InputState run = file.bus.run;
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

// Every time key's text in radians by the time rule, before anything reads it: a time typed in
// seconds then runs exactly as its radians typed.
void TimesInRadians(GroupFile &file, double f_Hz) {
    for (const GroupKey &key : GroupKeys()) {
        if (!key.time)
            continue;
        if (key.table == GroupFileTable::Bus) {
            if (std::string *text = GroupKeyText(key, file.bus))
                *text = TimeTextInRadians(key, *text, f_Hz);
            continue;
        }
        for (GroupFileMotor &m : file.motors)
            if (std::string *text = GroupKeyText(key, m))
                *text = TimeTextInRadians(key, *text, f_Hz);
    }
}

} // namespace

GroupStudy BuildGroupStudy(const GroupFile &file, const InputState &options,
                           const std::vector<std::string> &typed) {
    GroupStudy study;
    std::vector<InputState> inputs;
    GroupFile typedFile = file;
    typedFile.bus.run = BusRun(file, options, typed);
    const GroupFileBus &bus = typedFile.bus;
    const InputState &run = bus.run;
    const std::string &path = file.path;
    if (file.motors.size() > GroupFileMaxGroups)
        Refuse(FillIn(gt::TooManyGroups, {messages::EchoPath(path),
                                          std::to_string(file.motors.size()),
                                          std::to_string(GroupFileMaxGroups)}));
    const InputField &UnField = *FindInputField("Un"), &fField = *FindInputField("f");
    study.Un_V = BusNumber(bus, "Un", path);
    const double f_Hz = BusNumber(bus, "f", path);
    TimesInRadians(typedFile, f_Hz);
    TakeCatalogueFits(typedFile, FitCatalogueRows(typedFile));
    std::vector<double> ratings;
    std::unordered_set<std::string> names;
    for (const GroupFileMotor &m : typedFile.motors) {
        const auto inGroup = [&](const std::string &message) {
            return FillIn(gt::InGroup, {messages::Echo(m.name), messages::EchoPath(path), message});
        };
        // A window's table or a sweep's row may hold what the reader refuses.
        for (const auto &[key, text] : {std::pair{"name", &m.name}, std::pair{"params", &m.params}})
            if (HasControlCharacter(*text))
                Refuse(FillIn(gt::GroupControlCharacter,
                              {messages::EchoPath(path), key, messages::Echo(*text)}),
                       key);
        if (!names.insert(m.name).second)
            Refuse(FillIn(gt::GroupNameTwice, {messages::EchoPath(path), messages::Echo(m.name)}),
                   "name");
        const int count = static_cast<int>(MotorNumber(m, "count", path));
        const InputState &nameplate = m.motor.input;
        if (!SameNumber(UnField.Text(nameplate), study.Un_V))
            Refuse(FillIn(gt::UnMismatch,
                          {messages::Echo(m.name), messages::EchoPath(path),
                           messages::Echo(UnField.Text(nameplate)), messages::Echo(UnField.Text(run))}),
                   "Un");
        if (!fField.Text(nameplate).empty() && !SameNumber(fField.Text(nameplate), f_Hz))
            Refuse(FillIn(gt::FrequencyMismatch,
                          {messages::Echo(m.name), messages::EchoPath(path),
                           messages::Echo(fField.Text(nameplate)), messages::Echo(fField.Text(run))}),
                   "f");
        double S_kVA = 0;
        if (!m.S.empty())
            S_kVA = MotorNumber(m, "S", path);
        else if (const std::optional<Bases> b = KnownBases(nameplate))
            S_kVA = b->S_b_VA / 1000;
        else
            Refuse(FillIn(gt::NoRating, {messages::Echo(m.name), messages::EchoPath(path)}));
        InputState in = nameplate;
        TakeRunFields(run, in);
        // Each motor alone starts from standstill; the group's steady state is the network's.
        in.start = StartKind::Standstill;
        inputs.push_back(in);
        GroupMember member;
        member.name = m.name;
        member.count = count;
        if (!m.tripBelow.empty() || !m.tripAfter.empty()) {
            member.tripBelow = MotorNumber(m, "trip_below", path);
            member.tripAfter = MotorNumber(m, "trip_after", path);
        }
        ReadMemberTimes(m, path, member);
        try {
            member.p = ReadParameters(in);
            member.start = PrepareRun(in, member.p).Y;
            study.ratings.push_back(ReadThermalRating(in, member.p));
            study.bases.push_back(KnownBases(nameplate));
        } catch (const RunFailure &failure) {
            throw RunFailure(failure.kind(), inGroup(failure.what()), failure.keys());
        }
        ratings.push_back(member.count * S_kVA);
        study.names.push_back(m.name);
        study.counts.push_back(member.count);
        study.group.members.push_back(std::move(member));
    }
    double total = 0;
    for (double r : ratings)
        total += r;
    if (bus.S.empty() && !Usable(total))
        Refuse(FillIn(gt::SumOutOfRange, messages::EchoPath(path)), "S");
    study.S_sys_kVA = bus.S.empty() ? total : BusNumber(bus, "S", path);
    for (std::size_t k = 0; k < ratings.size(); ++k) {
        GroupMember &member = study.group.members[k];
        member.share = ratings[k] / study.S_sys_kVA;
        ReadMemberFeeder(file.motors[k], path, study.Un_V, study.S_sys_kVA, member);
        ReadMemberDevice(file.motors[k], path, study.Un_V, study.S_sys_kVA,
                         ratings[k] / member.count, member);
        study.baseCurrentA.push_back(ratings[k] / member.count * 1000 /
                                     (std::sqrt(3.0) * study.Un_V));
    }

    BusSource &source = study.group.source;
    source.E = BusNumber(bus, "E", path);
    // The reader refuses both ways in one file; a sweep may still type the other one in.
    if ((!bus.R.empty() || !bus.X.empty()) && (!bus.Sk.empty() || !bus.XR.empty()))
        Refuse(FillIn(gt::SourceTwice, messages::EchoPath(path)));
    if (!bus.Sk.empty() || !bus.XR.empty()) {
        const double Z = study.S_sys_kVA / (BusNumber(bus, "Sk", path) * 1000);
        const double XR = BusNumber(bus, "XR", path);
        RefuseUnless(Usable(Z), bus, "Sk", gt::SourceImpedance, path);
        source.X = Z * XR / std::sqrt(1 + XR * XR);
        source.R = source.X / XR;
        RefuseUnless(Usable(source.X) && Usable(source.R), bus, "XR", gt::SourceImpedance, path);
    } else {
        // An ideal source has no resistance or no reactance: zero is a value of its own.
        source.R = bus.R.empty() ? 0 : BusNumber(bus, "R", path);
        source.X = bus.X.empty() ? 0 : BusNumber(bus, "X", path);
    }
    study.group.cs = CoordinateSystem(run);
    try {
        study.group.run = ReadParameters(run);
        CheckStepBudget(study.group.run, run);
    } catch (const RunFailure &failure) {
        throw RunFailure(failure.kind(), FillIn(gt::InFile, {messages::EchoPath(path), failure.what()}),
                         failure.keys());
    }
    study.transfer = ReadBusTransfer(bus, path, f_Hz, study.S_sys_kVA, source, study.group.run);
    if (study.transfer)
        AddBusTransfer(study.group, *study.transfer);
    study.runFields = run;
    study.path = file.path;
    SetNetworkSteadyState(study, inputs, typedFile);
    return study;
}
