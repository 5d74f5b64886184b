/*
 * Flushes every open C output stream, then ends the process at once with status 0.
 */
#include "shared/program_end.h"

#include <cstdio>
#include <cstdlib>

void EndProgramNow() {
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}
