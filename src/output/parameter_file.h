// Parameter files: every input of a calculation in one flat TOML table, keyed like the command
// line's options, so a calculation can be reopened, shared and versioned. Each field is kept as
// the text typed ("0,035" stays "0,035", an empty nameplate entry stays empty); nothing is
// converted or checked until a run reads it.
#pragma once

#include "input_state.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// A parameter file is a few dozen short lines: a file beyond this size is refused unread.
inline constexpr std::size_t ParameterFileMaxBytes = 1 << 20;
// Its keys stand at the top level. Deeper keys or tables (a.b.c, [a.b], {…}, […]) are told
// apart from a mistyped key up to this depth, and refused beyond it before the TOML parser,
// which recurses as deep as the nesting goes, can run out of stack.
inline constexpr int ParameterFileMaxDepth = 8;

// The decimal separator of the numbers the program itself writes into the fields a parameter
// file keeps (a fitted circuit): the fields' own, as their shipped defaults are written
// ("0,035"), whatever the user's locale, so one fit gives one file from either front end.
inline constexpr char ParameterFileSeparator = ',';

struct ParameterFile {
    InputState input;
    std::string name; // a preset's human-readable name; empty: none, and not written
};

// The file's text: a comment naming the program that wrote it, the name when there is one,
// then every field, the coordinates, the curves and the model options.
std::string ParameterFileText(const ParameterFile &contents);

// The inputs of a file's text, starting from the shipped defaults (a key the file lacks keeps
// its default), or a Russian message naming the file (as path), the line and the key. A text
// larger than ParameterFileMaxBytes or nested deeper than ParameterFileMaxDepth is refused
// before it is parsed; the results file's name ("file") must be a plain name in the folder the
// results go to.
std::variant<ParameterFile, std::string> ParseParameterFile(std::string_view text,
                                                            std::string_view path);

// Reads and parses the file; the message names the system's reason when it cannot be read.
std::variant<ParameterFile, std::string> LoadParameterFile(const std::string &path);

// Writes the file through a temporary and a rename, so a failed save leaves the previous file
// as it was. A message naming the file when it cannot be written, or when a text would not
// read back byte for byte (a text that is not UTF-8).
std::optional<std::string> SaveParameterFile(const std::string &path,
                                             const ParameterFile &contents);
