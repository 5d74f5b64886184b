// The parameter files' reading of a TOML text and of one table of keys, for the readers of
// files that hold parameter-file keys among their own (a motor group's [[motor]] tables).
#pragma once

#include "parameter_file.h"

#include <toml++/toml.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// The text's table, or the parameter files' message naming the path, the line and what is
// wrong: refused beyond ParameterFileMaxBytes or ParameterFileMaxDepth before the parser runs.
std::variant<toml::table, std::string> ParseTomlText(std::string_view text, std::string_view path);

// Applies the table's keys to the file's inputs in file order as a parameter file does, except
// the keys `own` claims (they belong to the file that holds the table); the first fault's
// message, naming the path, the line and the key.
std::optional<std::string> ApplyParameterTable(const toml::table &table, ParameterFile &file,
                                               std::string_view path,
                                               const std::function<bool(std::string_view)> &own);

// The writing side: every key's line as a parameter file writes them after its heading and
// name, and one key's line (a field's text, a choice's word, load_table's array; nothing for
// an unknown key or an empty table), for the files that hold parameter-file keys of their own.
// `kept`, when given, writes only the keys it keeps.
std::string ParameterKeysText(const InputState &in,
                              const std::function<bool(std::string_view)> &kept = {});
std::string ParameterKeyText(const InputState &in, std::string_view key);
// A text as a TOML basic string, as a parameter file quotes its values.
std::string TomlText(const std::string &text);
