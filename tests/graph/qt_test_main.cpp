// The graph's Qt tests run headless: offscreen unless a platform is named, one QApplication
// for all of them.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char *argv[]) {
    // Before QApplication, and also for the listing step of gtest_discover_tests.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
