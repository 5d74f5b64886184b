/*
 * Finds the decimal separator for a locale name: POSIX names give '.', other names are resolved
 * through Qt, and the environment's LC_ALL, LC_NUMERIC or LANG picks the user's name.
 */
#include "decimal_separator.h"

#include <QLocale>
#include <QString>

#include <cstdlib>

namespace {

bool IsPosixName(std::string_view name) {
    return name == "C" || name == "POSIX" || name.substr(0, 2) == "C." ||
           name.substr(0, 6) == "POSIX.";
}

} // namespace

std::optional<char> DecimalSeparatorOf(std::string_view localeName) {
    // C and POSIX names, with or without an encoding suffix, give '.' without consulting Qt.
    if (IsPosixName(localeName))
        return '.';
    // Qt knows every locale's separator, installed on this system or not.
    const QLocale locale(QString::fromUtf8(localeName.data(), qsizetype(localeName.size())));
    // Qt falls back to the C language for a name it does not know, and that is reported here as no
    // locale.
    if (locale.language() == QLocale::C)
        return std::nullopt;
    const QString point = locale.decimalPoint();
    if (point.size() != 1 || point[0].unicode() >= 0x80)
        return '.';
    return static_cast<char>(point[0].unicode());
}

char UserDecimalSeparator() {
    for (const char *variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char *name = std::getenv(variable);
        // The first variable that is set and non-empty decides, even when it names no locale; the
        // later ones are not read.
        if (name && *name)
            return DecimalSeparatorOf(name).value_or('.');
    }
    return '.';
}
