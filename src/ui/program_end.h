// Ending the program: ВЫХОД, closing the main window and an overflow in the motor equations all
// end it at once, even when they are dispatched at an event point in the middle of a run or a
// print. QCoreApplication::quit() would only leave the event loop once the run had returned,
// and the run would go on writing its file and showing its windows first. So the end flushes
// and closes the C streams and leaves the process without running any further handler,
// destructor or atexit function (std::_Exit); the windows go with the process. Nothing is left
// half-written by that: the results file holds data only inside stages that dispatch no events,
// and the kernel closes whatever descriptor is still open.
#pragma once

#include <functional>

using ProgramEnd = std::function<void()>;

// The real end described above, with exit status 0.
[[noreturn]] void EndProgramNow();
