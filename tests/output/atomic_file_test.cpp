#include "atomic_file.h"

#include "../support/file_size_limit.h"
#include "../support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

unsigned Mode(const std::string &path) {
    struct stat s;
    stat(path.c_str(), &s);
    return s.st_mode & 07777;
}

// Catches a save that leaves a temporary behind, loses an existing file's permissions, or
// creates a new file only its owner may read.
TEST(AtomicFile, ReplacesOrCreatesTheTargetAndLeavesNothingBehind) {
    TempFolder folder;
    const std::string target = folder.file("inputs.toml");
    WriteBytes(target, "old");
    chmod(target.c_str(), 0640);
    EXPECT_EQ(WriteFileAtomically(target, "new bytes"), std::nullopt);
    EXPECT_EQ(ReadBytes(target), "new bytes");
    EXPECT_EQ(Mode(target), 0640u);

    const mode_t previous = umask(022);
    EXPECT_EQ(WriteFileAtomically(folder.file("fresh"), ""), std::nullopt);
    umask(previous);
    EXPECT_EQ(Mode(folder.file("fresh")), 0644u);
    EXPECT_EQ(Names(folder.path()), (std::vector<std::string>{"fresh", "inputs.toml"}));
}

// Catches a save through a symbolic link that replaces the link with a file, or puts its
// temporary where the rename cannot reach the file the link leads to.
TEST(AtomicFile, ASymbolicLinkKeepsLeadingToTheSavedFile) {
    TempFolder folder;
    fs::create_directory(folder.file("real"));
    fs::create_directory(folder.file("links"));
    WriteBytes(folder.file("real/inputs.toml"), "old");
    fs::create_symlink("../real/inputs.toml", folder.file("links/first"));
    fs::create_symlink("first", folder.file("links/second"));

    AtomicFile file;
    ASSERT_EQ(file.Open(folder.file("links/second")), std::nullopt);
    EXPECT_EQ(fs::canonical(file.destination()), fs::canonical(folder.file("real/inputs.toml")));
    EXPECT_EQ(Names(folder.file("real")).size(), 2u); // the temporary sits beside the file
    ASSERT_EQ(file.Write("new"), std::nullopt);
    ASSERT_EQ(file.Commit(), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(folder.file("links/second")));
    EXPECT_EQ(ReadBytes(folder.file("links/second")), "new");
    EXPECT_EQ(Names(folder.file("real")), std::vector<std::string>{"inputs.toml"});
}

// Catches a failure at any stage that damages the previous file, leaves a temporary, or is
// reported as success: no folder to write in, a write that fails half-way (files limited in
// size, which stops root too), a target that is a folder, and a save abandoned uncommitted.
TEST(AtomicFile, AFailedSaveLeavesThePreviousFileIntact) {
    TempFolder folder;
    const std::string target = folder.file("inputs.toml");
    WriteBytes(target, "previous");
    WriteBytes(folder.file("not-a-folder"), "x");

    EXPECT_EQ(WriteFileAtomically(folder.file("not-a-folder/inputs.toml"), "new"),
              "часть пути — не папка");

    const std::string big(100000, 'n');
    const std::string failure = WithFileSizeLimit(
        4096, [&] { return WriteFileAtomically(target, big).value_or("succeeded"); });
    EXPECT_EQ(failure, std::strerror(EFBIG));

    fs::create_directory(folder.file("folder"));
    WriteBytes(folder.file("folder/kept"), "");
    EXPECT_EQ(WriteFileAtomically(folder.file("folder"), "new"), "это папка, а не файл");

    {
        AtomicFile abandoned;
        ASSERT_EQ(abandoned.Open(target), std::nullopt);
        ASSERT_EQ(abandoned.Write("half"), std::nullopt);
    }
    EXPECT_EQ(ReadBytes(target), "previous");
    EXPECT_EQ(Names(folder.path()),
              (std::vector<std::string>{"folder", "inputs.toml", "not-a-folder"}));
    EXPECT_EQ(Names(folder.file("folder")), std::vector<std::string>{"kept"});
}

// Catches a save that puts a file where something else was, writes into a device or blocks on
// a FIFO, or overrides a read-only file: each existing target that is no regular file, or is
// read-only (even for root, who could write it), is refused before anything is written; a link
// to a regular file is followed, and a name that is not UTF-8 is kept byte for byte.
TEST(AtomicFile, ReplacesOnlyRegularFilesItMayWrite) {
    struct Case {
        const char *what;
        const char *name;
        std::optional<std::string> refusal;
    };
    const Case cases[] = {
        {"FIFO", "fifo", "это именованный канал, а не обычный файл"},
        {"link to a device", "full-link", "это устройство, а не обычный файл"},
        {"socket", "socket", "это сокет, а не обычный файл"},
        {"link to a folder", "folder-link", "это папка, а не файл"},
        {"read-only file", "read-only", "нет прав доступа"},
        {"link to a regular file", "file-link", std::nullopt},
        {"dangling link", "dangling-link", std::nullopt},
        {"name with a byte that is no UTF-8", "graph\xFF.png", std::nullopt},
    };
    TempFolder folder;
    ASSERT_EQ(mkfifo(folder.file("fifo").c_str(), 0644), 0);
    fs::create_symlink("/dev/full", folder.file("full-link"));
    const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = folder.file("socket");
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    fs::create_directory(folder.file("folder"));
    fs::create_symlink("folder", folder.file("folder-link"));
    WriteBytes(folder.file("read-only"), "kept");
    chmod(folder.file("read-only").c_str(), 0444);
    WriteBytes(folder.file("file"), "old");
    fs::create_symlink("file", folder.file("file-link"));
    fs::create_symlink("new-file", folder.file("dangling-link"));

    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WriteFileAtomically(folder.file(c.name), "new"), c.refusal);
    }
    close(listening);
    EXPECT_TRUE(fs::is_fifo(folder.file("fifo")));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_EQ(ReadBytes(folder.file("read-only")), "kept");
    EXPECT_TRUE(fs::is_symlink(folder.file("file-link")));
    EXPECT_EQ(ReadBytes(folder.file("file")), "new");
    EXPECT_EQ(ReadBytes(folder.file("new-file")), "new");
    EXPECT_EQ(ReadBytes(folder.file("graph\xFF.png")), "new");
}

// Catches a temporary whose name would be too long where the target's is not.
TEST(AtomicFile, ALongNameStillGetsATemporary) {
    TempFolder folder;
    const std::string name(255, 'n');
    EXPECT_EQ(WriteFileAtomically(folder.file(name), "new"), std::nullopt);
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{name});
    EXPECT_EQ(WriteFileAtomically(folder.file(name + "n"), "new"), "слишком длинное имя");
}

} // namespace
