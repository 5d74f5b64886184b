/*
 * Loads and installs Qt's Russian standard texts, keeping the translator only when both steps
 * succeed.
 */
#include "shared/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QTranslator *InstallQtTranslations(QCoreApplication &app) {
    auto *translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ru"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        // Either failure frees it here rather than leaving it attached to the application as a
        // child.
        delete translator;
        return nullptr;
    }
    return translator;
}
