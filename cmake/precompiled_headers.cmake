# Precompiled headers. Most of the build's time goes into parsing the same library headers in
# every file: Qt Widgets and Charts, GoogleTest, the JSON library and the standard library come
# to some 240 000 lines for one window test. Each target parses them once into its own
# precompiled header (the targets' definitions differ, so they do not share one). Off, every
# file parses its own includes as before; the sources include what they use either way.
#
# The window, command-line and their tests' targets take them; the Qt-free layers' tests parse
# little beyond GoogleTest and build fast without (and there GCC 12 would report its known false
# -Warray-bounds in std::string from a precompiled header that it does not report otherwise).
option(MOTORSTART_PCH "Precompile the library headers every file of a target includes" ON)

# motorstart_precompile(TARGET SET...): TARGET's files start from the precompiled SETs, each
# one of cmake/pch/ by name (std, gtest, qt, widgets, json, qttest) or a header of its own.
function(motorstart_precompile target)
  if(NOT MOTORSTART_PCH)
    return()
  endif()
  set(headers)
  foreach(item ${ARGN})
    if(EXISTS ${PROJECT_SOURCE_DIR}/cmake/pch/${item}.h)
      list(APPEND headers ${PROJECT_SOURCE_DIR}/cmake/pch/${item}.h)
    else()
      list(APPEND headers ${item})
    endif()
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
