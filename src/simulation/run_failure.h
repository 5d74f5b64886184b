// The one way the calculation reports that it cannot go on. The core never shows anything:
// the windows turn a failure into a message box, the command line into an exit status.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

enum class FailureKind {
    NameplateEmpty, // a nameplate field is the empty text
    Input,          // a field does not convert, or its value makes the arithmetic fail
    MotorEquations, // overflow while integrating: the step is too large
    ResultsFile,    // the results file cannot be created or written
};

class RunFailure : public std::runtime_error {
public:
    // keys: the fields the message names, by their keys (input_fields.h), the one at fault
    // first; none for a failure of no field.
    RunFailure(FailureKind kind, const std::string &message, std::vector<std::string> keys = {})
        : std::runtime_error(message), kind_(kind), keys_(std::move(keys)) {}
    FailureKind kind() const { return kind_; }
    const std::vector<std::string> &keys() const { return keys_; }

private:
    FailureKind kind_;
    std::vector<std::string> keys_;
};
