// Qt's own texts in Russian: the buttons of message boxes and button boxes, the file dialogs,
// the context menu of a text box. The program's own texts are Russian, so the standard ones
// must be too, whatever the user's locale says.
#pragma once

class QCoreApplication;
class QTranslator;

// Loads qtbase_ru.qm from the translations folder Qt reports and installs it on the
// application, which owns it. Returns the installed translator, or null when the file is
// missing (the standard texts then stay English).
QTranslator *InstallQtTranslations(QCoreApplication &app);
