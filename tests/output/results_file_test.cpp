#include "results_file.h"

#include "run_failure.h"

#include "../support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folder and the name are joined by exactly one '/', the name kept as typed.
TEST(ResultsFilePath, JoinsFolderAndName) {
    EXPECT_EQ(ResultsFilePath("/ab", "X.DAT"), "/ab/X.DAT");
    EXPECT_EQ(ResultsFilePath("/", "X.DAT"), "/X.DAT");
    EXPECT_EQ(ResultsFilePath("/home/u/", " a b.dat"), "/home/u/ a b.dat");
}

// Catches a run that empties the previous results while it computes, or whose temporary sits
// where the rename cannot reach the file: the start leaves the file as it was and puts the
// temporary beside it (beside the file a link leads to), and dropping it leaves nothing.
TEST(StartResultsFile, KeepsThePreviousFileAndStartsATemporaryBesideIt) {
    TempFolder folder;
    auto s = std::make_unique<CalculationState>();
    s->resultsFolder = folder.path();
    WriteBytes(folder.file("AD-REZ1.DAT"), "old results");
    {
        const AtomicFile started = StartResultsFile(*s);
        EXPECT_EQ(ReadBytes(folder.file("AD-REZ1.DAT")), "old results");
        EXPECT_EQ(fs::path(started.temporary()).parent_path(), fs::path(folder.path()));
        EXPECT_EQ(Names(folder.path()).size(), 2u);
    }
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"AD-REZ1.DAT"});

    fs::create_directory(folder.file("real"));
    WriteBytes(folder.file("real/results.dat"), "old");
    fs::create_symlink("real/results.dat", folder.file("link.dat"));
    s->input.Text1[Text1ResultsFile] = "link.dat";
    const AtomicFile throughLink = StartResultsFile(*s);
    EXPECT_EQ(fs::path(throughLink.temporary()).parent_path(), fs::path(folder.file("real")));
}

// Catches a target that the run would compute for and then fail to replace, or replace with a
// file where a device, a FIFO or a folder was (a FIFO would also block the program for ever):
// each is refused at the start, naming the path and why, and stays as it was.
TEST(StartResultsFile, RefusesWhatItCannotReplaceBeforeAnythingIsComputed) {
    struct Case {
        const char *what;
        const char *name;
        const char *reason;
    };
    const std::vector<Case> cases = {
        {"missing folder", "missing/AD-REZ1.DAT", "нет такого файла или папки"},
        {"path through a file", "plain/AD-REZ1.DAT", "часть пути — не папка"},
        {"read-only file", "read-only.dat", "нет прав доступа"},
        {"folder", "folder", "это папка, а не файл"},
        {"FIFO", "fifo", "это именованный канал, а не обычный файл"},
        {"link to a device", "device-link", "это устройство, а не обычный файл"},
        {"link to a FIFO", "fifo-link", "это именованный канал, а не обычный файл"},
    };
    TempFolder folder;
    WriteBytes(folder.file("plain"), "plain");
    WriteBytes(folder.file("read-only.dat"), "kept");
    chmod(folder.file("read-only.dat").c_str(), 0444); // refused even where root could write
    fs::create_directory(folder.file("folder"));
    ASSERT_EQ(mkfifo(folder.file("fifo").c_str(), 0644), 0);
    fs::create_symlink("/dev/null", folder.file("device-link"));
    fs::create_symlink("fifo", folder.file("fifo-link"));
    const std::vector<std::string> before = Names(folder.path());
    auto s = std::make_unique<CalculationState>();
    s->resultsFolder = folder.path();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        s->input.Text1[Text1ResultsFile] = c.name;
        try {
            StartResultsFile(*s);
            ADD_FAILURE() << "no failure";
        } catch (const RunFailure &f) {
            EXPECT_EQ(f.kind(), FailureKind::ResultsFile);
            EXPECT_EQ(std::string(f.what()), "Не удается создать файл результатов «" +
                                                 folder.file(c.name) + "»: " + c.reason);
        }
    }
    // A NUL in the name (a window field can hold one): not "AD" written while the message
    // names the whole text, but a refusal that shows the NUL.
    s->input.Text1[Text1ResultsFile] = std::string("AD\0EVIL.DAT", 11);
    try {
        StartResultsFile(*s);
        ADD_FAILURE() << "no failure";
    } catch (const RunFailure &f) {
        EXPECT_EQ(std::string(f.what()), "Не удается создать файл результатов «" +
                                             folder.file("AD\\x00EVIL.DAT") +
                                             "»: в имени файла есть нулевой символ (\\x00)");
    }
    EXPECT_EQ(Names(folder.path()), before);
    EXPECT_EQ(ReadBytes(folder.file("read-only.dat")), "kept");
    EXPECT_TRUE(fs::is_fifo(folder.file("fifo")));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

} // namespace
