/*
 * Plots a parameter sweep: one chosen run measure, picked by index 0–7, against the first swept
 * field's value. With two swept fields it draws one curve per value of the second field, in
 * ascending order. Helpers map the index to a metrics field, to the heading's symbol and unit, and
 * to a quantity for physical conversion. Other helpers format swept values and field captions with
 * the decimal separator.
 */
#include "pictures/sweep_picture.h"

#include "analyses/analysis_chart_texts.h"
#include "numbers/number_format.h"
#include "studies/analysis_results.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <map>

// Indices outside 0–7 give no value, so such rows are skipped by SweepPicture.
std::optional<double> SweepMeasure(const RunMetrics &m, int measure) {
    switch (measure) {
    case 0:
        return m.peak_Me;
    case 1:
        return m.min_Me;
    case 2:
        return m.peak_Is;
    case 3:
        return m.final_speed;
    case 4:
        return m.final_Me;
    case 5:
        return m.min_speed_after_T1;
    case 6:
        return m.recovery_time;
    case 7:
        return m.start_time;
    default:
        return std::nullopt;
    }
}

std::string SweepValueText(double value, char separator) {
    char buffer[32];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 10);
    // If to_chars fails, the text is empty; otherwise up to 10 significant digits, e.g. 0.1
    // becomes "0.1" before the separator swap.
    std::string text(buffer, ec == std::errc() ? end : buffer);
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

std::string SweepGridText(double value, const SweepAxis &axis, char separator) {
    // Grid step = |to − from| / (count − 1); from 0 to 1 in 11 points gives 0.1, so log10 = −1 and
    // decimals = 3. Then 0.3 is formatted as "0.300" and trimmed to "0.3", and 1 becomes "1.000",
    // then "1".
    const double step = axis.count > 1 ? std::fabs(axis.to - axis.from) / (axis.count - 1) : 0;
    // A single point, equal ends or non-finite numbers fall back to the general format.
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(value))
        return SweepValueText(value, separator);
    const int decimals = std::clamp(2 - int(std::floor(std::log10(step))), 0, 12);
    std::string text = FormatFixed(value, decimals, separator);
    // Zeros are trimmed only after a separator, so "100" keeps its zeros.
    if (text.find(separator) != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == separator)
            text.pop_back();
    }
    // A small negative value rounded to zero would read "-0".
    return text == "-0" ? "0" : text;
}

std::string SweepFieldCaption(const InputField &field) {
    const std::string caption(field.caption), key(field.key);
    // A caption equal to the key, or one that already holds a parenthesis, is used as is;
    // otherwise it becomes "caption (key)".
    if (caption == key || caption.find('(') != std::string::npos)
        return caption;
    return caption + " (" + key + ")";
}

SweepMeasureWords SweepMeasureWordsOf(int measure) {
    // measure must be a valid index into SweepMeasures.
    const std::string heading(window_texts::SweepMeasures[std::size_t(measure)].heading);
    const std::string unit(window_texts::UnitRadians), tail = ", " + unit;
    // A heading ending in ", " plus the radians unit splits into symbol and unit; the size check
    // keeps the symbol non-empty.
    if (heading.size() > tail.size() && heading.ends_with(tail))
        return {heading.substr(0, heading.size() - tail.size()), unit};
    return {heading, {}};
}

PictureQuantity SweepMeasureQuantity(int measure) {
    switch (measure) {
    case 0:
    case 1:
    case 4:
        return PictureQuantity::Torque;
    case 2:
        return PictureQuantity::Current;
    case 3:
    case 5:
        return PictureQuantity::Speed;
    case 6:
    case 7:
        return PictureQuantity::Time;
    default:
        // Other for unknown indices, which PhysicalPicture leaves unconverted.
        return PictureQuantity::Other;
    }
}

AnalysisPicture SweepPicture(const SweepResult &result, int measure, char separator) {
    const SweepSettings &settings = result.settings;
    // Needs at least one sweep axis.
    const std::string &first = settings.axes.front().key;
    const InputField *field = FindInputField(first);
    const std::string heading(window_texts::SweepMeasures[std::size_t(measure)].heading);
    const SweepMeasureWords words = SweepMeasureWordsOf(measure);
    AnalysisPicture picture;
    picture.x = {first, {}, field ? SweepFieldCaption(*field) : first};
    picture.y = {words.symbol, words.unit, heading};
    picture.y.quantity = SweepMeasureQuantity(measure);

    const bool two = settings.axes.size() == 2;
    // The map orders curves by the second field's value; with one axis every row goes under key 0,
    // giving one curve.
    std::map<double, ChartSeries> curves; // by the second field's value
    for (const SweepRow &row : result.rows) {
        // Rows without metrics or without this measure's value add no point.
        const auto value = row.metrics ? SweepMeasure(*row.metrics, measure) : std::nullopt;
        if (value)
            curves[two ? row.values[1] : 0].push_back({row.values[0], *value});
    }
    // Colours far apart for the first curves.
    static constexpr PictureColour colours[] = {{0, 0, 200},   {210, 0, 0},   {0, 140, 0},
                                                {200, 120, 0}, {130, 0, 160}, {0, 150, 150},
                                                {90, 90, 90}};
    std::size_t i = 0;
    // Colours cycle: the eighth curve reuses the first colour.
    for (const auto &[second, points] : curves) {
        const std::string name =
            two ? settings.axes[1].key + " = " + SweepGridText(second, settings.axes[1], separator)
                : heading;
        picture.curves.push_back(
            {name, points, colours[i++ % std::size(colours)], 2, PictureLine::Solid, true});
    }
    FitAxes(picture);
    return picture;
}
