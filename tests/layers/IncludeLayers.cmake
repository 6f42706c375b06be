# Fails when a source file of a lower layer includes a header of a layer above it.
#   cmake -DSOURCE_DIR=src -P IncludeLayers.cmake
# Each row: a folder, then the folders its files may not include from.
# Besides, only ui/qt includes Qt's headers.
cmake_policy(SET CMP0057 NEW)
set(rules
  "ui|render dialogs session results flash launcher script prep data pack"
  "base|ui render dialogs session results flash launcher script prep data pack"
  "data|ui render dialogs session results flash launcher script prep pack"
  "prep|render dialogs session results flash launcher script pack"
  "script|ui render session results flash launcher pack"
)
set(found "")
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 forbidden)
  string(REPLACE " " ";" forbidden "${forbidden}")
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^#include \"[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^/\"]+)/.*$" "\\1" top "${line}")
      if(top IN_LIST forbidden)
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
        string(APPEND found "  ${shown}: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()
file(GLOB_RECURSE files "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
foreach(file IN LISTS files)
  file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
  if(shown MATCHES "^ui/qt/")
    continue()
  endif()
  file(STRINGS "${file}" includes REGEX "^#include [<\"]Q[A-Za-z0-9_/]*(\\.h)?[>\"]")
  foreach(line IN LISTS includes)
    string(APPEND found "  ${shown}: ${line}\n")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "includes that run up the layers:\n${found}")
endif()
