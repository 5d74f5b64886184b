#include "shared/classic_fonts.h"

#include <QFontDatabase>
#include <QStringList>

QString ClassicFamily(const QString &designed) {
    if (QFontDatabase::hasFamily(designed))
        return designed;
    // In order of likeness: Arial's metrics first, then fonts that every Debian desktop has.
    for (const char *standIn : {"Liberation Sans", "Arimo", "DejaVu Sans"})
        if (QFontDatabase::hasFamily(standIn))
            return standIn;
    return QFont().family();
}

// The Narrow face is tried before the Condensed one, e.g. "Liberation Sans" → "Liberation Sans
// Narrow".
QString CondensedFamily(const QString &family) {
    const QString narrow = family + " Narrow";
    if (QFontDatabase::hasFamily(narrow))
        return narrow;
    const QString condensed = family + " Condensed";
    return QFontDatabase::hasFamily(condensed) ? condensed : family;
}

QFont ClassicFont(const QString &designed, double points, bool bold) {
    QFont font(ClassicFamily(designed));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}
