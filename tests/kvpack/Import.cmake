# cmake -DKVPACK=... -DFORMAT=gift -DINPUT=bank.gift -DEXPECT=bank.gift.expect -DWORK=dir -P Import.cmake
#
# Imports INPUT, builds the written source into a test folder, checks it and
# reads its records back with dump; then builds the dump again and compares
# the two dumps (the round trip YAML -> folder -> dump -> YAML). EXPECT holds
# lines "dump: REGEX" that the first dump must match and "note: REGEX" that
# the import's notes on standard error must match; "notes: N" gives their count.
# In the patterns "\n" stands for a line break; write "." for a ";".

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

run(${KVPACK} import ${FORMAT} ${INPUT} ${WORK}/bank.yaml)
set(notes "${err}")
message("${out}${notes}")
run(${KVPACK} build ${WORK}/bank.yaml ${WORK}/one)
run(${KVPACK} check ${WORK}/one)
run(${KVPACK} dump ${WORK}/one)
set(dump "${out}")
file(WRITE ${WORK}/one.yaml "${dump}")

file(STRINGS ${EXPECT} expectations)
foreach(line ${expectations})
  string(REPLACE "\\n" "\n" line "${line}")
  if(line MATCHES "^dump: (.*)$")
    if(NOT dump MATCHES "${CMAKE_MATCH_1}")
      message(FATAL_ERROR "the built folder does not hold: ${CMAKE_MATCH_1}\n(see ${WORK}/one.yaml)")
    endif()
  elseif(line MATCHES "^note: (.*)$")
    if(NOT notes MATCHES "${CMAKE_MATCH_1}")
      message(FATAL_ERROR "no note says: ${CMAKE_MATCH_1}")
    endif()
  elseif(line MATCHES "^notes: ([0-9]+)$")
    set(expected ${CMAKE_MATCH_1})
    string(REGEX MATCHALL "\n" ends "${notes}")
    list(LENGTH ends count)
    if(NOT count EQUAL expected)
      message(FATAL_ERROR "${count} notes, expected ${expected}:\n${notes}")
    endif()
  endif()
endforeach()

run(${KVPACK} build ${WORK}/one.yaml ${WORK}/two)
run(${KVPACK} dump ${WORK}/two)
string(REGEX REPLACE "\nsource_folder: [^\n]*" "" first "${dump}")
string(REGEX REPLACE "\nsource_folder: [^\n]*" "" second "${out}")
if(NOT first STREQUAL second)
  file(WRITE ${WORK}/two.yaml "${out}")
  message(FATAL_ERROR "the dump of the rebuilt folder differs: compare ${WORK}/one.yaml and ${WORK}/two.yaml")
endif()
