// Ending the program: ВЫХОД and closing the main window end it at once, even when they are
// dispatched at an event point in the middle of a run or a print. QCoreApplication::quit()
// would only leave the event loop once the run had returned, and the run would go on writing
// its file and showing its windows first. So the end flushes and closes the C streams and
// leaves the process without running any further handler, destructor or atexit function
// (std::_Exit); the windows go with the process. Nothing is left half-written by that: the
// results file is written into a temporary that only a completed write renames over it, and
// Form1 removes a run's temporary before it ends the program.
#pragma once

#include <functional>

using ProgramEnd = std::function<void()>;

// The real end described above, with exit status 0.
[[noreturn]] void EndProgramNow();
