# cmake -DKVPACK=... -DSOURCE=test.yaml -DWORK=folder -P RoundTrip.cmake
#
# Builds SOURCE, checks it, dumps it, builds the dump, checks and dumps that,
# and fails unless both dumps say the same (they differ only in the folder
# they were printed from). With -DCLEAN=1 the check must also give no warning.

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run(${KVPACK} build ${SOURCE} ${WORK}/one)
run(${KVPACK} check ${WORK}/one)
# A source given as CLEAN (the bundled demo) builds without a single warning.
if(CLEAN AND out MATCHES "warning")
  message(FATAL_ERROR "${SOURCE} builds with warnings:\n${out}")
endif()
run(${KVPACK} dump ${WORK}/one)
file(WRITE ${WORK}/one.yaml "${out}")
run(${KVPACK} build ${WORK}/one.yaml ${WORK}/two)
run(${KVPACK} check ${WORK}/two)
run(${KVPACK} dump ${WORK}/two)
file(WRITE ${WORK}/two.yaml "${out}")

file(READ ${WORK}/one.yaml first)
file(READ ${WORK}/two.yaml second)
string(REGEX REPLACE "\nsource_folder: [^\n]*" "" first "${first}")
string(REGEX REPLACE "\nsource_folder: [^\n]*" "" second "${second}")
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the dump of the rebuilt folder differs: compare ${WORK}/one.yaml and ${WORK}/two.yaml")
endif()
