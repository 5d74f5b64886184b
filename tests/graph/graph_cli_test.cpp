#include "../support/poppler.h"
#include "../support/temp_folder.h"
#include "help/cli_messages.h"
#include "pixels.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

struct CliResult {
    int status = -1;
    std::string err;
};

// motorstart-cli as a script runs it: no display and no platform chosen for it.
CliResult RunCli(const QStringList &args) {
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without the runtime folder Qt would have its own word to say about it.
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
        env.remove(name);
    env.insert("LC_ALL", "C.UTF-8");
    cli.setProcessEnvironment(env);
    cli.start(MOTORSTART_CLI, args);
    cli.waitForFinished(120000);
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
            cli.readAllStandardError().toStdString()};
}

// The command line draws the window's graph with no display: PNG at the window's size, SVG and
// PDF as vectors, the curves chosen by --curves; and nothing of Qt's own on stderr.
TEST(CommandLineGraph, WritesThePicturesWithoutADisplay) {
    TempFolder folder;
    const QString base = QString::fromStdString(folder.path());
    const CliResult result =
        RunCli({"--quiet", "--dir=" + base, "--png=" + base + "/g.png", "--svg=" + base + "/g.svg",
                "--pdf=" + base + "/g.pdf", "--curves=voltage,current"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const QImage png(base + "/g.png");
    ASSERT_EQ(png.size(), QSize(777, 412));
    EXPECT_GT(CountPixels(png, png.rect(), Reddish), 150);
    EXPECT_GT(CountPixels(png, png.rect(), Greenish), 150);
    EXPECT_EQ(CountPixels(png, png.rect(), Bluish), 0);
    const std::string svg = ReadBytes(folder.file("g.svg"));
    EXPECT_NE(svg.find("viewBox=\"0 0 777 412\""), std::string::npos);
    EXPECT_NE(svg.find("T(c)"), std::string::npos);
    EXPECT_EQ(ReadBytes(folder.file("g.pdf")).substr(0, 5), "%PDF-");
}

// Without --curves all four are drawn, as the window's boxes start ticked.
TEST(CommandLineGraph, AllCurvesByDefault) {
    TempFolder folder;
    const QString base = QString::fromStdString(folder.path());
    ASSERT_EQ(RunCli({"--quiet", "--dir=" + base, "--png=" + base + "/g.png"}).status, 0);
    const QImage png(base + "/g.png");
    EXPECT_GT(CountPixels(png, png.rect(), Reddish), 150);
    EXPECT_GT(CountPixels(png, png.rect(), Bluish), 100);
    EXPECT_GT(CountPixels(png, png.rect(), Greenish), 150);
}

// A curve name the program does not know is a usage error naming it; a picture that cannot be
// written is reported with its path and the results file is still written.
TEST(CommandLineGraph, Failures) {
    TempFolder folder;
    const QString base = QString::fromStdString(folder.path());
    const CliResult bad = RunCli({"--dir=" + base, "--curves=voltage,volt"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find(messages::cli::BadCurve("volt")), std::string::npos) << bad.err;
    const CliResult unwritable =
        RunCli({"--quiet", "--dir=" + base, "--png=" + base + "/missing/g.png"});
    EXPECT_EQ(unwritable.status, 4);
    EXPECT_NE(unwritable.err.find("«" + folder.file("missing/g.png") + "»"), std::string::npos)
        << unwritable.err;
    EXPECT_FALSE(ReadBytes(folder.file("AD-REZ1.DAT")).empty());
}

} // namespace
