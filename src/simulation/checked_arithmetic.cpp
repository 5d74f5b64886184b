/*
 * Builds the descriptions of the fields an operation took, and turns a failed result into a
 * RunFailure of kind Input that carries their texts and keys. Operands grow through operator+,
 * which joins the texts with ", " and appends the keys in order; Checked and CheckedDivide are the
 * only places that throw.
 */
#include "checked_arithmetic.h"

#include "input_fields.h"
#include "run/messages.h"
#include "run_failure.h"

#include <cmath>

Operands Operands::operator+(const Operands &more) const {
    Operands both = *this;
    both.text += ", " + more.text;
    both.keys.insert(both.keys.end(), more.keys.begin(), more.keys.end());
    return both;
}

Operands Operand(std::string_view name, std::string_view text, std::string_view key) {
    return {std::string(name) + " = «" + messages::Echo(text) + "»", {std::string(key)}};
}

Operands FieldOperand(const InputState &in, std::string_view key) {
    // The key must name a field of the input table, because the found field's text is read
    // directly.
    return Operand(key, FindInputField(key)->Text(in), key);
}

Operands FieldOperands(const InputState &in, std::initializer_list<std::string_view> keys) {
    Operands all;
    for (std::string_view key : keys)
        all = all.keys.empty() ? FieldOperand(in, key) : all + FieldOperand(in, key);
    return all;
}

double Checked(double result, std::string_view what, const Operands &inputs) {
    if (std::isnan(result))
        throw RunFailure(FailureKind::Input, messages::InvalidOperation(what, inputs.text),
                         inputs.keys);
    if (std::isinf(result))
        throw RunFailure(FailureKind::Input, messages::ArithmeticOverflow(what, inputs.text),
                         inputs.keys);
    return result;
}

double CheckedDivide(double numerator, double denominator, std::string_view what,
                     const Operands &inputs) {
    // Zero is caught before dividing because IEEE would give infinity or NaN, which Checked would
    // report as an overflow or an invalid operation rather than a division by zero.
    if (denominator == 0) {
        if (numerator == 0) // 0/0 is an invalid operation, not a division by zero
            throw RunFailure(FailureKind::Input, messages::InvalidOperation(what, inputs.text),
                             inputs.keys);
        throw RunFailure(FailureKind::Input, messages::DivisionByZero(what, inputs.text),
                         inputs.keys);
    }
    return Checked(numerator / denominator, what, inputs);
}
