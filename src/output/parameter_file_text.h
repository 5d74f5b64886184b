// What the parameter files' reader checks of a file's text itself, around the TOML parser:
// before it, what would make it recurse out of stack, and after it, its English fault turned
// into a kind the user is told of in Russian. And the one rule of a value the format sets: a
// results file's name from a file is a plain name.
#pragma once

#include "run/messages.h"

#include <optional>
#include <string_view>

// No '/', not "." or "..", no control character (C0, DEL, or C1 written in UTF-8).
bool IsPlainFileName(std::string_view name);

// The line where keys, tables or arrays first nest deeper than maxDepth, or nothing. Outside
// strings and comments each '.' of a key path, and each open bracket or brace, is one level (a
// number's one '.' counts too, which the slack of the limit allows).
std::optional<long> LineNestedTooDeep(std::string_view text, int maxDepth);

// What toml++'s description of a fault says ("Error while parsing SCOPE: REASON", or a fault of
// its UTF-8 reader), at this 1-based line and column of the text.
struct TomlFaultFound {
    messages::TomlFault fault = messages::TomlFault::Other;
    std::string_view seen; // within the description: the text where the parser stopped
};
TomlFaultFound TomlFaultOf(std::string_view description, std::string_view text, long line,
                           long column);
