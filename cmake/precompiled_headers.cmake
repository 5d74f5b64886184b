# Precompiled headers. Most of the build's time goes into parsing the same library headers in
# every file: Qt Widgets and Charts, GoogleTest, the JSON library and the standard library come
# to some 200 000 lines per window test. Each target parses them once into its own precompiled
# header (the targets' definitions differ, so they do not share one). Off, every file parses
# its own includes as before; the sources include what they use either way.
option(MOTORSTART_PCH "Precompile the library headers every file of a target includes" ON)

set(MOTORSTART_PCH_STD <algorithm> <array> <cmath> <filesystem> <functional> <map> <memory>
  <optional> <string> <string_view> <vector>)
set(MOTORSTART_PCH_GTEST ${MOTORSTART_PCH_STD} <gtest/gtest.h>)
set(MOTORSTART_PCH_QT ${MOTORSTART_PCH_STD} <QtCore/QtCore> <QtGui/QtGui>)
set(MOTORSTART_PCH_WIDGETS ${MOTORSTART_PCH_QT} <QtWidgets/QtWidgets> <QtCharts/QtCharts>
  <QtPrintSupport/QtPrintSupport>)

# motorstart_precompile(TARGET SET...): TARGET's files start from the precompiled SETs, each
# one of the lists above by its last word (STD, GTEST, QT, WIDGETS) or a header of its own.
function(motorstart_precompile target)
  if(NOT MOTORSTART_PCH)
    return()
  endif()
  set(headers)
  foreach(item ${ARGN})
    if(DEFINED MOTORSTART_PCH_${item})
      list(APPEND headers ${MOTORSTART_PCH_${item}})
    else()
      list(APPEND headers ${item})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES headers)
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
