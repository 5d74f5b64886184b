// The JSON library the command line and its tests write and read with.
#pragma GCC system_header
#include <nlohmann/json.hpp>
