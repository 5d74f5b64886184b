// A group's catalogue rows turned into motors: each row's catalogue line fitted by the
// catalogue fit, all rows at once on oneTBB's threads, and the circuit written into the row
// exactly as `fit --save-params` writes it into a parameter file, so a catalogue row runs as the
// group naming that file.
#pragma once

#include "fit/catalogue_fit.h"
#include "group_file.h"

#include <optional>
#include <string>
#include <vector>

// A row's fit: its catalogue and the fit, or the fault (naming the field) that kept it from one.
// Empty for a row that is no catalogue row.
struct GroupRowFit {
    std::optional<Catalogue> catalogue;
    std::optional<CatalogueFit> fit;
    std::string fault;
};

// The inputs of a catalogue row for its fit: the row's, with the bus's Uн and f where the row
// names none (a section's motors are on its bus's voltage and frequency).
InputState CatalogueRowInputs(const GroupFileMotor &row, const GroupFileBus &bus);

// Every catalogue row of the file fitted, in parallel; the answers in the rows' order.
std::vector<GroupRowFit> FitCatalogueRows(const GroupFile &file);

// The fits' circuits written into their rows' inputs (with the bus's Uн and f), ready to run.
// Throws RunFailure (Input) naming the row and the catalogue value outside its tolerance when a
// fit does not hold its catalogue, or the row and its fault when a row cannot be fitted.
void TakeCatalogueFits(GroupFile &file, const std::vector<GroupRowFit> &fits);
