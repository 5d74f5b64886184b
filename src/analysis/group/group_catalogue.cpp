/*
 * Turns a group file's catalogue rows into fitted circuit parameters and writes them back into the
 * rows. FitCatalogueRows runs the fits in parallel, one slot per motor row. It catches each row's
 * RunFailure into that row's slot, so one failing row does not stop the others. TakeCatalogueFits
 * then goes through the rows in order and throws on the first row whose fit failed or did not
 * hold. Otherwise it writes the fit into the row's inputs.
 */
#include "group/group_catalogue.h"

#include "fit/fit_report.h"
#include "group/group_texts.h"
#include "input_fields.h"
#include "numbers/fill_in.h"
#include "parameter_file.h"
#include "run/messages.h"
#include "run_failure.h"

#include <tbb/parallel_for.h>

#include <algorithm>

namespace gt = group_texts;

namespace {

bool Names(const GroupFileMotor &row, std::string_view key) {
    return std::find(row.overrides.begin(), row.overrides.end(), key) != row.overrides.end();
}

} // namespace

InputState CatalogueRowInputs(const GroupFileMotor &row, const GroupFileBus &bus) {
    InputState in = row.motor.input;
    // Un and f that the row does not name among its overrides are taken from the bus's run, so the
    // fit and the written row share the bus's voltage and frequency.
    for (std::string_view key : {"Un", "f"})
        if (!Names(row, key)) {
            const InputField &field = *FindInputField(key);
            field.Text(in) = field.Text(bus.run);
        }
    return in;
}

std::vector<GroupRowFit> FitCatalogueRows(const GroupFile &file) {
    std::vector<GroupRowFit> fits(file.motors.size());
    // Each index writes only its own slot of the presized vector, so the parallel bodies share
    // nothing they write.
    tbb::parallel_for(std::size_t(0), file.motors.size(), [&](std::size_t i) {
        const GroupFileMotor &row = file.motors[i];
        if (!row.catalogue)
            return;
        try {
            const InputState in = CatalogueRowInputs(row, file.bus);
            fits[i].catalogue = ReadFitCatalogue(in);
            fits[i].fit = FitCatalogue(*fits[i].catalogue, ReadFitSettings(in, FitRotor::Auto));
        } catch (const RunFailure &failure) {
            fits[i].fault = failure.what();
        }
    });
    return fits;
}

void TakeCatalogueFits(GroupFile &file, const std::vector<GroupRowFit> &fits) {
    for (std::size_t i = 0; i < file.motors.size() && i < fits.size(); ++i) {
        GroupFileMotor &row = file.motors[i];
        if (!row.catalogue)
            continue;
        const GroupRowFit &answer = fits[i];
        const std::string name = messages::Echo(row.name), path = messages::EchoPath(file.path);
        if (!answer.fit)
            throw RunFailure(FailureKind::Input,
                             FillIn(gt::InGroup, {name, path, answer.fault}));
        // A fit that ran but did not hold is refused, naming the catalogue values left outside
        // when there are any.
        if (!answer.fit->held) {
            const std::string outside =
                CatalogueValueOutside(*answer.fit, ParameterFileSeparator);
            throw RunFailure(FailureKind::Input,
                             outside.empty()
                                 ? FillIn(gt::CatalogueRowNoValue, {name, path})
                                 : FillIn(gt::CatalogueRowNotHeld, {name, path, outside}));
        }
        InputState in = CatalogueRowInputs(row, file.bus);
        WriteFitInto(*answer.fit, ParameterFileSeparator, in);
        row.motor.input = in;
    }
}
