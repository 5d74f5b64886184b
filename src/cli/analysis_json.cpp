/*
 * Turns step-check, characteristic and self-start results into JSON for the command line. The
 * per-unit values are always written. When bases are given, the same quantities are also written
 * in seconds, rpm, newton-metres and amperes under keys with unit suffixes. Absent optional
 * numbers are written as null, through NumberOrNull or SecondsOrNull, rather than being left out.
 */
#include "analysis_json.h"

#include "physical_units.h"

namespace {

Json DifferenceJson(const QuantityDifference &d) {
    Json j = Json::object();
    j["max"] = d.max;
    j["t"] = d.t;
    j["range"] = d.range;
    return j;
}

Json CharacteristicSi(const Characteristic &c, const Bases &b) {
    Json si = Json::object();
    si["s_k"] = c.s_k;
    // Speed is 1 − slip in per unit, so an s_k of 0.2 converts a speed of 0.8 to rpm.
    si["breakdown_speed_rpm"] = Rpm(b, 1 - c.s_k);
    si["Me_max_Nm"] = NewtonMetres(b, c.Me_max);
    si["Me_start_Nm"] = NewtonMetres(b, c.Me_start);
    si["Is_start_A"] = Amperes(b, c.Is_start);
    const std::optional<OperatingPoint> &op = c.operating_point;
    si["operating_speed_rpm"] = op ? Json(Rpm(b, 1 - op->slip)) : Json(nullptr);
    si["operating_Me_Nm"] = op ? Json(NewtonMetres(b, op->Me)) : Json(nullptr);
    si["operating_Is_A"] = op ? Json(Amperes(b, op->Is)) : Json(nullptr);
    return si;
}

// Seconds of a time that may be absent.
Json SecondsOrNull(const Bases &b, const std::optional<double> &radians) {
    return radians ? Json(Seconds(b, *radians)) : Json(nullptr);
}

} // namespace

Json StepCheckJson(const StepCheck &check) {
    // Only the first comparison's differences are written, so comparisons must not be empty:
    // front() on an empty vector is undefined.
    const StepComparison &first = check.comparisons.front();
    Json j = Json::object();
    j["N"] = check.N;
    j["differences"] = Json::object();
    j["differences"]["speed"] = DifferenceJson(first.speed);
    j["differences"]["Me"] = DifferenceJson(first.Me);
    j["differences"]["Is"] = DifferenceJson(first.Is);
    // sufficient maps to the verdict words "ok" or "too_coarse".
    j["verdict"] = check.sufficient ? "ok" : "too_coarse";
    j["recommended_N"] = check.recommendedN ? Json(*check.recommendedN) : Json(nullptr);
    j["interruption_on_grid"] =
        check.interruption ? Json::array({check.interruption->start, check.interruption->end})
                           : Json(nullptr);
    return j;
}

Json CharacteristicJson(const Characteristic &c, const std::optional<Bases> &bases) {
    Json j = Json::object();
    j["s_k"] = c.s_k;
    j["Me_max"] = c.Me_max;
    j["Me_start"] = c.Me_start;
    j["Is_start"] = c.Is_start;
    if (c.operating_point) {
        Json point = Json::object();
        point["slip"] = c.operating_point->slip;
        point["Me"] = c.operating_point->Me;
        point["Is"] = c.operating_point->Is;
        j["operating_point"] = point;
    } else {
        j["operating_point"] = nullptr;
    }
    j["starts"] = c.starts;
    j["stall_speed"] = NumberOrNull(c.stall_speed);
    // The si object is added only when bases are given; without them the key is absent rather than
    // null.
    if (bases)
        j["si"] = CharacteristicSi(c, *bases);
    return j;
}

Json SelfStartJson(const SelfStart &s, const std::optional<Bases> &bases) {
    Json j = Json::object();
    j["T1"] = s.T1;
    j["within"] = s.within;
    j["critical_outage"] = NumberOrNull(s.critical_outage);
    j["first_failing_outage"] = NumberOrNull(s.first_failing_outage);
    // With bases, each time also gets a twin key ending in _s, holding the value in seconds.
    if (bases) {
        j["T1_s"] = Seconds(*bases, s.T1);
        j["within_s"] = Seconds(*bases, s.within);
        j["critical_outage_s"] = SecondsOrNull(*bases, s.critical_outage);
        j["first_failing_outage_s"] = SecondsOrNull(*bases, s.first_failing_outage);
    }
    j["probes"] = Json::array();
    for (const OutageProbe &p : s.probes) {
        Json probe = Json::object();
        probe["outage"] = p.outage;
        probe["recovered"] = p.recovered;
        probe["min_speed"] = p.min_speed;
        probe["recovery_time"] = NumberOrNull(p.recovery_time);
        probe["peak_Me_after_reclosing"] = p.peak_Me_after_reclosing;
        probe["peak_Is_after_reclosing"] = p.peak_Is_after_reclosing;
        probe["capacity_used_hot"] = NumberOrNull(p.capacity_used_hot);
        probe["overheated"] = p.overheated;
        // Each probe is converted with the same bases. capacity_used_hot and overheated have no
        // unit, so they get no twin key.
        if (bases) {
            const Bases &b = *bases;
            probe["outage_s"] = Seconds(b, p.outage);
            probe["min_speed_rpm"] = Rpm(b, p.min_speed);
            probe["recovery_time_s"] = SecondsOrNull(b, p.recovery_time);
            probe["peak_Me_after_reclosing_Nm"] = NewtonMetres(b, p.peak_Me_after_reclosing);
            probe["peak_Is_after_reclosing_A"] = Amperes(b, p.peak_Is_after_reclosing);
        }
        j["probes"].push_back(probe);
    }
    return j;
}
