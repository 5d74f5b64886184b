// The progress of a long run on a terminal: one line on standard error, redrawn in place with
// the share of Tmax reached, the time it took so far and an estimate of the time left, and
// cleared when the run ends. A short run never shows it.
#pragma once

#include "run/progress_texts.h"

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

class ProgressLine {
public:
    using Clock = std::chrono::steady_clock;
    // The line appears only after FirstAfter and is redrawn at most every RedrawEvery.
    static constexpr std::chrono::milliseconds FirstAfter{500};
    static constexpr std::chrono::milliseconds RedrawEvery{200};

    // The line's text for the progress reached after the elapsed seconds.
    using TextOf = std::function<std::string(double reached, double elapsedSeconds)>;

    // Draws on `terminal` (standard error when it is a terminal); a null stream draws nothing.
    // The line of a run: ProgressText up to Tmax.
    ProgressLine(std::ostream *terminal, double Tmax, Clock::time_point start = Clock::now());
    // A line of its own text.
    ProgressLine(std::ostream *terminal, TextOf text, Clock::time_point start = Clock::now());

    // The run has reached t (an analysis, its own measure): redraws the line when it is time to.
    void Update(double t, Clock::time_point now = Clock::now());
    // Takes the line away, if it was ever drawn.
    void Clear();
    bool Shown() const { return shown_; }

private:
    std::ostream *terminal_;
    TextOf text_;
    Clock::time_point start_;
    Clock::time_point lastDrawn_;
    bool shown_ = false;
};
