/*
 * Draws the run's progress line: the Tmax constructor wraps ProgressText as the text function of
 * the general one, Update rewrites the line in place once FirstAfter has passed and then at most
 * every RedrawEvery, and Clear erases it. shown_ links them, so Clear does nothing for a line
 * never drawn.
 */
#include "progress_line.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

// Back to the line's start and everything on it erased: no remnant of a longer earlier text.
constexpr std::string_view ClearLine = "\r\033[K";

} // namespace

ProgressLine::ProgressLine(std::ostream *terminal, double Tmax, Clock::time_point start)
    : ProgressLine(
          terminal, [Tmax](double t, double elapsed) { return ProgressText(t, Tmax, elapsed); },
          start) {}

ProgressLine::ProgressLine(std::ostream *terminal, TextOf text, Clock::time_point start)
    : terminal_(terminal), text_(std::move(text)), start_(start) {}

void ProgressLine::Update(double t, Clock::time_point now) {
    // A null terminal returns here every time, so shown_ stays false and Clear never writes
    // through the null pointer.
    if (!terminal_ || now - start_ < FirstAfter || (shown_ && now - lastDrawn_ < RedrawEvery))
        return;
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    *terminal_ << ClearLine << text_(t, elapsed) << std::flush;
    lastDrawn_ = now;
    shown_ = true;
}

void ProgressLine::Clear() {
    if (!shown_)
        return;
    *terminal_ << ClearLine << std::flush;
    shown_ = false;
}
