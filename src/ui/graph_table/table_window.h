// Form3, the table window "Таблица с данными": the run header and every N-th results row in one
// text box that the user can read, scroll, select and edit. A fixed tool window with only a
// close box, not in the task bar, shown modeless and without an owner.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <string_view>

// The text box of the table: no word wrap, both scroll bars, and at most TableTextLimit
// characters, a line break counting as two (CR LF) as the results writer counts them, whether
// the text is assigned or typed.
class TableTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TableTextBox(QWidget *parent = nullptr);

    // The text as the program holds it, lines ending CR LF.
    QString Text() const;
    void SetText(std::string_view utf8);
    // The characters held, counted as the limit counts them.
    std::size_t Length() const;

private:
    void KeepWithinLimit(int position, int added);
};

class Form3 : public QWidget {
    Q_OBJECT
public:
    Form3();

    TableTextBox *Text1;
};
