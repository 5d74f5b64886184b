// Qt's own texts in Russian.
#include "qt_translations.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Catches Qt's standard texts left in English beside the program's Russian ones.
TEST(QtTranslations, StandardButtonsSpeakRussian) {
    QTranslator *translator = InstallQtTranslations(*QCoreApplication::instance());
    ASSERT_NE(translator, nullptr) << "qtbase_ru.qm (qt6-translations-l10n) is not installed";
    QDialogButtonBox box(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
    EXPECT_EQ(box.button(QDialogButtonBox::Save)->text(), QStringLiteral("Сохранить"));
    QMessageBox message(QMessageBox::Critical, "", "", QMessageBox::Ok | QMessageBox::Close);
    EXPECT_EQ(message.button(QMessageBox::Close)->text(), QStringLiteral("Закрыть"));
    // The context menu of a text field.
    QLineEdit field("текст");
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList entries;
    for (const QAction *action : menu->actions())
        entries << action->text();
    EXPECT_TRUE(entries.join('|').contains(QStringLiteral("Копировать")))
        << entries.join('|').toStdString();
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

} // namespace
