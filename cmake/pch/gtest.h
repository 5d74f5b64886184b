// The tests' framework with the standard library.
#pragma GCC system_header
#include "std.h"
#include <gtest/gtest.h>
