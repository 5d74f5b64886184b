#include "results_file.h"

#include "run_failure.h"

#include "../support/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The folder and the name are joined by exactly one '/', the name kept as typed.
TEST(ResultsFilePath, JoinsFolderAndName) {
    EXPECT_EQ(ResultsFilePath("/ab", "X.DAT"), "/ab/X.DAT");
    EXPECT_EQ(ResultsFilePath("/", "X.DAT"), "/X.DAT");
    EXPECT_EQ(ResultsFilePath("/home/u/", " a b.dat"), "/home/u/ a b.dat");
}

// Catches a run that computes for nothing: the file is created (or emptied) before the
// integration, and one that cannot be created is a failure naming the path.
TEST(StartResultsFile, CreatesOrEmptiesTheFileOrNamesThePath) {
    TempFolder folder;
    auto s = std::make_unique<CalculationState>();
    s->resultsFolder = folder.path();
    WriteBytes(folder.file("AD-REZ1.DAT"), "old results");
    StartResultsFile(*s);
    EXPECT_EQ(ReadBytes(folder.file("AD-REZ1.DAT")), "");

    s->resultsFolder = folder.file("missing-folder");
    try {
        StartResultsFile(*s);
        FAIL() << "no failure";
    } catch (const RunFailure &f) {
        EXPECT_EQ(f.kind(), FailureKind::ResultsFile);
        EXPECT_NE(std::string(f.what()).find(folder.file("missing-folder/AD-REZ1.DAT")),
                  std::string::npos)
            << f.what();
    }
}

} // namespace
