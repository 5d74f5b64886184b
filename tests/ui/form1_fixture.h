// A main window for one test: results into a temporary folder, message boxes recorded instead
// of shown, and the end of the program recorded instead of performed.
#pragma once

#include "form1_controls_access.h"
#include "main_window/form1.h"
#include "shared/message_boxes.h"

#include "../support/temp_folder.h"
#include "shared/qt_text.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

struct RecordedBox {
    QString title;
    QString text;
};

class RecordingBoxes : public MessageBoxes {
public:
    explicit RecordingBoxes(std::vector<RecordedBox> &boxes) : boxes_(boxes) {}
    void Critical(QWidget *, const QString &title, const QString &text) override {
        boxes_.push_back({title, text});
    }

private:
    std::vector<RecordedBox> &boxes_;
};

class Form1Test : public ::testing::Test {
protected:
    Form1Test() : form(folder.path()) {
        form.SetMessageBoxes(std::make_unique<RecordingBoxes>(boxes));
        form.SetProgramEnd([this] { ++endRequests; });
    }

    std::string ResultsFile() const { return folder.file("AD-REZ1.DAT"); }

    TempFolder folder;
    Form1 form;
    std::vector<RecordedBox> boxes;
    int endRequests = 0;
};
