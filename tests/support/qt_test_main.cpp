// The Qt tests run headless: offscreen unless a platform is named, one QApplication for all of
// them.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char *argv[]) {
    // Before QApplication, and also for the listing step of gtest_discover_tests.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Death tests fork this process: "threadsafe" re-runs the test alone in a fresh process,
    // so the child never inherits a half-used application.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}
