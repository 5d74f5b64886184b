// Arithmetic on the user's numbers whose failure is told in the user's terms: what was
// computed and from which fields, with their texts and keys. The parameter set's coefficients
// and the closed-form characteristic use it alike.
#pragma once

#include "input_state.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The fields an operation took, as its failure names them ("Xs = «0,071», Xm = «2»") and by
// their keys.
struct Operands {
    std::string text;
    std::vector<std::string> keys;

    Operands operator+(const Operands &more) const;
};

// One field: its name as the formula writes it, its text as typed, its key.
Operands Operand(std::string_view name, std::string_view text, std::string_view key);
// A field of the input table named by its key, as the formulas write it.
Operands FieldOperand(const InputState &in, std::string_view key);
// Several, in order.
Operands FieldOperands(const InputState &in, std::initializer_list<std::string_view> keys);

// The result, or RunFailure (Input) for an invalid operation (NaN) or an overflow (infinity).
// Operands here are always finite, so a non-finite result is the operation's own fault.
double Checked(double result, std::string_view what, const Operands &inputs);
// numerator / denominator, checked; a division by zero (0/0 an invalid operation) fails too.
double CheckedDivide(double numerator, double denominator, std::string_view what,
                     const Operands &inputs);
