/*
 * Builds the progress line's text. DurationText rounds seconds to a whole count and shows them as
 * seconds, minutes or hours. ProgressText and CountProgressText both clamp the share done to 0..1
 * and estimate the time left as elapsed·(1−share)/share.
 */
#include "run/progress_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

std::string Whole(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", value); // plain digits, no separator
    return text;
}

} // namespace

std::string DurationText(double seconds) {
    // Negative seconds count as 0. For example, 7385 s gives 7385/3600 = 2 h and 7385/60 % 60 = 3
    // min, so "2 ч 03 мин".
    const long whole = std::lround(std::max(seconds, 0.0));
    char text[48];
    if (whole < 60)
        std::snprintf(text, sizeof text, "%ld с", whole);
    else if (whole < 3600)
        std::snprintf(text, sizeof text, "%ld мин %02ld с", whole / 60, whole % 60);
    else
        std::snprintf(text, sizeof text, "%ld ч %02ld мин", whole / 3600, whole / 60 % 60);
    return text;
}

std::string ProgressText(double t, double Tmax, double elapsedSeconds) {
    // A Tmax of 0 or less counts as finished, so nothing divides by zero.
    const double share = Tmax > 0 ? std::clamp(t / Tmax, 0.0, 1.0) : 1.0;
    std::string text = "Расчет: " + Whole(std::floor(share * 100)) + " % (t = " + Whole(t) +
                       " из " + Whole(Tmax) + "), прошло " + DurationText(elapsedSeconds);
    // With share 0 there is no estimate, since it would divide by zero. For example, share 0.42
    // after 12 s gives 12·0.58/0.42 ≈ 16.6, shown as "17 с".
    if (share > 0)
        text += ", осталось около " + DurationText(elapsedSeconds * (1 - share) / share);
    return text;
}

std::string CountProgressText(std::string_view label, double done, double total,
                              double elapsedSeconds) {
    const double share = total > 0 ? std::clamp(done / total, 0.0, 1.0) : 1.0;
    std::string text = std::string(label) + ": " + Whole(done) + " из " + Whole(total) +
                       ", прошло " + DurationText(elapsedSeconds);
    if (share > 0)
        text += ", осталось около " + DurationText(elapsedSeconds * (1 - share) / share);
    return text;
}

std::string StepCheckProgressLabel(int comparison) {
    return "Проверка шага, сравнение " + std::to_string(comparison) + ", t";
}
