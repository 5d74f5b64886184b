// Every message the program says to its user, in one catalogue that the windows and the
// command line share. The first two are the program's historical texts and must not change.
#pragma once

#include <string>
#include <string_view>

namespace messages {

inline constexpr std::string_view NameplateEmpty = "Заполните паспорт машины!";
inline constexpr std::string_view StepTooLarge = "Внимание переполнение, Шаг слишком велик!";

std::string FieldEmpty(std::string_view caption);
std::string FieldNotNumber(std::string_view caption, std::string_view text);
std::string FieldOutOfRange(std::string_view caption, std::string_view text);
std::string DivisionByZero(std::string_view what, std::string_view inputs);
std::string ArithmeticOverflow(std::string_view what, std::string_view inputs);
std::string InvalidOperation(std::string_view what, std::string_view inputs);
std::string StepNotPositive(std::string_view h);
std::string ResultsFileCannotBeCreated(std::string_view path, std::string_view reason);
std::string ResultsFileCannotBeWritten(std::string_view path, std::string_view reason);

} // namespace messages
