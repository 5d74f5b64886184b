/*
 * A plain text box with no wrap and both scroll bars keeps its text within TableTextLimit, a line
 * break counting as two characters, by trimming whatever a change inserts past the limit. Text
 * hands the content back with CR LF line ends. Form3 is a fixed-size tool window laid out in
 * twips, with that box as its only child.
 */
#include "graph_table/table_window.h"

#include "inputs/window_captions.h"
#include "results_writer.h"
#include "shared/classic_fonts.h"
#include "shared/qt_text.h"
#include "shared/twips.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {
constexpr int ClientLeft = 1515, ClientTop = 5460, ClientWidth = 4365, ClientHeight = 2025;
constexpr int TextWidth = 4335, TextHeight = 1935;

} // namespace

TableTextBox::TableTextBox(QWidget *parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // contentsChange fires for setPlainText as well as for typing and pasting, so one handler
    // enforces the limit for both.
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { KeepWithinLimit(position, added); });
}

QString TableTextBox::Text() const {
    QString text = toPlainText();
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

void TableTextBox::SetText(std::string_view utf8) {
    setPlainText(ForTextBox(utf8));
}

std::size_t TableTextBox::Length() const {
    const QString text = toPlainText();
    // Each '\n' adds one, so it counts as CR LF: "a\nb" has size 3 and length 4.
    return static_cast<std::size_t>(text.size() + text.count(QLatin1Char('\n')));
}

// Whatever goes beyond the limit is dropped from the end of what was just added, as a text box
// with a maximum length takes only the part of a paste that fits.
void TableTextBox::KeepWithinLimit(int position, int added) {
    std::size_t length = Length();
    // A pure deletion (added 0) or a text still within the limit needs no trimming.
    if (length <= TableTextLimit || added <= 0)
        return;
    QTextCursor cursor(document());
    int end = position + added;
    int start = end;
    // This walks back from the end of the insertion, taking 2 off for a paragraph separator and 1
    // otherwise, and never goes before position. With a limit of 10, a length of 12 and "xyz" just
    // added, dropping 'z' leaves 11 and dropping 'y' leaves 10, so "yz" is removed.
    while (length > TableTextLimit && start > position) {
        --start;
        length -= document()->characterAt(start) == QChar::ParagraphSeparator ? 2 : 1;
    }
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

Form3::Form3()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName("Form3");
    setWindowTitle(Q(captions::Form3));
    const TwipScale twips(this);
    setGeometry(twips.Rect(ClientLeft, ClientTop, ClientWidth, ClientHeight));
    // The fixed size keeps the user from resizing the window.
    setFixedSize(twips.Size(ClientWidth, ClientHeight));
    setFont(ClassicFont(DesignFont, 8.25));

    Text1 = new TableTextBox(this);
    Text1->setObjectName("Text1");
    PlaceInTwips(Text1, 0, 0, TextWidth, TextHeight);
}
