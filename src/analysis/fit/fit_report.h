// The catalogue fit's report (lines and tables, numbers with the user's separator) and the
// texts of its parameters as the main window's fields hold them.
#pragma once

#include "fit/catalogue_fit.h"
#include "fit/fit_texts.h"
#include "studies/analysis_reports.h"

#include <string>
#include <string_view>

// What the report says when no circuit of the kind holds the catalogue, the missed targets for
// %1: the command line's words name its options, a window's name its own controls.
struct NotHeldWords {
    std::string_view single = fit_texts::NotHeldSingle;
    std::string_view twoCages = fit_texts::NotHeldDouble;
};

AnalysisReport FitReport(const CatalogueFit &fit, const Catalogue &catalogue, char separator,
                         const NotHeldWords &notHeld = {});

// The catalogue values a fit within the tolerances gives further than FitHeldPct from the
// catalogue, by their report names, joined with commas.
std::string RelaxedTargets(const CatalogueFit &fit);

// The first catalogue value the fit's circuit gives outside its tolerance, with what the
// circuit gives and the tolerance: "Mп/Mн = 1,6 (по схеме 1,31; допуск от 1,36 до 2)"; empty
// when every value is within.
std::string CatalogueValueOutside(const CatalogueFit &fit, char separator);

// A number as a field's text: the standard text of its single-precision value (the fields are
// read in single precision), the user's separator.
std::string FieldText(double value, char separator);

// The inputs with the fitted circuit written into their fields: r, Xs, Rf, Xsf, Xm, the rotor
// kind and its second cage, Hj when the fit knows it, and kx and the loss split it used.
void WriteFitInto(const CatalogueFit &fit, char separator, InputState &input);
