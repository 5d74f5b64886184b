// The decimal separator the numbers of a run are written with, taken from a locale's name. Both
// front ends take the user's separator from here, so the window and the command line write the
// same numbers in the same environment.
#pragma once

#include <optional>
#include <string_view>

// The separator of the named locale ("ru_RU", "de_DE.UTF-8", "C"); nothing when the name is
// no locale. A separator outside ASCII falls back to '.', as the results are single bytes.
std::optional<char> DecimalSeparatorOf(std::string_view localeName);

// The user's separator: the locale named by LC_ALL, else LC_NUMERIC, else LANG; '.' when none
// is set or the name is no locale.
char UserDecimalSeparator();
