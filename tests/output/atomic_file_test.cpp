#include "atomic_file.h"

#include "../support/file_size_limit.h"
#include "../support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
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

// Catches a name with a NUL inside written to what precedes the NUL ("AD" for AD\0EVIL.DAT)
// while the message names the whole text: refused, and nothing is created.
TEST(AtomicFile, ANameWithANulIsRefused) {
    TempFolder folder;
    const std::string target = folder.file(std::string("AD\0EVIL.DAT", 11));
    EXPECT_EQ(WriteFileAtomically(target, "new"), "в имени файла есть нулевой символ (\\x00)");
    EXPECT_EQ(RefusalToReplace(target), "в имени файла есть нулевой символ (\\x00)");
    EXPECT_EQ(OwnStreamOf(target), std::nullopt);
    EXPECT_TRUE(Names(folder.path()).empty());
}

// An open descriptor onto a file of the test, appending as a shell's `>>` does.
class AppendedFile {
public:
    AppendedFile(const std::string &path, const std::string &before) {
        WriteBytes(path, before);
        descriptor_ = open(path.c_str(), O_WRONLY | O_APPEND);
    }
    ~AppendedFile() { close(descriptor_); }
    int descriptor() const { return descriptor_; }
    std::string Entry(const std::string &folder) const {
        return folder + "/" + std::to_string(descriptor_);
    }

private:
    int descriptor_ = -1;
};

// Catches a name that leads to the process's own stream taken for a file: followed to what
// the stream points to and renamed over it (the lines a shell appended before are lost), or
// refused as a device. Every way to that stream is it; the bytes go where the stream stands,
// after what was there, and no temporary is made.
TEST(AtomicFile, TheProcessesOwnStreamIsWrittenInPlace) {
    TempFolder folder;
    const std::string log = folder.file("log.txt");
    AppendedFile stream(log, "old line\n");
    const int n = stream.descriptor();
    fs::create_symlink("/dev/fd/" + std::to_string(n), folder.file("link-to-stream"));
    const std::string own = "/proc/" + std::to_string(getpid());
    struct Case {
        std::string target;
        std::optional<int> descriptor;
    };
    const Case cases[] = {
        {"/dev/stdout", 1},
        {"/dev/stderr", 2},
        {stream.Entry("/dev/fd"), n},
        {stream.Entry("/proc/self/fd"), n},
        {stream.Entry(own + "/fd"), n},
        {stream.Entry("/proc/thread-self/fd"), n},
        {folder.file("link-to-stream"), n},
        {log, std::nullopt},
        {folder.file("absent"), std::nullopt},
        {"/proc/1/fd/" + std::to_string(n), std::nullopt}, // another process's
    };
    std::string expected = "old line\n";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(OwnStreamOf(c.target), c.descriptor);
        if (c.descriptor != n)
            continue;
        EXPECT_EQ(RefusalToReplace(c.target), std::nullopt);
        EXPECT_EQ(WriteFileAtomically(c.target, c.target + "\n"), std::nullopt);
        expected += c.target + "\n";
    }
    EXPECT_EQ(ReadBytes(log), expected);
    EXPECT_EQ(Names(folder.path()), (std::vector<std::string>{"link-to-stream", "log.txt"}));

    // A stream that cannot be written is said so, and a failed write of one is no success.
    const int readOnly = open(log.c_str(), O_RDONLY);
    EXPECT_EQ(WriteFileAtomically("/dev/fd/" + std::to_string(readOnly), "x"),
              "поток закрыт или не открыт для записи");
    close(readOnly);
    const int full = open("/dev/full", O_WRONLY);
    EXPECT_EQ(WriteFileAtomically("/dev/fd/" + std::to_string(full), "x"), "на диске нет места");
    close(full);
    EXPECT_EQ(ReadBytes(log), expected);
}

// Catches a temporary that a watcher (the command line's second stop signal) is never told
// of, or told of after it is gone: its path while it exists, then "" once renamed or removed.
TEST(AtomicFile, AWatchIsToldOfTheTemporaryWhileItExists) {
    TempFolder folder;
    for (const bool committed : {true, false}) {
        SCOPED_TRACE(committed);
        std::vector<std::string> told;
        AtomicFile file;
        file.WatchTemporary([&](const std::string &temporary) { told.push_back(temporary); });
        ASSERT_EQ(file.Open(folder.file("inputs.toml")), std::nullopt);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_TRUE(fs::exists(told[0]));
        if (committed)
            EXPECT_EQ(file.Commit(), std::nullopt);
        else
            file.Discard();
        EXPECT_EQ(told, (std::vector<std::string>{told[0], ""}));
        EXPECT_FALSE(fs::exists(told[0]));
    }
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
