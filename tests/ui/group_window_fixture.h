// The motor group window opened from a main window in a temporary folder, with its message
// boxes recorded and its file dialogs scripted: the fixture of the group window's tests.
#pragma once

#include "form1_fixture.h"
#include "scripted_dialogs.h"

#include "../support/cli_runner.h"
#include "analyses/analysis_windows.h"
#include "group/group_window.h"
#include "main_window/main_window.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <vector>

class GroupWindowFixture : public ::testing::Test {
protected:
    GroupWindowFixture() : window({folder.path()}) {
        window.Form().SetMessageBoxes(std::make_unique<RecordingBoxes>(boxes));
        window.Form().State().decimalSeparator = ',';
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        window.SetMenuDialogs(std::move(scripted));
    }

    GroupWindow &Group() {
        window.GroupAction()->trigger();
        return *window.Analyses().GroupShown();
    }

    TempFolder folder;
    MainWindow window;
    std::vector<RecordedBox> boxes;
    ScriptedDialogs *dialogs = nullptr;
};

// A JSON number, or NaN for its null.
inline double JsonNumber(const nlohmann::json &j) {
    return j.is_null() ? NAN : j.get<double>();
}
