#include "atomic_file.h"

#include "../support/file_size_limit.h"
#include "../support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const std::string &folder) {
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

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
              "Not a directory");

    const std::string big(100000, 'n');
    const std::string failure = WithFileSizeLimit(
        4096, [&] { return WriteFileAtomically(target, big).value_or("succeeded"); });
    EXPECT_EQ(failure, "File too large");

    fs::create_directory(folder.file("folder"));
    WriteBytes(folder.file("folder/kept"), "");
    EXPECT_TRUE(WriteFileAtomically(folder.file("folder"), "new").has_value());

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

} // namespace
