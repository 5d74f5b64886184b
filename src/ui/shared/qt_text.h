// The program keeps its texts (captions, messages, field texts) in UTF-8; the windows show
// them as QString through this one conversion.
#pragma once

#include <QFile>
#include <QString>

#include <string>
#include <string_view>

inline QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A text box holds a line break as one paragraph break: the program's CR LF becomes one.
inline QString ForTextBox(std::string_view text) {
    QString display = Q(text);
    display.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return display;
}

// File names go to the system as the bytes Qt gives them; messages show them as typed.
inline std::string SystemPath(const QString &path) {
    return QFile::encodeName(path).toStdString();
}
