/*
 * Builds the results file's path from the state's folder and typed name, and opens its temporary
 * before the run. A failure to open becomes a RunFailure that stops the run before anything is
 * computed.
 */
#include "results_file.h"

#include "run/messages.h"
#include "run_failure.h"

std::string ResultsFilePath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (path.empty() || path.back() != '/')
        path += '/';
    path += name;
    return path;
}

std::string ResultsFilePath(const CalculationState &s) {
    return ResultsFilePath(s.resultsFolder, s.input.Text1[Text1ResultsFile]);
}

AtomicFile StartResultsFile(const CalculationState &s) {
    const std::string path = ResultsFilePath(s);
    AtomicFile file;
    if (const auto reason = file.Open(path))
        throw RunFailure(FailureKind::ResultsFile,
                         messages::ResultsFileCannotBeCreated(path, *reason));
    return file;
}
