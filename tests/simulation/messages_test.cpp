#include "run/messages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// Catches a system reason shown in English (or not at all) where the program has its own
// words, or a rare one lost: the common cases in Russian, the C library's text otherwise.
TEST(Messages, SystemReasonsInRussianWithTheLibrarysTextBehind) {
    struct Case {
        int error;
        const char *reason;
    };
    const Case cases[] = {
        {ENOENT, "нет такого файла или папки"},
        {EACCES, "нет прав доступа"},
        {EPERM, "нет прав доступа"},
        {ENOSPC, "на диске нет места"},
        {EROFS, "файловая система доступна только для чтения"},
        {ENAMETOOLONG, "слишком длинное имя"},
        {EISDIR, "это папка, а не файл"},
        {ENOTDIR, "часть пути — не папка"},
        {ELOOP, "символические ссылки замкнуты в петлю (или их слишком много подряд)"},
        {EBADF, "поток закрыт или не открыт для записи"},
        {EFBIG, std::strerror(EFBIG)},
        {EIO, std::strerror(EIO)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(messages::SystemReason(c.error), c.reason);
    }
}

// Catches an echo that floods the screen with a long input, cuts a character in half, or cuts
// what fits: 60 characters are kept, then "…"; a path keeps its start and its file's name.
TEST(Messages, EchoesAreCutToSixtyCharacters) {
    struct Case {
        const char *what;
        std::string typed;
        std::string echoed;
    };
    const std::string cyrillic60 = [] {
        std::string s;
        for (int i = 0; i < 60; ++i)
            s += "ж";
        return s;
    }();
    const Case cases[] = {
        {"short", "0,0З5", "0,0З5"},
        {"exactly 60", std::string(60, 'a'), std::string(60, 'a')},
        {"61 letters", std::string(61, 'a'), std::string(60, 'a') + "…"},
        {"131 KB", std::string(131 * 1024, '9'), std::string(60, '9') + "…"},
        {"two-byte letters", cyrillic60 + "жж", cyrillic60 + "…"},
        {"bytes that are no UTF-8 count one each", std::string(70, '\xFF'),
         std::string(60, '\xFF') + "…"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(messages::Echo(c.typed), c.echoed);
    }
    EXPECT_EQ(messages::EchoPath("/tmp/AD-REZ1.DAT"), "/tmp/AD-REZ1.DAT");
    const std::string deep = "/home/ivan/" + std::string(100, 'd') + "/результаты/AD-REZ1.DAT";
    const std::string cut = messages::EchoPath(deep);
    EXPECT_EQ(cut, "/home/ivan/ddddddddd…" + std::string(17, 'd') + "/результаты/AD-REZ1.DAT");

    // The messages echo through these: a field's text and a path alike.
    const std::string field = messages::FieldNotNumber("r", std::string(100, 'x'));
    EXPECT_NE(field.find("«" + std::string(60, 'x') + "…»"), std::string::npos) << field;
    EXPECT_NE(messages::ResultsFileCannotBeCreated(deep, "r").find(cut), std::string::npos);
}

// Catches a typed text that reaches the terminal raw in a message: an escape sequence from a
// parameter file moves the cursor or clears the screen, and a NUL ends the message where a C
// string ends. Every control character is shown escaped, counted as the one it is.
TEST(Messages, ControlCharactersAreShownEscaped) {
    struct Case {
        const char *what;
        std::string typed;
        std::string echoed;
    };
    const Case cases[] = {
        {"escape sequence", "\x1b[2J\x1b[31mRED", "\\x1B[2J\\x1B[31mRED"},
        {"NUL inside", std::string("AD\0EVIL", 7), "AD\\x00EVIL"},
        {"line breaks and tabs", "a\r\nb\tc", "a\\r\\nb\\tc"},
        {"DEL and a C1 control", "x\x7f\xc2\x9b", "x\\x7F\\u009B"},
        {"Cyrillic and bytes that are no UTF-8 stay", "жЖ\xff", "жЖ\xff"},
        {"cut after 60 characters, then escaped", std::string(59, 'a') + "\x1b\x1b",
         std::string(59, 'a') + "\\x1B…"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(messages::Echo(c.typed), c.echoed);
        if (c.typed.size() <= messages::EchoLimit) { // a longer path is cut elsewhere
            EXPECT_EQ(messages::EchoPath(c.typed), c.echoed);
        }
    }
    const std::string field = messages::FieldNotNumber("r", std::string("1\0x", 3));
    EXPECT_NE(field.find("«1\\x00x» не является числом."), std::string::npos) << field;
}

} // namespace
