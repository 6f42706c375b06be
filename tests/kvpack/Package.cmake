# cmake -DKVPACK=... -DK7PL=... -DCATALOGUE=package.yaml -DDRIVE=package.drive -DWORK=dir -P Package.cmake
#
# Builds the example launcher package, checks the catalogue files, and opens
# it in the real launcher under the drive script (when k7pl is built).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${KVPACK} package ${CATALOGUE} ${WORK}/pkg RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kvpack package failed:\n${out}${err}")
endif()
foreach(file lpcfg.dat xlptest.dat lptest.dat 1/Test.dat 1/kvqd.dat 1/SCR_ 2/Test.dat dep/science_cfg.txt)
  if(NOT EXISTS ${WORK}/pkg/${file})
    message(FATAL_ERROR "the package lacks ${file}")
  endif()
endforeach()
execute_process(COMMAND ${KVPACK} check ${WORK}/pkg/2 RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the package's second test is faulty:\n${out}")
endif()
if(NOT "${K7PL}" STREQUAL "")
  execute_process(COMMAND ${K7PL} --platform headless --drive ${DRIVE} science
    WORKING_DIRECTORY ${WORK}/pkg RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT status EQUAL 0 OR NOT out MATCHES "tests 2")
    message(FATAL_ERROR "k7pl on the package: status ${status}\n${out}${err}")
  endif()
endif()
