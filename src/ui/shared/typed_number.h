// Numbers the analyses' dialogs read: typed as in the main window's fields, with the user's
// separator, or with a '.' as the command line takes them.
#pragma once

#include <QString>

#include <optional>

// The number the text holds, blanks around it aside; none for any other text.
std::optional<double> TypedNumber(const QString &text);
