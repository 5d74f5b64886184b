#include "results_file.h"

#include "messages.h"
#include "run_failure.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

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

void StartResultsFile(const CalculationState &s) {
    const std::string path = ResultsFilePath(s);
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw RunFailure(
            FailureKind::ResultsFile,
            messages::ResultsFileCannotBeCreated(path, std::generic_category().message(errno)));
    std::fclose(file);
}
