/*
 * Turns the results of the step check, the mechanical characteristic, the self-start search and a
 * sweep into the plain-text Russian reports printed on the terminal. Each report is built line by
 * line into one string, with numbers written with the caller's decimal separator. The local
 * helpers pad table cells to a character width, format a share as a percentage, and echo typed
 * values back. Nothing is written to a stream here; the caller decides where the text goes.
 */
#include "analysis_reports.h"

#include "cli_messages.h"

#include "number_format.h"

#include <algorithm>
#include <cstdio>

namespace {

// A left-aligned cell of the report's tables: the text, then blanks up to the width (in
// characters, a Cyrillic letter counting as one).
std::string Cell(const std::string &text, std::size_t width) {
    // UTF-8 continuation bytes have the bit pattern 10xxxxxx, so only lead bytes are counted. For
    // example, "ток |Is|" is 11 bytes but 8 characters, so a width of 12 adds 4 blanks.
    const std::size_t characters = std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    // Text as wide as the column or wider still gets one blank, so that neighbouring cells never
    // run together.
    return text + std::string(width > characters ? width - characters : 1, ' ');
}

// Gives part as a percentage of whole with two decimals. For example, part 0.02 of whole 4 gives
// 0.50.
std::string Percent(double part, double whole, char separator) {
    // Written as a negation so that a NaN whole also takes this branch. A positive part of a zero
    // range shows as infinity rather than dividing by zero; a zero part shows as 0 with two
    // decimals.
    if (!(whole > 0))
        return part > 0 ? "∞" : FormatFixed(0, 2, separator);
    return FormatFixed(100 * part / whole, 2, separator);
}

// Counts such as step numbers and row totals are written in full, without a decimal separator.
std::string Whole(long n) {
    return std::to_string(n);
}

// A value the user typed (a time, a duration): as short as it reads back.
std::string Typed(double value, char separator) {
    // Echoed through the same shortest-form formatting as sweep values, so that the report shows
    // what the user typed rather than a padded four-decimal figure.
    return SweepText(value, separator);
}

} // namespace

// Expects at least one comparison, since the headline and the table of largest differences read
// the first one, which compares the run's own N with the finer run.
std::string StepCheckReport(const StepCheck &check, double h, char sep) {
    const StepComparison &first = check.comparisons.front();
    std::string r = "Проверка шага: расчет с N = " + Whole(check.N) + " (h = " + Format4(h, sep) +
                    " рад) против N = " + Whole(first.finerN) +
                    " (h/2), шаг k против шага 2k, весь расчет.\n";
    // The interruption is the span of grid points where supply is actually cut. Without it, no
    // step of the run starts between Т1 and Т2, so the outage vanishes at this step size.
    if (check.interruption)
        r += "Перерыв питания на сетке расчета: с t = " + Format4(check.interruption->start, sep) +
             " по t = " + Format4(check.interruption->end, sep) +
             " рад (задано Т1 = " + Typed(check.T1, sep) + ", Т2 = " + Typed(check.T2, sep) +
             "); более мелкие шаги отключают питание на том же отрезке.\n";
    else
        r += "Перерыв питания на сетке расчета: ни один шаг не начинается между Т1 = " +
             Typed(check.T1, sep) + " и Т2 = " + Typed(check.T2, sep) +
             ", питание не отключается.\n";
    r += "Наибольшие расхождения (доля размаха величины в расчете с N = " + Whole(check.N) + "):\n";
    // The rows hold references into the first comparison, so the table lists speed, torque and
    // current in that fixed order without copying their differences.
    const struct {
        const char *name;
        const QuantityDifference &d;
    } rows[] = {{"скорость ω", first.speed}, {"момент Me", first.Me}, {"ток |Is|", first.Is}};
    // Each row shows the largest difference, the time it occurs, the quantity's range in the run,
    // and the difference as a percentage of that range.
    for (const auto &row : rows)
        r += "  " + Cell(row.name, 12) + Cell(Format4(row.d.max, sep), 10) +
             "при t = " + Cell(Format4(row.d.t, sep), 12) + "размах " +
             Cell(Format4(row.d.range, sep), 10) + Percent(row.d.max, row.d.range, sep) + " %\n";
    // The verdict comes from the check itself; the 1 % threshold in the text only describes it and
    // is not tested here.
    r += "Вывод: " + std::string(check.sufficient ? StepSufficient : StepTooCoarse) +
         " (допустимо 1 % размаха каждой величины).\n";
    // The refinement table appears only when the step failed. It lists every halving tried, with
    // each pair's percentages and its own pass or fail word.
    if (!check.sufficient) {
        r += "Уточнение, доля размаха, %:\n  " + Cell("N", 7) + Cell("и", 7) + Cell("ω", 8) +
             Cell("Me", 8) + Cell("|Is|", 8) + "\n";
        for (const StepComparison &c : check.comparisons)
            r += "  " + Cell(Whole(c.N), 7) + Cell(Whole(c.finerN), 7) +
                 Cell(Percent(c.speed.max, c.speed.range, sep), 8) +
                 Cell(Percent(c.Me.max, c.Me.range, sep), 8) +
                 Cell(Percent(c.Is.max, c.Is.range, sep), 8) +
                 std::string(c.Passes() ? StepSufficient : StepTooCoarse) + "\n";
    }
    // With no recommended N, the refinement's end reason tells which limit was hit: the N limit,
    // or otherwise the total step count.
    if (check.recommendedN)
        r += "Рекомендуется N = " + Whole(*check.recommendedN) + ".\n";
    else if (check.end == RefinementEnd::NLimit)
        r += "Достаточного N не найдено: N не может быть больше 32767.\n";
    else
        r += "Достаточного N не найдено: следующий расчет превысил бы 20 миллионов шагов; "
             "уменьшите Tmax.\n";
    return r;
}

// Speeds in this report are printed as 1 minus the slip, so a critical slip of 0.2 shows a speed
// of 0.8.
std::string CharacteristicReport(const Characteristic &c, char sep) {
    std::string r = "Механическая характеристика (установившийся режим при полном напряжении "
                    "и постоянной скорости):\n";
    r += "  критическое скольжение s_k = " + Format4(c.s_k, sep) + " (скорость " +
         Format4(1 - c.s_k, sep) + "), критический момент Me max = " + Format4(c.Me_max, sep) +
         "\n";
    r += "  пусковой момент Me(ω = 0) = " + Format4(c.Me_start, sep) +
         ", пусковой ток |Is| = " + Format4(c.Is_start, sep) + "\n";
    // A missing operating point means the load torque exceeds the motor's torque at every speed,
    // and this line says so.
    if (c.operating_point)
        r += "  рабочая точка: скольжение " + Format4(c.operating_point->slip, sep) +
             ", скорость " + Format4(1 - c.operating_point->slip, sep) + ", момент " +
             Format4(c.operating_point->Me, sep) + ", ток |Is| " +
             Format4(c.operating_point->Is, sep) + "\n";
    else
        r += "  рабочей точки нет: нагрузка больше момента двигателя при любой скорости\n";
    // When the motor does not start, a missing stall speed prints as 0.
    if (c.starts)
        r += "Двигатель разгонится: его момент больше нагрузки при любой скорости от 0 до "
             "рабочей точки.\n";
    else
        r += "Двигатель не разгонится: момент не превышает нагрузку на скорости " +
             Format4(c.stall_speed.value_or(0), sep) + ".\n";
    return r;
}

// Reads the speed before the outage from the first probe; with no probes it shows 0.
std::string SelfStartReport(const SelfStart &s, char sep) {
    const double speedBefore = s.probes.empty() ? 0 : s.probes.front().speedBefore;
    std::string r = "Самозапуск после перерыва питания с Т1 = " + Typed(s.T1, sep) +
                    " рад: двигатель восстанавливается, если после Т2 в пределах " +
                    Typed(s.within, sep) + " рад скорость достигает 95 % скорости до перерыва (" +
                    Format4(speedBefore, sep) + ").\n";
    r += "Поиск делением пополам исходит из того, что с ростом перерыва восстановиться не "
         "легче; если это не так, найденная граница может быть не единственной.\n";
    r += "  " + Cell("перерыв, рад", 14) + Cell("восстановился", 15) + Cell("мин. скорость", 15) +
         Cell("время восст.", 14) + Cell("Me max", 10) + "|Is| max\n";
    // Probes appear in the order the search ran them. An overflowed probe has no meaningful
    // measurements, so its row gives only the outage length and the overflow word.
    for (const OutageProbe &p : s.probes) {
        if (p.overflow) {
            r += "  " + Cell(Format4(p.outage, sep), 14) + "переполнение\n";
            continue;
        }
        // The recovery time is empty for a probe that did not recover, and a dash keeps the column
        // aligned.
        r += "  " + Cell(Format4(p.outage, sep), 14) + Cell(p.recovered ? "да" : "нет", 15) +
             Cell(Format4(p.min_speed, sep), 15) +
             Cell(p.recovery_time ? Format4(*p.recovery_time, sep) : "—", 14) +
             Cell(Format4(p.peak_Me_after_reclosing, sep), 10) +
             Format4(p.peak_Is_after_reclosing, sep) + "\n";
    }
    switch (s.finding) {
    // This case reads the first probe, the zero-length outage, to tell an overflow from a real
    // failure to recover. It therefore relies on the search having run at least that probe.
    case SelfStartFinding::FailsWithoutOutage:
        if (s.probes.front().overflow)
            r += "Уже расчет без перерыва переполняется: шаг слишком велик для этих данных.\n";
        else
            r += "Двигатель не восстанавливается даже без перерыва (длительность 0): "
                 "критической длительности нет.\n";
        break;
    case SelfStartFinding::RecoversAtMaximum:
        r += "Двигатель восстанавливается и при наибольшем пробуемом перерыве " +
             Typed(s.maxOutage, sep) + " рад: критическая длительность больше (--max-outage).\n";
        break;
    case SelfStartFinding::Bracketed:
        // In this case both bounds are present, and they are read without a check. The pair
        // brackets the critical length to within one calculation step h.
        r += "Критическая длительность перерыва: " + Format4(*s.critical_outage, sep) +
             " рад; при " + Format4(*s.first_failing_outage, sep) +
             " рад двигатель уже не восстанавливается (точность — шаг h = " + Format4(s.h, sep) +
             " рад).\n";
        break;
    }
    return r;
}

// The ok, overflow and input-failure counts are summed from the rows' statuses. Zero counts of
// failures are left out of the sentence.
std::string SweepReport(const SweepSummary &s, char sep) {
    std::string r = "Серия выполнена: расчетов " + Whole(s.rows) + ", потоков " +
                    std::to_string(s.threads) + ", время " + FormatFixed(s.seconds, 1, sep) +
                    " с; ok — " + Whole(s.ok);
    if (s.overflow > 0)
        r += ", переполнение — " + Whole(s.overflow);
    if (s.inputFailures > 0)
        r += ", ошибка исходных данных — " + Whole(s.inputFailures);
    r += ".\n";
    // A jobs value of 0 means every core, so the warning is added only when the user explicitly
    // asked for more threads than were used.
    if (s.jobs > s.threads)
        r += messages::cli::JobsAboveCores(s.jobs, s.threads) + "\n";
    // Rows sent to standard output are not named as a file.
    if (s.csvPath != "-")
        r += "Строки серии: " + s.csvPath + "\n";
    return r;
}
