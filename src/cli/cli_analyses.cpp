#include "cli_analyses.h"

#include "cli_run.h"

#include <ostream>

int RunAnalysis(const CliSettings &settings, std::ostream &, std::ostream &err) {
    err << "Подкоманда «" << CommandWord(settings.command) << "» еще не готова.\n";
    return ExitUsage;
}
