cmake_minimum_required(VERSION 3.25)
# Runs a program (kvc, flash) under a drive script on fresh copies of a built test folder.
#   cmake -DPROGRAM=kvc -DKVPACK=kvpack -DBUILT=folder -DWORK=dir -DDRIVE=file
#         -DARGS="a|b" -DPLATFORM=headless -DSTATUS=0 -DOUTPUT=regex -DCHECK=file.cmake
#         -DPREPARE=file.cmake -DKVADMIN=kvadmin -DPRINTER=pdf -P RunProgram.cmake
# PREPARE runs before the program with FOLDER, WORK and KVADMIN defined.
# With PRINTER "pdf" the print jobs go to WORK/print.pdf, print-2.pdf, ...
# In ARGS, @FOLDER@ is the test folder's copy and @SOURCE@ a second copy
# (a source folder for "/source"), @WORK@ the work folder. The program runs
# in WORK/program, so its KVC.DAT stays there. CHECK runs afterwards with
# FOLDER, SOURCE and KVPACK defined.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/program)
file(COPY ${BUILT}/ DESTINATION ${WORK}/test)
file(COPY ${BUILT}/ DESTINATION ${WORK}/source)
set(FOLDER ${WORK}/test/)
set(SOURCE ${WORK}/source/)
if(NOT "${PREPARE}" STREQUAL "")
  include(${PREPARE})
endif()
if("${PLATFORM}" STREQUAL "")
  set(PLATFORM headless)
endif()
if("${PRINTER}" STREQUAL "pdf")
  set(ENV{KV_PRINTER} "pdf:${WORK}/print.pdf")
endif()
string(REPLACE "|" ";" ARGS "${ARGS}")
string(REPLACE "@FOLDER@" "${FOLDER}" ARGS "${ARGS}")
string(REPLACE "@SOURCE@" "${SOURCE}" ARGS "${ARGS}")
string(REPLACE "@WORK@" "${WORK}" ARGS "${ARGS}")
execute_process(COMMAND ${PROGRAM} --platform ${PLATFORM} --drive ${DRIVE} ${ARGS}
  WORKING_DIRECTORY ${WORK}/program
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
message("${out}")
if(NOT "${err}" STREQUAL "")
  message("standard error:\n${err}")
endif()
if(NOT "${status}" STREQUAL "${STATUS}")
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}")
endif()
if(NOT "${OUTPUT}" STREQUAL "" AND NOT "${out}" MATCHES "${OUTPUT}")
  message(FATAL_ERROR "the output does not match: ${OUTPUT}")
endif()
if(NOT "${CHECK}" STREQUAL "")
  include(${CHECK})
endif()
